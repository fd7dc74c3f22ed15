// Compile-time operand access for the instruction handlers. Each helper is a
// template over the dispatch index, so a handler's operand form, bank and
// register come from the opcode facts and nothing is decoded at run time.
//
// Memory is reached only through the memory policy `Mem`, a type with five
// static functions that the machine supplies (machine/dispatch.h):
//   Fetch(const LH5801*, a)     opcode and operand bytes, vectors at reset and
//                               the read-back of ANI/ORI: reads nobody watches
//   Read0(m, a), Write0(m, a, v)  the data accesses of the main bank (ME0)
//   Read1(m, a), Write1(m, a, v)  the second bank (ME1), with its I/O effects
// so the CPU knows nothing of the memory map, and a debug run or a debugger
// builds its own handler table with a policy that also traces or watches.
#pragma once

#include <cstdint>

#include "cpu/opcodes.h"
#include "cpu/record.h"

template <Reg R>
inline uint8_t Get8(const LH5801* m) {
    if constexpr (R == Reg::A) return static_cast<uint8_t>(m->A);
    else if constexpr (R == Reg::XL) return LowByte(m->X);
    else if constexpr (R == Reg::XH) return HighByte(m->X);
    else if constexpr (R == Reg::YL) return LowByte(m->Y);
    else if constexpr (R == Reg::YH) return HighByte(m->Y);
    else if constexpr (R == Reg::UL) return LowByte(m->U);
    else if constexpr (R == Reg::UH) return HighByte(m->U);
    else static_assert(R == Reg::A, "not a byte register");
}

inline void SetLow(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0xFF00) | v); }
inline void SetHigh(uint16_t& r, uint8_t v) { r = static_cast<uint16_t>((r & 0x00FF) | v << 8); }

template <Reg R>
inline void Set8(LH5801* m, uint8_t v) {
    if constexpr (R == Reg::A) m->A = v;
    else if constexpr (R == Reg::XL) SetLow(m->X, v);
    else if constexpr (R == Reg::XH) SetHigh(m->X, v);
    else if constexpr (R == Reg::YL) SetLow(m->Y, v);
    else if constexpr (R == Reg::YH) SetHigh(m->Y, v);
    else if constexpr (R == Reg::UL) SetLow(m->U, v);
    else if constexpr (R == Reg::UH) SetHigh(m->U, v);
    else static_assert(R == Reg::A, "not a byte register");
}

template <Reg R>
inline uint16_t& Reg16(LH5801* m) {
    if constexpr (R == Reg::X) return m->X;
    else if constexpr (R == Reg::Y) return m->Y;
    else if constexpr (R == Reg::U) return m->U;
    else if constexpr (R == Reg::S) return m->S;
    else if constexpr (R == Reg::P) return m->P;
    else static_assert(R == Reg::X, "not a 16-bit register");
}

constexpr bool IsSecondBank(Arg a) {
    return a == Arg::Io || a == Arg::IoAbs || a == Arg::IoImm || a == Arg::IoAbsImm;
}
constexpr bool IsAbsolute(Arg a) {
    return a == Arg::MemAbs || a == Arg::IoAbs || a == Arg::MemAbsImm || a == Arg::IoAbsImm;
}
constexpr bool IsRegisterIndirect(Arg a) {
    return a == Arg::Mem || a == Arg::Io || a == Arg::MemImm || a == Arg::IoImm;
}
constexpr bool IsMemoryImmediate(Arg a) {
    return a == Arg::MemImm || a == Arg::MemAbsImm || a == Arg::IoImm || a == Arg::IoAbsImm;
}

// Operand byte k (0 = the first after the opcode, or after FD xx).
template <int I, typename Mem>
inline uint8_t OperandByte(const LH5801* m, int k) {
    return Mem::Fetch(m, static_cast<uint16_t>(m->P + OperandOffset(I) + k));
}

// Two operand bytes from k on, high byte first.
template <int I, typename Mem>
inline uint16_t OperandWord(const LH5801* m, int k) {
    return static_cast<uint16_t>(OperandByte<I, Mem>(m, k) << 8 | OperandByte<I, Mem>(m, k + 1));
}

// Effective address of a memory form: the register, or the bytes ab.
template <int I, typename Mem>
inline uint16_t Address(LH5801* m) {
    constexpr OpcodeFacts f = kOpcodes[I];
    if constexpr (IsRegisterIndirect(f.arg)) return Reg16<f.reg>(m);
    else {
        static_assert(IsAbsolute(f.arg));
        return OperandWord<I, Mem>(m, 0);
    }
}

// A data access of instruction I, in the bank its operand form names.
template <int I, typename Mem>
inline uint8_t ReadBank(LH5801* m, uint16_t a) {
    if constexpr (IsSecondBank(kOpcodes[I].arg)) return Mem::Read1(m, a);
    else return Mem::Read0(m, a);
}

template <int I, typename Mem>
inline void WriteBank(LH5801* m, uint16_t a, uint8_t v) {
    if constexpr (IsSecondBank(kOpcodes[I].arg)) Mem::Write1(m, a, v);
    else Mem::Write0(m, a, v);
}

// The immediate byte i: first operand byte, or the one after ab.
template <int I, typename Mem>
inline uint8_t Immediate(const LH5801* m) {
    return OperandByte<I, Mem>(m, IsAbsolute(kOpcodes[I].arg) ? 2 : 0);
}

// The value M of a one-operand instruction: register byte, memory byte or i.
template <int I, typename Mem>
inline uint8_t Operand(LH5801* m) {
    constexpr OpcodeFacts f = kOpcodes[I];
    if constexpr (f.arg == Arg::Reg8) return Get8<f.reg>(m);
    else if constexpr (f.arg == Arg::Imm || f.arg == Arg::Reg8Imm) return OperandByte<I, Mem>(m, 0);
    else return ReadBank<I, Mem>(m, Address<I, Mem>(m));
}

// The usual end of a handler: P past the instruction, its cycle count.
template <int I>
inline void Next(LH5801* m) {
    m->P = static_cast<uint16_t>(m->P + kOpcodes[I].length);
    m->Cycle = kOpcodes[I].cycles;
}

template <typename Mem>
inline void Push(LH5801* m, uint8_t v) {
    Mem::Write0(m, m->S, v);
    --m->S;
}

template <typename Mem>
inline uint8_t Pop(LH5801* m) {
    ++m->S;
    return Mem::Read0(m, m->S);
}

template <typename Mem>
inline void PushWord(LH5801* m, uint16_t v) {
    Push<Mem>(m, LowByte(v));
    Push<Mem>(m, HighByte(v));
}

// The word at S + 1 (high) and S + 2 (low), as RTN, RTI and POP R read it.
template <typename Mem>
inline uint16_t StackWord(LH5801* m) {
    return static_cast<uint16_t>(Mem::Read0(m, static_cast<uint16_t>(m->S + 1)) << 8 |
                                 Mem::Read0(m, static_cast<uint16_t>(m->S + 2)));
}

// The vector word for number n: FF00 + n (high) and FF01 + n (low).
template <typename Mem>
inline uint16_t VectorWord(LH5801* m, uint8_t n) {
    return static_cast<uint16_t>(Mem::Read0(m, static_cast<uint16_t>(0xFF00 + n)) << 8 |
                                 Mem::Read0(m, static_cast<uint16_t>(0xFF01 + n)));
}
