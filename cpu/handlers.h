// The instruction handlers: InstructionHandler<I, Mem> executes dispatch
// entry I with the semantics its opcode facts name, reaching memory through
// the policy Mem (cpu/operands.h). MakeDispatchTable builds a 512-entry table
// of them for one policy; the machine builds the one the step runs
// (machine/dispatch.h), the debug run its tracing twin.
#pragma once

#include <array>
#include <utility>

#include "cpu/ops_alu.h"
#include "cpu/ops_flow.h"
#include "cpu/ops_move.h"

enum class Family : uint8_t { Undefined, Prefix, Alu, Move, Flow };

constexpr Family FamilyOf(Mn mn) {
    if (mn == Mn::Undefined) return Family::Undefined;
    if (mn == Mn::Prefix) return Family::Prefix;
    if (mn >= kFirstAluMnemonic && mn < kFirstMoveMnemonic) return Family::Alu;
    if (mn >= kFirstMoveMnemonic && mn < kFirstFlowMnemonic) return Family::Move;
    return Family::Flow;
}

using Handler = void (*)(LH5801*);
using DispatchTable = std::array<Handler, 512>;

// The two shared handlers of the undefined opcodes: P past the byte (or both
// FD bytes), 1 cycle, nothing else.
inline void UndefinedFirstPage(LH5801* m) {
    m->P = static_cast<uint16_t>(m->P + 1);
    m->Cycle = 1;
}

inline void UndefinedFdPage(LH5801* m) {
    m->P = static_cast<uint16_t>(m->P + 2);
    m->Cycle = 1;
}

// FD: the byte after it selects the FD-page handler of the same table; P
// stays on the FD byte and that handler advances over both.
template <typename Mem, const DispatchTable& Table>
void PrefixOp(LH5801* m) {
    Table[kFdPage + Mem::Fetch(m, static_cast<uint16_t>(m->P + 1))](m);
}

// Executes dispatch entry I.
template <int I, typename Mem>
void InstructionHandler(LH5801* m) {
    constexpr Family family = FamilyOf(kOpcodes[I].mnemonic);
    if constexpr (family == Family::Alu) AluOp<I, Mem>(m);
    else if constexpr (family == Family::Move) MoveOp<I, Mem>(m);
    else FlowOp<I, Mem>(m);
}

// The handler of dispatch entry I in the table `Table`.
template <int I, typename Mem, const DispatchTable& Table>
constexpr Handler HandlerFor() {
    constexpr Family family = FamilyOf(kOpcodes[I].mnemonic);
    if constexpr (family == Family::Undefined) return IsFdPage(I) ? &UndefinedFdPage : &UndefinedFirstPage;
    else if constexpr (family == Family::Prefix) return &PrefixOp<Mem, Table>;
    else return &InstructionHandler<I, Mem>;
}

// The table for policy Mem; `Table` is the table being defined, which the FD
// prefix dispatches through:
//   constinit const DispatchTable kMine = MakeDispatchTable<MyMemory, kMine>();
template <typename Mem, const DispatchTable& Table>
constexpr DispatchTable MakeDispatchTable() {
    return []<std::size_t... I>(std::index_sequence<I...>) {
        return DispatchTable{HandlerFor<static_cast<int>(I), Mem, Table>()...};
    }(std::make_index_sequence<512>{});
}
