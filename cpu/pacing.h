// Pacing to the real machine's 1.3 MHz. The cycle-time table turns an
// instruction's cycles into host counter ticks. The step paces against a
// deadline: each instruction adds its duration to a running target, and the
// thread sleeps once it is more than about a millisecond ahead of the host.
// Time the host took is caught up; after a long stall (a pause, a suspended
// host) the target starts again from now instead of racing.
#pragma once

#include <cstdint>

#include "cpu/record.h"
#include "host/counter.h"

constexpr int64_t kOriginalFrequency = 1300000;  // CPU cycles per second
constexpr uint32_t kCycleTableLast = 24;

// Reads the counter frequency and fills TempCycle[1..24]; false when the host
// has no high-resolution counter.
bool BuildCycleTimeTable(LH5801* m);

// liFrequency := `frequency` (counts per second) and TempCycle[k] := the
// counts that k cycles last at 1.3 MHz, truncated, for k 1 to 24.
void FillCycleTimeTable(LH5801* m, int64_t frequency);

inline uint32_t CycleTicks(const LH5801* m) {
    return m->TempCycle[m->Cycle < kCycleTableLast ? m->Cycle : kCycleTableLast];
}

// HLT's wait on each pass of its loop: spins until the duration of Cycle
// cycles has passed since liLast (so at most one instruction's time, as HLT
// does not move liLast).
inline void PacingWait(const LH5801* m) {
    for (;;) {
        const int64_t elapsed = HostCounter() - m->liLast;
        // A counter value from before the program started (a restored state
        // file) would make the wait endless: do not wait on it.
        if (elapsed < 0) return;
        if ((elapsed >> 32) != 0 || static_cast<uint32_t>(elapsed) >= CycleTicks(m)) return;
    }
}

// The deadline of the emulated time, in host counter ticks. Host state, kept
// beside the record (the record's layout is fixed).
struct Pacer {
    int64_t target = 0;     // when the instructions run so far are due
    int64_t frequency = 0;  // liFrequency the limits below were computed for
    int64_t aheadTicks = 0;  // how far ahead of the host the thread may run
    int64_t stallTicks = 0;  // behind by more than this: start again from now
};

// Sleeps until the host counter reaches the target (pacing.cpp).
void PaceSleep(const Pacer& p);

// After each instruction at the original frequency, liLast read.
inline void Pace(const LH5801* m, Pacer& p) {
    if (p.frequency != m->liFrequency) [[unlikely]] {
        p.frequency = m->liFrequency;
        p.aheadTicks = m->liFrequency / 1000;  // 1 ms
        p.stallTicks = m->liFrequency / 20;    // 50 ms
        p.target = m->liLast;
    }
    p.target += CycleTicks(m);
    const int64_t ahead = p.target - m->liLast;
    if (ahead > p.aheadTicks) [[unlikely]]
        PaceSleep(p);
    else if (ahead < -p.stallTicks) [[unlikely]]
        p.target = m->liLast;
}
