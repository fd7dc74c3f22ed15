// Disassembly from the opcode facts: one instruction at an address of the
// first bank, in the assembler's notation (hex as &HH, &HHHH), with the
// label of an address operand or branch target when there is one.
#pragma once

#include <cstdint>
#include <string>

#include "cpu/record.h"

class Labels;

struct DisassembledLine {
    uint16_t address = 0;
    uint8_t length = 1;
    uint8_t bytes[5] = {};
    int index = 0;          // dispatch entry (0-255, 256 + n for FD n)
    std::string text;       // "LDI A,&05", "SJP lcd_clear", "BCH &C012"
    uint16_t target = 0;    // the jump, branch or call target, when hasTarget
    bool hasTarget = false;
};

// Reads through the memory map without side effects; `labels` may be null.
DisassembledLine Disassemble(const LH5801* m, uint16_t address, const Labels* labels);

// The same from the instruction's own `count` bytes (the history's, as they
// ran, whatever memory holds now); only the vector calls' targets are read
// from the vector table in `m`.
DisassembledLine DisassembleBytes(const LH5801* m, uint16_t address, const uint8_t* bytes, int count,
                                  const Labels* labels);

// "C012  B5 05     LDI A,&05" plus "  ; label" when the address has one.
std::string FormatLine(const DisassembledLine& line, const Labels* labels);

// Whether the instruction calls (SJP, VEJ, VMJ and the conditional vector
// calls) or returns (RTN, RTI).
bool IsCall(int index);
bool IsReturn(int index);
