/*
 * Implements the side effects of the port registers. A keyboard port read copies the latched scan
 * byte chosen by the strobe, a port B read merges the clock chip's output bit, and a port C write
 * drives the clock chip and records buzzer changes. The ON-key interrupt is applied here too.
 * Keyboard reads also feed two host watches: idle reads that pace a firmware waiting for a key,
 * and reads strobing the typing engine's watched row.
 */
#include "machine/port.h"

#include <atomic>
#include <mutex>

#include "machine/ce150.h"
#include "machine/clock.h"
#include "machine/machine.h"
#include "machine/memory.h"

int StrobeIndex(uint8_t strobe) {
    if (strobe == 0xFF) return 0;
    if (strobe == 0 || (strobe & (strobe - 1)) != 0) return -1;  // none or several lines
    // A single line is a power of two, so its bit number plus one gives 1..8; e.g. 0x04 gives ctz
    // 2, index 3.
    return __builtin_ctz(strobe) + 1;
}

bool KeyLatchInUse(const LH5801* m) {
    return std::atomic_ref<const int32_t>(m->ToucheLue).load(std::memory_order_relaxed) != -1;
}

void KeyboardPortTakeLatch(LH5801* m) {
    const int entry = StrobeIndex(m->ME1[kPortADirection]);
    if (entry >= 0) {
        m->ME1[kPortA] = m->ScanClavier[entry];
        m->InOut = m->ScanClavier[entry];
    }
}

namespace {

// Counts the reads that show the watched key's row, down or up.
void CountRowRead(LH5801* m) {
    MachineHost& host = HostOf(m);
    const uint8_t strobe = m->ME1[kPortADirection];
    if (strobe == 0xFF || (StrobeIndex(strobe) > 0 && (strobe & host.watchedLines) != 0)) ++host.watchedRowReads;
}

void WatchForWaiting(LH5801* m, bool keyDown) {
    MachineHost& host = HostOf(m);
    if (!host.paceWhileWaiting) return;
    if (keyDown) {
        host.idleKeyboardReads = 0;
        host.paceUntil = 0;
    } else if (++host.idleKeyboardReads >= kIdleReadsToWait) {
        host.paceUntil = host.cycles + kWaitingCycles;
    }
}

}  // namespace

uint8_t KeyboardPortRead(LH5801* m) {
    // Until the first key press since a reset, F00E is a plain byte.
    bool keyDown = false;
    if (KeyLatchInUse(m)) {
        std::lock_guard<std::mutex> lock(HostOf(m).keyboardLock);
        KeyboardPortTakeLatch(m);
        keyDown = m->ToucheLue > 0;
    }
    WatchForWaiting(m, keyDown);
    CountRowRead(m);
    return m->ME1[kPortA];
}

bool WaitingForKey(LH5801* m) {
    const MachineHost& host = HostOf(m);
    return host.cycles < host.paceUntil;
}

uint8_t PortBRead(LH5801* m) {
    uint8_t b = m->ME1[kPortB];
    const int bit = ClockNextOutputBit(m);
    // Bit 6 takes the clock's bit when it offers one; -1 leaves the stored bit unchanged.
    if (bit >= 0) b = static_cast<uint8_t>((b & ~0x40) | bit << 6);
    b |= 0x08;  // always reads 1
    m->ME1[kPortB] = b;
    return b;
}

void PortCWrite(LH5801* m, uint8_t v) {
    const uint32_t buzzer = m->BuzzerActif;
    ClockPortCWrite(m, v);
    if (m->BuzzerActif != buzzer) {
        MachineHost& host = HostOf(m);
        host.buzzer.Push(host.cycles, static_cast<uint8_t>(m->BuzzerActif));
    }
}

void Ce150PortCWrite(LH5801* m, uint8_t v) { Ce150MotorStep(m, v); }

void OnKeyInterrupt(LH5801* m) {
    m->ME1[kPortB] |= 0x80;
    m->ME1[kPortBDirection] |= 0x80;
    m->ME1[kPortIF] |= 0x02;
    m->IR2 = 1;
    m->IE = 1;
}
