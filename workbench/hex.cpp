/*
 * Parses hexadecimal text after trimming spaces at both ends, and formats values as upper-case hex
 * with leading zeros.
 */
#include "workbench/hex.h"

std::optional<uint32_t> ParseHex(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return ParseHex(text, 0xFFFFFFFF);
}

std::string HexText(uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[8];
    int n = 0;
    do {
        text[7 - n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    while (n < digits && n < 8) text[7 - n++] = '0';
    return std::string(text + 8 - n, static_cast<size_t>(n));
}
