// The watched handler table: the handler templates of the dispatch table over
// a memory policy that notes each data access to a watched address of either
// bank for the debugger of the running thread. Instruction fetches are not
// data accesses.
#include "debugger/internals.h"
#include "machine/dispatch.h"

thread_local Debugger::Internals* tWatching = nullptr;

namespace {

inline void Note(const AddressMap& map, Bank bank, bool write, uint16_t a, uint8_t v) {
    Debugger::Internals* in = tWatching;
    if (!map.Test(a)) [[likely]]
        return;
    if (in->hitCount < Debugger::Internals::kMaxHits) in->hits[in->hitCount++] = {bank, write, a, v};
}

struct WatchedMemory : MachineMemory {
    static uint8_t Read0(LH5801* m, uint16_t a) {
        const uint8_t v = ME0Read(m, a);
        Note(tWatching->read0, Bank::ME0, false, a, v);
        return v;
    }
    static void Write0(LH5801* m, uint16_t a, uint8_t v) {
        ME0Write(m, a, v);
        Note(tWatching->write0, Bank::ME0, true, a, v);
    }
    static uint8_t Read1(LH5801* m, uint16_t a) {
        const uint8_t v = ME1Read(m, a);
        Note(tWatching->read1, Bank::ME1, false, a, v);
        return v;
    }
    static void Write1(LH5801* m, uint16_t a, uint8_t v) {
        ME1Write(m, a, v);
        Note(tWatching->write1, Bank::ME1, true, a, v);
    }
};

}  // namespace

void NoteTracedAccess(bool secondBank, bool write, uint16_t a, uint8_t v) {
    const Debugger::Internals& in = *tWatching;
    const Bank bank = secondBank ? Bank::ME1 : Bank::ME0;
    const AddressMap& map = secondBank ? (write ? in.write1 : in.read1) : (write ? in.write0 : in.read0);
    Note(map, bank, write, a, v);
}

constinit const DispatchTable kWatchedDispatch = MakeDispatchTable<WatchedMemory, kWatchedDispatch>();
