// The face's commands over the ROM table: loading and saving it, the
// disassembly pass and the purge, each with its dialogs. The long ones run
// on the worker thread: the window detaches its grids, shows the busy mark
// and the progress, and touches no table until the command has returned.
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include <memory>

#include "workbench/disassembler.h"
#include "workbench/form/dialogs.h"
#include "workbench/form/grid_model.h"
#include "workbench/form/key_label.h"
#include "workbench/form/sifter_window.h"
#include "workbench/form/texts.h"
#include "workbench/hex.h"
#include "workbench/listing.h"
#include "workbench/workbench.h"

namespace {

std::filesystem::path PathOf(const QString& name) { return std::filesystem::path(name.toStdString()); }

std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// A start address as the load asks for it: hexadecimal, 0000 to FFFF.
bool IsAddress(const QString& text) {
    const auto value = ParseHex(Latin1(text));
    return value && *value <= 0xFFFF;
}

}  // namespace

bool SifterWindow::busy() const { return wb_.busy(); }

void SifterWindow::RunLong(Worker::Command command, std::function<void()> done) {
    if (busy()) return;  // one long command at a time
    ShowNote({});
    DetachGrids();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    on_done_ = std::move(done);
    worker_.Start(std::move(command));  // marks the workbench busy, which shows the mark
    poll_->start();
}

void SifterWindow::PollWorker() {
    progress_->setText(QString::fromUtf8(texts::kProgress).arg(worker_.percent()));
    if (!worker_.finished()) return;
    poll_->stop();
    worker_.Finish();
    QApplication::restoreOverrideCursor();
    AttachGrids();
    Report(worker_.failure());
    if (auto done = std::move(on_done_)) done();
    on_done_ = nullptr;
    if (close_pending_) close();
}

void SifterWindow::CancelCommand() {
    if (busy()) worker_.Cancel();
}

void SifterWindow::ShowBusy(bool busy) {
    if (escape_) escape_->setEnabled(busy);
    busy_mark_->setVisible(busy);
    progress_->setVisible(busy);
    progress_->setText(QString::fromUtf8(texts::kProgress).arg(0));
}

void SifterWindow::ShowNote(const QString& text) { note_->setText(text); }

void SifterWindow::Report(const std::string& message) {
    if (!message.empty()) dialogs_.Error(QString::fromStdString(message));
}

void SifterWindow::DetachGrids() {
    for (GridModel* model : {rom_model_, mnemo_model_, addr_model_, sbr_model_}) model->Detach();
}

void SifterWindow::AttachGrids() {
    for (GridModel* model : {rom_model_, mnemo_model_, addr_model_, sbr_model_})
        if (!model->attached()) model->Attach();
}

bool SifterWindow::MayDropListing() {
    return !wb_.rom.modified() || dialogs_.Confirm(texts::kDropListing, Dialogs::Default::No);
}

void SifterWindow::Clear() {
    if (busy() || !MayDropListing()) return;
    rom_model_->Detach();
    wb_.rom.Clear();
    wb_.rom.SetModified(false);  // nothing left to save
    rom_model_->Attach();
    SetSaveEnabled(false);
}

void SifterWindow::LoadRomImage() {
    if (busy()) return;
    // No replaces the listing only once the image is read, so that cancelling
    // a later dialog keeps it.
    const bool keep = wb_.rom.empty() || dialogs_.Confirm(texts::kKeepRom, Dialogs::Default::Yes);
    if (!keep && !MayDropListing()) return;
    const auto answer = dialogs_.AskText(texts::kLoadRomTitle, texts::kStartPrompt, texts::kRomStartInitial);
    if (!answer) return;
    if (!IsAddress(*answer)) {
        dialogs_.Error(texts::kInvalidAddress);
        return;
    }
    const QString file = dialogs_.OpenFileName(texts::kRomFilter);
    if (file.isEmpty()) return;
    auto result = std::make_shared<RomLoadResult>();
    RunLong(
        [this, result, path = PathOf(file), start = Latin1(*answer), keep](const Progress& progress) {
            *result = ::LoadRomImage(wb_, path, start, keep, progress);
        },
        [this, result] {
            if (result->cancelled) ShowNote(texts::kCancelled);
            Report(result->error);
            if (!result->note.empty()) dialogs_.Inform(QString::fromStdString(result->note));
        });
}

void SifterWindow::LoadSource() {
    if (busy() || !MayDropListing()) return;
    const QString file = dialogs_.OpenFileName(texts::kAsmFilter);
    if (file.isEmpty()) return;
    rom_model_->Detach();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Report(::LoadSource(wb_, PathOf(file)));
    QApplication::restoreOverrideCursor();
    rom_model_->Attach();
}

// Tells a failed save, and confirms a good one in the strip.
void SifterWindow::Saved(const std::string& error, const std::string& file) {
    Report(error);
    if (error.empty()) ShowNote(QString::fromUtf8(texts::kSaved).arg(QFileInfo(QString::fromStdString(file)).fileName()));
}

void SifterWindow::SaveSource() {
    if (busy()) return;
    const QString name = dialogs_.SaveFileName(texts::kAsmFilter);
    if (name.isEmpty()) return;
    const std::string file = WithExtension(name.toStdString(), ".ASM");
    Saved(::SaveSource(wb_, file), file);
}

void SifterWindow::SaveText() {
    if (busy()) return;
    const QString name = dialogs_.SaveFileName(texts::kTxtFilter);
    if (name.isEmpty()) return;
    const std::string file = WithExtension(name.toStdString(), ".TXT");
    Saved(SaveListing(wb_, file), file);
}

void SifterWindow::Disassemble() {
    if (busy()) return;
    // Enter keeps the LH5801 names.
    const Dialect dialect = dialogs_.Confirm(texts::kUsePseudoZ80, Dialogs::Default::No) ? Dialect::PseudoZ80
                                                                                        : Dialect::LH5801;
    pass_end_ = std::make_shared<PassEnd>(Latin1(end_input_->text()));
    auto result = std::make_shared<PassResult>();
    RunLong(
        [this, result, dialect, from = Latin1(start_input_->text()), end = pass_end_](const Progress& progress) {
            *result = RunDisassemblyPass(wb_, dialect, from, *end, progress);
        },
        [this, result] {
            pass_end_.reset();
            if (result->cancelled) ShowNote(texts::kCancelled);
            if (result->instructions > 0) SetSaveEnabled(true);
            Report(result->error);
        });
}

void SifterWindow::Purge() {
    auto result = std::make_shared<PurgeResult>();
    RunLong([this, result](const Progress& progress) { *result = ::Purge(wb_, progress); },
            [this, result] {
                if (result->cancelled) ShowNote(texts::kCancelled);
            });
}

void SifterWindow::closeEvent(QCloseEvent* event) {
    if (busy()) {
        // The command stops, leaving the listing as it was; the window closes
        // once it has.
        close_pending_ = true;
        worker_.Cancel();
        event->ignore();
        return;
    }
    close_pending_ = false;
    if (!MayDropListing()) {
        event->ignore();
        return;
    }
    const std::vector<std::string> failed = SaveModifiedTableFiles(wb_, table_dir_);
    for (const std::string& message : failed) Report(message);
    if (!failed.empty() && !dialogs_.Confirm(texts::kCloseAnyway, Dialogs::Default::No)) {
        event->ignore();
        return;
    }
    event->accept();
}
