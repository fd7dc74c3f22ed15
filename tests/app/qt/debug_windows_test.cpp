// The "&Debug" menu's windows on the offscreen platform: the trace file
// dialog and the BASIC views.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <filesystem>

#include "app/debug_menu.h"
#include "app/qt/basic_view.h"
#include "app/qt/debug_windows.h"
#include "app/qt/debugger_window.h"
#include "app/qt/main_window.h"
#include "app/qt/program_menu.h"
#include "app/qt/trace_dialog.h"
#include "models/tables.h"
#include "tests/app/qt/window_fixture.h"

namespace {

using DebugWindowsTest = WindowFixture;

TEST_F(DebugWindowsTest, TraceDialogStartsAndStopsTheTraceAtOnce) {
    window_->Action(kCmdTraceFile)->trigger();
    TraceDialog* dialog = window_->debugWindows().traceDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The limit starts at 512, and Stop stays disabled until a trace runs.
    EXPECT_EQ(dialog->limit()->value(), 512);
    EXPECT_FALSE(dialog->stopButton()->isEnabled());
    std::vector<QString> warnings;
    dialog->warningHook = [&](const QString& text) { warnings.push_back(text); };

    // The file name has a space in it.
    const std::string path = folder_.Path("my trace").string();
    dialog->file()->setText(QString::fromStdString(path));
    dialog->limit()->setValue(3);
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    EXPECT_TRUE(window_->emulator().IsTracing());
    // The spin box's value is multiplied by 2^20, so 3 gives a limit of 3,145,728 bytes.
    EXPECT_EQ(window_->emulator().traceSettings().limitBytes, 3u << 20);
    // The file exists as soon as Start is clicked, so the trace begins at once rather than at a
    // later step.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(dialog->stopButton()->isEnabled());
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(window_->emulator().IsTracing());

    // This path lies under a folder that does not exist, so the start fails and gives one warning
    // that names the path.
    dialog->file()->setText(QString::fromStdString(folder_.Path("none/t").string()));
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("none/t")));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(DebugWindowsTest, FixedVariablesShowTheRecordDecoded) {
    LH5801* m = window_->emulator().record();  // the machine is off: the record is the window's
    // Only the first three of the eight bytes are given, and aggregate initialisation makes the
    // other five zero.
    const uint8_t minusOneAndHalf[8] = {0x00, 0x80, 0x15};
    std::memcpy(m->ME0 + 0x7908, minusOneAndHalf, sizeof minusOneAndHalf);  // B
    window_->Action(kCmdFixedVariables)->trigger();
    BasicView* view = window_->debugWindows().basicView(kCmdFixedVariables);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isVisible());
    QTableWidget* table = view->table();
    // Row 1 holds B with its address 7908 in column 1, and column 3 shows the bytes decoded as
    // -1.5.
    ASSERT_EQ(table->rowCount(), 53);
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("B"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("7908"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("-1.5"));

    window_->Action(kCmdArithmeticRegisters)->trigger();
    window_->Action(kCmdBasicStack)->trigger();
    EXPECT_EQ(window_->debugWindows().basicView(kCmdArithmeticRegisters)->table()->rowCount(), 7);
    EXPECT_EQ(window_->debugWindows().basicView(kCmdBasicStack)->table()->rowCount(), 27);
    // Of the four items triggered here, this is the only one that adds a message.
    window_->Action(kCmdReserveMode)->trigger();  // keeps its notice
    EXPECT_EQ(messages_.size(), 1u);
}

// The debugger window over a running machine: the disassembly at P with the
// current line marked, a margin click sets a breakpoint that the debugger
// holds, the machine stops there, F10 steps over.
TEST_F(DebugWindowsTest, DebuggerWindowShowsPSetsBreakpointsAndSteps) {
    Emulator& emulator = window_->emulator();
    LH5801* m = emulator.record();
    const uint8_t loop[] = {0x38, 0x38, 0xBA, 0xC0, 0x00};  // C000: NOP, NOP, JMP C000
    std::memcpy(m->ME0 + 0xC000, loop, sizeof loop);
    // FFFE and FFFF hold C0 then 00, high byte first, so the machine that is switched on runs the
    // loop at C000.
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    const QPoint on = KeyCentre(kOnKey);
    // The ON key is pressed at its skin coordinates and then released, which is how a click
    // reaches the machine.
    emulator.MousePress(on.x(), on.y());
    emulator.KeyRelease();
    ASSERT_TRUE(emulator.IsOn());

    window_->Action(kCmdDisassembly)->trigger();
    DebuggerWindow* debugger = window_->debugWindows().debuggerWindow();
    ASSERT_TRUE(debugger);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debugger));
    // Pausing keeps P still while the view is read. The machine may have stopped at any of the
    // three loop instructions, hence the three allowed values.
    emulator.Pause();
    debugger->Refresh();
    const uint16_t p = debugger->view().p;
    EXPECT_TRUE(p == 0xC000 || p == 0xC001 || p == 0xC002) << p;
    const int current = debugger->RowOf(p);
    ASSERT_GE(current, 0);
    EXPECT_EQ(debugger->disassembly()->item(current, 0)->text(), QStringLiteral("▶"));
    // Column 1 shows P as four uppercase hex digits, for example 0xC000 becomes "C000".
    EXPECT_EQ(debugger->disassembly()->item(current, 1)->text(), QStringLiteral("%1").arg(p, 4, 16).toUpper());

    const int row = debugger->RowOf(0xC001);
    ASSERT_GE(row, 0);
    QTableWidget* table = debugger->disassembly();
    // A click in column 0 of the C001 row sets the breakpoint. The debugger is then asked directly
    // whether it holds it, so the test does not rely only on the drawn mark.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
    bool held = false;
    emulator.CallDebugger([&](LH5801*, Debugger& d) { held = d.ExecuteBreakAt(0xC001); });
    EXPECT_TRUE(held);
    EXPECT_EQ(table->item(row, 0)->text(), QStringLiteral("●"));

    // The stop counter is read before resuming, so a rise in it means a new stop. P equals C001,
    // so the machine stops before that instruction runs.
    const uint64_t stops = emulator.DebugStops();
    emulator.Resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator.DebugStops() > stops; }, 5000));
    EXPECT_EQ(emulator.Snapshot()->P, 0xC001);

    // F10 only reaches the debugger once its window is active.
    debugger->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(debugger));
    const uint64_t before = emulator.DebugStops();
    QTest::keyClick(debugger, Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator.DebugStops() > before; }, 5000));
    EXPECT_EQ(emulator.Snapshot()->P, 0xC002);
    // The view follows the machine a little later than the snapshot, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return debugger->view().p == 0xC002; }, 2000));
    EXPECT_EQ(debugger->disassembly()->item(debugger->RowOf(0xC002), 0)->text(), QStringLiteral("▶"));

    // The step back is checked at once with no wait: P returns to C001 and the machine stays
    // paused.
    QTest::keyClick(debugger, Qt::Key_F7);  // one instruction back
    EXPECT_EQ(emulator.Snapshot()->P, 0xC001);
    EXPECT_EQ(debugger->view().p, 0xC001);
    EXPECT_TRUE(emulator.IsPaused());
    EXPECT_TRUE(messages_.empty());
}

// The console's `key` and `type` type through the window's typing engine:
// the machine's program sees the keys; a character no key makes, and a
// breakpoint met while typing, are error lines.
TEST_F(DebugWindowsTest, ConsoleKeyAndTypeReachTheMachine) {
    ProgramMenu menu(*window_);
    Emulator& emulator = window_->emulator();
    LH5801* m = emulator.record();
    // C000: the last key column read with every strobe line up, kept at 7A00.
    const uint8_t lastKey[] = {0xB5, 0xFF, 0xFD, 0xAE, 0xF0, 0x0C, 0xFD, 0xA5, 0xF0, 0x0E,
                               0xB7, 0xFF, 0x9B, 0x0E, 0xAE, 0x7A, 0x00, 0x9E, 0x13};
    std::memcpy(m->ME0 + 0xC000, lastKey, sizeof lastKey);
    m->ME0[0xFFFE] = 0xC0;
    m->ME0[0xFFFF] = 0x00;
    // Entry 10 is the same ON key that KeyCentre uses, read from the tables directly.
    const EntryTable& on = ZelkorATables().entries[10];
    emulator.MousePress(on.x + on.width / 2, on.y + on.height / 2);
    emulator.KeyRelease();
    ASSERT_TRUE(emulator.IsOn());
    // 7A00 is cleared once the machine is on, so a nonzero value later can only come from a typed
    // key.
    emulator.CallOnMachine([](LH5801* r) { r->ME0[0x7A00] = 0x00; });

    // The debugger window whose console is used below is the one this item opens.
    window_->Action(kCmdStepMode)->trigger();
    DebuggerWindow* debugger = window_->debugWindows().debuggerWindow();
    ASSERT_TRUE(debugger);
    const auto run = [&](const char* line) {
        debugger->console()->setText(QString::fromUtf8(line));
        QTest::keyClick(debugger->console(), Qt::Key_Return);
        // The last line of the console output is the reply to the line just entered.
        return debugger->consoleOutput()->toPlainText().split('\n').last();
    };
    EXPECT_EQ(run("key A"), QStringLiteral("ok key"));
    EXPECT_NE(emulator.Snapshot()->ME0[0x7A00], 0x00);
    emulator.CallOnMachine([](LH5801* r) { r->ME0[0x7A00] = 0x00; });
    // The escaped backslash means the console receives a backslash followed by n, not a newline.
    EXPECT_EQ(run("type 1\\n"), QStringLiteral("ok type"));
    EXPECT_NE(emulator.Snapshot()->ME0[0x7A00], 0x00);
    EXPECT_TRUE(run("type \u00e9").startsWith(QStringLiteral("error no key types")));
    EXPECT_TRUE(run("key NOPE").startsWith(QStringLiteral("error")));
    run("break C00E");  // the key seen
    // The breakpoint at C00E is met while B is typed, so the reply is an error line rather than
    // ok.
    const QString stopped = run("key B");
    EXPECT_TRUE(stopped.startsWith(QStringLiteral("error stop break 1: exec C00E"))) << stopped.toStdString();
    EXPECT_TRUE(stopped.endsWith(QStringLiteral("while the keys were typed; the rest is typed when the machine runs on")));
    // Console errors stay in the console and never reach the window's messages.
    EXPECT_TRUE(messages_.empty());
}

}  // namespace

int main(int argc, char** argv) {
    // The name becomes the application name, so each test program keeps its own settings.
    return RunWindowTests(argc, argv, "debug_window_tests");
}
