/*
 * Gathers what the debugger window shows from the record and the debugger: a copy of the registers
 * and flags, disassembly rows, a 256-byte page of either bank, the bytes above S, breakpoint rows,
 * history lines and the rows of two I/O register blocks. DisassemblyStartBefore picks where the
 * disassembly around P begins by trying each start up to kLookBehind bytes back. LoadMachineLabels
 * refills a label set from the image and the user's Sifter table.
 */
#include "app/debugger_view.h"

#include <cstdio>
#include <filesystem>

#include "cpu/opcodes.h"
#include "debug/port_trace.h"
#include "host/paths.h"
#include "debugger/disassembly.h"
#include "debugger/expression.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// How far before P the disassembly looks for a start that falls on P.
constexpr int kLookBehind = 24;

// The I/O registers the ports view shows: the main unit's and the CE-150's.
constexpr uint16_t kPortBlocks[] = {0xF000, 0xB000};

// Formats one history entry as "-age address bytes text registers", with the label description of
// its P after two spaces when there is one.
std::string HistoryLine(const LH5801* m, const Labels& labels, const HistoryEntry& e, size_t age) {
    const DisassembledLine line = DisassembleBytes(m, e.p, e.bytes, e.length, &labels);  // the bytes that ran
    char text[160];
    std::snprintf(text, sizeof text, "-%zu %04X %-12s %-14s A=%02X X=%04X Y=%04X U=%04X S=%04X", age, e.p,
                  FormatHexBytes(std::span(e.bytes, e.length)).c_str(), line.text.c_str(), e.a, e.x, e.y, e.u, e.s);
    std::string out = text;
    const std::string where = labels.Describe(e.p);
    if (!where.empty()) out += "  " + where;
    return out;
}

// Each row starts where the previous instruction ended, and the address wraps past 0xFFFF through
// the uint16_t cast; rows are marked at P and where an execution breakpoint applies.
std::vector<DisassemblyRow> Disassembly(const LH5801* m, const Debugger& d, uint16_t from, int lines) {
    std::vector<DisassemblyRow> rows;
    uint16_t a = from;
    for (int k = 0; k < lines; ++k) {
        const DisassembledLine line = Disassemble(m, a, &d.labels());
        rows.push_back({a, std::string(d.labels().At(a)), FormatHexBytes(std::span(line.bytes, line.length)), line.text, a == m->P,
                        d.ExecuteBreakAt(a)});
        a = static_cast<uint16_t>(a + line.length);
    }
    return rows;
}

}  // namespace

// Of the starts whose instructions fall on p, the one that decodes the
// fewest undefined opcodes (a start inside operands usually decodes some),
// and among equals the furthest back, to show the most before P.
uint16_t DisassemblyStartBefore(const LH5801* m, uint16_t p) {
    uint16_t best = p;
    // One more than any start can count, so the first start that lands on p is taken; when none
    // lands, best stays p.
    int fewest = kLookBehind + 1;
    // Tries the furthest start first, and the strict < below keeps it among equal counts.
    for (int back = kLookBehind; back > 0; --back) {
        const auto start = static_cast<uint16_t>(p - back);
        uint16_t a = start;
        int undefined = 0;
        int steps = 0;
        // The step cap bounds each walk to kLookBehind decodes.
        while (a != p && steps++ < kLookBehind) {
            const DisassembledLine line = Disassemble(m, a, nullptr);
            const auto next = static_cast<uint16_t>(a + line.length);
            // For example, a start 3 back whose instruction at p-1 is 3 bytes long gives next -
            // start = 5 > 3, so the walk stops short of p and the start is dropped.
            if (static_cast<uint16_t>(next - start) > back) break;  // jumped over p
            if (!kOpcodes[line.index].defined()) ++undefined;
            a = next;
        }
        if (a == p && undefined < fewest) {
            best = start;
            fewest = undefined;
        }
    }
    return best;
}

const std::vector<std::string>& FollowableRegisters() {
    static const std::vector<std::string> names = {"X", "Y", "U", "S", "P"};
    return names;
}

DebuggerView MakeDebuggerView(const LH5801* m, const Debugger& d, const DebuggerViewRequest& request) {
    DebuggerView view;
    view.a = static_cast<uint8_t>(m->A);
    view.x = m->X;
    view.y = m->Y;
    view.u = m->U;
    view.p = m->P;
    view.s = m->S;
    view.c = m->C;
    view.z = m->Z;
    view.h = m->H;
    view.v = m->V;
    view.ie = m->IE;
    view.where = d.labels().Describe(m->P);
    view.disassembly =
        Disassembly(m, d, request.disassemblyFrom.value_or(DisassemblyStartBefore(m, m->P)), request.disassemblyLines);

    view.memoryBank = request.memoryBank;
    view.memoryAddress = request.memoryAddress;
    // A register name that RegisterValue cannot resolve leaves the requested address.
    if (!request.memoryFollows.empty())
        if (const auto value = RegisterValue(m, request.memoryFollows)) view.memoryAddress = static_cast<uint16_t>(*value);
    // The page wraps: from 0xFFF0 it reads 0xFFF0 to 0xFFFF, then 0x0000 to 0x00EF.
    for (int k = 0; k < 256; ++k) {
        const auto a = static_cast<uint16_t>(view.memoryAddress + k);
        view.memory[static_cast<size_t>(k)] = request.memoryBank == Bank::ME0 ? ME0Read(m, a) : m->ME1[a];
    }
    // A stackBytes of zero or less gives an empty stack.
    for (int k = 1; k <= request.stackBytes; ++k) {
        const auto a = static_cast<uint16_t>(m->S + k);
        view.stack.emplace_back(a, ME0Read(m, a));
    }
    for (const Breakpoint& b : d.breakpoints())
        view.breakpoints.push_back({b.id, DescribeBreakpoint(b), b.enabled, b.rule.log});
    const History& history = d.history();
    const size_t shown = std::min(history.size(), static_cast<size_t>(request.historyLines));
    // i counts down, so the oldest shown line goes in first and each line's age is i + 1.
    for (size_t i = shown; i-- > 0;) view.history.push_back(HistoryLine(m, d.labels(), history.Newest(i), i + 1));
    // 16 ME1 registers from each block, 32 rows in all.
    for (uint16_t first : kPortBlocks)
        for (int k = 0; k < 16; ++k) {
            const auto a = static_cast<uint16_t>(first + k);
            view.ports.push_back({a, PortName(a), m->ME1[a], PortBitNames(a)});
        }
    view.labels = d.labels().size();
    view.steps = d.steps();
    return view;
}

size_t LoadMachineLabels(const LH5801* m, Labels* labels) {
    // Cleared first so that loading again does not add the labels twice.
    labels->Clear();
    AddImageLabels(*labels, m);
    const std::string user = UserDataDirectory();
    // With an error_code, a filesystem failure reads as no table instead of throwing.
    std::error_code ignored;
    if (!user.empty() && std::filesystem::is_regular_file(user + "/sifter/ASMADDR.txt", ignored)) {
        std::vector<std::string> problems;  // a line Sifter's table cannot give is skipped
        // The problems are collected and then dropped.
        labels->LoadAddressTable(user + "/sifter/ASMADDR.txt", &problems);
    }
    return labels->size();
}
