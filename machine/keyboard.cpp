/*
 * Turns key presses and releases into key drawing and the key latch the CPU reads through its
 * keyboard port. Each host action goes through its KeyboardHooks hook when one is set, else
 * through the direct default here. KeyLatchSet and KeyLatchClear write ToucheLue and ScanClavier
 * under the machine's keyboard lock. They also store ToucheLue atomically, because a port read
 * tests it before taking that lock.
 */
#include "machine/keyboard.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "machine/display.h"
#include "machine/machine.h"
#include "machine/port.h"

namespace {

void SetToucheLue(LH5801* m, int32_t value) {
    std::atomic_ref<int32_t>(m->ToucheLue).store(value, std::memory_order_relaxed);
}

void Latch(LH5801* m, uint32_t key, const KeyboardHooks& hooks) {
    if (hooks.latch) hooks.latch(m, key);
    else KeyLatchSet(m, key);
}

bool Running(const LH5801* m, const KeyboardHooks& hooks) { return hooks.running ? hooks.running() : IsRunning(m); }

void Draw(LH5801* m, uint32_t key, bool pressed, const KeyboardHooks& hooks) {
    if (hooks.drawKey) hooks.drawKey(m, key, pressed);
    else DrawKey(m, key, pressed);
}

}  // namespace

void KeyPress(LH5801* m, uint32_t key, const KeyboardHooks& hooks) {
    if (key == kKeyOn) {
        if (!Running(m, hooks)) {
            if (hooks.powerOn) hooks.powerOn(m);
        } else if (hooks.onKeyInterrupt) {
            hooks.onKeyInterrupt(m);
        } else {
            OnKeyInterrupt(m);
        }
    }
    // Asked again after the ON handling, since power-on or its hook can change whether the machine
    // runs.
    const bool running = Running(m, hooks);
    if (key != 0 && key < kSkinEntries) {
        Draw(m, key, true, hooks);
        if (running) Latch(m, key, hooks);
    }
    if (key == kKeyOff && running && hooks.offKey) hooks.offKey(m);
}

void DrawKey(LH5801* m, uint32_t key, bool pressed) {
    if (key == 0 || key >= kSkinEntries) return;
    if (pressed) DrawWithImageB(m, static_cast<int>(key));
    else DrawWithImageA(m, static_cast<int>(key));
}

void KeyRelease(uint32_t& currentKey, LH5801* m, const KeyboardHooks& hooks) {
    if (currentKey == 0) return;
    if (currentKey < kSkinEntries) Draw(m, currentKey, false, hooks);
    currentKey = 0;
    Latch(m, 0, hooks);
}

void KeyLatchSet(LH5801* m, uint32_t key) {
    std::lock_guard<std::mutex> lock(HostOf(m).keyboardLock);
    if (key == 0) {
        SetToucheLue(m, 0);
        std::memset(m->ScanClavier, 0xFF, sizeof m->ScanClavier);
        return;
    }
    // The first latched key wins: a second press while ScanClavier[0] is not FF is dropped until a
    // release (key 0) resets every byte to FF.
    if (key >= kSkinEntries || m->ScanClavier[0] != 0xFF) return;  // a key is already latched
    const SkinEntry& e = m->Skin[key];
    SetToucheLue(m, static_cast<int32_t>(key));
    m->ScanClavier[0] = e.scanAll;
    std::memcpy(&m->ScanClavier[1], e.scanLines, sizeof e.scanLines);
}

void KeyLatchClear(LH5801* m) {
    std::lock_guard<std::mutex> lock(HostOf(m).keyboardLock);
    // -1, unlike the 0 of a release, makes KeyLatchInUse false, so F00E reads as a plain byte
    // again.
    SetToucheLue(m, -1);
    std::memset(m->ScanClavier, 0xFF, sizeof m->ScanClavier);
}

