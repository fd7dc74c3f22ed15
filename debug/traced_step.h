// The debug run's step: the machine step with exactly its effects, plus the
// trace. It is the machine step's template with the debug tracer: every
// instruction goes through the traced handler table, made from the same
// handler templates as the dispatch table with the traced access to the
// second bank, and its texts go to the machine's trace stream.
#pragma once

#include <cstdint>
#include <cstdio>

#include "cpu/handlers.h"
#include "cpu/record.h"
#include "machine/step.h"

// The data accesses of the traced handlers go to this watcher of the running
// thread when one is set: the debugger's memory breakpoints while a trace is
// written.
using TracedAccessWatcher = void (*)(bool secondBank, bool write, uint16_t a, uint8_t v);
extern thread_local TracedAccessWatcher tTracedAccessWatcher;

// The traced twin of kDispatch: entry I forms the texts of instruction I,
// then executes it as kDispatch[I] does (or, with Desassemble 1, only lists
// it and steps over it).
extern const DispatchTable kTracedDispatch;

// The tracer of the debug run (machine/step.h): the interrupt banners, the
// seven texts cleared before and written after each instruction, the display
// snapshot after a refresh that drew a change.
struct DebugTracer {
    static constexpr const DispatchTable& kTable = kTracedDispatch;
    std::FILE* out;
    uint16_t ir0 = 0, ir1 = 0;  // the requests before an entry, which name its banner

    explicit DebugTracer(std::FILE* stream) : out(stream) {}
    void BeforeInterrupt(const LH5801* m) {
        ir0 = m->IR0;
        ir1 = m->IR1;
    }
    void Interrupted(const LH5801* m);
    void BeforeInstruction(LH5801* m);
    void AfterInstruction(LH5801* m);
    void DisplayChanged(LH5801* m);
};

// One traced step into the machine's trace stream (HostOf(m).trace, which
// must be open): an interrupt entry with its banner, or one instruction with
// its port banners, its record and, when the display changed, its snapshot.
// Reports what Step reports.
int TracedStep(LH5801* m);
