// The debugger window: a thin face over the debugger core, which lives on the
// emulation thread. Everything it shows comes from one DebuggerView gathered
// there (app/debugger_view.h); everything it does goes there as a command
// (pause, a run request, a call with the debugger). The disassembly around P
// with labels, the current line marked, breakpoints toggled in the margin and
// run to the cursor; registers and flags, memory of either bank, the stack,
// breakpoints, watches, history, the I/O registers; a console line for the
// monitor's commands. The LCD goes on drawing in the main window.
#pragma once

#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <mutex>

#include "app/debugger_view.h"
#include "app/window_monitor.h"

class Emulator;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

class DebuggerWindow : public QWidget {
public:
    enum class Page { Stepping, Disassembly, Memory, Registers, Ports };

    DebuggerWindow(Emulator& emulator, QWidget* parent);
    ~DebuggerWindow() override;

    // Shows the window on the page a menu item asks for.
    void ShowPage(Page page);

    // The window's typing, for the console's `key` and `type`.
    void SetTyping(ProgramTransfer* typing) { target_.SetTyping(typing); }

    // Reads the machine and the debugger again and shows them.
    void Refresh();

    // For the tests and the screenshots.
    QTableWidget* disassembly() const { return disassembly_; }
    QTableWidget* registers() const { return registers_; }
    QTableWidget* memory() const { return memory_; }
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* console() const { return input_; }
    QPlainTextEdit* consoleOutput() const { return output_; }
    QAction* action(const char* text) const;
    const DebuggerView& view() const { return view_; }

    // The disassembly row of an address, or -1.
    int RowOf(uint16_t address) const;

private:
    struct LogQueue {
        std::mutex lock;
        std::deque<std::string> lines;
    };

    void BuildActions();
    QWidget* BuildDisassembly();
    QWidget* BuildRegisters();
    QWidget* BuildMemory();
    QWidget* BuildBreakpoints(bool watches);
    QWidget* BuildHistory();
    QWidget* BuildPorts();
    QWidget* BuildConsole();

    void ShowView();
    void ShowDisassembly();
    void ShowRegisters();
    void ShowMemory();
    void ShowLists();
    void ShowPorts();
    void ShowState();

    void Tick();
    void Request(const RunRequest& request);
    void StepBack(bool toBreak);
    void ToggleBreakpointAt(uint16_t address);
    void RunToCursor();
    void GoTo();
    void MemoryAddressEntered();
    void AddBreakpoint(QLineEdit* line, bool watch);
    void DeleteSelected(QListWidget* list);
    void RegisterEdited(int row, int column);
    void MemoryEdited(int row, int column);
    void RunConsoleLine();
    void Say(const QString& line);
    bool MayEdit();
    std::optional<uint16_t> Evaluate(const QString& text);

    Emulator& emulator_;
    WindowMonitorTarget target_;
    Monitor monitor_;
    std::shared_ptr<LogQueue> log_;
    DebuggerViewRequest request_;
    DebuggerView view_;
    uint64_t stopsSeen_ = 0;
    int ticks_ = 0;
    bool filling_ = false;  // the tables are being filled: not an edit

    QTableWidget* disassembly_ = nullptr;
    QLineEdit* goTo_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* registers_ = nullptr;
    QComboBox* bank_ = nullptr;
    QLineEdit* memoryAddress_ = nullptr;
    QComboBox* follow_ = nullptr;
    QTableWidget* memory_ = nullptr;
    QListWidget* stack_ = nullptr;
    QListWidget* breakpoints_ = nullptr;
    QListWidget* watches_ = nullptr;
    QPlainTextEdit* watchLog_ = nullptr;
    QListWidget* history_ = nullptr;
    QCheckBox* historyAlways_ = nullptr;
    QTableWidget* ports_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QLineEdit* input_ = nullptr;
    QLabel* state_ = nullptr;
    std::vector<QAction*> actions_;
    QTimer timer_;
};
