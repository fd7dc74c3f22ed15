// The tree's number parsers take the whole text or nothing: no sign, no
// blank, no trailing letters, nothing past the range the caller gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "facts/decimal.h"
#include "facts/hex.h"

namespace {

struct Case {
    std::string text;
    uint64_t max;
    std::optional<uint64_t> value;
};

TEST(Numbers, DecimalTakesDigitsOnlyWithinTheRange) {
    const Case cases[] = {
        {"0", 10, 0},
        {"65536", 0x10000, 0x10000},
        {"65537", 0x10000, std::nullopt},
        {"-1", UINT64_MAX, std::nullopt},  // a library parser wraps it to the largest value
        {"+1", 10, std::nullopt},
        {" 1", 10, std::nullopt},
        {"12abc", 100, std::nullopt},
        {"", 10, std::nullopt},
        {"9999999999999999999", UINT64_MAX, 9999999999999999999ull},
        {"00000000000000000001", UINT64_MAX, std::nullopt},  // twenty digits
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text, c.max), c.value) << '"' << c.text << '"';
}

TEST(Numbers, HexTakesOneToEightDigitsOfEitherCase) {
    const Case cases[] = {
        {"ffff", 0xFFFF, 0xFFFF},
        {"C000", 0xFFFF, 0xC000},
        {"10000", 0xFFFF, std::nullopt},
        {"FFFFFFFF", UINT32_MAX, 0xFFFFFFFF},
        {"100000000", UINT32_MAX, std::nullopt},
        {"0x10", 0xFFFF, std::nullopt},
        {"-1", 0xFFFF, std::nullopt},
        {"12g", 0xFFFF, std::nullopt},
        {"", 0xFFFF, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value = ParseHex(c.text, static_cast<uint32_t>(c.max));
        EXPECT_EQ(value ? std::optional<uint64_t>(*value) : std::nullopt, c.value) << '"' << c.text << '"';
    }
}

}  // namespace

TEST(Numbers, HexIsWrittenInUpperCaseToTheWidthAsked) {
    EXPECT_EQ(FormatHex(0xC1D7, 4), "C1D7");
    EXPECT_EQ(FormatHex(0x0A, 4), "000A");
    EXPECT_EQ(FormatHex(0, 2), "00");
    EXPECT_EQ(FormatHex(0x12345, 4), "12345");  // wider when the value needs it
    EXPECT_EQ(FormatHex(0xFFFFFFFF, 2), "FFFFFFFF");
    const uint8_t bytes[] = {0x3A, 0x00, 0xff};
    EXPECT_EQ(FormatHexBytes(bytes), "3A 00 FF");
    EXPECT_EQ(FormatHexBytes({}), "");
}
