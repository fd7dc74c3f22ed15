// What the debugger window shows, gathered in one call on the thread that
// owns the record and the debugger (Emulator::CallDebugger): registers and
// flags, the disassembly around P (or from an address) with labels, current
// line and breakpoints, a page of memory of either bank, the stack, the
// breakpoint and watch lists, the history and the I/O registers. Plain data,
// no toolkit, so the window only lays it out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cpu/record.h"
#include "debugger/debugger.h"

struct DebuggerViewRequest {
    std::optional<uint16_t> disassemblyFrom;  // none: around P
    int disassemblyLines = 40;
    Bank memoryBank = Bank::ME0;
    uint16_t memoryAddress = 0x7600;
    std::string memoryFollows;  // a register name ("X", "S" ...) the page starts at, or ""
    int stackBytes = 32;
    int historyLines = 200;
};

struct DisassemblyRow {
    uint16_t address;
    std::string label;  // the label exactly at the address, or ""
    std::string bytes;  // "B5 05"
    std::string text;   // "LDI A,&05"
    bool current;       // P
    bool breakpoint;    // an enabled execution breakpoint covers it
};

struct BreakpointRow {
    int id;
    std::string text;  // DescribeBreakpoint
    bool enabled;
    bool watch;
};

struct PortRow {
    uint16_t address;
    std::string name;  // as the port banners name it
    uint8_t value;
    std::vector<std::string> bits;  // bit 0 first, when the banners name them
};

struct DebuggerView {
    // Registers and flags.
    uint8_t a = 0;
    uint16_t x = 0, y = 0, u = 0, p = 0, s = 0;
    bool c = false, z = false, h = false, v = false, ie = false;
    std::string where;  // the label of P ("NAME+n"), or ""

    std::vector<DisassemblyRow> disassembly;

    Bank memoryBank = Bank::ME0;
    uint16_t memoryAddress = 0;  // the first of the 256 bytes
    std::array<uint8_t, 256> memory{};

    std::vector<std::pair<uint16_t, uint8_t>> stack;  // S+1 upward
    std::vector<BreakpointRow> breakpoints;
    std::vector<std::string> history;  // the newest last
    std::vector<PortRow> ports;
    size_t labels = 0;
    uint64_t steps = 0;
};

// The view; reads memory without side effects.
DebuggerView MakeDebuggerView(const LH5801* m, const Debugger& d, const DebuggerViewRequest& request);

// Where the disassembly around `p` starts: a little before it, at an address
// from which the instructions fall exactly on p (p itself when none does),
// decoding as few undefined opcodes as can be on the way.
uint16_t DisassemblyStartBefore(const LH5801* m, uint16_t p);

// The registers the memory view can follow.
const std::vector<std::string>& FollowableRegisters();

// The labels the window's debugger knows of the machine's image: our
// firmware's symbols when it runs the bundled image, and the user's own
// Sifter address table ($XDG_DATA_HOME/zelkor/sifter/ASMADDR.txt) when there
// is one. Returns how many were added.
size_t LoadMachineLabels(const LH5801* m, Labels* labels);
