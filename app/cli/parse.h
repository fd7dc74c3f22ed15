// Number parsing for the command line: strict, whole-string, range-checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "facts/hex.h"

// ParseHex (hexadecimal digits only, either case, range-checked) is the
// tree's one, in facts/hex.h.

// Decimal digits only, at most `max`.
std::optional<uint64_t> ParseDecimal(std::string_view text, uint64_t max);

// An even number of hex digits as bytes ("8E05" -> 8E 05).
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text);
