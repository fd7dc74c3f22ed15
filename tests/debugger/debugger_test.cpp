// The debugger core on a bare machine running tests/debugger/program.asm at
// 4000: stepping over inline data, step out, breakpoints with conditions,
// values and hit counts, watchpoints, step back byte for byte.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

#include "debugger/debugger.h"
#include "debugger/internals.h"
#include "debugger/run.h"
#include "machine/keyboard.h"
#include "machine/machine.h"

namespace {

// The program's addresses (program.lst).
constexpr uint16_t kStart = 0x4000, kAfterData = 0x4005, kPlainCall = 0x4007, kAfterPlain = 0x400A,
                   kStore = 0x400C, kSpin = 0x4011, kPlain = 0x401A;

// A breakpoint of `kind` on first..last, the other fields as given after.
BreakRule Rule(BreakKind kind, Bank bank, uint16_t first, uint16_t last) {
    BreakRule rule;
    rule.kind = kind;
    rule.bank = bank;
    rule.first = first;
    rule.last = last;
    return rule;
}
BreakRule With(BreakRule rule, std::optional<uint8_t> value, std::string condition = "", uint64_t hits = 0,
               bool log = false) {
    rule.value = value;
    rule.condition = std::move(condition);
    rule.hitCount = hits;
    rule.log = log;
    return rule;
}

const auto kNever = [] { return false; };

struct Fixture {
    std::unique_ptr<Machine> machine = NewMachine();
    LH5801* m = &machine->record;
    Debugger d;
    std::vector<std::string> log;

    Fixture() {
        std::ifstream in(PROGRAM_BIN, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.size(), 0x40u);
        std::memcpy(&m->ME0[kStart], bytes.data(), bytes.size());
        m->P = kStart;
        m->S = 0x7BF0;
        m->FrequenceMax = 1;
        d.SetLog([this](const std::string& line) { log.push_back(line); });
        d.Attach(m);
    }
    StopInfo Run(RunRequest r) { return d.Run(m, r, kNever); }
    int Break(BreakRule rule) {
        std::string error;
        const int id = d.AddBreakpoint(rule, &error);
        EXPECT_NE(id, 0) << error;
        return id;
    }
};

TEST(Debugger, StepOverRunsACallWithInlineDataToItsReturn) {
    Fixture f;
    EXPECT_EQ(f.Run({RunMode::StepOver}).reason, StopReason::Stepped);
    EXPECT_EQ(f.m->P, kAfterData);
    EXPECT_EQ(f.m->S, 0x7BF0);
    EXPECT_EQ(f.Run({RunMode::StepOver}).reason, StopReason::Stepped);  // not a call: one instruction
    EXPECT_EQ(f.m->P, kPlainCall);
    f.Run({RunMode::StepOver});
    EXPECT_EQ(f.m->P, kAfterPlain);
    EXPECT_EQ(f.m->ME0[0x4100], 0x01);
}

TEST(Debugger, StepIntoThenStepOutReturnsToTheCaller) {
    Fixture f;
    EXPECT_EQ(f.Run({RunMode::Until, 0, kPlain}).reason, StopReason::Stepped);
    EXPECT_EQ(f.m->P, kPlain);
    f.Run({RunMode::StepInto});  // PSH A: the frame is deeper than at entry
    EXPECT_EQ(f.Run({RunMode::StepOut}).reason, StopReason::Stepped);
    EXPECT_EQ(f.m->P, kAfterPlain);
    EXPECT_EQ(f.m->S, 0x7BF0);
}

TEST(Debugger, RunCountsInstructionsAndCycles) {
    Fixture f;
    f.Run({RunMode::Instructions, 3});
    EXPECT_EQ(f.d.steps(), 3u);
    const uint64_t before = HostOf(f.m).cycles;
    f.Run({RunMode::Cycles, 100});
    EXPECT_GE(HostOf(f.m).cycles - before, 100u);
    EXPECT_LT(HostOf(f.m).cycles - before, 130u);
}

TEST(Debugger, ExecutionBreakpointWithConditionAndHitCount) {
    Fixture f;
    const int never = f.Break(With(Rule(BreakKind::Execute, Bank::ME0, kSpin, kSpin), std::nullopt, "A==1"));
    EXPECT_EQ(f.Run({RunMode::Instructions, 200}).reason, StopReason::Stepped);
    EXPECT_EQ(f.d.FindBreakpoint(never)->hits, 0u);
    f.d.DeleteBreakpoint(never);

    const int third = f.Break(With(Rule(BreakKind::Execute, Bank::ME0, kSpin, kSpin), std::nullopt, "A==0", 3));
    const StopInfo stop = f.Run({RunMode::Continue});
    EXPECT_EQ(stop.reason, StopReason::Breakpoint);
    EXPECT_EQ(stop.breakpoint, third);
    EXPECT_EQ(f.m->P, kSpin);
    EXPECT_EQ(f.d.FindBreakpoint(third)->hits, 3u);
    // A breakpoint at P does not hold the next run at its start.
    EXPECT_EQ(f.Run({RunMode::Continue}).reason, StopReason::Breakpoint);
    EXPECT_EQ(f.d.FindBreakpoint(third)->hits, 4u);
}

TEST(Debugger, WriteBreakpointStopsAfterTheStoreWithItsValue) {
    Fixture f;
    f.Break(With(Rule(BreakKind::Write, Bank::ME0, 0x7600, 0x764F), 0x42));  // never written
    const int store = f.Break(With(Rule(BreakKind::Write, Bank::ME0, 0x7600, 0x764F), 0x41));
    const StopInfo stop = f.Run({RunMode::Continue});
    ASSERT_EQ(stop.reason, StopReason::Breakpoint);
    EXPECT_EQ(stop.breakpoint, store);
    EXPECT_TRUE(stop.write);
    EXPECT_EQ(stop.address, 0x7605);
    EXPECT_EQ(stop.value, 0x41);
    EXPECT_EQ(stop.instruction, kStore);
    EXPECT_EQ(f.m->P, kStore + 3);
    EXPECT_EQ(DescribeStop(stop, f.d.labels()), "stop break 2: write 7605 =41 by 400C");
}

TEST(Debugger, ReadBreakpointOnTheSecondBankAndWatchpointsThatLog) {
    Fixture f;
    f.Break(With(Rule(BreakKind::Write, Bank::ME0, 0x4100, 0x4100), std::nullopt, "", 0, true));
    f.Break(Rule(BreakKind::Read, Bank::ME1, 0xF00E, 0xF00E));  // never read by the program
    EXPECT_EQ(f.Run({RunMode::Until, 0, kSpin}).reason, StopReason::Stepped);
    ASSERT_EQ(f.log.size(), 1u);
    EXPECT_EQ(f.log[0], "log watch 1: write 4100 =01 by 401E");
}

TEST(Debugger, HistoryKeepsTheInstructionsWithTheirRegisters) {
    Fixture f;
    f.Break(Rule(BreakKind::Execute, Bank::ME0, kSpin, kSpin));
    f.Run({RunMode::Continue});
    const History& h = f.d.history();
    ASSERT_GE(h.size(), 3u);
    EXPECT_EQ(h.Newest(0).p, 0x400F);  // LDI A,&00
    EXPECT_EQ(h.Newest(0).a, 0x41);
    EXPECT_EQ(h.Newest(0).length, 2);
    EXPECT_EQ(h.Newest(1).p, kStore);
}

// The record without the host counter's two readings, which no run repeats.
std::vector<uint8_t> Comparable(const LH5801* m) {
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(m), reinterpret_cast<const uint8_t*>(m) + sizeof *m);
    std::fill(bytes.begin() + offsetof(LH5801, liCurrent), bytes.begin() + offsetof(LH5801, liLast) + 8, 0);
    return bytes;
}

TEST(Debugger, StepBackRestoresTheRecordOfARunStoppedEarlier) {
    for (uint64_t back : {1, 7, 30}) {
        Fixture reference;
        reference.Run({RunMode::Instructions, 40 - back});
        Fixture f;
        f.Run({RunMode::Instructions, 40});
        std::string error;
        ASSERT_TRUE(f.d.Back(f.m, back, &error)) << error;
        EXPECT_EQ(f.d.steps(), 40 - back);
        EXPECT_EQ(HostOf(f.m).cycles, HostOf(reference.m).cycles);
        EXPECT_TRUE(Comparable(f.m) == Comparable(reference.m)) << "back " << back;
    }
    Fixture f;
    f.Run({RunMode::Instructions, 5});
    std::string error;
    EXPECT_FALSE(f.d.Back(f.m, 6, &error));
    EXPECT_EQ(f.d.steps(), 5u);
}

TEST(Debugger, StepBackAcrossAnEditReplaysFromIt) {
    Fixture f;
    f.Run({RunMode::Instructions, 2});
    f.m->A = 0x99;  // an edit between steps
    f.d.TouchedOutsideSteps(f.m);
    const std::vector<uint8_t> edited = Comparable(f.m);
    f.Run({RunMode::Instructions, 3});
    std::string error;
    ASSERT_TRUE(f.d.Back(f.m, 3, &error)) << error;
    EXPECT_TRUE(Comparable(f.m) == edited);
}

// Keys typed between steps are inputs the replays apply at their place, not
// a snapshot each: many of them leave the snapshots (and so how far step back
// reaches) as they were, and a step back across them still gives the record
// of the run stopped there.
TEST(Debugger, KeysAreReplayedWithoutASnapshotEach) {
    Fixture f;
    // 4200: the keyboard port read with every strobe line up, stored at 7A00, again.
    const uint8_t poll[] = {0xB5, 0xFF, 0xFD, 0xAE, 0xF0, 0x0C, 0xFD, 0xA5, 0xF0, 0x0E, 0xAE, 0x7A, 0x00, 0x9E, 0x0F};
    std::memcpy(&f.m->ME0[0x4200], poll, sizeof poll);
    f.m->Skin[26].scanAll = 0xFB;
    f.m->P = 0x4200;
    f.d.TouchedOutsideSteps(f.m);
    f.Run({RunMode::Instructions, 3});
    const size_t snapshots = f.d.internals().snapshots.size();
    std::vector<uint8_t> reference;
    uint64_t at = 0;
    for (int k = 0; k < 400; ++k) {  // more keys than the snapshots kept
        KeyLatchSet(f.m, k % 2 == 0 ? 26 : 0);
        f.d.KeyChanged(f.m, 0, false);
        if (k == 201) {  // a position is the record after its keys
            reference = Comparable(f.m);
            at = f.d.steps();
        }
        f.Run({RunMode::Instructions, 3});
    }
    EXPECT_EQ(f.d.internals().snapshots.size(), snapshots);
    std::string error;
    ASSERT_TRUE(f.d.Back(f.m, f.d.steps() - at, &error)) << error;
    EXPECT_TRUE(Comparable(f.m) == reference);
}

TEST(Debugger, BackToTheBreakpointHitBefore) {
    Fixture f;
    const int spin = f.Break(Rule(BreakKind::Execute, Bank::ME0, kSpin, kSpin));
    f.Run({RunMode::Continue});
    const uint64_t first = f.d.steps();
    f.Run({RunMode::Continue});
    f.Run({RunMode::Continue});
    const uint64_t third = f.d.steps();
    StopInfo stop;
    std::string error;
    ASSERT_TRUE(f.d.BackToBreak(f.m, &stop, &error)) << error;
    EXPECT_EQ(stop.breakpoint, spin);
    EXPECT_EQ(f.d.steps(), third - 1);  // the spin is one instruction long
    ASSERT_TRUE(f.d.BackToBreak(f.m, &stop, &error));
    EXPECT_EQ(f.d.steps(), first);
    EXPECT_EQ(f.m->P, kSpin);
    EXPECT_FALSE(f.d.BackToBreak(f.m, &stop, &error));
    EXPECT_EQ(f.d.steps(), first);  // left where it was
}

TEST(Debugger, StepBackKeepsTheHitCounts) {
    Fixture f;
    const int second = f.Break(With(Rule(BreakKind::Execute, Bank::ME0, kSpin, kSpin), std::nullopt, "", 2));
    f.Run({RunMode::Continue});  // its second hit
    const uint64_t at = f.d.steps();
    f.Run({RunMode::Continue});
    EXPECT_EQ(f.d.FindBreakpoint(second)->hits, 3u);
    StopInfo stop;
    std::string error;
    ASSERT_TRUE(f.d.BackToBreak(f.m, &stop, &error)) << error;
    EXPECT_EQ(f.d.steps(), at);
    EXPECT_EQ(f.d.FindBreakpoint(second)->hits, 2u);
    EXPECT_FALSE(f.d.BackToBreak(f.m, &stop, &error));  // the first hit did not stop
    ASSERT_TRUE(f.d.Back(f.m, 1, &error));
    EXPECT_EQ(f.d.FindBreakpoint(second)->hits, 1u);
    f.Run({RunMode::Continue});
    EXPECT_EQ(f.d.steps(), at);  // the second hit again
    EXPECT_EQ(f.d.FindBreakpoint(second)->hits, 2u);
}

TEST(Debugger, BadBreakpointsAreRefusedWithTheReason) {
    Fixture f;
    std::string error;
    EXPECT_EQ(f.d.AddBreakpoint(Rule(BreakKind::Execute, Bank::ME0, 0x4010, 0x4000), &error), 0);
    EXPECT_EQ(error, "the range ends before it starts");
    EXPECT_EQ(f.d.AddBreakpoint(With(Rule(BreakKind::Execute, Bank::ME0, 0x4000, 0x4000), std::nullopt, "A=="), &error), 0);
    EXPECT_EQ(error, "condition column 4: expected a value after '=='");
    EXPECT_TRUE(f.d.breakpoints().empty());
}

}  // namespace
