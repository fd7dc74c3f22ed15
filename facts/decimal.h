// Decimal numbers as the command lines and the window's fields take them:
// digits only, no sign, no blanks, range-checked. The one decimal parser of
// the tree; a library parser would take "12abc" as 12 and "-1" as the
// largest value.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The value of `text`, one to nineteen decimal digits and nothing else,
// when it is at most `max`; otherwise nothing.
constexpr std::optional<uint64_t> ParseDecimal(std::string_view text, uint64_t max) {
    if (text.empty() || text.size() > 19) return std::nullopt;  // 19 digits cannot overflow
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}
