/*
 * Implements the tracer hooks that StepWith calls around an interrupt entry and around an
 * instruction. It writes banners, per-instruction records and display snapshots to the stream
 * given at construction; TracedStep builds a tracer over the machine's trace stream for one step.
 */
#include "debug/traced_step.h"

#include <cstring>

#include "debug/trace_writer.h"
#include "machine/machine.h"

void DebugTracer::Interrupted(const LH5801* m) {
    // The banner names the request that was set before entry and is now clear: non-maskable first,
    // then timer, otherwise maskable.
    if (ir0 && !m->IR0) WriteInterruptBanner(out, InterruptKind::NonMaskable);
    else if (ir1 && !m->IR1) WriteInterruptBanner(out, InterruptKind::Timer);
    else WriteInterruptBanner(out, InterruptKind::Maskable);
}

// Every character of the seven texts zero, as the state file then holds them.
void DebugTracer::BeforeInstruction(LH5801* m) {
    std::memset(m->MO, 0, sizeof m->MO);
    std::memset(m->Li, 0, sizeof m->Li);
    std::memset(m->MP, 0, sizeof m->MP);
    std::memset(m->BU, 0, sizeof m->BU);
    std::memset(m->Debug, 0, sizeof m->Debug);
    std::memset(m->Time, 0, sizeof m->Time);
    std::memset(m->GetSet, 0, sizeof m->GetSet);
}

void DebugTracer::AfterInstruction(LH5801* m) { WriteInstructionRecord(out, m); }

void DebugTracer::DisplayChanged(LH5801* m) { WriteDisplaySnapshot(out, m); }

int TracedStep(LH5801* m) {
    DebugTracer tracer(HostOf(m).trace);
    return StepWith(m, tracer);
}
