// Labels from a symbol file and from Sifter's address table; NAME+n.
#include <gtest/gtest.h>

#include "debugger/labels.h"

// Problem lines are numbered counting the comment and blank lines. Lower-case hex and leading
// spaces are accepted. A name must not start with a digit, and a third word without a semicolon is
// refused.
TEST(Labels, SymbolFileLinesAndProblems) {
    Labels labels;
    std::vector<std::string> problems;
    const size_t added = labels.LoadSymbolText(
        "; the firmware's symbols\n"
        "C17A lcd_clear ; blank the line\n"
        "C1D7 put_char\r\n"
        "\n"
        "XYZ1 broken\n"
        "C200 2bad\n"
        "  c300   indented ; a user's file\n"
        "C400 two words\n",
        "f.sym", &problems);
    EXPECT_EQ(added, 3u);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "f.sym:5: expected HHHH NAME");
    EXPECT_EQ(problems[1], "f.sym:6: not a label name: '2bad'");
    EXPECT_EQ(problems[2], "f.sym:8: expected HHHH NAME");
    EXPECT_EQ(labels.Find("indented"), 0xC300);
    EXPECT_EQ(labels.Find("lcd_clear"), 0xC17A);
    EXPECT_EQ(labels.Describe(0xC1D7), "put_char");
    EXPECT_EQ(labels.Describe(0xC1DA), "put_char+3");
    // The offset is written as two hex digits, so +0A reads back as a number rather than as
    // register A.
    EXPECT_EQ(labels.Describe(0xC1E1), "put_char+0A");  // reads back as a number, not register A
    // C179 is below every label, so it has no description.
    EXPECT_EQ(labels.Describe(0xC179), "");
    // C2D7 is 0x100 past put_char, its nearest label, which is too far for a NAME+n form.
    EXPECT_EQ(labels.Describe(0xC2D7), "");  // beyond reach
}

TEST(Labels, SifterAddressTable) {
    Labels labels;
    std::vector<std::string> problems;
    EXPECT_EQ(labels.LoadAddressTableText("COMMENT\tLABEL\tADDRESS\r\nKey wait\tWAIT\tC00A\r\n\r\nx\tBEEP\tC0Z5\r\n",
                                          "ASMADDR.txt", &problems),
              1u);
    EXPECT_EQ(labels.Find("WAIT"), 0xC00A);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "ASMADDR.txt:4: expected a 4-digit hex ADDRESS");
}
