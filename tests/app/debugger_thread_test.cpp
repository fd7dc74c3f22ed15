// The emulation thread under the debugger: a breakpoint pauses it and says
// so, a step over asked from the window's thread runs and pauses again, and
// the debugger and the record are reached between two steps.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "app/debugger_view.h"
#include "app/emulation.h"
#include "debugger/run.h"
#include "machine/machine.h"

namespace {

// tests/debugger/program.asm at 4000: SJP over inline data, a plain call, a spin.
constexpr uint8_t kProgram[] = {0xBE, 0x40, 0x13, 0x12, 0x34, 0xB5, 0x77, 0xBE, 0x40, 0x1A, 0xB5, 0x41,
                                0xAE, 0x76, 0x05, 0xB5, 0x00, 0x9E, 0x02, 0xFD, 0x0A, 0x44, 0x44, 0xFD,
                                0x88, 0x9A, 0xFD, 0xC8, 0xB5, 0x01, 0xAE, 0x41, 0x00, 0xFD, 0x8A, 0x9A};
constexpr uint16_t kSpin = 0x4011;

class Stops {
public:
    void Tell(const StopInfo& stop) {
        std::lock_guard guard(lock_);
        stops_.push_back(stop);
        told_.notify_all();
    }
    // The next stop, or a Caller stop after 20 s.
    StopInfo Next() {
        std::unique_lock guard(lock_);
        if (!told_.wait_for(guard, std::chrono::seconds(20), [this] { return !stops_.empty(); }))
            return StopBecause(StopReason::Caller);
        const StopInfo stop = stops_.front();
        stops_.erase(stops_.begin());
        return stop;
    }

private:
    std::mutex lock_;
    std::condition_variable told_;
    std::vector<StopInfo> stops_;
};

TEST(DebuggerThread, BreakpointPausesAndStepOverRunsFromTheWindowThread) {
    auto machine = NewMachine();
    LH5801* m = &machine->record;
    std::memcpy(&m->ME0[0x4000], kProgram, sizeof kProgram);
    m->P = 0x4000;
    m->S = 0x7BF0;
    m->FrequenceMax = 1;
    Debugger debugger;
    std::string error;
    BreakRule atSpin;
    atSpin.first = atSpin.last = kSpin;
    const int spin = debugger.AddBreakpoint(atSpin, &error);
    Stops stops;
    EmulationThread thread(m);
    thread.SetDebugger(&debugger, [&](const StopInfo& stop) { stops.Tell(stop); });
    thread.Start(false, nullptr);

    const StopInfo hit = stops.Next();
    EXPECT_EQ(hit.reason, StopReason::Breakpoint);
    EXPECT_EQ(hit.breakpoint, spin);
    EXPECT_TRUE(thread.Paused());
    uint16_t p = 0;
    thread.CallAndWait([&](LH5801* r) {
        p = r->P;
        debugger.DeleteBreakpoint(spin);
        r->P = 0x4000;
        debugger.TouchedOutsideSteps(r);
    });
    EXPECT_EQ(p, kSpin);

    thread.DebugRun({RunMode::StepOver});
    EXPECT_EQ(stops.Next().reason, StopReason::Stepped);
    thread.CallAndWait([&](LH5801* r) { p = r->P; });
    EXPECT_EQ(p, 0x4005);  // past the call and its inline data
    EXPECT_TRUE(thread.Paused());

    thread.DebugRun({RunMode::Until, 0, kSpin});
    EXPECT_EQ(stops.Next().reason, StopReason::Stepped);
    thread.CallAndWait([&](LH5801* r) {
        p = r->P;
        EXPECT_TRUE(debugger.Back(r, 1, &error)) << error;
    });
    EXPECT_EQ(p, kSpin);
    thread.Stop();
    EXPECT_EQ(m->P, 0x400F);  // one instruction before the spin
}

// The history pane shows each instruction from the bytes that ran, whatever
// memory holds there since.
TEST(DebuggerView, HistoryShowsTheBytesThatRan) {
    auto machine = NewMachine();
    LH5801* m = &machine->record;
    std::memcpy(&m->ME0[0x4000], kProgram, sizeof kProgram);
    m->P = 0x4000;
    m->S = 0x7BF0;
    Debugger debugger;
    debugger.Attach(m);
    debugger.Run(m, {RunMode::StepInto}, [] { return false; });
    m->ME0[0x4000] = 0x38;  // NOP in place of the call
    const DebuggerView view = MakeDebuggerView(m, debugger, {});
    ASSERT_EQ(view.history.size(), 1u);
    EXPECT_NE(view.history[0].find("4000 BE 40 13"), std::string::npos) << view.history[0];
    EXPECT_NE(view.history[0].find("SJP &4013"), std::string::npos) << view.history[0];
}

// The disassembly around P starts where the bytes before P decode as
// instructions, not inside an earlier instruction's operands.
TEST(DebuggerView, DisassemblyBeforePStartsOnInstructions) {
    auto machine = NewMachine();
    LH5801* m = &machine->record;
    constexpr uint16_t p = 0x4040;
    std::memset(&m->ME0[p - 24], 0x76, 21);  // undefined opcodes, one byte each
    const uint8_t load[] = {0xA5, 0x76, 0x57};  // LDA (7657)
    std::memcpy(&m->ME0[p - 3], load, sizeof load);
    EXPECT_EQ(DisassemblyStartBefore(m, p), p - 3);
    std::memset(&m->ME0[p - 24], 0x38, 21);  // NOPs: the furthest start
    EXPECT_EQ(DisassemblyStartBefore(m, p), p - 24);
}

}  // namespace
