// The machine step: the CPU's instruction (or interrupt entry) tied to the
// timer, the emulated time, the pacing to the real machine's speed and the
// display refresh. One template over a tracer is every step there is: the
// null tracer gives the plain step, the debug run's tracer the traced one
// (debug/traced_step.h), each compiled to its own code.
#pragma once

#include <cstdint>

#include "cpu/pacing.h"
#include "cpu/record.h"
#include "cpu/timer.h"
#include "machine/dispatch.h"
#include "machine/display.h"
#include "machine/machine.h"

// What a step reports once the CPU is off: it did nothing.
constexpr int kStepOff = -1;

// What a step tells its tracer, and the handler table it executes through.
// A tracer is a type with these members; each is called at the point its
// name says, and the plain step's do nothing.
struct NullTracer {
    static constexpr const DispatchTable& kTable = kDispatch;
    void BeforeInterrupt(const LH5801*) {}
    void Interrupted(const LH5801*) {}  // an interrupt was entered
    void BeforeInstruction(LH5801*) {}
    void AfterInstruction(LH5801*) {}  // executed, before the timer tick
    void DisplayChanged(LH5801*) {}    // after the refresh that drew a change
};

// One step: enters one pending interrupt or executes one instruction (then
// the timer tick, the emulated time, the pacing unless FrequenceMax is 1,
// and the display refresh). Reports the emulated time it consumed: the cycles
// of the executed instruction (at least 1), 0 for an interrupt entry, or
// kStepOff.
template <typename Tracer>
inline int StepWith(LH5801* m, Tracer& tracer) {
    if (InterruptRequested(m)) [[unlikely]] {
        tracer.BeforeInterrupt(m);
        if (TakeInterrupt(m)) {
            tracer.Interrupted(m);
            return 0;
        }
    }
    if (m->OFF) [[unlikely]]
        return kStepOff;
    tracer.BeforeInstruction(m);
    m->liCurrent = HostCounter();
    Tracer::kTable[ME0Read(m, m->P)](m);
    m->liLast = HostCounter();
    tracer.AfterInstruction(m);
    TimerTick(m, m->Cycle);
    MachineHost& host = HostOf(m);
    host.cycles += m->Cycle;
    if (m->FrequenceMax != 1) Pace(m, host.pacer);
    if (DisplayRefresh(m)) [[unlikely]]
        tracer.DisplayChanged(m);
    return static_cast<int>(m->Cycle);
}

// The plain step.
int Step(LH5801* m);

// The one run loop: steps until the CPU is off (returns true) or `stop()`,
// asked before every step, says to stop (returns false). `stop` is where a
// caller applies what it has to between two steps (commands, the clock's
// seconds, a time limit).
template <typename Tracer, typename Stop>
inline bool RunLoop(LH5801* m, Tracer& tracer, Stop&& stop) {
    for (;;) {
        if (stop()) return false;
        if (StepWith(m, tracer) == kStepOff) return true;
    }
}

// Steps until the CPU is off or `limit` steps have been made; returns the
// number of steps made before the CPU was found off.
uint64_t RunSteps(LH5801* m, uint64_t limit);

// The CPU reset, then the display model (BufferVideo, annunciator flags and
// dot buffer) cleared.
void HardReset(LH5801* m);
