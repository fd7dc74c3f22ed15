/*
 * Turns UTF-8 text into key indices for a model, then presses those keys into a running machine
 * one at a time. PlanTyping decodes code points and maps each through KeysOfCharacter. It records
 * where each line's keys start and which characters are untypable, and it plans no keys at all if
 * any character is untypable. TypingEngine is a state machine over the Press, Down and Up phases,
 * driven by repeated Advance calls. It measures time only through the host's cycles and
 * watchedRowReads counters. End releases any latched key and clears watchedLines.
 */
#include "app/typing.h"

#include <cstdio>
#include <mutex>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "models/characters.h"

namespace {

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a
// byte that starts no valid sequence, which is then skipped alone.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // The length comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx gives 2,
    // 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or 0xF8 and above gives 0. For
    // example, 0xC3 >> 5 is 6, so the length is 2.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For "é" (C3 A9): 0x03 << 6 | 0x29 gives 0xE9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the next byte is tried again as a start.
            ++i;
            return 0xFFFD;
        }
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The strobe lines that show key `key` (those of its skin entry that pull a
// column low).
uint8_t LinesOf(const LH5801* m, uint32_t key) {
    uint8_t lines = 0;
    for (int j = 0; j < 8; ++j)
        if (m->Skin[key].scanLines[j] != 0xFF) lines |= static_cast<uint8_t>(1 << j);
    return lines;
}

bool AnotherKeyDown(LH5801* m) {
    std::lock_guard<std::mutex> lock(HostOf(m).keyboardLock);
    // The host's keyboardLock is held while reading; any value but 0xFF counts as a key down.
    return m->ScanClavier[0] != 0xFF;
}

}  // namespace

TypingPlan PlanTyping(const ModelTables& model, std::string_view text) {
    TypingPlan plan;
    plan.keysOfLine.push_back(0);
    int line = 1, column = 1;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        // A CR followed by LF consumes both bytes, so the pair counts as one character, one ENTER
        // and one new line.
        if (c == U'\r' && i < text.size() && text[i] == '\n') ++i;  // CR LF: one ENTER
        const KeyStrokes strokes = KeysOfCharacter(model, c);
        if (strokes.count == 0) plan.untypable.push_back({line, column, c});
        for (int k = 0; k < strokes.count; ++k) plan.keys.push_back(strokes.keys[k]);
        if (c == U'\r' || c == U'\n') {
            ++line;
            column = 1;
            // With one key per character, "AB\nC" gives keysOfLine {0, 3}.
            plan.keysOfLine.push_back(plan.keys.size());
        } else {
            ++column;
        }
    }
    // The keys are cleared so that nothing is typed partly; untypable and keysOfLine are kept.
    if (!plan.untypable.empty()) plan.keys.clear();
    return plan;
}

std::string UnescapeTyped(std::string_view text) {
    std::string typed;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only backslash followed by n is changed. A trailing backslash or any other escape passes
        // through unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            typed += '\n';
            ++i;
        } else {
            typed += text[i];
        }
    }
    return typed;
}

std::string ShowUntypable(char32_t c, std::string_view open, std::string_view close) {
    // For example, a tab is shown as "U+0009".
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return code;
    }
    std::string text(open);
    AppendUtf8(text, c);
    return text.append(close);
}

std::string DescribeUntypable(const UntypableCharacter& u) {
    return "line " + std::to_string(u.line) + ", column " + std::to_string(u.column) + ": " + ShowUntypable(u.c, "'", "'");
}

TypingEngine::TypingEngine(std::vector<uint8_t> keys, TypingSettings settings)
    : keys_(std::move(keys)), settings_(settings) {
    // With 0 reads, the count test in Scanned would always pass.
    if (settings_.reads == 0) settings_.reads = 1;
}

void TypingEngine::Begin(LH5801* m, Phase phase) {
    const MachineHost& host = HostOf(m);
    phase_ = phase;
    phaseStart_ = host.cycles;
    // Both counters start from the current read count, so only reads made from this point on
    // count.
    readsAtStart_ = lastReads_ = host.watchedRowReads;
    seen_ = false;
    readAfterHold_ = false;
}

// A phase is complete once the key's row has been read `reads` times, the
// first of them `holdCycles` ago, and once more after that time: the
// firmware has then looked at the key at least once after its debouncing.
bool TypingEngine::Scanned(LH5801* m) {
    const MachineHost& host = HostOf(m);
    const uint64_t reads = host.watchedRowReads;
    // Any number of reads since the last look counts as one observation.
    if (reads == lastReads_) return false;
    lastReads_ = reads;
    if (!seen_) {
        seen_ = true;
        seenAt_ = host.cycles;
    } else if (host.cycles - seenAt_ >= settings_.holdCycles) {
        readAfterHold_ = true;
    }
    return readAfterHold_ && reads - readsAtStart_ >= settings_.reads;
}

TypingState TypingEngine::End(LH5801* m, TypingState state) {
    // state_ is set right after, so later Advance calls return before reaching latched_ again.
    if (latched_ != 0) KeyRelease(latched_, m);
    HostOf(m).watchedLines = 0;
    state_ = state;
    return state;
}

TypingState TypingEngine::Advance(LH5801* m) {
    if (state_ != TypingState::Typing) return state_;
    // Cancel is checked first, so a held key is released at the very next look.
    if (cancel_.load(std::memory_order_relaxed)) return End(m, TypingState::Cancelled);
    MachineHost& host = HostOf(m);
    const size_t next = done_.load(std::memory_order_relaxed);
    switch (phase_) {
        case Phase::Press: {
            if (next == keys_.size()) return End(m, TypingState::Done);
            if (AnotherKeyDown(m)) {  // wait for its release
                // The wait for another key's release counts toward the stall limit from
                // phaseStart_.
                if (host.cycles - phaseStart_ > settings_.stallCycles) return End(m, TypingState::Stalled);
                return TypingState::Typing;
            }
            const uint32_t key = keys_[next];
            static const KeyboardHooks kOwner{[] { return true; }, {}, {}, {}, {}, {}};  // the latch written at once
            KeyPress(m, key, kOwner);
            latched_ = key;
            downScanned_ = false;
            // Watching the key's strobe lines lets the host count the reads that Scanned tests.
            host.watchedLines = LinesOf(m, key);
            Begin(m, Phase::Down);
            return TypingState::Typing;
        }
        case Phase::Down:
            if (!downScanned_) downScanned_ = Scanned(m);
            // Once downScanned_ is set it stays set. The release then waits only for `held`, if
            // one was given, to turn false.
            if (downScanned_ && !(held_ && held_->load(std::memory_order_relaxed))) {
                KeyRelease(latched_, m);
                Begin(m, Phase::Up);
            } else if (downScanned_) {
                phaseStart_ = host.cycles;  // held by the user: no time limit
            }
            break;
        case Phase::Up:
            if (Scanned(m)) {
                // done_ grows only after the release has been scanned, so KeysDone on other
                // threads counts only fully typed keys.
                done_.store(next + 1, std::memory_order_relaxed);
                Begin(m, Phase::Press);
                // The next key is pressed in this same look, or Done is returned; Press never
                // recurses, so the depth stays at one.
                return Advance(m);
            }
            break;
    }
    // The Down and Up phases share this limit, measured from phaseStart_.
    if (host.cycles - phaseStart_ > settings_.stallCycles) return End(m, TypingState::Stalled);
    return TypingState::Typing;
}
