// What a BASIC ROM keeps in the system RAM, decoded for the debugger's BASIC
// views: the fixed variables (A to Z, A$ to Z$, the current line), the
// arithmetic registers Xa to Sa and the BASIC stack with its FOR/NEXT and
// GOSUB pointers. Pure functions over the record's first bank; no toolkit.
//
//   for (const BasicRow& row : FixedVariables(*snapshot)) show(row.name, row.value);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cpu/record.h"
#include "facts/basic_ram.h"

class Labels;

// A BASIC number: a signed power-of-ten exponent, a sign byte (bit 7 set for
// a negative number), then binary-coded decimal digits with the point after
// the first one (5 is 00 00 50 00 ..., -1.5 is 00 80 15 00 ...). Written as
// BASIC would: "5", "-1.5", "12345678.9", "1E-05"; "?" when a digit is not
// decimal.
std::string FormatBasicNumber(std::span<const uint8_t, kNumberBytes> bytes);

// A string variable: its characters up to the first 00 byte, those outside
// the printable ASCII range as \xNN.
std::string FormatBasicString(std::span<const uint8_t, kStringBytes> bytes);

// One line of a view: what it is, where it lies, its bytes in hex, and the
// value decoded ("" where the bytes are all there is to show).
struct BasicRow {
    std::string name;
    uint16_t address;
    std::string bytes;
    std::string value;
};

// The numeric variables A to Z, the string variables A$ to Z$ and the current
// line (decimal).
std::vector<BasicRow> FixedVariables(const LH5801& m);

// The arithmetic registers Xa, Ya, Za, Ua, Va, Wa and Sa.
std::vector<BasicRow> ArithmeticRegisters(const LH5801& m);

// The FOR/NEXT and GOSUB pointers, then the BASIC stack 7A38-7AFF eight
// bytes a row, each row with its characters. A pointer is the low byte of
// an address in the stack's page: shown as that address, with its label
// when `labels` names it, its place in the stack and the bytes from there
// ("7A40 pile+8 : 12 34 ..."), or "hors de la pile".
std::vector<BasicRow> BasicStack(const LH5801& m, const Labels* labels = nullptr);
