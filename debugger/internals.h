// The debugger's run state that its tracers and the watched handler table
// reach on the per-instruction path: bit maps of the watched addresses, the
// accesses one instruction made to them, the snapshots for step back.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "cpu/handlers.h"
#include "debugger/debugger.h"

struct AccessHit {
    Bank bank;
    bool write;
    uint16_t address;
    uint8_t value;
};

struct RecordSnapshot {
    std::unique_ptr<LH5801> record;
    uint64_t step = 0;
    uint64_t cycles = 0;
    std::vector<std::pair<int, uint64_t>> hits;  // each breakpoint's hit count then
    bool executeChecked = false;  // the execution breakpoints at `step` were checked
};

// A key pressed or released between two steps: the key latch as the steps
// from `step` on saw it, and the key drawn with it. Step back replays these
// instead of keeping a snapshot at each key the typing engine types.
struct LatchInput {
    uint64_t step = 0;
    int32_t key = 0;       // ToucheLue
    uint8_t scan[9] = {};  // ScanClavier
    uint32_t drawn = 0;    // the key drawn (0: none) ...
    bool pressed = false;  // ... pressed or released
};

class AddressMap {
public:
    bool Test(uint16_t a) const { return bits_[a >> 3] >> (a & 7) & 1; }
    void Set(uint16_t a) { bits_[a >> 3] |= static_cast<uint8_t>(1 << (a & 7)); }
    void Clear() { bits_.fill(0); }

private:
    std::array<uint8_t, 8192> bits_{};
};

struct Debugger::Internals {
    Debugger* owner = nullptr;
    std::vector<Breakpoint>* breakpoints = nullptr;
    AddressMap execute, read0, write0, read1, write1;
    bool anyExecute = false, anyMemory = false;

    // The instruction being executed and the watched accesses it made.
    uint16_t instruction = 0;
    static constexpr int kMaxHits = 8;
    AccessHit hits[kMaxHits];
    int hitCount = 0;

    bool recordHistory = false;
    uint64_t executeCheckedAt = UINT64_MAX;  // the position whose execution breakpoints were checked

    // A breakpoint met: the run stops after this step with `stop`.
    bool stopNow = false;
    StopInfo stop;

    // Step back's search: hits are noted (the last position), nothing stops
    // or logs, hit counts are left alone.
    bool scanning = false;
    bool replaying = false;     // step back's run forward: no history
    uint64_t scanBefore = 0;    // hits at this position or later are not noted
    bool scanFound = false;
    uint64_t scanLast = 0;
    StopInfo scanStop;

    std::deque<RecordSnapshot> snapshots;
    // The key inputs since the oldest snapshot, in step order; a replay
    // applies them from `nextInput` on, each before the step it came at.
    std::deque<LatchInput> inputs;
    size_t nextInput = 0;
    uint64_t nextInputStep = UINT64_MAX;  // the step of inputs[nextInput], or none
    std::vector<std::unique_ptr<LH5801>> spare;
    uint64_t nextSnapshot = 0;  // emulated cycles
};

// The accesses the watched handler table reports go to the debugger of the
// running thread.
extern thread_local Debugger::Internals* tWatching;

// Each watched access of the instruction: matched against the memory
// breakpoints (value, condition, hit count); a watchpoint logs, a breakpoint
// stops the run after the instruction.
void ProcessAccessHits(Debugger::Internals& in, LH5801* m, uint64_t step);
// An execution breakpoint's address reached: true when the run stops here.
bool CheckExecute(Debugger::Internals& in, LH5801* m, uint64_t step);
void TakeSnapshot(Debugger::Internals& in, LH5801* m, uint64_t step);
// The key inputs due by step `step`, applied in order.
void ApplyInputs(Debugger::Internals& in, LH5801* m, uint64_t step);

// The traced handlers' data accesses (debug/traced_step.h), noted as the
// watched handler table notes them.
void NoteTracedAccess(bool secondBank, bool write, uint16_t a, uint8_t v);

// The handler table whose memory policy reports the watched accesses.
extern const DispatchTable kWatchedDispatch;
