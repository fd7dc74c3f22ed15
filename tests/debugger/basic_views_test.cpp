// The BASIC views' decoders: numbers, strings and the rows of the three views.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "debugger/basic_views.h"
#include "debugger/labels.h"

namespace {

using Number = std::array<uint8_t, kNumberBytes>;

// The cases fix the layout: byte 0 is the decimal exponent as a signed byte, the top bit of byte 1
// is the sign, and the remaining six bytes are packed BCD digits with the point after the first
// digit. For example, exponent 0x07 with digits 12 34 56 78 90 gives 1.23456789 times ten to the
// 7, printed as 12345678.9. Exponent 0xFB is -5, so digits 10 print as 1E-05, while 0xFD (-3)
// still prints plainly as -0.0012.
TEST(BasicNumber, DecodesTheExponentSignAndDigits) {
    const struct {
        Number bytes;
        const char* text;
    } cases[] = {
        {{0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00}, "5"},
        {{0x00, 0x80, 0x15, 0x00, 0x00, 0x00, 0x00, 0x00}, "-1.5"},
        {{0x07, 0x00, 0x12, 0x34, 0x56, 0x78, 0x90, 0x00}, "12345678.9"},
        {{0xFB, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}, "1E-05"},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "0"},
        {{0x05, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "0"},  // no digit: zero whatever the rest
        {{0x02, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}, "100"},
        {{0xFF, 0x00, 0x25, 0x00, 0x00, 0x00, 0x00, 0x00}, "0.25"},
        {{0xFD, 0x80, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00}, "-0.0012"},
        {{0x0C, 0x00, 0x31, 0x41, 0x59, 0x00, 0x00, 0x00}, "3.14159E+12"},
        {{0x09, 0x00, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}, "9999999999.99"},
        {{0x63, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00}, "1E+99"},
        {{0x00, 0x00, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x00}, "?"},  // A is no decimal digit
    };
    // Each failure is tagged with the expected text, so the case that broke can be found among the
    // thirteen.
    for (const auto& c : cases) EXPECT_EQ(FormatBasicNumber(c.bytes), c.text) << c.text;
}

// The first zero ends the text, and a non-printing byte before it shows as \x with two upper-case
// hex digits. Setting bytes 5 and 6 moves the first zero to byte 7, so the result grows to
// HELLO\x0DX.
TEST(BasicString, StopsAtTheFirstZeroAndEscapesTheRest) {
    std::array<uint8_t, kStringBytes> bytes{};
    std::memcpy(bytes.data(), "HELLO", 5);
    EXPECT_EQ(FormatBasicString(bytes), "HELLO");
    bytes[5] = 0x0D;
    bytes[6] = 'X';
    EXPECT_EQ(FormatBasicString(bytes), "HELLO\\x0DX");
    // With no zero anywhere, all sixteen bytes are shown, so the field is read to its end.
    bytes.fill('Z');  // all sixteen used: no terminator
    EXPECT_EQ(FormatBasicString(bytes), std::string(16, 'Z'));
}

class BasicViews : public ::testing::Test {
protected:
    // make_unique value-initialises the record. Every variable not written by a test reads as the
    // record starts, which is why A is expected as 0.
    std::unique_ptr<LH5801> m = std::make_unique<LH5801>();
};

// Each letter's number sits at 7900 plus 8 times its index, so Z (index 25) is at 79C8. Strings
// have 16-byte slots in three areas: A$ to D$ from 78C0, E$ to O$ from 7650, and P$ to Z$ from
// 7750, so Z$ is at 7750 + 160 = 77F0. That gives 26 number rows and 26 string rows plus one
// line-number row: 53 in all.
TEST_F(BasicViews, FixedVariablesFindEachLetterWhereItLives) {
    const uint8_t five[] = {0x00, 0x00, 0x50};
    std::memcpy(m->ME0 + 0x7900 + 8 * 25, five, sizeof five);  // Z = 5
    std::memcpy(m->ME0 + 0x78C0 + 16 * 3, "DEE", 3);           // D$
    std::memcpy(m->ME0 + 0x7650, "E", 1);                      // E$
    std::memcpy(m->ME0 + 0x7650 + 16 * 10, "OH", 2);           // O$
    std::memcpy(m->ME0 + 0x7750, "PEA", 3);                    // P$
    std::memcpy(m->ME0 + 0x7750 + 16 * 10, "ZED", 3);          // Z$
    // The line number is stored high byte first: 01 2C is 0x012C, which is 300.
    m->ME0[0x789C] = 0x01;
    m->ME0[0x789D] = 0x2C;  // line 300
    const std::vector<BasicRow> rows = FixedVariables(*m);
    ASSERT_EQ(rows.size(), 53u);
    auto row = [&](const std::string& name) {
        for (const BasicRow& r : rows)
            if (r.name == name) return r;
        ADD_FAILURE() << name;
        return BasicRow{};
    };
    EXPECT_EQ(row("Z").address, 0x79C8);
    EXPECT_EQ(row("Z").value, "5");
    EXPECT_EQ(row("Z").bytes, "00 00 50 00 00 00 00 00");
    EXPECT_EQ(row("A").value, "0");
    EXPECT_EQ(row("D$").value, "\"DEE\"");
    EXPECT_EQ(row("E$").value, "\"E\"");
    EXPECT_EQ(row("O$").value, "\"OH\"");
    EXPECT_EQ(row("P$").value, "\"PEA\"");
    EXPECT_EQ(row("Z$").address, 0x77F0);
    EXPECT_EQ(row("Z$").value, "\"ZED\"");
    EXPECT_EQ(rows.back().address, 0x789C);
    EXPECT_EQ(rows.back().value, "300");
}

// Seven arithmetic registers come first. The stack rows begin at 7A38, just after Sa at 7A30, and
// run for 200 bytes, so the last row starts at 7AF8.
TEST_F(BasicViews, ArithmeticRegistersAndStack) {
    const uint8_t minusOneAndHalf[] = {0x00, 0x80, 0x15};
    std::memcpy(m->ME0 + 0x7A30, minusOneAndHalf, sizeof minusOneAndHalf);  // Sa
    const std::vector<BasicRow> registers = ArithmeticRegisters(*m);
    ASSERT_EQ(registers.size(), 7u);
    EXPECT_EQ(registers[0].name, "Xa");
    EXPECT_EQ(registers[6].name, "Sa");
    EXPECT_EQ(registers[6].value, "-1.5");

    // Each of the two one-byte pointers is the low byte of an address in page 7A. FC gives 7AFC,
    // which is for_top+4 and pile+196 (7AFC - 7A38 = C4). The bytes shown after the colon are
    // those from there to the stack's end at 7B00. 10 gives 7A10, which lies below the stack.
    m->ME0[0x7890] = 0xFC;
    m->ME0[0x7891] = 0x10;
    std::memcpy(m->ME0 + 0x7AF8, "STACK\x01", 6);
    Labels labels;
    labels.Add(0x7AF8, "for_top");
    const std::vector<BasicRow> stack = BasicStack(*m, &labels);
    ASSERT_EQ(stack.size(), 2u + 25u);  // the two pointers, 200 bytes in rows of 8
    EXPECT_EQ(stack[0].bytes, "FC");
    EXPECT_EQ(stack[0].value, "7AFC for_top+4 pile+196 : 4B 01 00 00");  // up to the stack's end
    EXPECT_EQ(stack[1].bytes, "10");
    EXPECT_EQ(stack[1].value, "7A10 hors de la pile");
    EXPECT_EQ(stack[2].address, 0x7A38);
    EXPECT_EQ(stack.back().address, 0x7AF8);
    EXPECT_EQ(stack.back().bytes, "53 54 41 43 4B 01 00 00");
    // Bytes that are not printable show as dots in a row's text.
    EXPECT_EQ(stack.back().value, "STACK...");
}

}  // namespace
