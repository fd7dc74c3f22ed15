// The characters the keys of a model make, read off its key tables: a key
// named by one character types it ("A", "7", "+"), the one character printed
// on the case above a key is SHIFT then that key ("!" above F1), and the
// blanks and line ends are SPACE and ENTER. The typing engine turns text into
// key presses through it, and so does the window for a PC key press that
// carries a character.
//
//   KeyStrokes k = KeysOfCharacter(ZelkorATables(), U'!');  // SHIFT, F1
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "models/tables.h"

// One or two key indices (SHIFT first); count 0 when no key makes it.
struct KeyStrokes {
    std::array<uint8_t, 2> keys{};
    uint8_t count = 0;
};

// The keys that type `c` on `model`. Letters in capitals are their key, small
// letters SHIFT and the key; CR and LF are ENTER and a tab a space (a CR LF
// pair is the caller's to fold into one ENTER).
KeyStrokes KeysOfCharacter(const ModelTables& model, char32_t c);
