// Key input: a key index (1-66, the key's skin entry) pressed with the mouse
// or a PC key is drawn pressed and, while the machine runs, latched for the
// CPU, which reads it through the keyboard port F00E. Any release draws the
// key released and clears the latch. One key is latched at a time.
#pragma once

#include <cstdint>
#include <functional>

#include "cpu/record.h"

constexpr uint32_t kKeyOff = 9;
constexpr uint32_t kKeyOn = 10;

// What a key press asks of the program around the machine: power-on (ON
// while the machine is off), the ON-key interrupt (ON while it runs; by
// default applied at once, a threaded program posts it to the emulation
// thread), the OFF-key handling (OFF while it runs) and the drawing of a key
// pressed or released (by default at once; a threaded program hands it to
// the emulation thread, which owns the frame while it runs). `running` says
// whether the machine runs (by default its Running word). Empty hooks do
// nothing, but for `latch`: empty, the key latch is written at once.
struct KeyboardHooks {
    std::function<bool()> running;
    std::function<void(LH5801*)> powerOn;
    std::function<void(LH5801*)> onKeyInterrupt;
    std::function<void(LH5801*)> offKey;
    std::function<void(LH5801*, uint32_t key, bool pressed)> drawKey;
    // The key latch written (KeyLatchSet): a threaded program hands it to the
    // emulation thread, so that the machine sees it between two steps, where
    // step back can replay it.
    std::function<void(LH5801*, uint32_t key)> latch;
};

// The key press of key index `key` (0 = no key: nothing but the OFF check).
void KeyPress(LH5801* m, uint32_t key, const KeyboardHooks& hooks);

// The release of whatever key `currentKey` holds (0: nothing); sets it to 0.
void KeyRelease(uint32_t& currentKey, LH5801* m, const KeyboardHooks& hooks = {});

// The key drawn pressed (its imageB) or released (its imageA).
void DrawKey(LH5801* m, uint32_t key, bool pressed);

// The key latch: key `key` latched (unless one already is), or for 0 the
// release (no key down).
void KeyLatchSet(LH5801* m, uint32_t key);

// The latch as after a reset: ToucheLue -1 (F00E a plain byte), no key.
void KeyLatchClear(LH5801* m);
