// The windows of the "&Debug" menu, made when first asked for and kept (each
// stays open beside the machine): the trace file dialog, the debugger window
// and the three BASIC views. The main window hands them its menu commands.
#pragma once

#include <map>
#include <memory>

class Emulator;
class QWidget;
class TraceDialog;
class BasicView;
class DebuggerWindow;
class ProgramTransfer;

class DebugWindows {
public:
    DebugWindows(Emulator& emulator, QWidget* owner);
    ~DebugWindows();

    // Shows what item `id` (app/debug_menu.h) opens; false for an item with
    // nothing to show.
    bool Open(int id);

    // Made by Open; null before.
    TraceDialog* traceDialog() const { return trace_.get(); }
    BasicView* basicView(int id) const;
    DebuggerWindow* debuggerWindow() const { return debugger_.get(); }

    // The window's typing, which the debugger's console `key` and `type` use.
    void SetTyping(ProgramTransfer* typing);

private:
    Emulator& emulator_;
    QWidget* owner_;
    ProgramTransfer* typing_ = nullptr;
    std::unique_ptr<TraceDialog> trace_;
    std::unique_ptr<DebuggerWindow> debugger_;
    std::map<int, std::unique_ptr<BasicView>> basic_;
};
