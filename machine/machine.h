// A machine record with its companion: the host objects that the record only
// has 4-byte or opaque slots for (the keyboard lock, the bound library, the
// trace stream) and the host state the record has no room for (the emulated
// time, the pacing deadline). The companion sits right after the record in
// one block, so any code holding the record pointer reaches it without a
// lookup.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <type_traits>

#include "cpu/pacing.h"
#include "cpu/record.h"
#include "host/frame.h"
#include "machine/buzzer.h"

struct MachineHost {
    std::mutex keyboardLock;  // guards ToucheLue and ScanClavier
    void* library = nullptr;  // dlopen handle of the bound model library
    std::FILE* trace = nullptr;
    uint64_t traceLimit = 0;  // bytes the trace may reach before it is stopped; 0: no limit
    uint64_t cycles = 0;  // emulated cycles since the machine was made, advanced by every step
    Pacer pacer;          // the deadline at the original frequency
    // At maximum speed, whether a firmware that only waits for a key is paced
    // all the same (the window asks for it; a scripted run does not), and the
    // state of that watch (machine/port.cpp).
    bool paceWhileWaiting = false;
    uint32_t idleKeyboardReads = 0;  // reads of the keyboard port in a row with no key down
    uint64_t paceUntil = 0;          // emulated time until which the waiting firmware is paced
    // The typing engine's watch on one key's row: the reads of the keyboard
    // port whose strobe (FF, or a line of `watchedLines`) shows that row.
    uint8_t watchedLines = 0;
    uint64_t watchedRowReads = 0;
    // The debug run's choice of annotation tables for this machine's trace:
    // our firmware's symbols rather than the original ROM's (debug/annotations.h).
    bool annotatesFirmware = false;
    BuzzerRing buzzer;    // the buzzer line's changes, for the sound
    Frame frame;          // the window as the machine's owner draws it
    FrameExchange frames;  // frames published for the window to paint
};

struct Machine {
    LH5801 record{};  // first member: its address is the Machine's address
    MachineHost host;
};

// HostOf's cast from the record to its Machine is sound only while the record
// is the first member of a standard-layout Machine (the two addresses are then
// one and the same).
static_assert(std::is_standard_layout_v<Machine>);
static_assert(offsetof(Machine, record) == 0);

// A machine with its record zero-filled, as at the program's start.
std::unique_ptr<Machine> NewMachine();

// Every LH5801 the program steps lives inside a Machine made by NewMachine;
// a bare record has no companion, so nothing that reaches the keyboard lock
// may be handed one.
inline MachineHost& HostOf(LH5801* m) { return reinterpret_cast<Machine*>(m)->host; }

// Running: 1 while the emulation thread runs. Both threads read it.
inline bool IsRunning(const LH5801* m) {
    return std::atomic_ref<const uint32_t>(m->Running).load(std::memory_order_relaxed) == 1;
}
inline void SetRunning(LH5801* m, uint32_t value) {
    std::atomic_ref<uint32_t>(m->Running).store(value, std::memory_order_relaxed);
}
