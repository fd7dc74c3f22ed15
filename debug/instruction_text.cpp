/*
 * Fills the record's text buffers that the trace prints for one instruction, reading the machine
 * before that instruction runs. MO gets the address, the raw bytes and the mnemonic; Li the
 * description; BU the register line; Debug the address comment; GetSet the memory access line.
 * Operands reads the operand bytes at P and the register values through a const record. The opcode
 * facts at the given index pick the form of each line. FormInstructionTexts calls the four formers
 * in turn, and a Desassemble word of 1 selects the short listing form without values.
 */
#include "debug/instruction_text.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "cpu/opcodes.h"
#include "cpu/operands.h"
#include "debug/annotations.h"
#include "debug/text_buffer.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// Wraps at 16 bits: base FFFF with offset 2 gives 0001.
uint16_t At(int offset, uint16_t base) { return static_cast<uint16_t>(base + offset); }

// What the line of an instruction shows, read before it runs.
struct Operands {
    // The opcode's facts, its table index (which also tells FD-page opcodes apart) and the machine
    // read from.
    const OpcodeFacts* f;
    int index;
    const LH5801* m;

    // Byte k of the operand, counted from the first operand byte, whose distance from P comes from
    // OperandOffset.
    uint8_t Byte(int k) const { return ME0Read(m, At(OperandOffset(index) + k, m->P)); }
    // The high byte comes first: bytes C0 12 give 0xC012.
    uint16_t Word(int k) const { return static_cast<uint16_t>(Byte(k) << 8 | Byte(k + 1)); }
    bool Absolute() const { return IsAbsolute(f->arg); }
    bool SecondBank() const { return IsSecondBank(f->arg); }
    // Any register that is not a 16-bit register reads as 0.
    uint16_t Register16(Reg r) const {
        switch (r) {
            case Reg::X: return m->X;
            case Reg::Y: return m->Y;
            case Reg::U: return m->U;
            case Reg::S: return m->S;
            case Reg::P: return m->P;
            default: return 0;
        }
    }
    // A returns its low byte; registers without an 8-bit reading return 0.
    uint8_t Register8(Reg r) const {
        switch (r) {
            case Reg::A: return static_cast<uint8_t>(m->A);
            case Reg::XL: return LowByte(m->X);
            case Reg::XH: return HighByte(m->X);
            case Reg::YL: return LowByte(m->Y);
            case Reg::YH: return HighByte(m->Y);
            case Reg::UL: return LowByte(m->U);
            case Reg::UH: return HighByte(m->U);
            default: return 0;
        }
    }
    // The effective address of a memory form.
    uint16_t Address() const { return Absolute() ? Word(0) : Register16(f->reg); }
    // The immediate byte: the first operand byte, or the one after ab.
    uint8_t Immediate() const { return Byte(Absolute() ? 2 : 0); }
    // The byte at the effective address, in its bank.
    uint8_t MemoryByte() const {
        const uint16_t a = Address();
        // The second bank is read straight from the ME1 array; the first goes through ME0Read.
        return SecondBank() ? m->ME1[a] : ME0Read(m, a);
    }
    bool Stores() const {
        // For stores the line shows A, because memory still holds the old value before the
        // instruction runs.
        return f->mnemonic == Mn::STA || f->mnemonic == Mn::SIN || f->mnemonic == Mn::SDE;
    }
    // Vector n's routine address sits at FF00+n (high byte) and FF01+n (low byte); n = C0 reads
    // FFC0 and FFC1.
    uint8_t VectorByte(uint8_t n, int k) const { return ME0Read(m, static_cast<uint16_t>(0xFF00 + n + k)); }
};

// Register names as the lines write them: halves in capitals, except in LDA,
// STA and LDI, which write Xh, Xl ...
std::string RegisterText(Reg r, Mn mn) {
    std::string name(RegisterName(r));
    // Lowers the second character of a two-character name, so XL in LDA becomes "Xl".
    if (name.size() == 2 && (mn == Mn::LDA || mn == Mn::STA || mn == Mn::LDI))
        name[1] = static_cast<char>(name[1] - 'A' + 'a');
    return name;
}

// The operand of a memory form as the mnemonic writes it: "(X)", "#(ab)".
std::string MemoryOperandText(const OpcodeFacts& f) {
    // A second-bank absolute form gives "#(ab)"; a first-bank form through U gives "(U)".
    return std::string(IsSecondBank(f.arg) ? "#(" : "(") + (IsAbsolute(f.arg) ? "ab" : std::string(RegisterName(f.reg))) +
           ")";
}

bool IsBranch(Arg a) { return a == Arg::Forward || a == Arg::Backward; }

bool IsConditionalVectorCall(Mn mn) {
    return mn == Mn::VCR || mn == Mn::VCS || mn == Mn::VHR || mn == Mn::VHS || mn == Mn::VZR || mn == Mn::VZS ||
           mn == Mn::VVS;
}

bool IsMemoryForm(Arg a) { return a == Arg::Mem || a == Arg::MemAbs || a == Arg::Io || a == Arg::IoAbs; }

// The mnemonic text of the forms with an immediate and a register.
void RegisterImmediateText(RecordText& t, const Operands& o, bool shortForm) {
    const OpcodeFacts& f = *o.f;
    const std::string mnemonic(MnemonicName(f.mnemonic));
    const char* name = mnemonic.c_str();
    // The register value is read before the instruction, so the long form shows the operand the
    // instruction will use.
    const uint8_t i = o.Byte(0);
    const uint8_t before = o.Register8(f.reg);
    switch (f.mnemonic) {
        case Mn::LDI:
            // With i = 0x41, the short form is "LDI A 0x41" and the long one "LDI i=0x41 A".
            if (f.reg == Reg::A) shortForm ? t.Format("LDI A 0x%02X", i) : t.Format("LDI i=0x%02X A", i);
            else if (f.reg == Reg::VH) shortForm ? t.Format("!!! LDI Vh 0x%02X", i) : t.Format("!!! LDI Vh=0x%02X", i);
            else {
                const std::string r = RegisterText(f.reg, f.mnemonic);
                shortForm ? t.Format("LDI %s 0x%02X", r.c_str(), i) : t.Format("LDI %s=0x%02X", r.c_str(), i);
            }
            return;
        case Mn::ANI:
        case Mn::ORI:
            shortForm ? t.Format("%s A 0x%02X", name, i) : t.Format("%s A i=0x%02X Acc=0x%02X", name, i, before);
            return;
        case Mn::BII: shortForm ? t.Format("BII A 0x%02X", i) : t.Format("BII A Acc=0x%02X", before); return;
        case Mn::ADI: shortForm ? t.Format("ADI A 0x%02X", i) : t.Format("ADI i=0x%02X A=0x%02X", i, before); return;
        case Mn::SBI: shortForm ? t.Format("SBI 0x%02X", i) : t.Format("SBI i=0x%02X Acc=0x%02X", i, before); return;
        default: {  // CPI
            const std::string reg(RegisterName(f.reg));
            const char* r = reg.c_str();
            shortForm ? t.Format("%s %s 0x%02X", name, r, i) : t.Format("%s i=0x%02X %s=0x%02X", name, i, r, before);
        }
    }
}

// The mnemonic text of the instruction, with or without its values.
void MnemonicText(RecordText& t, const Operands& o, bool shortForm) {
    const OpcodeFacts& f = *o.f;
    const LH5801* m = o.m;
    const Mn mn = f.mnemonic;
    const std::string mnemonic(MnemonicName(mn));
    const char* name = mnemonic.c_str();
    const std::string reg = RegisterText(f.reg, mn);

    if (mn == Mn::Undefined) {
        t.Add(IsFdPage(o.index) ? "*** Opération FD Inconnue ***" : "*** Opération Inconnue ***");
    } else if (mn == Mn::VEJ) {
        // VEJ carries its vector number in the opcode itself, so the index cast to 8 bits is n;
        // VMJ and the conditional calls read n from their operand byte.
        const auto n = static_cast<uint8_t>(o.index);
        t.Format("VEJ %02X : Call %02X%02X", n, o.VectorByte(n, 0), o.VectorByte(n, 1));
    } else if (mn == Mn::VMJ) {
        const uint8_t n = o.Byte(0);
        t.Format("VMJ %02X : Call %02X%02X", n, o.VectorByte(n, 0), o.VectorByte(n, 1));
    } else if (IsConditionalVectorCall(mn)) {
        const uint8_t n = o.Byte(0);
        t.Format("%s 0x%02X \"0x%02X%02X\"", name, n, o.VectorByte(n, 0), o.VectorByte(n, 1));
    } else if (IsBranch(f.arg)) {
        const uint8_t d = o.Byte(0);
        const bool forward = f.arg == Arg::Forward;
        // Branch targets count from P+2: with P = C000 and d = 0x10, forward gives C012 and
        // backward gives BFF2.
        const auto target = static_cast<uint16_t>(forward ? m->P + 2 + d : m->P + 2 - d);
        t.Format("%s %c0x%02X \"0x%04X\"", name, forward ? '+' : '-', d, target);
    } else if (mn == Mn::LOP) {
        const uint8_t d = o.Byte(0);
        const auto target = static_cast<uint16_t>(m->P + 2 - d);
        // LOP only branches backward, like the Backward branches; its long form shows U's low byte
        // instead of the displacement.
        shortForm ? t.Format("LOP 0x%02X \"0x%04X\"", d, target) : t.Format("LOP 0x%04X, Ul=0x%02X", target, LowByte(m->U));
    } else if (mn == Mn::JMP || mn == Mn::SJP) {
        // The target is printed as the two operand bytes in stored order, high byte first.
        t.Format("%s 0x%02X%02X", name, o.Byte(0), o.Byte(1));
    } else if (mn == Mn::LDX) {
        shortForm ? t.Format("LDX %s", reg.c_str()) : t.Format("LDX %s (%04X)", reg.c_str(), o.Register16(f.reg));
    } else if (mn == Mn::STX) {
        shortForm ? t.Format("STX %s", reg.c_str()) : t.Format("STX %s = 0x%04X", reg.c_str(), m->X);
    } else if (mn == Mn::DRL || mn == Mn::DRR) {
        const std::string operand = MemoryOperandText(f);
        shortForm ? t.Format("%s %s", name, operand.c_str())
                  : t.Format("%s %s = 0x%02X", name, operand.c_str(), o.MemoryByte());
    } else if (mn == Mn::LIN || mn == Mn::LDE || mn == Mn::SIN || mn == Mn::SDE) {
        const uint16_t a = o.Register16(f.reg);
        // Loads show the byte at the register's address in ME0; stores show A.
        const uint8_t value = o.Stores() ? static_cast<uint8_t>(m->A) : ME0Read(m, a);
        // SDE U and SDE Y are written with two spaces before the parenthesis.
        const char* gap = mn == Mn::SDE && f.reg != Reg::X ? "  " : " ";
        shortForm ? t.Format("%s %s", name, reg.c_str()) : t.Format("%s %s%s(0x%04X)=0x%02X", name, reg.c_str(), gap, a, value);
    } else if (mn == Mn::PSH || mn == Mn::POP) {
        t.Format("%s %s", name, reg.c_str());
    } else if (f.arg == Arg::None) {
        t.Add(name);
    } else if (f.arg == Arg::Reg8 || f.arg == Arg::Reg16) {
        if (shortForm) t.Format("%s %s", name, reg.c_str());
        else if (mn == Mn::ADR) t.Format("ADR %s=0x%04X", reg.c_str(), o.Register16(f.reg));
        else {
            // A 16-bit register printed with %02X shows all its digits.
            const unsigned value = f.arg == Arg::Reg16 ? o.Register16(f.reg) : o.Register8(f.reg);
            // LDA gets a space before its "=", unlike the other register forms.
            t.Format("%s %s%s0x%02X", name, reg.c_str(), mn == Mn::LDA ? " =" : "=", value);
        }
    } else if (f.arg == Arg::Reg8Imm) {
        RegisterImmediateText(t, o, shortForm);
    } else if (f.arg == Arg::Imm) {  // EAI
        shortForm ? t.Format("EAI 0x%02X", o.Byte(0)) : t.Format("EAI i=0x%02X Acc=0x%02X", o.Byte(0), m->A);
    } else if (f.arg == Arg::Reg16Abs) {  // LDI S,ab
        shortForm ? t.Format("LDI S 0x%02X%02X", o.Byte(0), o.Byte(1)) : t.Format("LDI S=0x%02X%02X", o.Byte(0), o.Byte(1));
    } else if (IsMemoryForm(f.arg)) {
        const std::string operand = MemoryOperandText(f);
        const uint8_t value = o.Stores() ? static_cast<uint8_t>(m->A) : o.MemoryByte();
        if (shortForm) t.Format("%s %s", name, operand.c_str());
        else t.Format("%s %s %s(0x%04X)=0x%02X", name, operand.c_str(), o.SecondBank() ? "#" : "", o.Address(), value);
    } else if (IsMemoryImmediate(f.arg)) {
        const std::string operand = MemoryOperandText(f);
        if (shortForm) t.Format("%s %s 0x%02X", name, operand.c_str(), o.Immediate());
        else
            t.Format("%s %s i=0x%02X %s(0x%04X)=0x%02X", name, operand.c_str(), o.Immediate(),
                     o.SecondBank() ? "#" : "", o.Address(), o.MemoryByte());
    }
}

}  // namespace

void FormInstructionLine(LH5801* m, int index, bool shortForm) {
    const Operands o{&kOpcodes[index], index, m};
    RecordText t(m->MO);
    // The line starts with P in four hex digits, then " : ".
    t.Format("0x%04X : ", m->P);
    char bytes[16] = {};
    // At most five bytes (ten hex digits plus the terminator) fit in the 16-byte buffer; each
    // snprintf writes at its own two-character slot.
    for (int k = 0; k < o.f->length && k < 5; ++k)
        std::snprintf(bytes + 2 * k, sizeof bytes - 2 * k, "%02X", ME0Read(m, At(k, m->P)));
    // Pads the bytes to 15 columns so the mnemonics line up, e.g. "A512C0" followed by nine
    // spaces.
    t.Format("%-15s", bytes);
    MnemonicText(t, o, shortForm);
    t.Add("\n");
}

namespace {

// The routine each VEJ vector holds in the original ROM, read once from the
// comments of its vector table ("SBR C0 address DD08" at FFC0); the
// descriptions name it whatever ROM is loaded.
uint16_t VejRoutine(uint8_t vector) {
    // Built once, on the first VEJ description, from the built-in comment table; vectors whose
    // comment has no " address " stay 0.
    static const std::array<uint16_t, 256> routines = [] {
        std::array<uint16_t, 256> table{};
        constexpr std::string_view kAddress = " address ";
        for (int n = 0; n < 256; ++n) {
            const std::string_view comment = RomComment(static_cast<uint16_t>(0xFF00 + n));
            const size_t at = comment.find(kAddress);
            if (at == std::string_view::npos) continue;
            // "SBR C0 address DD08" at FFC0 yields entry C0 = 0xDD08; four digits that do not
            // parse leave the entry at 0.
            const std::optional<uint32_t> address = ParseHex(comment.substr(at + kAddress.size(), 4), 0xFFFF);
            if (address) table[static_cast<size_t>(n)] = static_cast<uint16_t>(*address);
        }
        return table;
    }();
    return routines[vector];
}

// A register in a description: A is "Acc", halves in capitals.
std::string DescribedRegister(Reg r) { return r == Reg::A ? "Acc" : std::string(RegisterName(r)); }

// The operand of a two-operand instruction as its description ends.
std::string DescribedOperand(const OpcodeFacts& f) {
    if (f.arg == Arg::Reg8 || f.arg == Arg::Reg16) return DescribedRegister(f.reg);
    return MemoryOperandText(f);
}

// "C Reset (C=0)" for BCR, VCR; "Z Set (Z=1)" for BZS, VZS ...
std::string Condition(Mn mn) {
    const std::string_view name = MnemonicName(mn);
    // Takes the flag from the mnemonic's second letter and set or reset from its third: BCR gives
    // "C Reset (C=0)", VVS gives "V Set (V=1)".
    const char flag = name[1];
    const bool set = name[2] == 'S';
    return std::string(1, flag) + (set ? " Set (" : " Reset (") + flag + (set ? "=1)" : "=0)");
}

// The fixed descriptions of the instructions without operand variants.
const char* FixedDescription(Mn mn) {
    switch (mn) {
        case Mn::AEX: return "EXchange Acc";
        case Mn::AM0: return "Acc to \"0\"Timer";
        case Mn::AM1: return "Acc to \"1\"Timer";
        case Mn::ATP: return "Acc To Port";
        case Mn::ATT: return "Acc To T register";
        case Mn::CDV: return "Clear internal DiVider";
        case Mn::CIN: return "Compare and Increment X";
        case Mn::EAI: return "Exclusive Or Immediat Acc";
        case Mn::HLT: return "Halt";
        case Mn::ITA: return "Input To Acc";
        case Mn::JMP: return "Jump";
        case Mn::LOP: return "Loop";
        case Mn::NOP: return "No OPeration";
        case Mn::OFF: return "OFF";
        case Mn::RDP: return "Reset DisP";
        case Mn::REC: return "REset C";
        case Mn::RIE: return "Reset IE";
        case Mn::ROL: return "ROtate Left";
        case Mn::ROR: return "ROtate Right";
        case Mn::RPU: return "Reset PU";
        case Mn::RPV: return "Reset PV";
        case Mn::RTI: return "ReTurn from Interrupt";
        case Mn::RTN: return "ReTurN from subroutine";
        case Mn::SBI: return "SuBtract Immediate Acc";
        case Mn::SDP: return "Set DISP";
        case Mn::SEC: return "Set C";
        case Mn::SHL: return "SHift to Left";
        case Mn::SHR: return "SHift to Right";
        case Mn::SIE: return "Set IE";
        case Mn::SJP: return "Subroutine JumP";
        case Mn::SPU: return "Set PU";
        case Mn::SPV: return "Set PV";
        case Mn::TIN: return "Transfert (X) to (Y) & Increment X & Y";
        case Mn::TTA: return "T register To Acc";
        case Mn::VMJ: return "Vector subroutine Jump Immediat";
        default: return nullptr;
    }
}

// The stem that the operand follows, for the instructions that have one.
const char* DescriptionStem(Mn mn) {
    switch (mn) {
        case Mn::ADC: return "ADd with Carry";
        case Mn::SBC: return "SuBtract with Carry";
        case Mn::ADI: return "ADd Immediate";
        case Mn::DCA: return "DeCimal Add with Carry";
        case Mn::DCS: return "DeCimal Substract";
        case Mn::AND: return "AND acc &";
        case Mn::ANI: return "ANd Immediat";
        case Mn::ORA: return "OR Acc &";
        case Mn::ORI: return "OR Immediat";
        case Mn::EOR: return "Exclusive Or Immediat";
        case Mn::BIT: return "BIT acc &";
        case Mn::BII: return "BIt Immediat";
        case Mn::CPA: return "ComPare Acc &";
        case Mn::CPI: return "ComPare Immediat";
        case Mn::INC: return "INCrement";
        case Mn::DEC: return "DECrement";
        case Mn::ADR: return "ADd Register";
        case Mn::DRL: return "Digit Rotate Left";
        case Mn::DRR: return "Digit Rotate Right";
        case Mn::LDA: return "LoaD Acc";
        case Mn::LDI: return "LoaD Immediat";
        case Mn::STA: return "Store Acc";
        case Mn::LDX: return "LoaD Xreg =";
        case Mn::STX: return "STore X to";
        case Mn::PSH: return "PUSH";
        case Mn::POP: return "POP";
        default: return nullptr;
    }
}

void Describe(RecordText& t, int index) {
    const OpcodeFacts& f = kOpcodes[index];
    const Mn mn = f.mnemonic;
    if (mn == Mn::Undefined) {
        t.Add(IsFdPage(index) ? "*** Opération FD Inconnue ***" : "*** Opération Inconnue ***");
    } else if (const char* fixed = FixedDescription(mn)) {
        t.Add(fixed);
    } else if (mn == Mn::VEJ) {
        const auto n = static_cast<uint8_t>(index);
        t.Format("VEctor subroutine Jump %02X (address %04X)", n, VejRoutine(n));
    } else if (f.arg == Arg::Forward || f.arg == Arg::Backward) {
        t.Add(f.arg == Arg::Forward ? "Branch +" : "Branch -");
        // BCH is the unconditional branch, so it gets no condition.
        if (mn != Mn::BCH) t.Add(" if ").Add(Condition(mn));
    } else if (IsConditionalVectorCall(mn)) {
        t.Add("SubRoutine Jump if ").Add(Condition(mn));
    } else if (mn == Mn::LIN || mn == Mn::LDE || mn == Mn::SIN || mn == Mn::SDE) {
        const std::string reg(RegisterName(f.reg));
        const char* r = reg.c_str();
        const bool load = mn == Mn::LIN || mn == Mn::LDE;
        const bool up = mn == Mn::LIN || mn == Mn::SIN;
        // "LIN X" gives "Load acc (X) & INcrement X"; "SDE U" gives "Store acc (U) & DEcrement U".
        t.Format("%s acc (%s) & %s %s", load ? "Load" : "Store", r, up ? "INcrement" : "DEcrement", r);
    } else if (mn == Mn::LDI && f.reg == Reg::VH) {
        t.Add("!!! LoaD Immediat VH");
    } else if (const char* stem = DescriptionStem(mn)) {
        t.Add(stem).Add(" ");
        // The A forms of the immediates name the accumulator their own way.
        if (f.arg == Arg::Reg8Imm && f.reg == Reg::A && (mn == Mn::ANI || mn == Mn::ORI || mn == Mn::BII))
            t.Add("acc");
        else if (f.arg == Arg::Reg8Imm || f.arg == Arg::Reg16Abs || mn == Mn::PSH || mn == Mn::POP ||
                 mn == Mn::LDX || mn == Mn::STX)
            t.Add(mn == Mn::PSH || mn == Mn::POP ? std::string(RegisterName(f.reg)) : DescribedRegister(f.reg));
        else
            t.Add(DescribedOperand(f));
    }
}

// The address an instruction's access line asks about, and whether the line
// reads "--> Set"; false when the instruction has no access line.
bool AccessAddress(const Operands& o, uint16_t& a, bool& set) {
    const OpcodeFacts& f = *o.f;
    const Mn mn = f.mnemonic;
    set = false;
    // Register-indirect or absolute, in the first bank only; second-bank accesses get no access
    // line except for ADC's Io forms through U or Y.
    const bool firstBankForm = (IsRegisterIndirect(f.arg) || IsAbsolute(f.arg)) && !IsSecondBank(f.arg);
    switch (mn) {
        case Mn::ADC:
            // ADC #(U) and #(Y) annotate U and Y as ME0 addresses; #(X) does not.
            if (f.arg == Arg::Io && f.reg != Reg::X) return a = o.Register16(f.reg), true;
            [[fallthrough]];
        case Mn::ADI: case Mn::AND: case Mn::ANI: case Mn::BII: case Mn::BIT: case Mn::CPA: case Mn::DCA:
        case Mn::DCS: case Mn::EOR: case Mn::LDA: case Mn::ORA: case Mn::ORI: case Mn::SBC: case Mn::DRL:
        case Mn::DRR:
            if (!firstBankForm) return false;
            return a = o.Address(), true;
        case Mn::STA:
            if (!firstBankForm) return false;
            set = true;
            return a = o.Address(), true;
        case Mn::LIN: case Mn::LDE: case Mn::SIN: case Mn::SDE: case Mn::ADR: case Mn::LDX:
            return a = o.Register16(f.reg), true;
        // CIN compares against the byte at X, so its line asks about X.
        case Mn::CIN: return a = o.m->X, true;
        case Mn::LDI:
            if (f.arg != Arg::Reg16Abs) return false;
            // Only LDI S,ab has an access line, naming its 16-bit operand as an address.
            return a = o.Word(0), true;
        case Mn::STX:
            set = true;
            return a = o.m->X, true;
        // SJP annotates its call target.
        case Mn::SJP: return a = o.Word(0), true;
        default: return false;
    }
}

// "--> Get (%04x) : " or "--> Set (%04x) : " and the annotation of a, when
// it has one.
void AddAccessLine(LH5801* m, RecordText& t, uint16_t a, bool set) {
    char annotation[kAnnotationSize];
    Me0Annotation(m, a, annotation);
    // An address with no annotation gives no line at all, not even the "--> Get" prefix.
    if (annotation[0] == '\0') return;
    // Lowercase hex here, unlike the uppercase of the other lines.
    t.Format("--> %s (%04x) : ", set ? "Set" : "Get", a).Add(annotation);
}

}  // namespace

void FormDescription(LH5801* m, int index) {
    RecordText t(m->Li);
    Describe(t, index);
}

// The register line, as "                        IE:%01d C:%01d Z:%01d H:%01d V:%01d IR0:%01d IR1:%01d
// IR2:%01d PV:%01d PU:%01d DISP:%01d A:%02X X:%04X Y:%04X U:%04X InOut:%02X P:%04X S:%04X TM:%03X
// Nb Cycle:%02d\n" would print it (on one line). Formed without printf: it
// is the text the trace writes most often.
void FormRegisterLine(LH5801* m) {
    RecordText bu(m->BU);
    bu.Add("                        IE:").Number(m->IE, 10, 1);
    bu.Add(" C:").Number(m->C, 10, 1).Add(" Z:").Number(m->Z, 10, 1);
    bu.Add(" H:").Number(m->H, 10, 1).Add(" V:").Number(m->V, 10, 1);
    bu.Add(" IR0:").Number(m->IR0, 10, 1).Add(" IR1:").Number(m->IR1, 10, 1).Add(" IR2:").Number(m->IR2, 10, 1);
    bu.Add(" PV:").Number(m->PV, 10, 1).Add(" PU:").Number(m->PU, 10, 1).Add(" DISP:").Number(m->DISP, 10, 1);
    bu.Add(" A:").Number(m->A, 16, 2).Add(" X:").Number(m->X, 16, 4).Add(" Y:").Number(m->Y, 16, 4);
    bu.Add(" U:").Number(m->U, 16, 4).Add(" InOut:").Number(m->InOut, 16, 2);
    bu.Add(" P:").Number(m->P, 16, 4).Add(" S:").Number(m->S, 16, 4).Add(" TM:").Number(m->TM, 16, 3);
    bu.Add(" Nb Cycle:").Number(m->Cycle, 10, 2).Add("\n");
    RecordText debug(m->Debug);
    // Debug gets the comment for the instruction at P, from whichever tables are chosen.
    debug.Add(AddressComment(m, m->P));
}

void FormAccessLine(LH5801* m, int index) {
    RecordText t(m->GetSet);
    const Operands o{&kOpcodes[index], index, m};
    // TIN moves a byte from (X) to (Y), so it gets two lines: a Get at X, then a Set at Y.
    if (o.f->mnemonic == Mn::TIN) {
        AddAccessLine(m, t, m->X, false);
        AddAccessLine(m, t, m->Y, true);
        return;
    }
    uint16_t a;
    bool set;
    // Instructions with no access address leave GetSet to RecordText alone.
    if (AccessAddress(o, a, set)) AddAccessLine(m, t, a, set);
}

void FormInstructionTexts(LH5801* m, int index) {
    // Only the value 1 selects the short form; any other value gives the lines with values.
    const bool listingOnly = m->Desassemble == 1;
    FormInstructionLine(m, index, listingOnly);
    FormDescription(m, index);
    FormRegisterLine(m);
    // The texts are formed in the order the fields lie in the record, all before the instruction
    // changes any register.
    FormAccessLine(m, index);
}
