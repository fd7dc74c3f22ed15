// The start sequences the window and the command line share, on the real
// model libraries beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "app/session.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/port.h"
#include "machine/step.h"
#include "machine/memory.h"
#include "models/catalogue.h"
#include "models/tables.h"

namespace {

class Session : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(BindModelLibrary("ZelkorA", &library, &error)) << error;
        ASSERT_TRUE(FirstStart(m, library));
    }
    void TearDown() override { ReleaseModelLibrary(m, &library); }

    std::unique_ptr<Machine> machine = NewMachine();
    LH5801* m = &machine->record;
    ModelLibrary library;
};

// The defaults a first start leaves and a Hard Reset restores, from a
// record that differs in each (one table for both; the window's and the
// command line's tests check only what they add).
TEST_F(Session, FirstStartAndHardResetLeaveTheDefaults) {
    struct Case {
        const char* field;
        uint32_t LH5801::*word;
        uint32_t firstStart, hardReset;
    };
    const Case cases[] = {
        {"Machine", &LH5801::Machine, kMachinePC1500A, kMachinePC1500A},
        {"Module", &LH5801::Module, kModuleCE161, kModuleCE161},
        {"FrequenceMax", &LH5801::FrequenceMax, 0, 1},
        {"PixelSize", &LH5801::PixelSize, kSkinDotsSmall, kSkinDotsFull},  // Hard Reset keeps the user's
        {"Version", &LH5801::Version, sizeof(LH5801), sizeof(LH5801)},
    };
    for (const Case& c : cases) EXPECT_EQ(m->*c.word, c.firstStart) << "first start: " << c.field;
    EXPECT_EQ(m->ToucheLue, -1) << "key latch cleared";
    EXPECT_EQ(m->P, m->ME0[0xFFFE] << 8 | m->ME0[0xFFFF]) << "P from the ROM's reset vector";

    m->Machine = kMachinePC2;
    m->Module = kModuleNone;
    m->PixelSize = kSkinDotsFull;
    m->ToucheLue = 0;
    m->ME0[0x4000] = 0x5A;
    m->P = 0x4123;
    m->Dots[1][0] = 1;
    HardResetMachine(m);
    for (const Case& c : cases) EXPECT_EQ(m->*c.word, c.hardReset) << "Hard Reset: " << c.field;
    EXPECT_EQ(m->ToucheLue, -1) << "key latch cleared";
    EXPECT_EQ(m->ME0[0x4000], 0xFF) << "memory initialised";
    EXPECT_EQ(m->P, m->ME0[0xFFFE] << 8 | m->ME0[0xFFFF]);
    EXPECT_EQ(m->Dots[1][0], 0u) << "display model cleared";
}

TEST_F(Session, FirstStartLeavesAReadySkin) {
    EXPECT_EQ(m->Running, 0u);
    EXPECT_GT(m->TempCycle[1], 0u);
    EXPECT_EQ(m->LcdOriginX, ZelkorATables().lcdOriginX) << "the library's skin";
    EXPECT_NE(m->Skin[kSkinPowerDot].imageA, 0u);
    HardResetMachine(m);
    EXPECT_EQ(m->LcdOriginX, ZelkorATables().lcdOriginX) << "Hard Reset keeps the skin";
}

// A machine change swaps library, ROM and skin but leaves the CPU and memory
// for the reset the user is asked to make.
TEST_F(Session, MachineChangeSwapsLibraryAndSkinButNotTheCpu) {
    m->P = 0x4123;
    m->ME0[0x4000] = 0x5A;
    m->Module = kModuleFirstSoftware + 2;
    std::string error;
    ASSERT_TRUE(ChangeMachine(m, &library, *MachineOfLibrary("Kavro"), 262, &error)) << error;
    EXPECT_EQ(library.name, "Kavro");
    EXPECT_EQ(m->Machine, kMachinePC2);
    EXPECT_EQ(m->LcdOriginX, KavroTables().lcdOriginX);
    EXPECT_EQ(m->P, 0x4123);
    EXPECT_EQ(m->ME0[0x4000], 0x5A);
    EXPECT_EQ(m->Module, kModuleFirstSoftware + 2);
}

TEST_F(Session, MachineChangeToAMissingLibraryKeepsTheBoundOne) {
    CatalogueMachine missing = *MachineOfLibrary("Zelkor");
    missing.library = "NoSuchModel";
    std::string error;
    EXPECT_FALSE(ChangeMachine(m, &library, missing, 252, &error));
    EXPECT_EQ(error.rfind("Erreur de chargement de la DLL (NoSuchModel.DLL)", 0), 0u) << error;
    EXPECT_EQ(library.name, "ZelkorA");
    EXPECT_NE(library.uneTouche, nullptr);
    EXPECT_EQ(m->Machine, kMachinePC1500A);
}

}  // namespace

// At maximum speed in the window, a firmware that only reads the keyboard is
// paced like the real machine; a program that computes is not, and a key
// pressed ends the wait at once.
class WaitingForAKey : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        m->FrequenceMax = 1;
        HostOf(m).paceWhileWaiting = true;
    }

    // Steps until the firmware is seen waiting for a key, at most `seconds` of
    // emulated time; whether it was.
    bool RunUntilWaiting(double seconds) {
        const uint64_t limit = HostOf(m).cycles + static_cast<uint64_t>(seconds * 1300000);
        while (HostOf(m).cycles < limit) {
            Step(m);
            if (WaitingForKey(m)) return true;
        }
        return false;
    }

    void PowerOnAndRun() {
        PowerOn(m);
        RunStart(m);
    }
};

TEST_F(WaitingForAKey, TheMonitorAtItsBannerIsPacedUntilAKeyIsDown) {
    PowerOnAndRun();
    ASSERT_TRUE(RunUntilWaiting(1.0)) << "the monitor reads the keyboard in a loop";
    KeyboardHooks hooks;
    KeyPress(m, 26, hooks);  // A, latched: the machine runs
    for (int i = 0; i < 20000 && WaitingForKey(m); ++i) Step(m);
    EXPECT_FALSE(WaitingForKey(m)) << "the next read sees the key down";
}

TEST_F(WaitingForAKey, AProgramThatComputesIsNeverPaced) {
    const uint8_t loop[] = {0x6A, 0xFF, 0x88, 0x02, 0x9E, 0x06};  // LDI UL,FF; LOP; BCH back
    std::copy(std::begin(loop), std::end(loop), &m->ME0[0xC000]);
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    PowerOnAndRun();
    EXPECT_FALSE(RunUntilWaiting(1.0));
}

TEST_F(WaitingForAKey, AScriptedRunIsNeverPaced) {
    HostOf(m).paceWhileWaiting = false;
    PowerOnAndRun();
    EXPECT_FALSE(RunUntilWaiting(0.5));
}
