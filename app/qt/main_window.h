// The emulator's window: the skin drawn from the window surface, the French
// menu bar built from the menu table, message boxes, the two picture dialogs
// and the timers. It forwards everything else to the Emulator and implements
// the Ui the Emulator talks through.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "app/emulator.h"
#include "app/ui.h"

class DebugWindows;
class QAction;
class QActionGroup;
class QMenu;
class HelpWindow;
class SkinView;

class MainWindow : public QMainWindow, public Ui {
public:
    explicit MainWindow(EmulatorOptions options = {});
    ~MainWindow() override;

    // The start-up; false when the program must end.
    bool Start();

    Emulator& emulator() { return emulator_; }
    QAction* Action(int id) const;

    // Item `id` runs `command` instead of the emulator's (the program menu's
    // items); a checkable one then keeps Qt's own toggle. An empty `command`
    // gives the item back to the emulator.
    void TakeCommand(int id, std::function<void()> command);
    SkinView* view() const { return view_; }

    // The zoom steps of the "Zoom" menu; 0 fits the window to the screen.
    static constexpr double kZoomSteps[] = {1, 1.5, 2, 3};
    void SetZoom(double zoom);  // 0: fit
    void ZoomIn();
    void ZoomOut();
    QMenu* ZoomMenu() const { return zoomMenu_; }
    HelpWindow* helpWindow() const { return helpWindow_; }

    // Tests answer message boxes and dialogs instead of a person; by default
    // they are shown modally.
    std::function<bool(const Message&)> messageHook;
    std::function<void(int)> dialogHook;

    // Ui
    bool ShowMessage(const Message& message) override;
    void CheckMenuItem(int id, bool checked) override;
    void EnableMenuItem(int id, bool enabled) override;
    bool IsMenuItemChecked(int id) const override;
    void SetTitle(const std::string& title) override;
    void ShowDialog(int id) override;
    void StartSecondTimer() override;
    void Quit() override;
    bool OpenDebugView(int id) override;

    DebugWindows& debugWindows() { return *debugWindows_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenuBar();
    void BuildZoomMenu(QMenu* emulatorMenu);
    void Frame();
    double FitZoom() const;
    void ShowHelp();

    Emulator emulator_;
    SkinView* view_;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> commands_;  // taken from the emulator
    QMenu* zoomMenu_ = nullptr;
    QActionGroup* zoomGroup_ = nullptr;
    double zoomChoice_ = 1;  // the step chosen, 0 for fit
    HelpWindow* helpWindow_ = nullptr;
    QTimer secondTimer_;
    QTimer frameTimer_;
    std::unique_ptr<DebugWindows> debugWindows_;
};
