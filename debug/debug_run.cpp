/*
 * Opens, ends and limits the trace file of a debug run. BeginDebugRun keeps the stream in the
 * machine's host state and sets the record's Trace word to 1. DebugStep, TraceAtLimit and the stop
 * functions test that stream, and EndDebugRun clears it, so ending twice writes nothing. The
 * messages for the user are French texts built from the path, the error reason or the limit.
 */
#include "debug/debug_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "debug/annotations.h"
#include "debug/report.h"
#include "debug/trace_writer.h"
#include "debug/traced_step.h"
#include "machine/machine.h"

bool BeginDebugRun(LH5801* m, const std::string& path, std::string* error) {
    MachineHost& host = HostOf(m);
    // A trace still open from an earlier run is closed first, with its end box, so its stream is
    // not lost.
    if (host.trace) EndDebugRun(m);
    // The tables are chosen before the file opens, so every line of this run names addresses from
    // the same set.
    ChooseAnnotationTables(m);
    // "w+" creates the file or truncates it to empty.
    std::FILE* out = std::fopen(path.c_str(), "w+");
    if (!out) {
        // strerror turns the errno set by the failed fopen into the reason text.
        if (error) *error = std::strerror(errno);
        m->Trace = 0;
        return false;
    }
    host.trace = out;
    m->Trace = 1;
    WriteStartBanner(out);
    WriteMachineReport(out, m);
    // The flush puts the header on disk even if the run ends before further output.
    std::fflush(out);
    return true;
}

std::string TraceFailureMessage(const std::string& path, const std::string& error) {
    return "Le fichier \"" + path + "\" ne peut pas être créé (" + error + ") : le mode débug s'exécute sans trace.";
}

int DebugStep(LH5801* m) {
    return HostOf(m).trace ? TracedStep(m) : Step(m);
}

void EndDebugRun(LH5801* m) {
    MachineHost& host = HostOf(m);
    if (!host.trace) return;
    WriteEndBanner(host.trace);
    WriteMachineReport(host.trace, m);
    // Trace is left untouched here; StopTrace is the one that sets it to 0.
    std::fclose(host.trace);
    host.trace = nullptr;
}

bool TraceAtLimit(LH5801* m) {
    const MachineHost& host = HostOf(m);
    // A limit of 0 means the trace is unlimited.
    if (!host.trace || host.traceLimit == 0) return false;
    const long at = std::ftell(host.trace);
    // ftell gives the write position, which is the size written so far in the freshly truncated
    // file. A failed ftell (-1) counts as reaching the limit.
    return at < 0 || static_cast<uint64_t>(at) >= host.traceLimit;
}

namespace {

std::string TraceSize(uint64_t bytes) {
    const uint64_t megabytes = bytes >> 20;
    // Whole mebibytes print as "Mo": 67108864 gives "64 Mo", while 1500000 gives "1500000 octets".
    // Anything under 1 MiB always prints in octets.
    return megabytes > 0 && megabytes << 20 == bytes ? std::to_string(megabytes) + " Mo"
                                                     : std::to_string(bytes) + " octets";
}

}  // namespace

std::string TraceLimitNotice(uint64_t limitBytes) {
    return "*** Trace arrêtée : elle a atteint sa taille limite de " + TraceSize(limitBytes) + ". ***";
}

std::string TraceLimitMessage(const std::string& path, uint64_t limitBytes) {
    return "La trace \"" + path + "\" a atteint sa taille limite de " + TraceSize(limitBytes) +
           " : elle est arrêtée, la machine continue sans trace.";
}

void StopTraceAtLimit(LH5801* m) {
    MachineHost& host = HostOf(m);
    if (!host.trace) return;
    // The notice is written before StopTrace adds the end box, so it comes ahead of the final
    // report.
    const std::string notice = TraceLimitNotice(host.traceLimit) + "\n";
    std::fwrite(notice.data(), 1, notice.size(), host.trace);
    StopTrace(m);
}

void StopTrace(LH5801* m) {
    EndDebugRun(m);
    m->Trace = 0;
}
