/*
 * Implements the emulator's window and the Ui the Emulator talks through. The constructor builds
 * the skin view, the menu bar from the menu table and the zoom submenu, then restores the
 * remembered zoom. Start starts the emulator and then the frame timer, whose ticks poll the
 * emulator and repaint only when a new frame is taken. Menu items go to the emulator by id unless
 * TakeCommand has handed the id to another handler, and check marks change through CheckMenuItem.
 * Message boxes and dialogs go through the test hooks whenever these are set.
 */
#include "app/qt/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <algorithm>

#include "app/menu.h"
#include "app/qt/debug_windows.h"
#include "app/qt/help_window.h"
#include "app/qt/picture_dialog.h"
#include "app/qt/skin_view.h"
#include "app/qt/window_texts.h"

namespace {

constexpr int kFrameMilliseconds = 16;  // up to 60 frames a second
constexpr const char* kZoomSetting = "window/zoom";

QString ZoomText(double zoom) {
    // ZoomText(1.5) gives "1,5x" with the French decimal comma, and 0 gives the fit text.
    return zoom == 0 ? QString::fromUtf8(kTextZoomFit) : QString::number(zoom, 'g', 2).replace('.', ',') + "x";
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop: return QMessageBox::Critical;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MainWindow::MainWindow(EmulatorOptions options)
    : emulator_(*this, std::move(options)), view_(new SkinView(emulator_, this)),
      debugWindows_(std::make_unique<DebugWindows>(emulator_, this)) {
    // There is no maximize button, and the layout's SetFixedSize below keeps the window to the
    // view's size at the current zoom.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setCentralWidget(view_);
    BuildMenuBar();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    view_->setFocus();
    // SetZoom checks the zoom group's actions, which BuildMenuBar creates, so this call comes
    // after it.
    SetZoom(QSettings().value(kZoomSetting, 1.0).toDouble());
    connect(&secondTimer_, &QTimer::timeout, this, [this] { emulator_.SecondTick(); });
    connect(&frameTimer_, &QTimer::timeout, this, [this] { Frame(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenuBar() {
    for (const MenuPopup& popup : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(Text(popup.title));
        for (const MenuItem& item : popup.items) {
            if (item.id == kMenuSeparator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(Text(item.text));
            const int id = item.id;
            // Marks change only through CheckMenuItem: undo Qt's own toggle.
            connect(action, &QAction::triggered, this, [this, action, id](bool checked) {
                // An id taken by TakeCommand runs its own handler and keeps Qt's toggle; otherwise
                // the toggle is undone and the emulator sets the mark.
                if (const auto taken = commands_.find(id); taken != commands_.end()) return taken->second();
                if (action->isCheckable()) action->setChecked(!checked);
                emulator_.Command(id);
            });
            actions_[id] = action;
            // The zoom submenu goes right after the kCmdPixels3 item, in the same menu.
            if (id == kCmdPixels3) BuildZoomMenu(menu);
        }
        // A menu closed with Escape leaves the menu bar holding the keys:
        // give them back to the machine, so the next key is the machine's.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            // This is deferred to the next turn of the event loop, so a menu opened by moving
            // along the menu bar is already the active popup and keeps the keys.
            QTimer::singleShot(0, this, [this] {
                if (!QApplication::activePopupWidget()) view_->setFocus(Qt::OtherFocusReason);
            });
        });
    }
}

void MainWindow::BuildZoomMenu(QMenu* emulatorMenu) {
    zoomMenu_ = emulatorMenu->addMenu(QString::fromUtf8(kTextZoomMenu));
    zoomGroup_ = new QActionGroup(this);
    const auto addChoice = [this](double zoom) {
        QAction* action = zoomMenu_->addAction(ZoomText(zoom));
        action->setCheckable(true);
        action->setData(zoom);
        zoomGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [this, zoom] { SetZoom(zoom); });
    };
    for (double zoom : kZoomSteps) addChoice(zoom);
    addChoice(0);  // fit to the screen
    zoomMenu_->addSeparator();
    QAction* in = zoomMenu_->addAction(QString::fromUtf8(kTextZoomIn));
    // Ctrl+= is added too, for keyboards where the plus of the standard zoom-in needs Shift.
    in->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(in, &QAction::triggered, this, [this] { ZoomIn(); });
    QAction* out = zoomMenu_->addAction(QString::fromUtf8(kTextZoomOut));
    out->setShortcut(QKeySequence::ZoomOut);
    connect(out, &QAction::triggered, this, [this] { ZoomOut(); });
}

// The largest zoom at which the window still fits the screen's free area.
double MainWindow::FitZoom() const {
    // screen() can be null, for example before the window is shown; with no screen known at all
    // the zoom is 1.
    const QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
    if (!shown) return 1;
    const QRect free = shown->availableGeometry();
    // These differences are the title bar and borders that the window system adds around the
    // client area.
    const int frameHeight = frameGeometry().height() - geometry().height();
    const int frameWidth = frameGeometry().width() - geometry().width();
    const double across = double(free.width() - frameWidth) / kFrameWidth;
    const double down = double(free.height() - frameHeight - menuBar()->sizeHint().height()) / kFrameHeight;
    // The smaller ratio wins, so the whole frame fits: across 2.4 and down 1.8 give 1.8, and a
    // tiny screen giving 0.3 still gets 0.5.
    return std::max(0.5, std::min(across, down));
}

// Remembered for the next start.
void MainWindow::SetZoom(double zoom) {
    // Only the steps of kZoomSteps and 0 are accepted; any other value, such as 2.5 read from the
    // settings, becomes 1.
    const bool known = zoom == 0 || std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom) != std::end(kZoomSteps);
    zoomChoice_ = known ? zoom : 1;
    // In fit mode the view gets the computed zoom, while zoomChoice_ stays 0, so the fit item
    // stays checked and 0 is remembered.
    view_->SetZoom(zoomChoice_ == 0 ? FitZoom() : zoomChoice_);
    for (QAction* action : zoomGroup_->actions()) action->setChecked(action->data().toDouble() == zoomChoice_);
    QSettings().setValue(kZoomSetting, zoomChoice_);
}

void MainWindow::ZoomIn() {
    const double now = view_->Zoom();
    // This takes the first step above the view's actual zoom: from a fit zoom of 1.8, ZoomIn goes
    // to 2 and ZoomOut to 1.5. The 1e-9 keeps an equal step from counting, and nothing happens
    // past the last step.
    for (double step : kZoomSteps)
        if (step > now + 1e-9) return SetZoom(step);
}

void MainWindow::ZoomOut() {
    const double now = view_->Zoom();
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < now - 1e-9) return SetZoom(*it);
}

bool MainWindow::Start() {
    // The frame timer starts only once the emulator has started, so Frame never polls an emulator
    // that failed to start.
    if (!emulator_.Start()) return false;
    frameTimer_.start(kFrameMilliseconds);
    view_->update();
    return true;
}

void MainWindow::TakeCommand(int id, std::function<void()> command) {
    if (command) commands_[id] = std::move(command);
    else commands_.erase(id);
}

QAction* MainWindow::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::Frame() {
    emulator_.Poll();
    // The view is repainted only when TakeFrame reports a new frame.
    if (emulator_.TakeFrame()) view_->update();
}

bool MainWindow::ShowMessage(const Message& message) {
    // When a hook is set, it answers instead of a person; the result is true when OK was chosen.
    if (messageHook) return messageHook(message);
    // An empty caption becomes "Erreur"; owned messages are modal over this window, while the
    // others have no parent.
    QMessageBox box(IconOf(message.icon), message.caption.empty() ? QStringLiteral("Erreur") : Text(message.caption),
                    Text(message.text),
                    message.buttons == MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    message.owned ? this : nullptr);
    return box.exec() == QMessageBox::Ok;
}

void MainWindow::CheckMenuItem(int id, bool checked) {
    if (QAction* action = Action(id)) {
        // Qt marks only checkable actions, so the item is made checkable just to be checked and
        // made plain again when unchecked; an unmarked item then triggers without Qt toggling it.
        action->setCheckable(checked || action->isChecked());
        action->setChecked(checked);
        if (!checked) action->setCheckable(false);
    }
}

void MainWindow::EnableMenuItem(int id, bool enabled) {
    if (QAction* action = Action(id)) action->setEnabled(enabled);
}

bool MainWindow::IsMenuItemChecked(int id) const {
    const QAction* action = Action(id);
    return action && action->isChecked();
}

void MainWindow::SetTitle(const std::string& title) { setWindowTitle(Text(title)); }

void MainWindow::ShowDialog(int id) {
    if (dialogHook) return dialogHook(id);
    // Help is shown without blocking, while every other id is a picture dialog run modally.
    if (id == kDialogHelp) return ShowHelp();
    PictureDialog dialog(id, this);
    dialog.exec();
}

bool MainWindow::OpenDebugView(int id) { return debugWindows_->Open(id); }

// One help window, shown beside the machine's and raised when asked again.
void MainWindow::ShowHelp() {
    // The window is created once and owned by this window; later calls only show it, raise it and
    // activate it.
    if (!helpWindow_) helpWindow_ = new HelpWindow(this);
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void MainWindow::StartSecondTimer() { secondTimer_.start(1000); }

void MainWindow::Quit() {
    // The timers stop first, so no frame or second tick reaches the emulator while the application
    // winds down.
    secondTimer_.stop();
    frameTimer_.stop();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window shuts the emulator down before the window goes, and the close is always
    // accepted.
    emulator_.Shutdown();
    event->accept();
}
