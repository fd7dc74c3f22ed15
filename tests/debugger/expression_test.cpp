// The expression language: values on a known record, and errors with their column.
#include <gtest/gtest.h>

#include "debugger/expression.h"
#include "debugger/labels.h"
#include "machine/machine.h"

namespace {

// The register and memory values are chosen so that each case has a known answer. X points at 12
// 34, and ME1 is the only place where AB is put.
struct Fixture {
    std::unique_ptr<Machine> machine = NewMachine();
    LH5801* m = &machine->record;
    Labels labels;
    Fixture() {
        m->A = 0x05;
        m->X = 0x7600;
        m->S = 0x7BF0;
        m->C = 1;
        m->ME0[0x7600] = 0x12;
        m->ME0[0x7601] = 0x34;
        m->ME1[0xF00E] = 0xAB;
        labels.Add(0xC1D7, "put_char");
    }
};

// These cases show the rules. A bare number is hex, so 10/3 is 0x10/3 = 5, and # marks decimal.
// [..] reads a byte and .w reads a word high byte first. A word starting with a letter is a
// register or label, so A is the register but 9bcD is a number. ffffffff wraps to -1. Comparison
// binds looser than arithmetic and shifts but tighter than ==, as "A < 6 == 1" gives 1.
TEST(Expression, Values) {
    Fixture f;
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"7650", 0x7650},       {"0x1F", 0x1F},          {"#100", 100},         {"FFFF", 0xFFFF},
        {"A", 5},               {"XH", 0x76},            {"XL", 0},             {"C", 1},
        {"Z", 0},               {"[X]", 0x12},           {"[7600].w", 0x1234},  {"#[F00E]", 0xAB},
        {"[X+1]", 0x34},        {"1+2*3", 7},            {"(1+2)*3", 9},        {"10/3", 5},
        {"-1", -1},             {"!0", 1},               {"~0", -1},            {"A==5 && C", 1},
        {"A!=5 || Z", 0},       {"1<<4|1", 0x11},        {"3 >= 3", 1},         {"put_char", 0xC1D7},
        {"put_char+3", 0xC1DA}, {"#7 % #4", 3},          {"S-2 == 7BEE", 1},    {"A < 6 == 1", 1},
        {"0xaF", 0xAF},         {"9bcD", 0x9BCD},        {"ffffffff", -1},      {"00000000012", 0x12},
    };
    for (const auto& c : cases) {
        ExpressionError error;
        const auto e = Expression::Parse(c.text, &f.labels, &error);
        ASSERT_TRUE(e) << c.text << ": " << DescribeError(error);
        int32_t value = 0;
        std::string why;
        ASSERT_TRUE(e->Evaluate(f.m, &value, &why)) << c.text << ": " << why;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Columns count from 1 and name where parsing stopped: "(1+2" fails at 5, just past the end.
// "123456789A" fails at 1 because its value exceeds 32 bits; digit count alone does not fail, as
// the eleven-digit 00000000012 in the value cases shows.
TEST(Expression, ErrorsNameTheirColumn) {
    Fixture f;
    const struct {
        const char* text;
        size_t column;
    } cases[] = {
        {"", 1}, {"(1+2", 5}, {"1+", 3}, {"A==", 4}, {"[X", 3}, {"nothing", 1}, {"1 2", 3},
        {"#", 2}, {"#12x", 4}, {"12G", 3}, {"A+&", 3}, {"0x", 3}, {"123456789A", 1},
    };
    for (const auto& c : cases) {
        ExpressionError error;
        EXPECT_FALSE(Expression::Parse(c.text, &f.labels, &error)) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text << ": " << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

// A is 5, so A-5 is zero. Parsing succeeds even with a null error pointer, and only evaluation
// fails.
TEST(Expression, DivisionByZeroIsAnEvaluationError) {
    Fixture f;
    const auto e = Expression::Parse("A/(A-5)", &f.labels, nullptr);
    ASSERT_TRUE(e);
    int32_t value;
    std::string why;
    EXPECT_FALSE(e->Evaluate(f.m, &value, &why));
    EXPECT_EQ(why, "division by zero");
}

// Five thousand nested parentheses or unary minuses must come back as a parse error rather than
// deep recursion, with no labels given.
TEST(Expression, DeepNestingIsRefusedNotOverflowed) {
    Fixture f;
    ExpressionError error;
    EXPECT_FALSE(Expression::Parse(std::string(5000, '(') + "1" + std::string(5000, ')'), nullptr, &error));
    EXPECT_FALSE(Expression::Parse(std::string(5000, '-') + "1", nullptr, &error));
}

// Setting XH replaces only the high byte of X (7600 becomes 1200). A value wider than the
// register, a flag other than 0 or 1, and an unknown name are all refused.
TEST(Expression, RegistersAreSetWithinTheirWidth) {
    Fixture f;
    EXPECT_TRUE(SetRegister(f.m, "XH", 0x12));
    EXPECT_EQ(f.m->X, 0x1200);
    EXPECT_TRUE(SetRegister(f.m, "P", 0xC000));
    EXPECT_EQ(f.m->P, 0xC000);
    EXPECT_FALSE(SetRegister(f.m, "A", 0x100));
    EXPECT_FALSE(SetRegister(f.m, "C", 2));
    EXPECT_FALSE(SetRegister(f.m, "Q", 1));
}

}  // namespace
