// Where the original system ROM's BASIC keeps its state in the system RAM:
// the program's pointers, the fixed variables, the arithmetic registers and
// the BASIC stack. One table of facts for the BASIC program reader, the
// debugger's BASIC views and the RAM names.
#pragma once

#include <cstdint>

constexpr uint16_t kBasicStartPointer = 0x7865;  // the program's first byte, high byte first
constexpr uint16_t kBasicEndPointer = 0x7867;    // the FF that ends the program, high byte first
constexpr uint16_t kNumericVariables = 0x7900;   // A to Z, 8 bytes each
constexpr uint16_t kStringVariablesAD = 0x78C0;  // A$ to D$, 16 bytes each
constexpr uint16_t kStringVariablesEO = 0x7650;  // E$ to O$
constexpr uint16_t kStringVariablesPZ = 0x7750;  // P$ to Z$
constexpr uint16_t kCurrentLine = 0x789C;        // the line number, high byte first
constexpr uint16_t kArithmeticRegisters = 0x7A00;  // Xa to Sa, 8 bytes each
constexpr uint16_t kBasicStackFirst = 0x7A38;
constexpr uint16_t kBasicStackLast = 0x7AFF;
constexpr uint16_t kBasicStackPage = 0x7A00;  // the high byte of the stack pointers' addresses
constexpr uint16_t kForNextPointer = 0x7890;
constexpr uint16_t kGosubPointer = 0x7891;

constexpr int kNumberBytes = 8;   // a number: its variables and registers
constexpr int kStringBytes = 16;  // a string variable
