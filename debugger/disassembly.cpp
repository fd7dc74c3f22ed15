/*
 * Decodes one instruction into a DisassembledLine. DisassembleWith is given a byte reader, finds
 * the opcode facts (an FD prefix selects the second half of the dispatch table), builds the
 * operand text from the argument kind, and records any jump, branch or call target. Disassemble
 * reads through ME0Read. DisassembleBytes reads a caller's buffer, but vector call targets still
 * come from the vector table as memory holds it now. FormatLine lays out the address, five byte
 * columns, the text and a label comment. IsCall and IsReturn classify dispatch entries.
 */
#include "debugger/disassembly.h"

#include <cstdio>

#include "cpu/opcodes.h"
#include "debugger/labels.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// A byte operand: &HH.
std::string Hex2(unsigned v) { return "&" + FormatHex(v & 0xFF, 2); }

// An address operand: its label, else &HHHH.
std::string AddressText(uint16_t a, const Labels* labels) {
    // With no labels, or no label at `a`, the address is shown as &HHHH.
    if (labels) {
        const std::string_view name = labels->At(a);
        if (!name.empty()) return std::string(name);
    }
    return "&" + FormatHex(a, 4);
}

}  // namespace

// `index` is a dispatch entry, so an FD-prefixed call is looked up at 256 + n. JMP is not counted
// as a call.
bool IsCall(int index) {
    switch (kOpcodes[index].mnemonic) {
        case Mn::SJP: case Mn::VEJ: case Mn::VMJ: case Mn::VCR: case Mn::VCS: case Mn::VHR:
        case Mn::VHS: case Mn::VZR: case Mn::VZS: case Mn::VVS: return true;
        default: return false;
    }
}

bool IsReturn(int index) {
    const Mn mn = kOpcodes[index].mnemonic;
    return mn == Mn::RTN || mn == Mn::RTI;
}

namespace {

// The instruction whose k-th byte is at(k); the vector calls' targets come
// from the vector table of `m`.
template <typename At>
DisassembledLine DisassembleWith(const LH5801* m, uint16_t address, const At& at, const Labels* labels) {
    DisassembledLine line;
    line.address = address;
    const uint8_t first = at(0);
    // An FD prefix selects entry 256 + the next byte: FD 4C gives 332.
    line.index = first == 0xFD ? 256 + at(1) : first;
    const OpcodeFacts& f = kOpcodes[line.index];
    line.length = f.length;
    for (int i = 0; i < f.length; ++i) line.bytes[i] = at(i);
    const int o = OperandOffset(line.index);
    // The operand word is big-endian: bytes E1 23 at offset o give E123. It is computed for every
    // instruction but used only by the absolute-address cases.
    const uint16_t ab = static_cast<uint16_t>(at(o) << 8 | at(o + 1));
    const std::string r(RegisterName(f.reg));
    // A vector's target is stored high byte first at FF00+n and FF01+n; vector C0 reads FFC0 and
    // FFC1.
    const auto vector = [&](uint8_t n) {
        return static_cast<uint16_t>(ME0Read(m, static_cast<uint16_t>(0xFF00 + n)) << 8 |
                                     ME0Read(m, static_cast<uint16_t>(0xFF01 + n)));
    };
    std::string operand;
    switch (f.arg) {
        case Arg::None: break;
        case Arg::Reg8:
        case Arg::Reg16: operand = r; break;
        case Arg::Mem: operand = "(" + r + ")"; break;
        case Arg::MemAbs: operand = "(" + AddressText(ab, labels) + ")"; break;
        case Arg::Io: operand = "#(" + r + ")"; break;
        // Labels are deliberately not passed here, so an I/O address always prints as plain &HHHH.
        case Arg::IoAbs: operand = "#(" + AddressText(ab, nullptr) + ")"; break;
        case Arg::Imm:
            operand = Hex2(at(o));
            // Only call mnemonics with an immediate operand take it as a vector number; other
            // immediates get no target.
            if (IsCall(line.index)) {  // VMJ and the conditional vector calls
                line.target = vector(at(o));
                line.hasTarget = true;
            }
            break;
        case Arg::Reg8Imm: operand = r + "," + Hex2(at(o)); break;
        case Arg::MemImm: operand = "(" + r + ")," + Hex2(at(o)); break;
        case Arg::MemAbsImm: operand = "(" + AddressText(ab, labels) + ")," + Hex2(at(o + 2)); break;
        case Arg::IoImm: operand = "#(" + r + ")," + Hex2(at(o)); break;
        case Arg::IoAbsImm: operand = "#(" + AddressText(ab, nullptr) + ")," + Hex2(at(o + 2)); break;
        case Arg::Reg16Abs: operand = r + "," + AddressText(ab, labels); break;
        case Arg::Abs:
            operand = AddressText(ab, labels);
            line.target = ab;
            // `target` is set for every absolute operand, but only JMP and SJP mark it as a
            // target; a load's address is not a flow target.
            line.hasTarget = f.mnemonic == Mn::JMP || f.mnemonic == Mn::SJP;
            break;
        case Arg::Forward:
        case Arg::Backward:
        case Arg::LoopBack: {
            // The displacement counts from the byte after the instruction. A two-byte forward
            // branch at C000 with offset 05 goes to C007; backward with 05 it goes to BFFD.
            const uint16_t next = static_cast<uint16_t>(address + f.length);
            line.target = static_cast<uint16_t>(f.arg == Arg::Forward ? next + at(o) : next - at(o));
            line.hasTarget = true;
            operand = (f.arg == Arg::LoopBack ? r + "," : "") + AddressText(line.target, labels);
            break;
        }
        case Arg::Vector: {
            char t[8];
            // Here the vector number is the opcode's own low byte, not an operand byte.
            std::snprintf(t, sizeof t, "(%02X)", line.index & 0xFF);
            operand = t;
            line.target = vector(static_cast<uint8_t>(line.index & 0xFF));
            line.hasTarget = true;
            break;
        }
    }
    line.text = std::string(MnemonicName(f.mnemonic));
    if (!f.defined()) {
        line.text = "???";
        operand.clear();
    }
    if (!operand.empty()) line.text += " " + operand;
    return line;
}

}  // namespace

DisassembledLine Disassemble(const LH5801* m, uint16_t address, const Labels* labels) {
    return DisassembleWith(m, address, [&](int k) { return ME0Read(m, static_cast<uint16_t>(address + k)); }, labels);
}

DisassembledLine DisassembleBytes(const LH5801* m, uint16_t address, const uint8_t* bytes, int count,
                                  const Labels* labels) {
    // Bytes past `count` read as 0, so a short buffer still decodes without reading past its end.
    return DisassembleWith(m, address, [&](int k) { return k < count ? bytes[k] : uint8_t{0}; }, labels);
}

std::string FormatLine(const DisassembledLine& line, const Labels* labels) {
    char head[40];
    int n = std::snprintf(head, sizeof head, "%04X ", line.address);
    // Five columns are always written, with blanks for missing bytes, so the text column lines up.
    // 4+1 characters plus 5×3 fits in `head`.
    for (int i = 0; i < 5; ++i)
        n += i < line.length ? std::snprintf(head + n, sizeof head - n, " %02X", line.bytes[i])
                             : std::snprintf(head + n, sizeof head - n, "   ");
    std::string text = std::string(head) + "  " + line.text;
    std::string comment;
    if (labels) {
        const std::string_view here = labels->At(line.address);
        if (!here.empty()) comment = std::string(here) + ":";
        // The target's description is added only when the operand does not already show it (as in
        // "SJP lcd_clear"). An empty description is found at position 0, so it adds nothing.
        if (line.hasTarget && line.text.find(labels->Describe(line.target)) == std::string::npos) {
            const std::string to = labels->Describe(line.target);
            if (!to.empty()) comment += (comment.empty() ? "" : " ") + std::string("-> ") + to;
        }
    }
    if (!comment.empty()) text += "  ; " + comment;
    return text;
}
