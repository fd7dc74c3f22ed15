// The CPU bound to the memory map: the policy through which the handlers reach
// both banks, the dispatch table the machine step runs, the interrupt entry
// and the CPU reset.
#pragma once

#include "cpu/cpu.h"
#include "cpu/handlers.h"
#include "machine/memory.h"

// Every CPU access through the memory map (machine/memory.h).
struct MachineMemory {
    static uint8_t Fetch(const LH5801* m, uint16_t a) { return ME0Read(m, a); }
    static uint8_t Read0(LH5801* m, uint16_t a) { return ME0Read(m, a); }
    static void Write0(LH5801* m, uint16_t a, uint8_t v) { ME0Write(m, a, v); }
    static uint8_t Read1(LH5801* m, uint16_t a) { return ME1Read(m, a); }
    static void Write1(LH5801* m, uint16_t a, uint8_t v) { ME1Write(m, a, v); }
};

// The 512 handlers over the memory map: the first page, then the FD page.
extern const DispatchTable kDispatch;

inline bool TakeInterrupt(LH5801* m) { return TakeInterruptWith<MachineMemory>(m); }
inline void CpuReset(LH5801* m) { CpuResetWith<MachineMemory>(m); }
