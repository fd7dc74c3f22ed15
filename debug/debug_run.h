// The debug run around its steps: the trace file "traces" opened at its
// start with the start box and the machine report, traced steps, and the end
// box with the report again once the CPU is off.
//
// How a program runs it (the window's emulation thread, zelkor-cli run):
//   on the starting thread, before the run:  BeginDebugRun(m, "traces", &error)
//     (false: tell the user; the run goes on without a trace);
//   the run loop:                            DebugRunLoop(m, stop) or DebugStep(m)
//   once the CPU is off, after the state file is saved: EndDebugRun(m).
#pragma once

#include <string>

#include "cpu/record.h"
#include "debug/traced_step.h"
#include "machine/machine.h"
#include "machine/step.h"

constexpr const char* kTraceFileName = "traces";

// Creates (or truncates) the trace file at `path`, sets Trace to 1 and writes
// the start box and the machine report. The image in C000-FFFF chooses the
// tables that name the addresses (debug/annotations.h). False with the reason in `error` when
// the file cannot be created: no stream is kept and the run has no trace.
bool BeginDebugRun(LH5801* m, const std::string& path, std::string* error);

// The message the user gets when the trace file cannot be created.
std::string TraceFailureMessage(const std::string& path, const std::string& error);

// Whether the open trace has reached its size limit (HostOf(m).traceLimit).
bool TraceAtLimit(LH5801* m);

// A trace at its limit ends: a line that says so, the end box and the report,
// the file closed and Trace 0. The run goes on untraced.
void StopTraceAtLimit(LH5801* m);

// The trace stopped before the end of the run (the user asked): the end box
// and the report, the file closed, Trace 0.
void StopTrace(LH5801* m);

// The notice of a trace stopped at its limit: the file's last line, and the
// message the user gets.
std::string TraceLimitNotice(uint64_t limitBytes);
std::string TraceLimitMessage(const std::string& path, uint64_t limitBytes);

// The traced step while the trace is open, else the machine step.
int DebugStep(LH5801* m);

// The end box and the machine report, then the trace file closed. Nothing
// when no trace is open.
void EndDebugRun(LH5801* m);

// The machine's run loop (machine/step.h) with the traced step while the
// trace is open, else with the plain one: true once the CPU executed OFF,
// false when `stop()` said to stop.
template <typename Stop>
bool DebugRunLoop(LH5801* m, Stop&& stop) {
    if (std::FILE* out = HostOf(m).trace) {
        DebugTracer tracer(out);
        return RunLoop(m, tracer, stop);
    }
    NullTracer plain;
    return RunLoop(m, plain, stop);
}
