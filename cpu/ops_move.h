// Data movement and stack instructions.
#pragma once

#include "cpu/alu.h"
#include "cpu/operands.h"

template <int I, typename Mem>
inline void MoveOp(LH5801* m) {
    constexpr OpcodeFacts f = kOpcodes[I];
    using enum Mn;

    if constexpr (f.mnemonic == LDA) {
        m->A = Operand<I, Mem>(m);
        m->Z = m->A == 0;
    } else if constexpr (f.mnemonic == LDI) {
        if constexpr (f.arg == Arg::Reg16Abs) {
            Reg16<f.reg>(m) = OperandWord<I, Mem>(m, 0);
        } else if constexpr (f.reg == Reg::VH) {
            // Only bits 8 to 15 change and the low byte is kept, while any bits above 16 are
            // cleared. For example, VRegister 0x1234 with operand AB gives 0xAB34.
            m->VRegister = static_cast<uint32_t>(OperandByte<I, Mem>(m, 0)) << 8 | (m->VRegister & 0xFF);
        } else if constexpr (f.reg == Reg::A) {
            // LDI sets Z only for A; the other byte registers at the next branch leave every flag
            // as it was.
            m->A = OperandByte<I, Mem>(m, 0);
            m->Z = m->A == 0;
        } else {
            Set8<f.reg>(m, OperandByte<I, Mem>(m, 0));
        }
    } else if constexpr (f.mnemonic == STA) {
        if constexpr (f.arg == Arg::Reg8) Set8<f.reg>(m, static_cast<uint8_t>(m->A));
        else WriteBank<I, Mem>(m, Address<I, Mem>(m), static_cast<uint8_t>(m->A));
    } else if constexpr (f.mnemonic == LIN || f.mnemonic == LDE) {
        uint16_t& r = Reg16<f.reg>(m);
        m->A = Mem::Read0(m, r);
        m->Z = m->A == 0;
        // Adding 0xFFFF to the 16-bit register steps it down by one with wraparound, so LDE with X
        // at 0000 leaves X at FFFF.
        r += f.mnemonic == LIN ? 1 : 0xFFFF;
    } else if constexpr (f.mnemonic == SIN || f.mnemonic == SDE) {
        uint16_t& r = Reg16<f.reg>(m);
        Mem::Write0(m, r, static_cast<uint8_t>(m->A));
        r += f.mnemonic == SIN ? 1 : 0xFFFF;
    } else if constexpr (f.mnemonic == TIN) {
        Mem::Write0(m, m->Y, Mem::Read0(m, m->X));
        ++m->X;
        ++m->Y;
    } else if constexpr (f.mnemonic == LDX) {
        m->X = Reg16<f.reg>(m);  // LDX P: the address of this instruction
    } else if constexpr (f.mnemonic == STX) {
        Reg16<f.reg>(m) = m->X;
        if constexpr (f.reg == Reg::P) {  // a jump to X: P is not advanced
            m->Cycle = f.cycles;
            // Returning here skips Next, so P keeps the value copied from X.
            return;
        }
    } else if constexpr (f.mnemonic == PSH) {
        if constexpr (f.reg == Reg::A) Push<Mem>(m, static_cast<uint8_t>(m->A));
        else PushWord<Mem>(m, Reg16<f.reg>(m));
    } else if constexpr (f.mnemonic == POP) {
        if constexpr (f.reg == Reg::A) {
            m->A = Pop<Mem>(m);
            m->Z = m->A == 0;
        } else {
            // PushWord leaves the high byte at the lower address, so the word is read high from S
            // + 1 and low from S + 2 before S moves up two.
            Reg16<f.reg>(m) = StackWord<Mem>(m);
            m->S += 2;
        }
    } else if constexpr (f.mnemonic == TTA) {
        m->A = PackT(m);
        m->Z = m->A == 0;
    } else if constexpr (f.mnemonic == ATT) {
        UnpackT(m, static_cast<uint8_t>(m->A));
    } else if constexpr (f.mnemonic == ITA) {
        m->A = static_cast<uint8_t>(m->InOut);
        m->InOut = 0xFF;  // the port byte is consumed
    } else if constexpr (f.mnemonic == ATP) {
        m->InOut = m->A;
    } else if constexpr (f.mnemonic == AM0) {
        m->TM = m->A;
    } else if constexpr (f.mnemonic == AM1) {
        // AM1 sets bit 8 of the timer: A = 0x34 gives TM = 0x134.
        m->TM = m->A + 0x100u;
    } else {
        static_assert(f.mnemonic == LDA, "not a data movement instruction");
    }
    Next<I>(m);
}
