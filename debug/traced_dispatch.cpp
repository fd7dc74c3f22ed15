// The traced handler table, generated from the handler templates of the
// dispatch table with the traced second-bank access switched in at compile
// time, so that a traced handler cannot drift from its normal twin.
#include <utility>

#include "debug/instruction_text.h"
#include "debug/port_trace.h"
#include "debug/traced_step.h"
#include "machine/dispatch.h"
#include "machine/machine.h"

thread_local TracedAccessWatcher tTracedAccessWatcher = nullptr;

namespace {

inline void TellWatcher(bool secondBank, bool write, uint16_t a, uint8_t v) {
    if (TracedAccessWatcher watcher = tTracedAccessWatcher) [[unlikely]]
        watcher(secondBank, write, a, v);
}

// Memory as the traced handlers reach it: the memory map, with the port
// banner of every second-bank access written into the trace stream, and
// each data access told to the watcher.
struct TracedMemory : MachineMemory {
    static uint8_t Read0(LH5801* m, uint16_t a) {
        const uint8_t v = ME0Read(m, a);
        TellWatcher(false, false, a, v);
        return v;
    }
    static void Write0(LH5801* m, uint16_t a, uint8_t v) {
        ME0Write(m, a, v);
        TellWatcher(false, true, a, v);
    }
    static uint8_t Read1(LH5801* m, uint16_t a) {
        const uint8_t v = TracedME1Read(m, a, HostOf(m).trace);
        TellWatcher(true, false, a, v);
        return v;
    }
    static void Write1(LH5801* m, uint16_t a, uint8_t v) {
        TracedME1Write(m, a, v, HostOf(m).trace);
        TellWatcher(true, true, a, v);
    }
};

// Listing only: the instruction is stepped over, not executed; a branch,
// jump or call is not followed.
template <int I>
void StepOver(LH5801* m) {
    m->P = static_cast<uint16_t>(m->P + kOpcodes[I].length);
    m->Cycle = kOpcodes[I].cycles;
}

template <int I>
void TracedInstruction(LH5801* m) {
    FormInstructionTexts(m, I);
    if (m->Desassemble == 1) return StepOver<I>(m);
    InstructionHandler<I, TracedMemory>(m);
}

template <int I>
void TracedUndefined(LH5801* m) {
    FormInstructionTexts(m, I);
    if constexpr (IsFdPage(I)) UndefinedFdPage(m);
    else UndefinedFirstPage(m);
}

template <int I>
constexpr Handler TracedHandlerFor() {
    constexpr Family family = FamilyOf(kOpcodes[I].mnemonic);
    if constexpr (family == Family::Undefined) return &TracedUndefined<I>;
    else if constexpr (family == Family::Prefix) return &PrefixOp<TracedMemory, kTracedDispatch>;  // FD page forms the texts
    else return &TracedInstruction<I>;
}

template <std::size_t... I>
constexpr DispatchTable MakeTracedTable(std::index_sequence<I...>) {
    return {TracedHandlerFor<static_cast<int>(I)>()...};
}

}  // namespace

constinit const DispatchTable kTracedDispatch = MakeTracedTable(std::make_index_sequence<512>{});
