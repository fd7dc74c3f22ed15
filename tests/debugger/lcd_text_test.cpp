// The display read back as text with the image's character patterns.
#include <gtest/gtest.h>

#include "debugger/labels.h"
#include "debugger/monitor.h"
#include "machine/machine.h"

namespace {

// Draws the 5 columns of `pattern` into cell `cell` (6 dot columns each).
void DrawCell(LH5801* m, int cell, const uint8_t* pattern, bool inverted) {
    for (int c = 0; c < 5; ++c)
        for (int row = 1; row <= 7; ++row) {
            const bool lit = (pattern[c] >> (row - 1) & 1) != inverted;
            m->Dots[row][cell * 6 + c] = lit ? 1 : 0;
        }
}

TEST(DisplayText, ASystemRomsPatternsAtFCA0) {
    auto machine = NewMachine();
    LH5801* m = &machine->record;
    for (int k = 0; k < 96; ++k)  // a made-up set: every character distinct
        for (int c = 0; c < 5; ++c) m->ME0[0xFCA0 + k * 5 + c] = static_cast<uint8_t>(k ? (k * 7 + c * 13) % 127 + 1 : 0);
    Labels none;
    int count = 0;
    const std::vector<uint8_t> patterns = ImagePatterns(m, none, &count);
    EXPECT_EQ(count, 96);
    const char* text = "HI 42";
    for (int i = 0; text[i]; ++i) DrawCell(m, i, &m->ME0[0xFCA0 + (text[i] - 0x20) * 5], i == 1);  // I inverted
    EXPECT_EQ(DisplayText(m, patterns.data(), count), "HI 42");
    m->Dots[3][0] ^= 1;  // a dot off the pattern
    EXPECT_EQ(DisplayText(m, patterns.data(), count), "?I 42");
}

}  // namespace
