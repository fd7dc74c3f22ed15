// Hexadecimal texts as the workbench writes and reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "facts/hex.h"

// A hexadecimal number of 1 to 8 digits (either case), spaces around allowed
// (the tree's ParseHex, facts/hex.h, with the spaces taken off).
std::optional<uint32_t> ParseHex(std::string_view text);

// Upper-case hex with at least `digits` digits.
std::string HexText(uint32_t value, int digits);
