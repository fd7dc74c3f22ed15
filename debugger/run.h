// Debugger::Run (debugger/debugger.h): the run loop over the machine step,
// with the null tracer when nothing is watched, else with the debugger's
// tracer (the plain handler table when only execution is watched, the
// watched one when memory is); while a trace is written, the traced step
// with the same checks.
#pragma once

#include <type_traits>

#include "cpu/opcodes.h"
#include "debug/traced_step.h"
#include "debugger/debugger.h"
#include "debugger/disassembly.h"
#include "debugger/internals.h"
#include "machine/dispatch.h"
#include "machine/machine.h"
#include "machine/memory.h"
#include "machine/step.h"

// Execution breakpoints and the history: the plain handler table.
struct DebuggerTracer : NullTracer {
    Debugger::Internals* in;
    History* history;
    const uint64_t* steps;
    void BeforeInstruction(LH5801* m) {
        in->instruction = m->P;
        if (in->recordHistory) history->Record(m, *steps);
    }
};

// Memory breakpoints too: the watched handler table, its accesses checked
// after the instruction.
struct WatchingTracer : DebuggerTracer {
    static constexpr const DispatchTable& kTable = kWatchedDispatch;
    void AfterInstruction(LH5801* m) {
        if (in->hitCount) [[unlikely]]
            ProcessAccessHits(*in, m, *steps + 1);
    }
};

// While a trace is written: the traced step (debug/traced_step.h) with the
// same checks; the traced handlers tell the watched accesses.
struct TracingTracer : DebugTracer {
    Debugger::Internals* in = nullptr;
    History* history = nullptr;
    const uint64_t* steps = nullptr;
    TracingTracer() : DebugTracer(nullptr) {}
    void BeforeInstruction(LH5801* m) {
        in->instruction = m->P;
        if (in->recordHistory) history->Record(m, *steps);
        DebugTracer::BeforeInstruction(m);
    }
    void AfterInstruction(LH5801* m) {
        DebugTracer::AfterInstruction(m);
        if (in->hitCount) [[unlikely]]
            ProcessAccessHits(*in, m, *steps + 1);
    }
};

template <typename Stop>
StopInfo Debugger::Run(LH5801* m, const RunRequest& request, Stop&& stop) {
    in_->stopNow = false;
    in_->recordHistory = !in_->replaying && (historyAlways_ || request.mode != RunMode::Continue || !breakpoints_.empty());
    // A replay writes no trace: the trace told those steps once.
    const bool traced = HostOf(m).trace != nullptr && !in_->replaying;
    if (!traced && !NeedsTracer(request)) {
        // The plain run: the step count and the snapshot time are the only checks.
        MachineHost& host = HostOf(m);
        Internals& in = *in_;
        NullTracer plain;
        if (stop()) return StopBecause(StopReason::Caller);
        for (;;) {
            if (StepWith(m, plain) == kStepOff) return StopBecause(StopReason::Off);
            ++steps_;
            if (host.cycles >= in.nextSnapshot) [[unlikely]]
                TakeSnapshot(in, m, steps_);
            if (stop()) return StopBecause(StopReason::Caller);
        }
    }
    Debugger::Internals* const previous = tWatching;
    tWatching = in_.get();
    StopInfo result;
    if (traced) {
        const TracedAccessWatcher previousWatcher = tTracedAccessWatcher;
        tTracedAccessWatcher = WatchesMemory() ? NoteTracedAccess : nullptr;
        result = RunWith<TracingTracer>(m, request, stop);
        tTracedAccessWatcher = previousWatcher;
    } else {
        result = WatchesMemory() ? RunWith<WatchingTracer>(m, request, stop) : RunWith<DebuggerTracer>(m, request, stop);
    }
    tWatching = previous;
    return result;
}

template <typename Tracer, typename Stop>
StopInfo Debugger::RunWith(LH5801* m, const RunRequest& request, Stop& stop) {
    Internals& in = *in_;
    MachineHost& host = HostOf(m);
    Tracer tracer;
    tracer.in = &in;
    tracer.history = &history_;
    tracer.steps = &steps_;
    if constexpr (std::is_base_of_v<DebugTracer, Tracer>) tracer.out = host.trace;
    const uint16_t s0 = m->S;
    const uint64_t startSteps = steps_, startCycles = host.cycles;
    const bool flow = request.mode == RunMode::StepOver || request.mode == RunMode::StepOut;
    if (!in.scanning && stop()) return StopBecause(StopReason::Caller);
    for (bool first = true;; first = false) {
        if (steps_ >= in.nextInputStep) [[unlikely]]  // a replay reaches a key
            ApplyInputs(in, m, steps_);
        // Each position is checked once (a run that stopped here checked it):
        // the hit counts, and the watchpoints' lines, come out the same in a
        // replay. The run's first instruction never stops it.
        if (in.anyExecute && in.execute.Test(m->P) && in.executeCheckedAt != steps_) [[unlikely]] {
            in.executeCheckedAt = steps_;
            if (CheckExecute(in, m, steps_) && !first) return in.stop;
        }
        if (request.mode == RunMode::Until && !first && m->P == request.address) return StopBecause(StopReason::Stepped);
        const uint16_t p = m->P;
        int index = 0;
        if (flow) {  // only stepping over or out needs to know the instruction
            const uint8_t b = ME0Read(m, p);
            index = b == 0xFD ? 256 + ME0Read(m, static_cast<uint16_t>(p + 1)) : b;
        }
        const int cycles = StepWith(m, tracer);
        if (cycles == kStepOff) return StopBecause(StopReason::Off);
        ++steps_;
        if (host.cycles >= in.nextSnapshot) [[unlikely]]
            TakeSnapshot(in, m, steps_);
        if (in.stopNow) [[unlikely]]
            return in.stop;
        if (!in.scanning && stop()) return StopBecause(StopReason::Caller);
        // An interrupt entry (0 cycles) is no flow of the instruction at p.
        const bool sequential = cycles != 0 && m->P == static_cast<uint16_t>(p + kOpcodes[index].length);
        switch (request.mode) {
            case RunMode::Continue:
            case RunMode::Until: break;
            case RunMode::StepInto: return StopBecause(StopReason::Stepped);
            case RunMode::StepOver:
                // Not a call (or one not taken): S is where it was at once.
                // A call: back at the depth after a return or a jump, so a
                // callee that pops its return address to read inline data
                // does not stop the run before it has gone back.
                if (first && cycles != 0 && (!IsCall(index) || m->S >= s0)) return StopBecause(StopReason::Stepped);
                if (!first && m->S >= s0 && !sequential) return StopBecause(StopReason::Stepped);
                break;
            case RunMode::StepOut:
                if (m->S > s0 && !sequential) return StopBecause(StopReason::Stepped);
                break;
            case RunMode::Instructions:
                if (steps_ - startSteps >= request.count) return StopBecause(StopReason::Stepped);
                break;
            case RunMode::Cycles:
                if (host.cycles - startCycles >= request.count) return StopBecause(StopReason::Stepped);
                break;
        }
    }
}
