/*
 * Decodes the BASIC state held in the first bank into rows of name, address, hex bytes and decoded
 * value. FormatBasicNumber turns the exponent, sign and BCD digit layout into BASIC-style text,
 * and FormatBasicString escapes unprintable bytes. FixedVariables, ArithmeticRegisters and
 * BasicStack each walk fixed addresses from the BASIC RAM facts and build one row per item.
 * Pointer bytes of the BASIC stack are resolved against the stack page and, when given, the
 * labels. All reads go straight to the ME0 array, not through the memory map.
 */
#include "debugger/basic_views.h"

#include <algorithm>
#include <cstdio>

#include "debugger/labels.h"
#include "facts/hex.h"

namespace {

// Exponents written in full; beyond them a number is written with E.
constexpr int kFixedExponentMin = -3;
// With exponent 9, ten integer digits are written in full; exponent 10 switches to E notation.
constexpr int kFixedExponentMax = 9;

// A view over the first bank's array, not through the memory map's read functions.
std::span<const uint8_t> Bytes(const LH5801& m, uint16_t address, size_t count) { return {m.ME0 + address, count}; }

// What a stack pointer byte points at.
std::string StackPointerValue(const LH5801& m, uint16_t pointer, const Labels* labels) {
    // The byte is the low half, and ORing in the page gives the address: byte 40 in page 7A00
    // gives 7A40, which is pile+8 from 7A38.
    const auto target = static_cast<uint16_t>(kBasicStackPage | m.ME0[pointer]);
    std::string text = FormatHex(target, 4);
    const std::string name = labels ? labels->Describe(target) : "";
    if (!name.empty()) text += " " + name;
    if (target < kBasicStackFirst) return text + " hors de la pile";
    // At most eight bytes, fewer near the stack's end: a target of 7AFC shows four.
    const size_t count = std::min<size_t>(8, kBasicStackLast + 1u - target);
    return text + " pile+" + std::to_string(target - kBasicStackFirst) + " : " + FormatHexBytes(Bytes(m, target, count));
}

}  // namespace

std::string FormatBasicNumber(std::span<const uint8_t, kNumberBytes> bytes) {
    std::string digits;
    // Bytes 0 and 1 are the exponent and sign; the digits start at byte 2, two per byte, high
    // nibble first.
    for (int k = 2; k < kNumberBytes; ++k) {
        const int high = bytes[k] >> 4, low = bytes[k] & 0x0F;
        // Any nibble from A to F makes the whole number undecodable.
        if (high > 9 || low > 9) return "?";
        digits += static_cast<char>('0' + high);
        digits += static_cast<char>('0' + low);
    }
    // Trailing zeros are dropped; an all-zero mantissa gives "0" whatever the exponent and sign.
    const size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) return "0";
    digits.resize(last + 1);
    // The exponent byte is two's complement: FD is -3.
    const int exponent = static_cast<int8_t>(bytes[0]);
    const bool negative = (bytes[1] & 0x80) != 0;
    std::string text = negative ? "-" : "";
    // E form: one digit, then the rest after a point, then a signed two-digit exponent. Exponent
    // FB (-5) with digits "1" gives "1E-05".
    if (exponent < kFixedExponentMin || exponent > kFixedExponentMax) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        char power[8];
        std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        return text + power;
    }
    // There are -exponent-1 zeros after the point: exponent -3 with digits "25" gives "0.0025".
    if (exponent < 0) return text + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // whole is the digit count before the point. With digits "15", exponent 2 gives "150",
    // exponent 1 gives "15" and exponent 0 gives "1.5".
    const auto whole = static_cast<size_t>(exponent + 1);
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string FormatBasicString(std::span<const uint8_t, kStringBytes> bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        // A string filling all kStringBytes has no 00 byte and is shown whole.
        if (b == 0) break;
        if (b >= 0x20 && b < 0x7F) {
            text += static_cast<char>(b);
        } else {
            char escaped[8];
            // Each unprintable byte becomes four characters: 0D becomes "\x0D".
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            text += escaped;
        }
    }
    return text;
}

std::vector<BasicRow> FixedVariables(const LH5801& m) {
    std::vector<BasicRow> rows;
    for (int k = 0; k < 26; ++k) {
        // The numeric variables are contiguous, kNumberBytes apart, starting with A.
        const auto at = static_cast<uint16_t>(kNumericVariables + kNumberBytes * k);
        rows.push_back({std::string(1, static_cast<char>('A' + k)), at, FormatHexBytes(Bytes(m, at, kNumberBytes)),
                        FormatBasicNumber(std::span<const uint8_t, kNumberBytes>(m.ME0 + at, kNumberBytes))});
    }
    for (int k = 0; k < 26; ++k) {
        // The string variables lie in three blocks, A-D, E-O and P-Z, and the index restarts in
        // each block: F$ is index 1 of the E-O block.
        const uint16_t first = k < 4 ? kStringVariablesAD : k < 15 ? kStringVariablesEO : kStringVariablesPZ;
        const int index = k < 4 ? k : k < 15 ? k - 4 : k - 15;
        const auto at = static_cast<uint16_t>(first + kStringBytes * index);
        rows.push_back({std::string(1, static_cast<char>('A' + k)) + "$", at, FormatHexBytes(Bytes(m, at, kStringBytes)),
                        "\"" + FormatBasicString(std::span<const uint8_t, kStringBytes>(m.ME0 + at, kStringBytes)) +
                            "\""});
    }
    const int line = m.ME0[kCurrentLine] << 8 | m.ME0[kCurrentLine + 1];
    rows.push_back({"Ligne", kCurrentLine, FormatHexBytes(Bytes(m, kCurrentLine, 2)), std::to_string(line)});
    return rows;
}

std::vector<BasicRow> ArithmeticRegisters(const LH5801& m) {
    static const char* const kNames[] = {"Xa", "Ya", "Za", "Ua", "Va", "Wa", "Sa"};
    std::vector<BasicRow> rows;
    // kNames has seven entries, one per register; register k lies kNumberBytes*k after the first.
    for (int k = 0; k < 7; ++k) {
        const auto at = static_cast<uint16_t>(kArithmeticRegisters + kNumberBytes * k);
        rows.push_back({kNames[k], at, FormatHexBytes(Bytes(m, at, kNumberBytes)),
                        FormatBasicNumber(std::span<const uint8_t, kNumberBytes>(m.ME0 + at, kNumberBytes))});
    }
    return rows;
}

std::vector<BasicRow> BasicStack(const LH5801& m, const Labels* labels) {
    std::vector<BasicRow> rows;
    rows.push_back({"FOR/NEXT", kForNextPointer, FormatHexBytes(Bytes(m, kForNextPointer, 1)),
                    StackPointerValue(m, kForNextPointer, labels)});
    rows.push_back({"GOSUB", kGosubPointer, FormatHexBytes(Bytes(m, kGosubPointer, 1)), StackPointerValue(m, kGosubPointer, labels)});
    // A row starts every eight bytes from the stack's first address. A final partial range would
    // give a shorter row; 7A38 to 7AFF is 200 bytes, which makes 25 full rows.
    for (unsigned at = kBasicStackFirst; at <= kBasicStackLast; at += 8) {
        const size_t count = at + 8 > kBasicStackLast + 1u ? kBasicStackLast + 1u - at : 8;
        std::string text;
        for (size_t k = 0; k < count; ++k) {
            const uint8_t b = m.ME0[at + k];
            // Unprintable bytes show as '.', as in a hex dump.
            text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
        }
        rows.push_back({FormatHex(static_cast<uint16_t>(at), 4), static_cast<uint16_t>(at),
                        FormatHexBytes(Bytes(m, static_cast<uint16_t>(at), count)), text});
    }
    return rows;
}
