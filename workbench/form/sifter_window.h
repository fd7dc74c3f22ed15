// Sifter's window: the face of a pocket computer with its switch keys, its
// commands, the display strip and the three panels of grids, and the bottom
// row of search and range fields. The form state is the mode; the tables and
// the busy state live in the Workbench. The long commands (image load, pass,
// purge) run on the Workbench's worker thread: while one runs the window
// touches no table, shows the busy mark and the progress, and offers a cancel.
//
// The window opens at the size of its face and can be enlarged: the display
// and its grids take the extra room, the keys keep their places beside and
// below it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "workbench/art/face_layout.h"
#include "workbench/worker.h"

struct Workbench;
class Dialogs;
class GridModel;
class GridView;
class KeyLabel;
class PassEnd;
class QLabel;
class QLineEdit;
class QShortcut;
class QTimer;

enum class Mode { Off, CpuLanguage, RomSource, RamAddresses };

class SifterWindow : public QWidget {
    Q_OBJECT
public:
    // Loads the three table files from `tableDir`, reporting each that fails;
    // closing saves the modified ones there.
    SifterWindow(Workbench& wb, std::filesystem::path tableDir, Dialogs& dialogs, QWidget* parent = nullptr);
    ~SifterWindow() override;

    Mode mode() const { return mode_; }
    bool busy() const;

    // The face's commands, as their labels run them.
    void SwitchOn();
    void NextMode();
    void Clear();
    void LoadRomImage();
    void LoadSource();
    void SaveSource();
    void SaveText();
    void Disassemble();
    void Purge();
    // Stops the running long command; the listing stays as it was before it.
    void CancelCommand();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // How a control follows the window when it grows: it stays, moves right
    // with the keys, moves down with the bottom row, or grows with the display.
    enum class Anchor { Stay, Right, Down, Wider, Grow };

    void BuildFace();
    void BuildStrip();
    void BuildPanels();
    void BuildBottomRow();
    void ConnectCommands();
    void Place(QWidget* widget, face::Box box, Anchor anchor);
    void LayOut();
    void ShowMode();
    void FindAddress(const QString& text);
    void FindLabel(const QString& text);
    void SetSaveEnabled(bool enabled);
    void ShowBusy(bool busy);
    void ShowNote(const QString& text);
    void Report(const std::string& message);
    void DetachGrids();
    void AttachGrids();
    // Asks before a command drops a listing with unsaved changes.
    bool MayDropListing();
    // Runs `command` on the worker thread with the grids detached; `done`
    // runs on this thread once it has returned.
    void RunLong(Worker::Command command, std::function<void()> done);
    void PollWorker();
    void Saved(const std::string& error, const std::string& file);

    Workbench& wb_;
    std::filesystem::path table_dir_;
    Dialogs& dialogs_;
    QPixmap face_;
    Mode mode_ = Mode::Off;
    bool close_pending_ = false;
    Worker worker_;
    QTimer* poll_ = nullptr;
    QShortcut* escape_ = nullptr;  // cancels, while a command runs (a cell editor has it otherwise)
    std::function<void()> on_done_;
    std::shared_ptr<PassEnd> pass_end_;  // the TO field of a running pass
    struct Placed {
        QWidget* widget;
        face::Box box;
        Anchor anchor;
    };
    std::vector<Placed> placed_;

    KeyLabel *on_, *off_, *clear_, *mode_key_;
    KeyLabel *load_rom_, *load_source_, *save_source_, *save_text_;
    KeyLabel *go_, *purge_;
    QLabel *label_caption_, *addr_caption_, *from_caption_, *to_caption_, *disass_caption_, *clean_caption_;
    QLineEdit *label_input_, *addr_input_, *start_input_, *end_input_;
    QWidget* strip_;
    QLabel *cpu_indicator_, *rom_indicator_, *address_indicator_, *note_, *progress_;
    KeyLabel* busy_mark_;
    QWidget *cpu_panel_, *rom_panel_, *addr_panel_;
    GridModel *mnemo_model_, *rom_model_, *addr_model_, *sbr_model_;
    GridView *mnemo_grid_, *rom_grid_, *addr_grid_, *sbr_grid_;
};
