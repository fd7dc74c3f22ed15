// The BASIC program of a running BASIC ROM, read and written through its own
// layout: the program lies between the start pointer (7865 high, 7866 low)
// and the end pointer (7867, 7868), which points at the byte FF that ends it.
// Each line is its number (2 bytes, high first), a byte counting the bytes
// after it, the tokenised text and 0D. A keyword is a 2-byte token; the
// running image's keyword tables (C054-C345 in the system ROM, B054 and B854
// in the printer interface's) give each token its text. A firmware without
// those tables has no BASIC, and nothing here touches its memory.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/record.h"
#include "facts/basic_ram.h"

struct BasicKeyword {
    std::string text;
    std::array<uint8_t, 2> token;
};

// The keywords of the tables of the running image (read through the memory
// map, so the printer interface's only while it is there); empty when the
// system ROM holds no keyword table: the machine has no BASIC.
std::vector<BasicKeyword> ReadBasicKeywords(LH5801* m);

// The program as a listing, one line per program line ("10 PRINT A*2"),
// each ended by a newline. False, with `why`, when the area is damaged.
bool ListBasicProgram(LH5801* m, const std::vector<BasicKeyword>& keywords, std::string* listing, std::string* why);

// The raw bytes of the program area, from the start pointer to the FF at the
// end pointer. False, with `why`, when the pointers make no area.
bool BasicProgramImage(LH5801* m, std::string* image, std::string* why);

// Whether a program file is an image (named *.img: the raw program area)
// rather than a listing.
bool IsProgramImage(std::string_view path);

// The bytes of the program file `path`: the image for *.img, the listing
// otherwise. False, with `why`, as the two above.
bool BasicProgramFile(LH5801* m, const std::vector<BasicKeyword>& keywords, std::string_view path, std::string* bytes,
                      std::string* why);

// An image placed at the start pointer and the end pointer set to its FF (one
// is added when the image lacks it). Refused, with nothing written, when it
// is not a sequence of program lines or does not fit in RAM.
bool PlaceBasicProgramImage(LH5801* m, std::string_view image, std::string* why);
