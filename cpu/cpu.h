// The LH5801 processor: interrupt entry and the CPU reset, over the memory
// policy Mem of cpu/operands.h. Every operation takes the machine record;
// there is no other state. The machine binds them to its memory map
// (machine/dispatch.h) and ties the CPU to the timer, the pacing and the
// display in its step (machine/step.h).
#pragma once

#include <cstdint>

#include "cpu/alu.h"
#include "cpu/operands.h"
#include "cpu/record.h"

// Interrupt vectors (big-endian words).
constexpr uint16_t kVectorNonMaskable = 0xFFFC;
constexpr uint16_t kVectorTimer = 0xFFFA;
constexpr uint16_t kVectorMaskable = 0xFFF8;
constexpr uint16_t kVectorReset = 0xFFFE;

inline bool InterruptRequested(const LH5801* m) { return (m->IR0 | m->IR1 | m->IR2) != 0; }

// Pushes T, P low and P high, clears IE and the request, loads P from the
// vector. A whole step of its own: no cycles, no timer, no refresh.
template <typename Mem>
void EnterInterrupt(LH5801* m, uint16_t vector, uint16_t& request) {
    Push<Mem>(m, PackT(m));
    m->IE = 0;
    request = 0;
    PushWord<Mem>(m, m->P);
    m->P = static_cast<uint16_t>(Mem::Fetch(m, vector) << 8 | Mem::Fetch(m, static_cast<uint16_t>(vector + 1)));
}

// Enters the first pending request that may be taken (IR0, then IR1 and IR2
// while IE is 1); false when none may. The caller tests for a pending request
// first, so that the common path makes no call. While IE is 0 the timer and
// maskable requests stay pending and the CPU goes on executing, so that a
// second request queued behind the first (both raised at once) is taken
// after the first handler's RTI.
template <typename Mem>
bool TakeInterruptWith(LH5801* m) {
    if (m->IR0) {
        EnterInterrupt<Mem>(m, kVectorNonMaskable, m->IR0);
        return true;
    }
    if (!m->IE) return false;
    if (m->IR1) {
        EnterInterrupt<Mem>(m, kVectorTimer, m->IR1);
        return true;
    }
    if (m->IR2) {
        EnterInterrupt<Mem>(m, kVectorMaskable, m->IR2);
        return true;
    }
    return false;
}

// Registers, flags, timer and Cycle cleared, P from the reset vector, S 0,
// InOut FF. Memory is not touched.
template <typename Mem>
void CpuResetWith(LH5801* m) {
    m->OFF = m->HLT = 0;
    m->IE = m->C = m->Z = m->H = m->V = m->IR0 = m->IR1 = m->IR2 = 0;
    m->PV = m->PU = 0;
    m->DISP = m->A = m->X = m->Y = m->U = 0;
    m->P = static_cast<uint16_t>(Mem::Fetch(m, kVectorReset) << 8 | Mem::Fetch(m, kVectorReset + 1));
    m->S = 0;
    m->TM = 0;
    m->Cycle = 0;
    m->InOut = 0xFF;
}
