// Hexadecimal numbers as the command lines, the annotation and symbol files,
// the assembler's options and the workbench write them: bare digits, either
// case. The one hex parser of the tree, and the debugger's and the
// emulator's one hex formatter (upper case, as they show numbers).
#pragma once

#include <cstdint>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The value of one hex digit, or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of `text`, one to eight hex digits and nothing else, when it is
// at most `most`; otherwise nothing.
constexpr std::optional<uint32_t> ParseHex(std::string_view text, uint32_t most) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0) return std::nullopt;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    if (v > most) return std::nullopt;
    return v;
}

// `value` in upper-case hex, `digits` digits at least (1 to 8).
inline std::string FormatHex(uint32_t value, int digits) {
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const uint32_t digit = value >> shift & 0xF;
        if (digit != 0 || !text.empty() || shift < digits * 4) text += "0123456789ABCDEF"[digit];
    }
    return text;
}

// Bytes as two hex digits each, one space between: "3A 00 FF".
inline std::string FormatHexBytes(std::span<const uint8_t> bytes) {
    std::string text;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (k) text += ' ';
        text += FormatHex(bytes[k], 2);
    }
    return text;
}
