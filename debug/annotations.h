// What an ME0 address means, for the trace. Two sets of tables, chosen by
// the image the machine runs: for a user's ROM file, the original system
// ROM's, the names of its RAM variables (7600-7BFF) and the comments of its
// ROM (A000-FFFF); for our own firmware, its symbol file (debug/symbols.h).
// All are constant data of the program; their texts are printed verbatim,
// never used as format strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/record.h"
#include "facts/ram_names.h"

constexpr uint16_t kRomCommentsFirst = 0xA000;
constexpr size_t kRomCommentMax = 80;  // characters, without a newline
constexpr size_t kAnnotationSize = 512;

enum class AnnotationTables { OriginalRom, Firmware };

// Our firmware's symbols when C000-FFFF hold the bundled image, else the
// original ROM's tables: the debug run chooses at its start, for its own
// machine. Until a choice, the original ROM's tables.
void ChooseAnnotationTables(LH5801* m);
void SetAnnotationTables(LH5801* m, AnnotationTables tables);
AnnotationTables CurrentAnnotationTables(LH5801* m);

// The original ROM comment of a (A000-FFFF), without a newline; empty where
// the table has none or a is below A000.
std::string_view RomComment(uint16_t a);

// The comment the trace prints after the instruction at a. Original tables:
// the ROM comment from A000 on. Our firmware: the label at a, with its
// comment ("NAME" or "NAME ; comment"). Empty where there is none.
std::string_view AddressComment(LH5801* m, uint16_t a);

// The ME0 annotation of a, as the trace's access lines print it, followed
// by "\n"; empty where there is none. Original tables: a RAM name in
// 7600-7BFF; from A000 on, the ROM comment (the newline alone where it has
// none). Our firmware: in its RAM (7600-7BFF) and ROM (C000-FFFF), the label
// at a, or "NAME+n" from the last label below a in the same area.
// Fills `text` (kAnnotationSize bytes, zero-terminated).
void Me0Annotation(LH5801* m, uint16_t a, char* text);

// The ROM comment table's source: lines "ADDR text" (four hex digits, one
// space, the text to the end of the line); empty lines and lines starting
// with "#" are skipped. Parses `source` into one entry per address A000-FFFF
// (views into `source`); each line that breaks a rule adds a problem text.
struct RomCommentTable {
    std::vector<std::string_view> comments;  // 0x6000 entries, index a - A000
    std::vector<std::string> problems;
};
RomCommentTable ParseRomComments(std::string_view source);

// The program's own table source, built into it.
std::string_view RomCommentSource();
