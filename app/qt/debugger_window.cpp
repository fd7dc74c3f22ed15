/*
 * Builds the debugger window: a disassembly table with go-to and follow-P controls, tabs for
 * registers, memory, stack, breakpoints, watches, history and ports, and a monitor console below.
 * Each Refresh builds a fresh view_ from MakeDebuggerView inside emulator_.CallDebugger, using
 * request_ (which rows, bank and address the user asked to see). It then redraws every widget from
 * that copy with filling_ set, so the edit and check handlers ignore the signals the redraw
 * causes. A 100 ms timer drains the watch log filled by the debugger's log callback, notices new
 * stops through DebugStops, and refreshes periodically while the machine runs. User actions change
 * request_ or the debugger, through CallDebugger or the console's monitor, and then call Refresh.
 */
#include "app/qt/debugger_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/emulator.h"
#include "app/qt/debugger_texts.h"
#include "debugger/expression.h"

namespace {

// While the machine runs the views follow it a few times a second; a stop
// shows at the next tick.
constexpr int kTickMilliseconds = 100;
// With the 100 ms tick, a running machine is redrawn every 400 ms.
constexpr int kRunningRefreshTicks = 4;

// Row order of the registers table. ShowRegisters' values array and digit widths use the same
// indices, and RegisterEdited passes these names to SetRegister.
constexpr const char* kRegisterNames[] = {"A", "X", "Y", "U", "P", "S", "C", "Z", "H", "V", "IE"};
constexpr int kRegisterCount = static_cast<int>(std::size(kRegisterNames));

// The texts are UTF-8 literals with accents, so they go through fromUtf8.
QString Fr(const char* text) { return QString::fromUtf8(text); }

// Zero-padded upper-case hex: Hex(0x7a, 4) gives 007A. digits is a minimum width, so a wider value
// is not cut.
QString Hex(unsigned value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper(); }

// A cell's item, made when missing; its text changed only when it differs,
// so that a refresh does not disturb a selection.
QTableWidgetItem* Cell(QTableWidget* table, int row, int column, const QString& text, bool editable = false) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    if (item->text() != text) item->setText(text);
    const Qt::ItemFlags flags = editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                         : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Flags are checked on every call too, so a cell becomes editable or read-only as the machine
    // pauses or runs.
    if (item->flags() != flags) item->setFlags(flags);
    return item;
}

// Common set-up for every table: fixed-pitch font, no row numbers, one whole row selected at a
// time, last column stretched, rows the font height plus 4 pixels.
QTableWidget* Table(int columns, const QStringList& headers) {
    auto* table = new QTableWidget(0, columns);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    return table;
}

void SetListLines(QListWidget* list, const std::vector<std::string>& lines) {
    // The list is rebuilt only when the line count changes. Otherwise only the lines that differ
    // are rewritten, which keeps the selection and scroll position.
    if (list->count() != static_cast<int>(lines.size())) {
        list->clear();
        for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
        return;
    }
    for (int k = 0; k < list->count(); ++k) {
        const QString text = QString::fromStdString(lines[static_cast<size_t>(k)]);
        if (list->item(k)->text() != text) list->item(k)->setText(text);
    }
}

}  // namespace

DebuggerWindow::DebuggerWindow(Emulator& emulator, QWidget* parent)
    : QWidget(parent, Qt::Window), emulator_(emulator), target_(emulator), monitor_(target_),
      log_(std::make_shared<LogQueue>()) {
    setWindowTitle(Fr(dbgtext::kDebuggerTitle));
    std::shared_ptr<LogQueue> log = log_;
    // The callback only appends under the queue's lock and never touches widgets; Tick moves the
    // lines into the watch log.
    emulator_.CallDebugger([log](LH5801*, Debugger& d) {
        d.SetLog([log](const std::string& line) {
            std::lock_guard guard(log->lock);
            log->lines.push_back(line);
            // Keeps the newest 1000 lines: the 1001st pushes out the oldest.
            if (log->lines.size() > 1000) log->lines.pop_front();
        });
    });

    auto* menuBar = new QMenuBar(this);
    QMenu* run = menuBar->addMenu(Fr(dbgtext::kRunMenu));
    // Fills actions_, which the loop below needs.
    BuildActions();
    for (QAction* a : actions_) {
        run->addAction(a);
        addAction(a);  // the keys work wherever the focus is in this window
    }

    // Tab order matters: ShowPage picks Registers as index 0, Memory as 1 and Ports as 6.
    tabs_ = new QTabWidget;
    tabs_->addTab(BuildRegisters(), Fr(dbgtext::kTabRegisters));
    tabs_->addTab(BuildMemory(), Fr(dbgtext::kTabMemory));
    stack_ = new QListWidget;
    stack_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    tabs_->addTab(stack_, Fr(dbgtext::kTabStack));
    tabs_->addTab(BuildBreakpoints(false), Fr(dbgtext::kTabBreakpoints));
    tabs_->addTab(BuildBreakpoints(true), Fr(dbgtext::kTabWatches));
    tabs_->addTab(BuildHistory(), Fr(dbgtext::kTabHistory));
    tabs_->addTab(BuildPorts(), Fr(dbgtext::kTabPorts));

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(BuildDisassembly());
    split->addWidget(tabs_);
    // The disassembly gets three fifths of the width and the tabs two fifths; below, the console
    // gets a fifth of the height.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* vertical = new QSplitter(Qt::Vertical);
    vertical->addWidget(split);
    vertical->addWidget(BuildConsole());
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);

    state_ = new QLabel;
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(vertical);
    layout->addWidget(state_);
    resize(1100, 720);

    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(kTickMilliseconds);
    // Taking the stop count now means a stop from before the window opened is not announced by the
    // first Tick.
    stopsSeen_ = emulator_.DebugStops();
    Refresh();
}

DebuggerWindow::~DebuggerWindow() {
    // The timer stops first so no Tick runs during destruction. The log callback is then replaced
    // with an empty one, so the debugger stops feeding this window's queue.
    timer_.stop();
    emulator_.CallDebugger([](LH5801*, Debugger& d) { d.SetLog({}); });
}

void DebuggerWindow::BuildActions() {
    // Each entry holds the menu text, shortcut and handler; action() later finds entries by that
    // text.
    const struct {
        const char* text;
        QKeySequence key;
        std::function<void()> act;
    } actions[] = {
        {dbgtext::kContinue, QKeySequence(Qt::Key_F5), [this] { Request({RunMode::Continue}); }},
        {dbgtext::kPause, QKeySequence(Qt::Key_F6),
         [this] {
             emulator_.Pause();
             // Refreshes at once, so the views show the paused machine without waiting for a tick.
             Refresh();
         }},
        {dbgtext::kStepInto, QKeySequence(Qt::Key_F11), [this] { Request({RunMode::StepInto}); }},
        {dbgtext::kStepOver, QKeySequence(Qt::Key_F10), [this] { Request({RunMode::StepOver}); }},
        {dbgtext::kStepOut, QKeySequence(Qt::SHIFT | Qt::Key_F11), [this] { Request({RunMode::StepOut}); }},
        {dbgtext::kRunToCursor, QKeySequence(Qt::CTRL | Qt::Key_F10), [this] { RunToCursor(); }},
        {dbgtext::kStepBack, QKeySequence(Qt::Key_F7), [this] { StepBack(false); }},
        {dbgtext::kBackToBreak, QKeySequence(Qt::SHIFT | Qt::Key_F7), [this] { StepBack(true); }},
        {dbgtext::kToggleBreak, QKeySequence(Qt::Key_F9),
         [this] {
             const int row = disassembly_->currentRow();
             // F9 acts on the disassembly's current row. The bounds check covers no selection (-1)
             // and a row beyond the view's rows.
             if (row >= 0 && row < static_cast<int>(view_.disassembly.size()))
                 ToggleBreakpointAt(view_.disassembly[static_cast<size_t>(row)].address);
         }},
    };
    for (const auto& a : actions) {
        auto* action = new QAction(Fr(a.text), this);
        action->setShortcut(a.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, a.act);
        actions_.push_back(action);
    }
}

// Returns the action whose displayed text equals the given dbgtext string, or null when none
// matches.
QAction* DebuggerWindow::action(const char* text) const {
    for (QAction* a : actions_)
        if (a->text() == Fr(text)) return a;
    return nullptr;
}

QWidget* DebuggerWindow::BuildDisassembly() {
    disassembly_ = Table(5, {QString(), Fr(dbgtext::kColumnAddress), Fr(dbgtext::kColumnLabel), Fr(dbgtext::kColumnBytes),
                             Fr(dbgtext::kColumnInstruction)});
    // Read-only: a line's breakpoint is toggled through the margin or F9, not by editing.
    disassembly_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    disassembly_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // Column 0 is a fixed 24-pixel margin holding the breakpoint dot or current-line arrow.
    disassembly_->setColumnWidth(0, 24);
    // The margin: a click toggles the line's breakpoint.
    connect(disassembly_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0 && row >= 0 && row < static_cast<int>(view_.disassembly.size()))
            ToggleBreakpointAt(view_.disassembly[static_cast<size_t>(row)].address);
    });
    goTo_ = new QLineEdit;
    auto* follow = new QPushButton(Fr(dbgtext::kFollowP));
    connect(goTo_, &QLineEdit::returnPressed, this, [this] { GoTo(); });
    connect(follow, &QPushButton::clicked, this, [this] {
        // With disassemblyFrom empty, the disassembly follows P again, as it does after a new
        // stop.
        request_.disassemblyFrom.reset();
        goTo_->clear();
        Refresh();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Fr(dbgtext::kGoTo)));
    row->addWidget(goTo_);
    row->addWidget(follow);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(disassembly_);
    return box;
}

QWidget* DebuggerWindow::BuildRegisters() {
    registers_ = Table(2, {Fr(dbgtext::kColumnRegister), Fr(dbgtext::kColumnValue)});
    registers_->setRowCount(kRegisterCount);
    // One cell is selected rather than a row, so a single value can be edited; typing any key
    // starts the edit.
    registers_->setSelectionBehavior(QAbstractItemView::SelectItems);
    registers_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // cellChanged also fires when ShowRegisters writes cells; RegisterEdited returns early while
    // filling_ is set.
    connect(registers_, &QTableWidget::cellChanged, this, [this](int r, int c) { RegisterEdited(r, c); });
    return registers_;
}

QWidget* DebuggerWindow::BuildMemory() {
    bank_ = new QComboBox;
    bank_->addItems({QStringLiteral("ME0"), QStringLiteral("ME1")});
    // Starts at request_'s initial address, before the first Refresh.
    memoryAddress_ = new QLineEdit(Hex(request_.memoryAddress, 4));
    follow_ = new QComboBox;
    follow_->addItem(Fr(dbgtext::kFollowNothing));
    for (const std::string& name : FollowableRegisters()) follow_->addItem(QString::fromStdString(name));
    connect(bank_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 1 is ME1 and anything else ME0, matching the two items added above.
        request_.memoryBank = index == 1 ? Bank::ME1 : Bank::ME0;
        Refresh();
    });
    connect(memoryAddress_, &QLineEdit::returnPressed, this, [this] { MemoryAddressEntered(); });
    connect(follow_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0 is the "nothing" item, so index k maps to FollowableRegisters()[k-1]; an empty
        // name means memory follows no register.
        request_.memoryFollows = index <= 0 ? std::string() : FollowableRegisters()[static_cast<size_t>(index - 1)];
        Refresh();
    });
    QStringList headers{Fr(dbgtext::kColumnAddress)};
    for (int k = 0; k < 16; ++k) headers << Hex(static_cast<unsigned>(k), 1);
    headers << QString();
    // 18 columns: the address, 16 byte columns headed 0 to F, and an unheaded character column.
    // The 16 rows show 256 bytes.
    memory_ = Table(18, headers);
    memory_->setRowCount(16);
    memory_->setSelectionBehavior(QAbstractItemView::SelectItems);
    memory_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    memory_->setTextElideMode(Qt::ElideNone);
    memory_->setWordWrap(false);
    for (int k = 1; k <= 16; ++k)
        memory_->setColumnWidth(k, memory_->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 8);
    connect(memory_, &QTableWidget::cellChanged, this, [this](int r, int c) { MemoryEdited(r, c); });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Fr(dbgtext::kBank)));
    row->addWidget(bank_);
    row->addWidget(new QLabel(Fr(dbgtext::kAddress)));
    row->addWidget(memoryAddress_);
    row->addWidget(new QLabel(Fr(dbgtext::kFollow)));
    row->addWidget(follow_);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(row);
    layout->addWidget(memory_);
    return box;
}

QWidget* DebuggerWindow::BuildBreakpoints(bool watches) {
    auto* list = new QListWidget;
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* line = new QLineEdit;
    line->setPlaceholderText(Fr(watches ? dbgtext::kWatchHint : dbgtext::kBreakHint));
    auto* add = new QPushButton(Fr(dbgtext::kAdd));
    auto* remove = new QPushButton(Fr(dbgtext::kDelete));
    connect(add, &QPushButton::clicked, this, [this, line, watches] { AddBreakpoint(line, watches); });
    // The button and Enter do the same; watches picks between the break and watch commands.
    connect(line, &QLineEdit::returnPressed, this, [this, line, watches] { AddBreakpoint(line, watches); });
    connect(remove, &QPushButton::clicked, this, [this, list] { DeleteSelected(list); });
    // The check box enables and disables.
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged also fires when ShowLists sets texts and check states; filling_ screens
        // these out, so a redraw never writes back to the debugger.
        if (filling_) return;
        // ShowLists stores each breakpoint's id in the item's UserRole data.
        const int id = item->data(Qt::UserRole).toInt();
        const bool on = item->checkState() == Qt::Checked;
        emulator_.CallDebugger([&](LH5801*, Debugger& d) { d.EnableBreakpoint(id, on); });
        Refresh();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(line);
    row->addWidget(add);
    row->addWidget(remove);
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    layout->addLayout(row);
    // Only the watch tab gets the log pane that Tick fills; each list is stored for ShowLists and
    // DeleteSelected.
    if (watches) {
        watches_ = list;
        watchLog_ = new QPlainTextEdit;
        watchLog_->setReadOnly(true);
        watchLog_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Keeps the last 1000 log lines, the same cap as the queue.
        watchLog_->setMaximumBlockCount(1000);
        layout->addWidget(watchLog_);
    } else {
        breakpoints_ = list;
    }
    return box;
}

QWidget* DebuggerWindow::BuildHistory() {
    history_ = new QListWidget;
    history_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    historyAlways_ = new QCheckBox(Fr(dbgtext::kHistoryAlways));
    connect(historyAlways_, &QCheckBox::toggled, this, [this](bool on) {
        // Only forwards the choice to the debugger; ShowView never reads the box back.
        emulator_.CallDebugger([on](LH5801*, Debugger& d) { d.RecordHistoryAlways(on); });
    });
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(history_);
    layout->addWidget(historyAlways_);
    return box;
}

QWidget* DebuggerWindow::BuildPorts() {
    ports_ = Table(4, {Fr(dbgtext::kColumnAddress), Fr(dbgtext::kColumnValue), Fr(dbgtext::kColumnBits),
                       Fr(dbgtext::kColumnRegister)});
    ports_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return ports_;
}

QWidget* DebuggerWindow::BuildConsole() {
    output_ = new QPlainTextEdit;
    output_->setReadOnly(true);
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The console keeps 5000 lines, dropping the oldest.
    output_->setMaximumBlockCount(5000);
    input_ = new QLineEdit;
    input_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    input_->setPlaceholderText(Fr(dbgtext::kConsoleHint));
    connect(input_, &QLineEdit::returnPressed, this, [this] { RunConsoleLine(); });
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(output_);
    layout->addWidget(input_);
    return box;
}

void DebuggerWindow::ShowPage(Page page) {
    // Stepping and Disassembly both just focus the disassembly, which sits outside the tabs; the
    // other pages pick a tab by its index from the constructor. Refresh runs before show, so the
    // window appears with current contents.
    switch (page) {
        case Page::Stepping:
        case Page::Disassembly: disassembly_->setFocus(); break;
        case Page::Memory: tabs_->setCurrentIndex(1); break;
        case Page::Registers: tabs_->setCurrentIndex(0); break;
        case Page::Ports: tabs_->setCurrentIndex(6); break;
    }
    Refresh();
    show();
    raise();
    activateWindow();
}

// ---- Reading and showing -----------------------------------------------------

void DebuggerWindow::Tick() {
    {
        // The lines are swapped out under the lock and appended after it is released, so the log
        // callback never waits on widget work. This part runs while the window is hidden too.
        std::deque<std::string> lines;
        {
            std::lock_guard guard(log_->lock);
            lines.swap(log_->lines);
        }
        for (const std::string& line : lines) watchLog_->appendPlainText(QString::fromStdString(line));
    }
    // While hidden, stopsSeen_ is not updated, so a stop that happened meanwhile is handled at the
    // first tick after the window shows.
    if (!isVisible()) return;
    const uint64_t stops = emulator_.DebugStops();
    if (stops != stopsSeen_) {
        // A new stop: the disassembly follows P again.
        stopsSeen_ = stops;
        request_.disassemblyFrom.reset();
        goTo_->clear();
        Refresh();
        const StopInfo why = emulator_.LastDebugStop();
        // Only breakpoint and error stops print a description in the console; other stops only
        // refresh.
        if (why.reason == StopReason::Breakpoint || why.reason == StopReason::Error) {
            std::string text;
            emulator_.CallDebugger([&](LH5801*, Debugger& d) { text = DescribeStop(why, d.labels()); });
            Say(QString::fromStdString(text));
        }
    } else if (emulator_.IsOn() && !emulator_.IsPaused() && ++ticks_ % kRunningRefreshTicks == 0) {
        Refresh();
    }
}

void DebuggerWindow::Refresh() {
    // The view is built inside one CallDebugger call from both the machine and the debugger; the
    // widgets are then drawn from the copy outside it.
    emulator_.CallDebugger([this](LH5801* m, Debugger& d) { view_ = MakeDebuggerView(m, d, request_); });
    ShowView();
}

void DebuggerWindow::ShowView() {
    // filling_ brackets all drawing, so the register, memory and check handlers ignore the signals
    // it causes.
    filling_ = true;
    ShowDisassembly();
    ShowRegisters();
    ShowMemory();
    ShowLists();
    ShowPorts();
    ShowState();
    filling_ = false;
}

void DebuggerWindow::ShowDisassembly() {
    const auto rows = static_cast<int>(view_.disassembly.size());
    // Adds or drops rows to match. Cell then creates any missing items in columns 0 to 4, so
    // item(r, c) below is never null.
    disassembly_->setRowCount(rows);
    const QColor currentColour(255, 236, 150);
    for (int r = 0; r < rows; ++r) {
        const DisassemblyRow& row = view_.disassembly[static_cast<size_t>(r)];
        QTableWidgetItem* margin = Cell(disassembly_, r, 0,
                                        row.breakpoint ? QStringLiteral("●") : row.current ? QStringLiteral("▶") : QString());
        margin->setForeground(row.breakpoint ? QBrush(QColor(200, 30, 30)) : QBrush());
        Cell(disassembly_, r, 1, Hex(row.address, 4));
        Cell(disassembly_, r, 2, QString::fromStdString(row.label));
        Cell(disassembly_, r, 3, QString::fromStdString(row.bytes));
        Cell(disassembly_, r, 4, QString::fromStdString(row.text));
        for (int c = 0; c < 5; ++c)
            disassembly_->item(r, c)->setBackground(row.current ? QBrush(currentColour) : QBrush());
    }
    disassembly_->resizeColumnToContents(1);
    disassembly_->resizeColumnToContents(2);
    disassembly_->resizeColumnToContents(3);
}

// Linear search over the displayed rows; returns -1 when address is not on screen.
int DebuggerWindow::RowOf(uint16_t address) const {
    for (size_t r = 0; r < view_.disassembly.size(); ++r)
        if (view_.disassembly[r].address == address) return static_cast<int>(r);
    return -1;
}

void DebuggerWindow::ShowRegisters() {
    // Editable only with the machine off or paused, the same test MayEdit makes.
    const bool editable = !emulator_.IsOn() || emulator_.IsPaused();
    const unsigned values[] = {view_.a, view_.x, view_.y, view_.u, view_.p, view_.s,
                               view_.c, view_.z, view_.h, view_.v, view_.ie};
    for (int r = 0; r < kRegisterCount; ++r) {
        Cell(registers_, r, 0, QString::fromLatin1(kRegisterNames[r]));
        // A (row 0) gets two digits, X, Y, U, P and S four, and the flags one.
        const int digits = r == 0 ? 2 : r < 6 ? 4 : 1;
        Cell(registers_, r, 1, Hex(values[r], digits), editable);
    }
}

void DebuggerWindow::ShowMemory() {
    const bool editable = !emulator_.IsOn() || emulator_.IsPaused();
    // The field is not overwritten while it has focus, so typing in it is not disturbed.
    if (!memoryAddress_->hasFocus()) memoryAddress_->setText(Hex(view_.memoryAddress, 4));
    for (int r = 0; r < 16; ++r) {
        // Row starts wrap at 16 bits: a view at FFF0 shows rows FFF0, 0000, 0010 and so on.
        // view_.memory must hold at least 256 bytes.
        Cell(memory_, r, 0, Hex(static_cast<uint16_t>(view_.memoryAddress + 16 * r), 4));
        QString text;
        for (int k = 0; k < 16; ++k) {
            const uint8_t b = view_.memory[static_cast<size_t>(16 * r + k)];
            Cell(memory_, r, 1 + k, Hex(b, 2), editable);
            // Printable ASCII (20 to 7E) is shown as is, anything else as a dot.
            text += b >= 0x20 && b < 0x7F ? QChar(b) : QChar('.');
        }
        Cell(memory_, r, 17, text);
    }
}

void DebuggerWindow::ShowLists() {
    std::vector<std::string> stack;
    for (const auto& [address, byte] : view_.stack) {
        char line[24];
        // Each stack line is a four-digit address, two spaces and the byte, e.g. 7FFE  41.
        std::snprintf(line, sizeof line, "%04X  %02X", address, byte);
        stack.emplace_back(line);
    }
    SetListLines(stack_, stack);
    // The view's breakpoints are split between the two lists by their watch flag. Items are reused
    // in place and surplus ones deleted from the end, so the selection survives a redraw.
    for (QListWidget* list : {breakpoints_, watches_}) {
        const bool watches = list == watches_;
        int row = 0;
        for (const BreakpointRow& b : view_.breakpoints) {
            if (b.watch != watches) continue;
            if (row >= list->count()) list->addItem(new QListWidgetItem);
            QListWidgetItem* item = list->item(row++);
            const QString text = QString::fromStdString(b.text);
            if (item->text() != text) item->setText(text);
            item->setData(Qt::UserRole, b.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(b.enabled ? Qt::Checked : Qt::Unchecked);
        }
        while (list->count() > row) delete list->takeItem(list->count() - 1);
    }
    SetListLines(history_, view_.history);
    // Scrolls to the newest entry only while the machine is paused.
    if (history_->count() > 0 && emulator_.IsPaused()) history_->scrollToBottom();
}

void DebuggerWindow::ShowPorts() {
    ports_->setRowCount(static_cast<int>(view_.ports.size()));
    for (int r = 0; r < static_cast<int>(view_.ports.size()); ++r) {
        const PortRow& port = view_.ports[static_cast<size_t>(r)];
        Cell(ports_, r, 0, Hex(port.address, 4));
        Cell(ports_, r, 1, Hex(port.value, 2));
        QString bits;
        // Bits column, bit 7 first: value 0x41 gives 01000001.
        for (int bit = 7; bit >= 0; --bit) bits += (port.value >> bit) & 1 ? QChar('1') : QChar('0');
        Cell(ports_, r, 2, bits);
        // The register's name, then its named bits with their values, bit 0 first.
        QString name = QString::fromStdString(port.name);
        for (size_t bit = 0; bit < port.bits.size(); ++bit)
            if (!port.bits[bit].empty())
                name += QStringLiteral("  %1:%2=%3").arg(bit).arg(QString::fromStdString(port.bits[bit])).arg((port.value >> bit) & 1);
        QTableWidgetItem* item = Cell(ports_, r, 3, name);
        // The tooltip shows the full text when the column is too narrow.
        item->setToolTip(name);
    }
    ports_->resizeColumnToContents(0);
    ports_->resizeColumnToContents(1);
    ports_->resizeColumnToContents(2);
}

void DebuggerWindow::ShowState() {
    QString text = !emulator_.IsOn()      ? Fr(dbgtext::kStateOff)
                   : emulator_.IsPaused() ? Fr(dbgtext::kStatePaused)
                                          : Fr(dbgtext::kStateRunning);
    text += QStringLiteral("  P=%1").arg(Hex(view_.p, 4));
    if (!view_.where.empty()) text += QLatin1Char(' ') + QString::fromStdString(view_.where);
    // Appends the label count and step count, each followed by its word.
    text += QStringLiteral("   %1%2   %3%4").arg(view_.labels).arg(Fr(dbgtext::kLabelsLoaded)).arg(view_.steps).arg(Fr(dbgtext::kSteps));
    state_->setText(text);
}

// ---- Acting ------------------------------------------------------------------

void DebuggerWindow::Request(const RunRequest& request) {
    emulator_.DebugRun(request);
    // Step modes leave the redraw to Tick, which refreshes when DebugStops changes or on every
    // fourth tick while running.
    if (request.mode == RunMode::Continue) Refresh();
}

void DebuggerWindow::StepBack(bool toBreak) {
    if (!emulator_.IsOn()) return;
    // Does nothing with the machine off; otherwise pauses before rewinding.
    emulator_.Pause();
    std::string error;
    StopInfo stop;
    bool done = false;
    emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
        // BackToBreak goes back to the previous breakpoint, Back one step; false comes with a
        // reason in error.
        done = toBreak ? d.BackToBreak(m, &stop, &error) : d.Back(m, 1, &error);
    });
    if (!done) Say(QString::fromStdString("error " + error));
    // The disassembly then follows P at its rewound value.
    request_.disassemblyFrom.reset();
    Refresh();
}

void DebuggerWindow::ToggleBreakpointAt(uint16_t address) {
    std::string error;
    emulator_.CallDebugger([&](LH5801*, Debugger& d) {
        std::vector<int> covering;
        for (const Breakpoint& b : d.breakpoints())
            if (b.rule.kind == BreakKind::Execute && !b.rule.log && b.rule.first <= address && address <= b.rule.last)
                covering.push_back(b.id);
        if (!covering.empty()) {
            for (int id : covering) d.DeleteBreakpoint(id);
            return;
        }
        BreakRule rule;
        rule.first = rule.last = address;
        d.AddBreakpoint(rule, &error);
    });
    if (!error.empty()) Say(QString::fromStdString("error " + error));
    Refresh();
}

void DebuggerWindow::RunToCursor() {
    const int row = disassembly_->currentRow();
    // Nothing happens without a valid selected row.
    if (row < 0 || row >= static_cast<int>(view_.disassembly.size())) return;
    Request({RunMode::Until, 0, view_.disassembly[static_cast<size_t>(row)].address});
}

std::optional<uint16_t> DebuggerWindow::Evaluate(const QString& text) {
    std::optional<uint16_t> result;
    std::string error;
    emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
        ExpressionError parseError;
        // Parsed with the debugger's labels, so label names work as well as numbers; then
        // evaluated against the machine.
        const std::optional<Expression> e = Expression::Parse(text.toStdString(), &d.labels(), &parseError);
        if (!e) {
            error = DescribeError(parseError);
            return;
        }
        int32_t value = 0;
        // The value is cut to 16 bits: 0x12345 gives 0x2345.
        if (e->Evaluate(m, &value, &error)) result = static_cast<uint16_t>(value);
    });
    // A parse or evaluation error is printed in the console with its reason, and no value is
    // returned.
    if (!result) Say(Fr(dbgtext::kBadAddress) + text + QStringLiteral(" (") + QString::fromStdString(error) + QLatin1Char(')'));
    return result;
}

void DebuggerWindow::GoTo() {
    if (const auto a = Evaluate(goTo_->text())) {
        request_.disassemblyFrom = *a;
        Refresh();
    }
}

void DebuggerWindow::MemoryAddressEntered() {
    if (const auto a = Evaluate(memoryAddress_->text())) {
        request_.memoryAddress = *a;
        // Typing an address turns following off: moving the follow box to its first item runs its
        // handler, which clears memoryFollows. Dropping focus lets ShowMemory rewrite the field
        // again.
        follow_->setCurrentIndex(0);
        memoryAddress_->clearFocus();
        Refresh();
    }
}

void DebuggerWindow::AddBreakpoint(QLineEdit* line, bool watch) {
    const QString text = line->text().trimmed();
    if (text.isEmpty()) return;
    // Goes through the monitor as a break or watch command, so the panel accepts the console's
    // syntax. On an error reply the text stays in the field for correction.
    const MonitorReply reply = monitor_.Execute((watch ? "watch " : "break ") + text.toStdString());
    for (const std::string& l : reply.lines) Say(QString::fromStdString(l));
    if (!reply.error) line->clear();
    Refresh();
}

void DebuggerWindow::DeleteSelected(QListWidget* list) {
    // Acts on the list's current item; without one nothing happens.
    QListWidgetItem* item = list->currentItem();
    if (!item) return;
    const int id = item->data(Qt::UserRole).toInt();
    emulator_.CallDebugger([id](LH5801*, Debugger& d) { d.DeleteBreakpoint(id); });
    Refresh();
}

bool DebuggerWindow::MayEdit() {
    // Allowed with the machine off or paused; while running it explains in the console and
    // refuses.
    if (!emulator_.IsOn() || emulator_.IsPaused()) return true;
    Say(Fr(dbgtext::kPauseToEdit));
    return false;
}

void DebuggerWindow::RegisterEdited(int row, int column) {
    // Only the value column of a real register row counts, and not while ShowRegisters is drawing.
    if (filling_ || column != 1 || row < 0 || row >= kRegisterCount) return;
    const QString text = registers_->item(row, column)->text().trimmed();
    bool ok = false;
    // Hex only: "7600" gives 0x7600. The range is left to SetRegister.
    const unsigned value = text.toUInt(&ok, 16);
    bool set = false;
    if (ok && MayEdit()) {
        emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
            set = SetRegister(m, kRegisterNames[row], static_cast<int32_t>(value));
            if (set) d.TouchedOutsideSteps(m);
        });
    }
    // A parsed value that SetRegister refused counts as bad only when editing was allowed; while
    // running, MayEdit has already printed its own message.
    if (ok && !set && (!emulator_.IsOn() || emulator_.IsPaused())) ok = false;
    if (!ok) Say(Fr(dbgtext::kBadValue) + text);
    // Redraws from the machine, so a refused or bad entry is replaced by the real value.
    Refresh();
}

void DebuggerWindow::MemoryEdited(int row, int column) {
    if (filling_ || column < 1 || column > 16) return;
    const QString text = memory_->item(row, column)->text().trimmed();
    bool ok = false;
    const unsigned value = text.toUInt(&ok, 16);
    // Bytes only, 00 to FF: "1FF" is refused.
    if (!ok || value > 0xFF) {
        Say(Fr(dbgtext::kBadValue) + text);
    } else if (MayEdit()) {
        // The cell's address is the row start plus column minus 1, wrapping at 16 bits: a view at
        // 7600, row 2, column 5 gives 7624.
        const auto a = static_cast<uint16_t>(view_.memoryAddress + 16 * row + column - 1);
        // Uses the bank the table was drawn from, view_'s, rather than request_'s.
        const Bank bank = view_.memoryBank;
        emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
            (bank == Bank::ME0 ? m->ME0 : m->ME1)[a] = static_cast<uint8_t>(value);
            d.TouchedOutsideSteps(m);
        });
    }
    Refresh();
}

void DebuggerWindow::RunConsoleLine() {
    const QString line = input_->text();
    input_->clear();
    Say(QStringLiteral("> ") + line);
    const MonitorReply reply = monitor_.Execute(line.toStdString());
    for (const std::string& l : reply.lines) Say(QString::fromStdString(l));
    stopsSeen_ = emulator_.DebugStops();  // the console has shown this stop already
    // The disassembly is also sent back to follow P.
    request_.disassemblyFrom.reset();
    Refresh();
}

// Every message, reply and error goes to the console pane.
void DebuggerWindow::Say(const QString& line) { output_->appendPlainText(line); }
