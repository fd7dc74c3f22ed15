// The window's ways in and out for texts, programs, memory and sound, added
// to the "Emulateur" menu of a MainWindow: paste (Ctrl+V), a text file
// dropped on the window, the PC keys' characters typed as the machine's keys
// make them, Escape to stop a typing, the BASIC program saved and loaded,
// memory files, and "Son". The work itself is ProgramTransfer's and
// SoundOutput's; this is the Qt around them.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/program_io.h"

class MainWindow;
class QAction;
class QKeyEvent;
class MemoryFileDialog;
class SoundOutput;

class ProgramMenu : public QObject {
public:
    explicit ProgramMenu(MainWindow& window);
    ~ProgramMenu() override;

    ProgramTransfer& transfer() { return transfer_; }
    QAction* pasteAction() const { return paste_; }
    QAction* soundAction() const { return sound_; }

    // Tests name the files and answer the dialogs instead of a person: the
    // file chosen for a save (true) or a load (false), "" to cancel; the
    // memory-file dialog, made and handed over instead of run.
    std::function<std::string(bool save, const std::string& title)> fileHook;
    std::function<void(MemoryFileDialog& dialog)> memoryDialogHook;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddActions();
    void Paste();
    void SaveProgram();
    void LoadProgram();
    void MemoryFile(bool save);
    bool KeyPress(QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);
    std::string ChooseFile(bool save, const std::string& title, const std::string& filter);

    MainWindow& window_;
    ProgramTransfer transfer_;
    std::unique_ptr<SoundOutput> soundOutput_;
    QAction* paste_ = nullptr;
    QAction* sound_ = nullptr;
    QTimer poll_;
    struct {
        int bank = 0;
        QString address, count, file;
    } memoryFields_;  // the memory-file dialog's, offered again at the next opening
    int modifier_ = 0;  // Shift or Control pressed alone so far (its Qt key)
    std::shared_ptr<std::atomic<bool>> held_;  // the PC key down, while the machine holds its key
};
