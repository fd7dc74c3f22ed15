// The items of the "&Debug" menu by what they open.
#pragma once

enum DebugMenuItem : int {
    kCmdTraceFile = 300,        // the trace file, its size limit, start and stop
    kCmdStepMode = 301,         // the debugger window on its stepping controls
    kCmdDisassembly = 302,      // ... on its disassembly
    kCmdMemoryDump = 303,       // ... on its memory view
    kCmdRegisters = 304,        // ... on its registers
    kCmdPorts = 305,            // ... on the I/O registers of the second bank
    kCmdBasicStack = 306,       // the BASIC views
    kCmdArithmeticRegisters = 307,
    kCmdFixedVariables = 308,
    kCmdReserveMode = 309,      // the reserve keys: we know too little of their tables
};

// The trace's size limit unless the user chooses another.
constexpr unsigned long long kDefaultTraceLimit = 512ull << 20;
