// The emulator program's logic through a recording Ui: start-up, every menu
// command, machine change, Hard Reset, the state file and quitting, with the
// model libraries and the bundled image beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "app/emulator.h"
#include "app/menu.h"
#include "app/program_io.h"
#include "app/texts.h"
#include "app/typing_feed.h"
#include "debug/debug_run.h"
#include "host/frame.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/memory.h"
#include "models/tables.h"
#include "tests/app/recording_ui.h"
#include "tests/common/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using Ids = std::vector<int>;

// A folder of its own for the state file, removed afterwards.
class EmulatorTest : public ::testing::Test {
protected:
    std::string StatePath() const { return (dir_ / "Zelkora.mem").string(); }

    std::unique_ptr<Emulator> Started(RecordingUi& ui) {
        auto emulator = std::make_unique<Emulator>(ui, EmulatorOptions{StatePath()});
        EXPECT_TRUE(emulator->Start());
        return emulator;
    }

    ScratchFolder folder_;
    const fs::path& dir_ = folder_.dir();
};

// Waits for a condition of the running machine, polling as the window does.
bool WaitFor(Emulator& emulator, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        emulator.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Centre of a key of the ZelkorA skin.
void Click(Emulator& emulator, int key) {
    const EntryTable& e = ZelkorATables().entries[key];
    emulator.MousePress(e.x + e.width / 2, e.y + e.height / 2);
    emulator.KeyRelease();
}

// Switches the machine on at maximum speed.
void PowerOn(Emulator& emulator) {
    emulator.Command(kCmdMaxFrequency);
    Click(emulator, 10);
    ASSERT_TRUE(emulator.IsOn());
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Message Warning(const std::string& text) {
    return {kCaptionWarning, text, MessageButtons::Ok, MessageIcon::Warning, true};
}

Message Confirmation(const std::string& text) {
    return {kCaptionWarning, text, MessageButtons::OkCancel, MessageIcon::Warning, true};
}

void ExpectMessages(const std::vector<Message>& got, const std::vector<Message>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].caption, want[i].caption);
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].buttons, want[i].buttons);
        EXPECT_EQ(got[i].icon, want[i].icon);
        EXPECT_EQ(got[i].owned, want[i].owned);
    }
}

TEST_F(EmulatorTest, FirstStartWithoutStateFile) {
    RecordingUi ui;
    auto emulator = Started(ui);
    const LH5801* m = emulator->record();
    EXPECT_EQ(ui.title, kTitleOff);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.timerStarted);
    EXPECT_EQ(ui.CheckedIn(252, 262), Ids{258});
    EXPECT_EQ(ui.CheckedIn(269, 282), Ids{272});
    EXPECT_EQ(ui.CheckedIn(264, 268), (Ids{266, 267}));
    for (int id = 300; id <= 309; ++id) EXPECT_TRUE(ui.IsEnabled(id)) << id;  // with or without "Mode débug"
    EXPECT_EQ(m->Machine, kMachinePC1500A) << "the defaults (their cases are the session's)";
    EXPECT_EQ(m->Skin[1].x, ZelkorATables().entries[1].x);
    EXPECT_NE(m->TempCycle[13], 0u);
    EXPECT_FALSE(emulator->IsOn());
}

TEST_F(EmulatorTest, EveryMenuCommand) {
    const std::string unsupported = kTextFunctionUnsupported;
    struct Case {
        Ids ids;
        std::vector<Message> messages;
        std::function<void(const RecordingUi&, const LH5801&)> check;
    };
    const Case cases[] = {
        {{201, 202, 203}, {Warning(kTextNotReady)},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.CE150, 1u);
             EXPECT_TRUE(ui.CheckedIn(201, 203).empty());
         }},
        {{204, 205}, {Warning(kTextEquipmentUnsupported)}, [](const RecordingUi&, const LH5801& m) { EXPECT_EQ(m.CE150, 0u); }},
        {{269, 270, 271, 272, 273}, {},
         [](const RecordingUi& ui, const LH5801& m) { EXPECT_EQ(ui.CheckedIn(269, 282), Ids{static_cast<int>(m.Module)}); }},
        // Told, and the memory module in place stays (MEM does not fall).
        {{274, 276, 282}, {Warning(kTextModuleNotImplemented)},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.Module, kModuleCE161);
             EXPECT_EQ(ui.CheckedIn(269, 282), Ids{static_cast<int>(kModuleCE161)});
         }},
        {{265}, {},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.FrequenceMax, 1u);
             EXPECT_EQ(ui.CheckedIn(265, 266), Ids{265});
         }},
        {{266}, {},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.FrequenceMax, 0u);
             EXPECT_EQ(ui.CheckedIn(265, 266), Ids{266});
         }},
        {{268}, {},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.PixelSize, 83u);
             EXPECT_EQ(ui.CheckedIn(267, 268), Ids{268});
         }},
        {{267}, {},
         [](const RecordingUi& ui, const LH5801& m) {
             EXPECT_EQ(m.PixelSize, 82u);
             EXPECT_EQ(ui.CheckedIn(267, 268), Ids{267});
         }},
        {{100, 101}, {Warning(kTextNotImplemented)}, nullptr},
        {{300, 301, 302, 303, 304, 305, 306, 307, 308, 309}, {Warning(kTextFunctionUnsupported)}, nullptr},
        {{400}, {}, [](const RecordingUi& ui, const LH5801&) { EXPECT_EQ(ui.dialogs, Ids{1200}); }},
        {{263}, {}, [](const RecordingUi& ui, const LH5801&) { EXPECT_EQ(ui.dialogs, Ids{1100}); }},
        {{401}, {}, [](const RecordingUi& ui, const LH5801&) { EXPECT_EQ(ui.dialogs, Ids{1000}); }},
        {{999, 0, 251}, {}, nullptr},
    };
    for (const Case& c : cases)
        for (int id : c.ids) {
            SCOPED_TRACE(id);
            RecordingUi ui;
            auto emulator = Started(ui);
            emulator->Command(id);
            ExpectMessages(ui.messages, c.messages);
            if (c.check) c.check(ui, *emulator->record());
            EXPECT_FALSE(ui.quit);
        }
}

TEST_F(EmulatorTest, DebugModeTogglesItsMarkOnly) {
    RecordingUi ui;
    auto emulator = Started(ui);
    emulator->Command(kCmdDebugMode);
    EXPECT_TRUE(ui.IsMenuItemChecked(264));
    for (int id = 300; id <= 309; ++id) EXPECT_TRUE(ui.IsEnabled(id)) << id;
    emulator->Command(kCmdDebugMode);
    EXPECT_FALSE(ui.IsMenuItemChecked(264));
    for (int id = 300; id <= 309; ++id) EXPECT_TRUE(ui.IsEnabled(id)) << id;
    EXPECT_TRUE(ui.messages.empty());
}

// A user interface with the debug views: every item but "Mode reserve ..."
// opens one; that item keeps its notice.
TEST_F(EmulatorTest, DebugItemsOpenTheViewsOfTheUserInterface) {
    struct ViewsUi : RecordingUi {
        std::vector<int> opened;
        bool OpenDebugView(int id) override {
            opened.push_back(id);
            return true;
        }
    } ui;
    auto emulator = Started(ui);
    for (int id = 300; id <= 309; ++id) emulator->Command(id);
    EXPECT_EQ(ui.opened, (Ids{300, 301, 302, 303, 304, 305, 306, 307, 308}));
    ExpectMessages(ui.messages, {Warning(kTextFunctionUnsupported)});
}

// "Fichier Trace ..." on a running machine: traced from the next step, until
// the trace is stopped, while the machine goes on.
TEST_F(EmulatorTest, TraceStartsAndStopsWhileTheMachineRuns) {
    RecordingUi ui;
    auto emulator = Started(ui);
    PowerOn(*emulator);
    const std::string trace = (dir_ / "live trace").string();
    std::string error;
    ASSERT_TRUE(emulator->StartTrace({trace, 0}, &error)) << error;
    EXPECT_TRUE(emulator->IsTracing());
    EXPECT_TRUE(WaitFor(*emulator, [&] { return fs::file_size(trace) > 100000; }));
    emulator->StopTrace();
    EXPECT_FALSE(emulator->IsTracing());
    EXPECT_TRUE(emulator->IsOn());
    const std::string text = ReadFile(trace);
    EXPECT_EQ(text.rfind("+--------------------+\n|  Début du thread.  |\n", 0), 0u);
    EXPECT_NE(text.find("\n0x"), std::string::npos);  // instruction lines
    EXPECT_NE(text.find("|   Fin du thread.   |\n"), std::string::npos);
    EXPECT_EQ(emulator->traceSettings().path, trace);
    EXPECT_TRUE(ui.messages.empty());
    emulator->Command(kCmdQuit);
}

// At its size limit the trace ends with a notice, the user is told once and
// the machine runs on; unchecking "Mode débug" ends a trace too.
TEST_F(EmulatorTest, TraceStopsAtItsLimitAndWithTheDebugMode) {
    RecordingUi ui;
    auto emulator = Started(ui);
    PowerOn(*emulator);
    const std::string trace = (dir_ / "traces").string();
    std::string error;
    ASSERT_TRUE(emulator->StartTrace({trace, 1 << 20}, &error)) << error;
    ASSERT_TRUE(WaitFor(*emulator, [&] { return !ui.messages.empty(); }));
    ExpectMessages(ui.messages, {Warning(TraceLimitMessage(trace, 1 << 20))});
    EXPECT_FALSE(emulator->IsTracing());
    EXPECT_TRUE(emulator->IsOn());
    const std::string text = ReadFile(trace);
    EXPECT_GE(text.size(), 1u << 20);
    EXPECT_LT(text.size(), (1u << 20) + 300000);  // looked at every 256 steps
    const size_t notice = text.find(TraceLimitNotice(1 << 20) + "\n");
    ASSERT_NE(notice, std::string::npos);
    EXPECT_GT(text.find("|   Fin du thread.   |\n", notice), notice);
    EXPECT_EQ(text.find("\n0x", notice), std::string::npos);  // nothing traced after it

    emulator->Command(kCmdDebugMode);
    ASSERT_TRUE(emulator->StartTrace({trace, 0}, &error)) << error;
    emulator->Command(kCmdDebugMode);  // unchecked
    EXPECT_FALSE(emulator->IsTracing());
    EXPECT_NE(ReadFile(trace).find("|   Fin du thread.   |\n"), std::string::npos);
    emulator->Command(kCmdQuit);
}

// Started while the machine is off, the trace waits for the power-on and
// keeps its file.
TEST_F(EmulatorTest, TraceStartedWhileOffBeginsAtPowerOn) {
    RecordingUi ui;
    auto emulator = Started(ui);
    const std::string trace = (dir_ / "armed").string();
    std::string error;
    // A limit keeps the file small on a slow (sanitized) build, where the
    // quit's wait for the firmware traces for seconds.
    constexpr uint64_t kLimit = 4 << 20;
    ASSERT_TRUE(emulator->StartTrace({trace, kLimit}, &error)) << error;
    std::string missing;
    EXPECT_FALSE(emulator->StartTrace({(dir_ / "no such folder" / "t").string(), kLimit}, &missing));
    EXPECT_FALSE(missing.empty());
    ASSERT_TRUE(emulator->StartTrace({trace, kLimit}, &error)) << error;
    PowerOn(*emulator);
    EXPECT_TRUE(WaitFor(*emulator, [&] { return ReadFile(trace).find("\n0xC") != std::string::npos; }));
    emulator->Command(kCmdQuit);
    const std::string text = ReadFile(trace);
    EXPECT_NE(text.find("|   Fin du thread.   |\n"), std::string::npos);  // closed at quit
}

// Power-on with "Mode débug" checked runs the debug run: the trace from the
// start box to the end box once the CPU has executed OFF.
TEST_F(EmulatorTest, DebugModeAtPowerOnWritesTheTrace) {
    RecordingUi ui;
    const std::string trace = (dir_ / "traces").string();
    auto emulator = std::make_unique<Emulator>(ui, EmulatorOptions{StatePath(), "ZelkorA", trace});
    ASSERT_TRUE(emulator->Start());
    LH5801* m = emulator->record();
    m->ME0[0xC000] = 0x38;  // NOP, then OFF, at the reset vector
    m->ME0[0xC001] = 0xFD;
    m->ME0[0xC002] = 0x4C;
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    emulator->Command(kCmdDebugMode);
    Click(*emulator, 10);
    ASSERT_TRUE(WaitFor(*emulator, [&] { return ui.title == kTitleOff; }));
    std::ifstream file(trace, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("+--------------------+\n|  Début du thread.  |\n", 0), 0u);
    EXPECT_NE(text.find("Trace         : 1\n"), std::string::npos);
    EXPECT_NE(text.find("0xC000 : 38             NOP\t"), std::string::npos);
    const size_t end = text.find("|   Fin du thread.   |\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_GT(end, text.find("0xC001 : FD4C           OFF\t"));
    EXPECT_TRUE(ui.messages.empty());
}

// A trace that cannot be created is told; the machine runs without it.
TEST_F(EmulatorTest, DebugModeWithoutATraceFileRunsUntraced) {
    RecordingUi ui;
    const std::string trace = (dir_ / "no such folder" / "traces").string();
    auto emulator = std::make_unique<Emulator>(ui, EmulatorOptions{StatePath(), "ZelkorA", trace});
    ASSERT_TRUE(emulator->Start());
    emulator->Command(kCmdDebugMode);
    PowerOn(*emulator);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, kCaptionWarning);
    EXPECT_NE(ui.messages[0].text.find(trace), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(emulator->record()->Trace, 0u);
    EXPECT_TRUE(emulator->IsOn());
    emulator->Command(kCmdQuit);
}

// The debugger on the running machine: a breakpoint set while the machine is
// off pauses it, a request steps it, step back takes it back; each stop is
// counted for the window.
TEST_F(EmulatorTest, DebuggerStopsStepsAndStepsBackTheRunningMachine) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    const uint8_t loop[] = {0x38, 0x38, 0xBA, 0xC0, 0x00};  // C000: NOP, NOP, JMP C000
    std::memcpy(m->ME0 + 0xC000, loop, sizeof loop);
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    std::string error;
    BreakRule at;
    at.first = at.last = 0xC001;
    emulator->CallDebugger([&](LH5801*, Debugger& d) { EXPECT_EQ(d.AddBreakpoint(at, &error), 1) << error; });
    PowerOn(*emulator);
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 1; }));
    EXPECT_EQ(emulator->LastDebugStop().reason, StopReason::Breakpoint);
    EXPECT_TRUE(emulator->IsPaused());
    EXPECT_EQ(emulator->Snapshot()->P, 0xC001);

    emulator->DebugRun({RunMode::StepInto});
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 2; }));
    EXPECT_EQ(emulator->LastDebugStop().reason, StopReason::Stepped);
    EXPECT_EQ(emulator->Snapshot()->P, 0xC002);
    emulator->DebugRun({RunMode::Until, 0, 0xC000});
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 3; }));
    EXPECT_EQ(emulator->Snapshot()->P, 0xC000);

    bool back = false;
    emulator->CallDebugger([&](LH5801* machine, Debugger& d) { back = d.Back(machine, 1, &error); });
    EXPECT_TRUE(back) << error;
    EXPECT_EQ(emulator->Snapshot()->P, 0xC002);
    EXPECT_TRUE(emulator->IsPaused());

    emulator->Resume();  // runs on to the breakpoint again
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 4; }));
    EXPECT_EQ(emulator->Snapshot()->P, 0xC001);
    EXPECT_TRUE(ui.messages.empty());
    emulator->Command(kCmdQuit);
}

// C000: LDI A,FF; STA #(F00C); LDA #(F00E); STA (7A00); JMP C000
constexpr uint8_t kPollKeys[] = {0xB5, 0xFF, 0xFD, 0xAE, 0xF0, 0x0C, 0xFD, 0xA5,
                                 0xF0, 0x0E, 0xAE, 0x7A, 0x00, 0xBA, 0xC0, 0x00};

void LoadAtReset(LH5801* m, const uint8_t* program, size_t size) {
    std::memcpy(m->ME0 + 0xC000, program, size);
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
}

// While a trace is written the run is traced and stops at breakpoints all
// the same: on execution, and on an I/O register written.
TEST_F(EmulatorTest, BreakpointsStopATracedRun) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LoadAtReset(emulator->record(), kPollKeys, sizeof kPollKeys);
    PowerOn(*emulator);
    const std::string trace = (dir_ / "traces").string();
    std::string error;
    ASSERT_TRUE(emulator->StartTrace({trace, 0}, &error)) << error;
    BreakRule atJump;
    atJump.first = atJump.last = 0xC00D;
    BreakRule strobe;
    strobe.kind = BreakKind::Write;
    strobe.bank = Bank::ME1;
    strobe.first = strobe.last = 0xF00C;
    int jump = 0;
    emulator->CallDebugger([&](LH5801*, Debugger& d) { jump = d.AddBreakpoint(atJump, &error); });
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 1; }));
    EXPECT_EQ(emulator->LastDebugStop().breakpoint, jump);
    EXPECT_EQ(emulator->Snapshot()->P, 0xC00D);
    emulator->CallDebugger([&](LH5801*, Debugger& d) {
        d.DeleteBreakpoint(jump);
        d.AddBreakpoint(strobe, &error);
    });
    emulator->Resume();
    ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == 2; }));
    const StopInfo stop = emulator->LastDebugStop();
    EXPECT_EQ(stop.reason, StopReason::Breakpoint);
    EXPECT_EQ(stop.address, 0xF00C);
    EXPECT_EQ(stop.value, 0xFF);
    EXPECT_EQ(stop.instruction, 0xC002);
    EXPECT_TRUE(emulator->IsTracing());
    emulator->StopTrace();
    EXPECT_NE(ReadFile(trace).find("\n0x"), std::string::npos);  // instruction lines
    emulator->Command(kCmdQuit);
}

// The record without the host counter's two readings, which no run repeats.
std::vector<uint8_t> Comparable(const LH5801* m) {
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(m), reinterpret_cast<const uint8_t*>(m) + sizeof *m);
    std::fill(bytes.begin() + offsetof(LH5801, liCurrent), bytes.begin() + offsetof(LH5801, liLast) + 8, 0);
    return bytes;
}

// Keys and memory files reach the machine between two steps, where the
// debugger notes them: a step back across one replays it, and the record
// comes back byte for byte as a run stopped there left it, for a key typed
// (a paste, a PC key: the typing engine), a key clicked and a memory file.
TEST_F(EmulatorTest, StepBackAcrossKeysAndMemoryFilesOfTheWindowReplaysThem) {
    RecordingUi ui;
    auto emulator = Started(ui);
    // C000: the last key column read with every strobe line up, kept at 7A00.
    const uint8_t lastKey[] = {0xB5, 0xFF, 0xFD, 0xAE, 0xF0, 0x0C, 0xFD, 0xA5, 0xF0, 0x0E,
                               0xB7, 0xFF, 0x9B, 0x0E, 0xAE, 0x7A, 0x00, 0x9E, 0x13};
    LoadAtReset(emulator->record(), lastKey, sizeof lastKey);
    PowerOn(*emulator);
    emulator->Pause();
    uint64_t stops = 0;
    const auto runToStop = [&](const RunRequest& request) {
        if (request.mode == RunMode::Continue) emulator->Resume();
        else emulator->DebugRun(request);
        ASSERT_TRUE(WaitFor(*emulator, [&] { return emulator->DebugStops() == stops + 1; }));
        ++stops;
    };
    const auto position = [&] {
        uint64_t steps = 0;
        emulator->CallDebugger([&](LH5801*, Debugger& d) { steps = d.steps(); });
        return steps;
    };
    const auto expectBackTo = [&](uint64_t at, const std::vector<uint8_t>& reference) {
        bool back = false;
        std::string error;
        emulator->CallDebugger([&](LH5801* machine, Debugger& d) { back = d.Back(machine, d.steps() - at, &error); });
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(Comparable(emulator->Snapshot().get()) == reference) << "back to " << at;
    };

    BreakRule seen;
    seen.first = seen.last = 0xC00E;  // STA (7A00): a key is down
    int id = 0;
    std::string error;
    emulator->CallDebugger([&](LH5801*, Debugger& d) { id = d.AddBreakpoint(seen, &error); });
    const int a = KeyIndexByName(ZelkorATables(), "A");
    TypingFeed feed(*emulator);
    feed.Add({static_cast<uint8_t>(a)}, false);
    runToStop({RunMode::Continue});
    const uint64_t down = position();
    const std::vector<uint8_t> whileDown = Comparable(emulator->Snapshot().get());
    emulator->CallDebugger([&](LH5801*, Debugger& d) { d.DeleteBreakpoint(id); });
    runToStop({RunMode::Cycles, 80000});  // the key held 20 ms, then released as long
    EXPECT_FALSE(feed.Busy());
    const uint64_t up = position();
    const std::vector<uint8_t> afterUp = Comparable(emulator->Snapshot().get());

    runToStop({RunMode::Instructions, 3});  // the click at a position of its own
    const EntryTable& key = ZelkorATables().entries[a];
    emulator->MousePress(key.x + key.width / 2, key.y + key.height / 2);
    runToStop({RunMode::Instructions, 7});  // a turn of the loop: the key is read
    emulator->KeyRelease();
    runToStop({RunMode::Instructions, 2});
    const uint64_t clicked = position();
    const std::vector<uint8_t> afterClick = Comparable(emulator->Snapshot().get());

    runToStop({RunMode::Instructions, 3});
    const std::string file = (dir_ / "bytes").string();
    std::ofstream(file, std::ios::binary) << "\x12\x34";
    ProgramTransfer transfer(*emulator, ui);
    transfer.LoadMemory("7B00", file);
    runToStop({RunMode::Instructions, 2});
    const uint64_t loaded = position();
    const std::vector<uint8_t> afterLoad = Comparable(emulator->Snapshot().get());

    runToStop({RunMode::Instructions, 20});
    expectBackTo(loaded, afterLoad);
    expectBackTo(clicked, afterClick);
    expectBackTo(up, afterUp);
    expectBackTo(down, whileDown);
    emulator->Command(kCmdQuit);
}

// Power-on gives the debugger the labels of the image: our firmware's symbols.
TEST_F(EmulatorTest, PowerOnGivesTheDebuggerTheFirmwareLabels) {
    RecordingUi ui;
    auto emulator = Started(ui);
    PowerOn(*emulator);
    size_t labels = 0;
    std::string describe;
    emulator->CallDebugger([&](LH5801* m, Debugger& d) {
        labels = d.labels().size();
        describe = d.labels().Describe(static_cast<uint16_t>(m->ME0[0xFFFE] << 8 | m->ME0[0xFFFF]));
    });
    EXPECT_GT(labels, 10u);
    EXPECT_FALSE(describe.empty());  // the reset entry has a name
    emulator->Command(kCmdQuit);
}

// The LCD area, which the zoomed window draws again without smoothing, holds
// every pixel that a dot of rows 1-7 changes, those of the bottom row too.
TEST_F(EmulatorTest, LcdAreaHoldsEveryDot) {
    RecordingUi ui;
    auto emulator = Started(ui);
    const Emulator::Area area = emulator->LcdArea();
    std::vector<uint32_t> unlit, lit;
    emulator->CallOnMachine([&](LH5801* m) {
        DisplayDrawDotsUnlit(m);
        unlit = HostOf(m).frame.pixels;
        for (auto& row : m->Dots) std::fill(std::begin(row), std::end(row), 1u);
        DisplayRedrawDots(m);
        lit = HostOf(m).frame.pixels;
    });
    int changed = 0, outside = 0, lowest = -1;
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kFrameWidth + x;
            if (lit[i] == unlit[i]) continue;
            ++changed;
            lowest = y;
            outside += x < area.x || x >= area.x + area.width || y < area.y || y >= area.y + area.height;
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0) << "the lowest changed pixel row is " << lowest << "; the area ends before "
                          << area.y + area.height;
}

TEST_F(EmulatorTest, MachineChangeBindsTheOtherLibraryWithoutReset) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    m->P = 0x1234;
    m->Module = 276;
    emulator->Command(262);
    ExpectMessages(ui.messages, {{kCaptionInformation, kTextResetNeeded, MessageButtons::Ok, MessageIcon::Information, true}});
    EXPECT_EQ(m->Machine, kMachinePC2);
    EXPECT_EQ(ui.CheckedIn(252, 262), Ids{262});
    EXPECT_EQ(m->Skin[1].x, KavroTables().entries[1].x);
    EXPECT_EQ(m->P, 0x1234);
    EXPECT_EQ(m->Module, 276u);
}

// A user ROM file of the wrong size is told in the window, with its path.
TEST_F(EmulatorTest, MachineChangeTellsARefusedRomFile) {
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    fs::create_directories(dir_ / "zelkor" / "roms");
    std::ofstream(dir_ / "zelkor" / "roms" / "Kavro-rom1.bin") << std::string(100, 'x');
    RecordingUi ui;
    auto emulator = Started(ui);
    emulator->Command(260);
    if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, RomFileRefusedText((dir_ / "zelkor" / "roms" / "Kavro-rom1.bin").string(),
                                                      "100 bytes; a ROM image is exactly 16384 bytes, C000-FFFF"));
    EXPECT_EQ(ui.CheckedIn(252, 262), Ids{260});
}

// Ctrl, then Shift, then a release: both keys are drawn up again (a key
// pressed before another used to stay drawn pressed).
TEST_F(EmulatorTest, KeysPressedTogetherAreAllDrawnUpAtTheRelease) {
    RecordingUi ui;
    auto emulator = Started(ui);
    const LH5801* m = emulator->record();
    const auto up = [&](int key) { return m->Skin[key].currentImage == m->Skin[key].imageA; };
    emulator->PcKeyPress(162);  // Ctrl: RCL
    emulator->PcKeyPress(16);   // Shift: SHIFT
    EXPECT_FALSE(up(56));
    EXPECT_FALSE(up(8));
    emulator->KeyRelease();
    EXPECT_TRUE(up(56));
    EXPECT_TRUE(up(8));
}

TEST_F(EmulatorTest, LibraryThatCannotBeBoundEndsTheStart) {
    RecordingUi ui;
    Emulator emulator(ui, EmulatorOptions{StatePath(), "NoSuchLibrary"});
    EXPECT_FALSE(emulator.Start());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(ui.messages[0].owned);
    EXPECT_EQ(ui.messages[0].text.rfind("Erreur de chargement de la DLL NoSuchLibrary.", 0), 0u) << ui.messages[0].text;
}

TEST_F(EmulatorTest, HardResetWhileOff) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    emulator->Command(270);
    emulator->Command(kCmdOriginalFrequency);
    m->ToucheLue = 0;
    m->ME0[0x4000] = 0x12;
    emulator->Command(kCmdHardReset);
    ExpectMessages(ui.messages, {Confirmation(kTextHardReset)});
    EXPECT_EQ(ui.CheckedIn(269, 282), Ids{272});
    EXPECT_EQ(ui.CheckedIn(265, 266), Ids{265});
    EXPECT_EQ(m->Module, kModuleCE161) << "the defaults (their cases are the session's)";
    EXPECT_EQ(m->FrequenceMax, 1u);
}

TEST_F(EmulatorTest, RunningMachineRefusesChangesAndTakesHardResetAsARequest) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    m->ME0[0x4000] = 0x12;
    emulator->Command(270);
    PowerOn(*emulator);
    EXPECT_EQ(ui.title, kTitleOn);
    for (int id : ConfigurationItems()) EXPECT_FALSE(ui.IsEnabled(id)) << id;
    EXPECT_TRUE(ui.IsEnabled(kCmdHardReset));

    emulator->Command(253);
    ExpectMessages(ui.messages, {Warning(kTextChangeWhenStopped)});
    EXPECT_EQ(ui.CheckedIn(252, 262), Ids{258});

    // The running thread applies the reset; stopping it (at quit) waits for that.
    emulator->Command(kCmdHardReset);
    EXPECT_EQ(ui.CheckedIn(269, 282), Ids{272});
    emulator->Shutdown();
    EXPECT_EQ(m->ME0[0x4000], 0xFF);
    EXPECT_EQ(m->Module, kModuleCE161);
    EXPECT_EQ(m->Machine, kMachinePC1500A);
}

TEST_F(EmulatorTest, OffKeyGivesTheConfigurationBackAndTheRunEndWritesTheState) {
    RecordingUi ui;
    auto emulator = Started(ui);
    PowerOn(*emulator);
    // The system program switches off when it sees OFF, held until then.
    const EntryTable& off = ZelkorATables().entries[9];
    emulator->MousePress(off.x + 4, off.y + 4);
    EXPECT_TRUE(ui.IsEnabled(252));
    ASSERT_TRUE(WaitFor(*emulator, [&] { return ui.title == kTitleOff; }));
    emulator->KeyRelease();
    EXPECT_FALSE(emulator->IsOn());
    std::ifstream file(StatePath(), std::ios::binary);
    LH5801 saved;
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(&saved), sizeof saved));
    EXPECT_EQ(saved.Running, 1u);  // written before the run ended
    EXPECT_EQ(saved.OFF, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EmulatorTest, HardResetCancelledChangesNothing) {
    RecordingUi ui;
    ui.cancel = true;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    emulator->Command(270);
    m->ME0[0x4000] = 0x12;
    emulator->Command(kCmdHardReset);
    ExpectMessages(ui.messages, {Confirmation(kTextHardReset)});
    EXPECT_EQ(m->Module, 270u);
    EXPECT_EQ(ui.CheckedIn(269, 282), Ids{270});
    EXPECT_EQ(m->FrequenceMax, 0u);
    EXPECT_EQ(m->ME0[0x4000], 0x12);
}

// The firmware's own OFF instruction ends the run: the configuration is
// usable again at once, without ON and OFF.
TEST_F(EmulatorTest, OffInstructionAloneGivesTheConfigurationBack) {
    RecordingUi ui;
    auto emulator = Started(ui);
    LH5801* m = emulator->record();
    m->ME0[0xC000] = 0xFD;  // OFF, at the reset vector
    m->ME0[0xC001] = 0x4C;
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    Click(*emulator, 10);
    ASSERT_TRUE(WaitFor(*emulator, [&] { return ui.title == kTitleOff; }));
    for (int id : ConfigurationItems()) EXPECT_TRUE(ui.IsEnabled(id)) << id;
}

TEST_F(EmulatorTest, QuitWhileRunningStopsTheMachineFirst) {
    RecordingUi ui;
    auto emulator = Started(ui);
    PowerOn(*emulator);
    emulator->Command(kCmdQuit);
    EXPECT_TRUE(ui.quit);
    EXPECT_FALSE(emulator->IsOn());
    EXPECT_EQ(fs::file_size(StatePath()), kRecordSize);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EmulatorTest, StateFileRoundTripKeepsTheConfiguration) {
    {
        RecordingUi ui;
        auto emulator = Started(ui);
        emulator->Command(252);  // the PC-1500, its first ROM
        emulator->Command(271);
        emulator->Command(kCmdMaxFrequency);
        emulator->Command(kCmdPixels3);
        emulator->record()->ME0[0x4010] = 0x5A;
        emulator->record()->P = 0x4321;
        emulator->Shutdown();
        EXPECT_TRUE(ui.quit);
    }
    RecordingUi ui;
    auto emulator = Started(ui);
    const LH5801* m = emulator->record();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m->Machine, kMachinePC1500);
    EXPECT_EQ(m->Skin[1].x, ZelkorTables().entries[1].x);  // the PC-1500 library is bound
    EXPECT_EQ(ui.CheckedIn(252, 262), Ids{252});  // remembered beside the state file
    EXPECT_EQ(ui.CheckedIn(269, 282), Ids{271});
    EXPECT_EQ(ui.CheckedIn(265, 268), (Ids{265, 268}));
    EXPECT_EQ(m->ME0[0x4010], 0x5A);
    EXPECT_NE(m->P, 0x4321);  // the CPU restarts from its reset vector
    EXPECT_EQ(m->Running, 0u);
}

// A remembered ROM item that is not one of the restored machine's (or no
// number at all) gives way to the machine's optimised ROM item.
TEST_F(EmulatorTest, RememberedRomItemOfAnotherMachineIsIgnored) {
    for (const char* remembered : {"260\n", "rubbish"}) {
        SCOPED_TRACE(remembered);
        {
            RecordingUi ui;
            auto emulator = Started(ui);
            emulator->Command(253);
            emulator->Shutdown();
        }
        std::ofstream(RomItemPath(StatePath())) << remembered;
        RecordingUi ui;
        auto emulator = Started(ui);
        EXPECT_EQ(ui.CheckedIn(252, 262), Ids{254});
    }
}

TEST_F(EmulatorTest, StateFileOfTheWrongSizeIsKeptAsideAndTheDefaultsApply) {
    std::ofstream(StatePath(), std::ios::binary) << std::string(100, 'x');
    RecordingUi ui;
    auto emulator = Started(ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, kCaptionWarning);
    EXPECT_NE(ui.messages[0].text.find("100 octets"), std::string::npos) << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find("Zelkora.mem.bad"), std::string::npos) << ui.messages[0].text;
    EXPECT_FALSE(fs::exists(StatePath()));
    EXPECT_EQ(fs::file_size(StatePath() + ".bad"), 100u);
    EXPECT_EQ(emulator->record()->Module, kModuleCE161);
    EXPECT_EQ(emulator->record()->ME0[0x4000], 0xFF);  // memory initialised
}

TEST_F(EmulatorTest, ReadOnlyStateFileStillLoads) {
    {
        RecordingUi ui;
        auto emulator = Started(ui);
        emulator->Command(271);
        emulator->Shutdown();
    }
    fs::permissions(StatePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RecordingUi ui;
    auto emulator = Started(ui);
    EXPECT_EQ(emulator->record()->Module, 271u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EmulatorTest, FailedStateWriteIsReportedAndTheQuitGoesOn) {
    RecordingUi ui;
    Emulator emulator(ui, EmulatorOptions{(dir_ / "missing" / "Zelkora.mem").string()});
    ASSERT_TRUE(emulator.Start());
    emulator.Shutdown();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, kCaptionWarning);
    EXPECT_NE(ui.messages[0].text.find("n'a pas pu être écrit"), std::string::npos) << ui.messages[0].text;
    EXPECT_TRUE(ui.quit);
}

}  // namespace
