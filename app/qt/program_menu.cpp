#include "app/qt/program_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>

#include "app/menu.h"
#include "app/qt/key_map.h"
#include "app/qt/debug_windows.h"
#include "app/qt/main_window.h"
#include "app/qt/memory_file_dialog.h"
#include "app/qt/skin_view.h"
#include "app/qt/sound_output.h"
#include "app/texts.h"
#include "facts/pc_keys.h"
#include "machine/keyboard.h"

namespace {

constexpr int kPollMs = 16;
constexpr qint64 kMaxDroppedFile = 1 << 20;
constexpr const char* kSoundSetting = "son";
constexpr int kTakenCommands[] = {kCmdSaveProgram, kCmdLoadProgram, kCmdPaste, kCmdLoadMemory, kCmdSaveMemory, kCmdSound};

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::string Utf8(const QString& text) { return text.toStdString(); }

// A PC key press whose text is one printable character (not a letter, a
// digit or the space bar, which are keys of their own), typed as the keys
// that make it.
bool TypedAsCharacter(const QKeyEvent* event, char32_t* c) {
    const QString text = event->text();
    if (text.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const char16_t u = text.at(0).unicode();
    if (u < 0x21 || u > 0x7E) return false;
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return false;
    *c = u;
    return true;
}

}  // namespace

ProgramMenu::ProgramMenu(MainWindow& window) : QObject(&window), window_(window), transfer_(window.emulator(), window) {
    soundOutput_ = std::make_unique<SoundOutput>(window.emulator(), [this](const std::string& text) {
        window_.ShowMessage({kCaptionInformation, text, MessageButtons::Ok, MessageIcon::Information, true});
    });
    AddActions();
    window.debugWindows().SetTyping(&transfer_);  // the debugger's console types through it too
    window.view()->installEventFilter(this);
    window.view()->setAcceptDrops(true);
    connect(&poll_, &QTimer::timeout, this, [this] { transfer_.Poll(); });
    poll_.start(kPollMs);
}

ProgramMenu::~ProgramMenu() {
    for (const int id : kTakenCommands) window_.TakeCommand(id, nullptr);
    window_.debugWindows().SetTyping(nullptr);
}

// The menu table's program items, run here instead of by the emulator.
void ProgramMenu::AddActions() {
    paste_ = window_.Action(kCmdPaste);
    sound_ = window_.Action(kCmdSound);
    if (!paste_ || !sound_) return;
    window_.TakeCommand(kCmdSaveProgram, [this] { SaveProgram(); });
    window_.TakeCommand(kCmdLoadProgram, [this] { LoadProgram(); });
    window_.TakeCommand(kCmdPaste, [this] { Paste(); });
    window_.TakeCommand(kCmdLoadMemory, [this] { MemoryFile(false); });
    window_.TakeCommand(kCmdSaveMemory, [this] { MemoryFile(true); });
    window_.TakeCommand(kCmdSound, [] {});  // its toggle is the command
    paste_->setShortcut(QKeySequence::Paste);
    paste_->setShortcutContext(Qt::WindowShortcut);
    window_.addAction(paste_);
    sound_->setCheckable(true);
    connect(sound_, &QAction::toggled, this, [this](bool on) {
        soundOutput_->SetOn(on);
        QSettings().setValue(kSoundSetting, on);
    });
    sound_->setChecked(QSettings().value(kSoundSetting, false).toBool());
}

std::string ProgramMenu::ChooseFile(bool save, const std::string& title, const std::string& filter) {
    if (fileHook) return fileHook(save, title);
    const QString name = save ? QFileDialog::getSaveFileName(&window_, Text(title), {}, Text(filter))
                              : QFileDialog::getOpenFileName(&window_, Text(title), {}, Text(filter));
    return Utf8(name);
}

void ProgramMenu::Paste() { transfer_.TypeText(Utf8(QApplication::clipboard()->text())); }

constexpr const char* kProgramFilter = "Listings (*.txt *.bas);;Images du programme (*.img);;Tous les fichiers (*)";

void ProgramMenu::SaveProgram() {
    const std::string path = ChooseFile(true, "Sauver un programme", kProgramFilter);
    if (!path.empty()) transfer_.SaveProgram(path);
}

void ProgramMenu::LoadProgram() {
    const std::string path = ChooseFile(false, "Charger un programme", kProgramFilter);
    if (!path.empty()) transfer_.LoadProgram(path);
}

// The memory-file dialog, over the transfer's memory files; a test takes
// the dialog through `memoryDialogHook` instead of running it.
void ProgramMenu::MemoryFile(bool save) {
    MemoryFileDialog dialog(
        save ? MemoryFileDialog::Kind::Save : MemoryFileDialog::Kind::Load,
        [this, save](const std::string& at, const std::string& count, const std::string& path) {
            return save ? transfer_.SaveMemory(at, count, path) : transfer_.LoadMemory(at, path);
        },
        &window_);
    dialog.bank()->setCurrentIndex(memoryFields_.bank);
    if (!memoryFields_.address.isEmpty()) dialog.address()->setText(memoryFields_.address);
    if (dialog.count() && !memoryFields_.count.isEmpty()) dialog.count()->setText(memoryFields_.count);
    dialog.file()->setText(memoryFields_.file);
    if (memoryDialogHook) memoryDialogHook(dialog);
    else dialog.exec();
    // The next opening offers what was typed this time.
    memoryFields_.bank = dialog.bank()->currentIndex();
    memoryFields_.address = dialog.address()->text();
    if (dialog.count()) memoryFields_.count = dialog.count()->text();
    memoryFields_.file = dialog.file()->text();
}

bool ProgramMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: return KeyRelease(static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter: {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            if (drag->mimeData()->hasUrls() || drag->mimeData()->hasText()) drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            if (data->hasUrls() && data->urls().value(0).isLocalFile()) {
                QFile file(data->urls().value(0).toLocalFile());
                if (file.size() > kMaxDroppedFile || !file.open(QIODevice::ReadOnly))
                    window_.ShowMessage({kCaptionWarning, "Le fichier " + Utf8(file.fileName()) + " ne peut pas être tapé.",
                                         MessageButtons::Ok, MessageIcon::Warning, true});
                else
                    transfer_.TypeText(file.readAll().toStdString());
            } else if (data->hasText()) {
                transfer_.TypeText(Utf8(data->text()));
            }
            return true;
        }
        default: return QObject::eventFilter(watched, event);
    }
}

// Shift and Control alone reach the machine when released untouched (SHIFT,
// RCL): held with a key, they only make that key's character. A character
// of the machine's keys is typed as its keys; every other key is held for
// as long as the PC key, and at least until the firmware has scanned it.
// Escape stops a typing.
bool ProgramMenu::KeyPress(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && transfer_.Typing() && !held_) {
        transfer_.CancelTyping();
        return true;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        if (!event->isAutoRepeat()) modifier_ = key;
        return true;
    }
    modifier_ = 0;
    if (event->isAutoRepeat()) return true;  // the firmware repeats a key held
    char32_t c;
    if (TypedAsCharacter(event, &c) && transfer_.TypeCharacter(c)) return true;
    if (held_) held_->store(false);
    held_ = std::make_shared<std::atomic<bool>>(true);
    if (transfer_.HoldKey(PcKeyIndex(VirtualKeyOf(key, event->modifiers())), held_)) return true;
    held_.reset();
    // A line feed key (an auto-typer's newline) has no key of its own: ENTER.
    if (event->text() == QStringLiteral("\n") && transfer_.TypeCharacter(U'\n')) return true;
    return false;  // the machine is off: the key is only drawn
}

bool ProgramMenu::KeyRelease(QKeyEvent* event) {
    if (event->isAutoRepeat()) return true;
    const int key = event->key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        if (modifier_ == key)
            transfer_.HoldKey(PcKeyIndex(key == Qt::Key_Shift ? 16 : 162), std::make_shared<std::atomic<bool>>(false));
        modifier_ = 0;
        return true;
    }
    if (held_) {
        held_->store(false);
        held_.reset();
        return true;
    }
    return false;  // pressed while the machine was off: only drawn
}