// The typing engine: text typed into a running machine through its keyboard,
// key by key, at any speed. Each key is held until the firmware has read its
// row with the key down a number of times and for a debouncing time of
// emulated time, then released the same way, so no key is dropped or doubled
// whether the machine runs at its own speed or flat out. A firmware that
// stops reading the keyboard stops the engine after a time limit.
//
//   TypingPlan plan = PlanTyping(model, text);
//   if (!plan.untypable.empty()) ... tell the user, type nothing ...
//   TypingEngine engine(plan.keys);
//   // between two steps, by the record's owner:
//   while (engine.Advance(m) == TypingState::Typing) step ...
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/pacing.h"
#include "cpu/record.h"
#include "models/tables.h"

struct UntypableCharacter {
    int line;    // from 1
    int column;  // from 1, in characters
    char32_t c;  // U+FFFD for bytes that are not UTF-8
};

struct TypingPlan {
    std::vector<uint8_t> keys;         // key indices, pressed one after the other
    std::vector<size_t> keysOfLine;    // the keys before each line's start (line n at [n-1])
    std::vector<UntypableCharacter> untypable;
};

// The keys that type a UTF-8 text on `model`: CR, LF and CR LF are each one
// ENTER. Every character no key makes is listed in `untypable`.
TypingPlan PlanTyping(const ModelTables& model, std::string_view text);

// A text as typed on a command line: "\n" (a backslash and an n, as shells
// pass it) is ENTER.
std::string UnescapeTyped(std::string_view text);

// "line 3, column 7: 'é'", and control characters as U+XXXX.
std::string DescribeUntypable(const UntypableCharacter& u);

// The character between `open` and `close` ("'é'", "« é »"), or U+XXXX for
// a control character, which would not show.
std::string ShowUntypable(char32_t c, std::string_view open, std::string_view close);

// The untypable characters told one by one; the rest of a text's are counted
// (a binary file would otherwise give a line per byte).
constexpr size_t kUntypableTold = 12;

constexpr uint64_t kTypingDefaultHoldMs = 20;
constexpr uint64_t kTypingStallMs = 5000;

struct TypingSettings {
    uint32_t reads = 2;  // reads of the key's row with the key down (then up) at least
    uint64_t holdCycles = kTypingDefaultHoldMs * (kOriginalFrequency / 1000);  // debouncing time
    uint64_t stallCycles = kTypingStallMs * (kOriginalFrequency / 1000);  // no progress this long: stop
};

enum class TypingState { Typing, Done, Stalled, Cancelled };

class TypingEngine {
public:
    explicit TypingEngine(std::vector<uint8_t> keys, TypingSettings settings = {});

    // One look, between two steps, by whoever owns the record: presses the
    // next key, releases the one held, or waits. Once it returns anything
    // but Typing no key is held and it returns the same from then on.
    TypingState Advance(LH5801* m);

    // Keeps each key down, once scanned, for as long as `held` is true (a PC
    // key the user holds).
    void HoldWhile(std::shared_ptr<std::atomic<bool>> held) { held_ = std::move(held); }

    // Any thread: asks the engine to stop at its next Advance.
    void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

    // Any thread: the keys fully typed (pressed and released) so far.
    size_t KeysDone() const { return done_.load(std::memory_order_relaxed); }
    size_t KeyCount() const { return keys_.size(); }

private:
    enum class Phase { Press, Down, Up };
    void Begin(LH5801* m, Phase phase);
    bool Scanned(LH5801* m);  // the phase's reads and time are complete
    TypingState End(LH5801* m, TypingState state);

    std::vector<uint8_t> keys_;
    TypingSettings settings_;
    std::atomic<bool> cancel_{false};
    std::atomic<size_t> done_{0};
    TypingState state_ = TypingState::Typing;
    Phase phase_ = Phase::Press;
    uint32_t latched_ = 0;  // the key latched, 0 when none
    std::shared_ptr<std::atomic<bool>> held_;
    bool downScanned_ = false;
    uint64_t phaseStart_ = 0;  // emulated cycles
    uint64_t readsAtStart_ = 0;
    uint64_t lastReads_ = 0;
    bool seen_ = false;       // a read has shown the row in this phase
    uint64_t seenAt_ = 0;     // the cycles at the first such read
    bool readAfterHold_ = false;
};
