/*
 * Creates the debug-menu windows on first request and keeps them, so reopening one brings back the
 * same window. Open maps a menu command id to one of three things: the trace dialog, the single
 * debugger window switched to a page, or one BasicView for each BASIC command. Each window is
 * built with the shared emulator and owner widget. The typing pointer is stored so that a debugger
 * window made later still receives it, and it is forwarded at once to a debugger window that
 * already exists.
 */
#include "app/qt/debug_windows.h"

#include "app/debug_menu.h"
#include "app/qt/basic_view.h"
#include "app/qt/debugger_window.h"
#include "app/qt/trace_dialog.h"

namespace {

// Shows, raises and activates, so a window that is already open but hidden behind others comes
// forward again.
void ShowRaised(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

DebugWindows::DebugWindows(Emulator& emulator, QWidget* owner) : emulator_(emulator), owner_(owner) {}

DebugWindows::~DebugWindows() = default;

void DebugWindows::SetTyping(ProgramTransfer* typing) {
    typing_ = typing;
    // A debugger window made later takes typing_ in Open, so the typing ends up set whichever of
    // SetTyping and Open runs first.
    if (debugger_) debugger_->SetTyping(typing);
}

bool DebugWindows::Open(int id) {
    switch (id) {
        case kCmdTraceFile:
            // Made once; every later request reuses the same dialog and refreshes it before
            // showing it.
            if (!trace_) trace_ = std::make_unique<TraceDialog>(emulator_, owner_);
            trace_->Refresh();
            ShowRaised(trace_.get());
            return true;
        case kCmdStepMode:
        case kCmdDisassembly:
        case kCmdMemoryDump:
        case kCmdRegisters:
        case kCmdPorts: {
            if (!debugger_) {
                debugger_ = std::make_unique<DebuggerWindow>(emulator_, owner_);
                debugger_->SetTyping(typing_);
            }
            // All five commands share one debugger window and differ only in the page it shows;
            // any id reaching the last branch, in practice kCmdPorts, gets the Ports page.
            const DebuggerWindow::Page page = id == kCmdStepMode       ? DebuggerWindow::Page::Stepping
                                              : id == kCmdDisassembly  ? DebuggerWindow::Page::Disassembly
                                              : id == kCmdMemoryDump   ? DebuggerWindow::Page::Memory
                                              : id == kCmdRegisters    ? DebuggerWindow::Page::Registers
                                                                       : DebuggerWindow::Page::Ports;
            debugger_->ShowPage(page);
            return true;
        }
        case kCmdBasicStack:
        case kCmdArithmeticRegisters:
        case kCmdFixedVariables: {
            // operator[] inserts an empty pointer on first use, so each of the three commands
            // keeps its own view in basic_.
            std::unique_ptr<BasicView>& view = basic_[id];
            if (!view) {
                const BasicViewKind kind = id == kCmdBasicStack            ? BasicViewKind::Stack
                                           : id == kCmdArithmeticRegisters ? BasicViewKind::ArithmeticRegisters
                                                                           : BasicViewKind::FixedVariables;
                view = std::make_unique<BasicView>(emulator_, kind, owner_);
            }
            ShowRaised(view.get());
            return true;
        }
        default: return false;
    }
}

BasicView* DebugWindows::basicView(int id) const {
    const auto it = basic_.find(id);
    // find rather than operator[], so asking for an id that was never opened returns null without
    // adding an entry.
    return it == basic_.end() ? nullptr : it->second.get();
}
