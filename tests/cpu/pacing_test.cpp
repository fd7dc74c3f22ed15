// Pacing to 1.3 MHz: the cycle-time table, and the deadline the paced step
// keeps: never more than a millisecond ahead of the host, time lost caught up,
// a long stall forgotten.
#include <gtest/gtest.h>

#include "cpu/pacing.h"
#include "tests/cpu/run.h"

namespace {

TEST(CycleTimeTable, TicksPerCycleCountTruncated) {
    struct Case {
        int64_t frequency;
        uint32_t one, thirteen, twentyFour;
    };
    for (const Case& c : {Case{3579545, 2, 35, 66}, Case{10000000, 7, 100, 184}, Case{1300000, 1, 13, 24}}) {
        LH5801 m{};
        FillCycleTimeTable(&m, c.frequency);
        EXPECT_EQ(m.liFrequency, c.frequency);
        EXPECT_EQ(m.TempCycle[0], 0u) << "entry 0 is never written";
        EXPECT_EQ(m.TempCycle[1], c.one) << c.frequency;
        EXPECT_EQ(m.TempCycle[13], c.thirteen) << c.frequency;
        EXPECT_EQ(m.TempCycle[24], c.twentyFour) << c.frequency;
    }
}

class PacingTest : public MachineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildCycleTimeTable(&m));
        m.FrequenceMax = 0;
    }
    Pacer& pacer() { return machine->host.pacer; }
};

// Each paced instruction moves the deadline by its duration, and the step
// returns only once the host is within a millisecond of it.
TEST_F(PacingTest, TheDeadlineAdvancesByEachInstructionAndTheHostKeepsUp) {
    Run({0x38});  // NOP: the first paced step starts the deadline
    for (int i = 0; i < 2000; ++i) {
        const int64_t before = pacer().target;
        const uint32_t cycles = Run({0x38});
        EXPECT_EQ(pacer().target - before, static_cast<int64_t>(m.TempCycle[cycles]));
        EXPECT_LE(pacer().target - HostCounter(), m.liFrequency / 1000) << "at most a millisecond ahead";
    }
}

// Behind by more than 50 ms (a pause, a suspended host): the deadline starts
// again from the end of the instruction instead of racing to catch up.
TEST_F(PacingTest, ALongStallIsForgottenAShortOneCaughtUp) {
    Run({0x38});
    pacer().target -= m.liFrequency / 100;  // 10 ms late: caught up
    const int64_t late = pacer().target;
    const uint32_t cycles = Run({0x38});
    EXPECT_EQ(pacer().target, late + m.TempCycle[cycles]);
    pacer().target -= m.liFrequency;  // a second late: forgotten
    Run({0x38});
    EXPECT_EQ(pacer().target, m.liLast);
}

TEST_F(PacingTest, MaximumSpeedLeavesTheDeadlineAlone) {
    m.FrequenceMax = 1;
    for (int i = 0; i < 100; ++i) Run({0x38});
    EXPECT_EQ(pacer().target, 0);
}

}  // namespace
