// Symbol files, as lh5801-as writes one beside every image it assembles:
// one line per label, "HHHH NAME" (four hex digits, one space, the label),
// optionally followed by " ; comment". Lines starting with ";" are comments;
// empty lines are skipped.
//
// The build gives the program the symbols of our own firmware, the bundled
// ROM image, together with that image, so that a debug run can tell whether
// the machine runs it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/record.h"

struct SymbolEntry {
    uint16_t address = 0;
    std::string name;
    std::string comment;
    std::string text;  // "NAME", or "NAME ; comment"
};

struct SymbolTable {
    std::vector<SymbolEntry> symbols;  // by address, file order among equal ones
    std::vector<std::string> problems;  // "line N: what is wrong", one per bad line

    // The first label at exactly `a`, or null.
    const SymbolEntry* At(uint16_t a) const;
    // The last label at or below `a`, or null.
    const SymbolEntry* AtOrBelow(uint16_t a) const;
};

SymbolTable ParseSymbols(std::string_view text);
// One line "HHHH NAME" or "HHHH NAME ; comment" into `entry`; false if it
// breaks the format.
bool ParseSymbolLine(std::string_view line, SymbolEntry& entry);

// The bundled firmware's symbols, built into the program.
const SymbolTable& FirmwareSymbols();

// The bundled ROM image (C000-FFFF), built into the program.
std::string_view BundledRomImage();

// Whether C000-FFFF of the machine's first bank hold the bundled image.
bool RunsBundledFirmware(const LH5801* m);
