// Number parsing for the command line: strict, whole-string, range-checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "facts/decimal.h"
#include "facts/hex.h"

// ParseHex and ParseDecimal (digits only, range-checked) are the tree's
// ones, in facts/hex.h and facts/decimal.h.

// An even number of hex digits as bytes ("8E05" -> 8E 05).
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text);
