/*
 * Builds and runs the window's face: a painted pixmap overlaid with key labels, captions, a
 * display strip, three grid panels and a bottom row of fields. Each control is registered through
 * Place with a box on the unstretched face and an anchor, and LayOut recomputes every geometry
 * from those records on each resize. The constructor loads the table files first, then builds the
 * face, strip, panels and bottom row, connects the commands and shows the mode. NextMode and
 * ShowMode switch which indicator, panel and fields are visible. paintEvent draws the face in nine
 * pieces and tiles its stretch bands over the room the window gained.
 */
#include "workbench/form/sifter_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QValidator>

#include <array>
#include <tuple>

#include "workbench/art/face_colours.h"
#include "workbench/art/face_layout.h"
#include "workbench/disassembler.h"
#include "workbench/form/css.h"
#include "workbench/form/dialogs.h"
#include "workbench/form/face_picture.h"
#include "workbench/form/grid_model.h"
#include "workbench/form/grid_view.h"
#include "workbench/form/key_label.h"
#include "workbench/form/texts.h"
#include "workbench/workbench.h"

namespace {

QRect RectOf(face::Box b) { return QRect(b.x, b.y, b.width, b.height); }

// Places in the strip, relative to it, of the note (a saved file, a stopped
// command) and of the progress beside the busy mark.
constexpr face::Box kNoteBox{176, 1, 256, 16};
// The progress box starts 4 pixels after the note ends (176 + 256 = 432, progress at 436), so the
// two never overlap on a face-sized strip.
constexpr face::Box kProgressBox{436, 1, 56, 16};

// Where the face stretches when the window grows: a band of columns between
// the bottom row's last key and the glass's right edge, and a band of rows
// between the Save as keys and the name plate. Those bands hold only the body,
// the bezel's edges and the glass, so repeating them draws a larger face.
constexpr int kStretchX = 518, kStretchWidth = 16;
constexpr int kStretchY = 152, kStretchHeight = 14;
// Each band must sit more than 2 pixels clear of the nearest key. Repeating a band that cuts
// through a key would draw a stretched key.
static_assert(kStretchX > face::kPurgeKey.right() + 2 && kStretchX + kStretchWidth < face::kGlass.right());
static_assert(kStretchY > face::kSaveSource.bottom() + 2 && kStretchY + kStretchHeight < face::kNamePlate.y);

// The three spans of one direction of the face: before the band, the band, after it.
struct Span {
    // from and size are measured in the face picture; to and toSize are measured in the window.
    int from, size, to, toSize;
};

// Only the middle span grows. With bandStart 518, bandSize 16 and grow 100 the spans are {0,518 →
// 0,518}, {518,16 → 518,116} and {534,W−534 → 634,W−534}. The piece after the band keeps its size
// and shifts by grow. With grow 0 every target equals its source.
std::array<Span, 3> Spans(int bandStart, int bandSize, int faceSize, int grow) {
    return {Span{0, bandStart, 0, bandStart}, Span{bandStart, bandSize, bandStart, bandSize + grow},
            Span{bandStart + bandSize, faceSize - bandStart - bandSize, bandStart + bandSize + grow,
                 faceSize - bandStart - bandSize}};
}


// Turns whatever is typed into upper case.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and returns Acceptable for any input, so typing is never
    // refused. The cursor position is left untouched.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// The face's look: keys, captions, fields and the strip.
QString FaceStyle() {
    // Every selector names a face control, so the dialogs the window owns keep
    // the ordinary look.
    return QStringLiteral(
               "KeyLabel { color: %1; background: transparent; font-weight: bold; }"
               "KeyLabel:disabled { color: %2; }"
               "QLabel[caption=\"true\"] { color: %3; background: transparent; }"
               "QLineEdit[face=\"true\"] { color: %4; background: %5; border: none; padding: 0 3px;"
               "  selection-color: %9; selection-background-color: %10; }"
               "QWidget#P_Top { background: %6; }"
               "QWidget#P_Top QLabel { color: %7; background: transparent; font-weight: bold; }"
               "QWidget#P_Top QLabel#LBL_Busy { color: %8; }")
        .arg(Css(face::kKeyText), Css(face::kKeyTextOff), Css(face::kCaption), Css(face::kFieldText),
             Css(face::kGlassColour), Css(face::kStripColour), Css(face::kStripText), Css(face::kBusyText),
             Css(face::kSelectionText))
        .arg(Css(face::kSelection));
}

}  // namespace

// The order matters. Every Build step calls Place, and LayOut runs last so the recorded boxes are
// applied once all controls exist.
SifterWindow::SifterWindow(Workbench& wb, std::filesystem::path tableDir, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), wb_(wb), table_dir_(std::move(tableDir)), dialogs_(dialogs), worker_(wb) {
    setWindowTitle(QStringLiteral("%1 %2").arg(texts::kProgram, SIFTER_VERSION));
    // With the face as the minimum size, dx and dy in LayOut and paintEvent stay at zero or above,
    // so no span or control shrinks below its drawn size.
    setMinimumSize(face::kWidth, face::kHeight);
    resize(face::kWidth, face::kHeight);
    setFont(FaceFont());
    // If the picture comes back null, paintEvent falls back to filling the body colour.
    face_ = QPixmap::fromImage(FacePicture());
    setStyleSheet(FaceStyle());
    // LoadTableFiles returns one message per problem, and each is passed to Report before any
    // control is built.
    for (const std::string& message : LoadTableFiles(wb_, table_dir_)) Report(message);
    BuildFace();
    BuildStrip();
    BuildPanels();
    BuildBottomRow();
    ConnectCommands();
    ShowMode();
    LayOut();
}

// Clearing busyChanged stops the Workbench from calling ShowBusy on a window being destroyed.
SifterWindow::~SifterWindow() {
    // A command still running is cancelled and waited for by the worker;
    // the window it would report to is going.
    wb_.busyChanged = nullptr;
}

// Only records the control. Nothing moves until LayOut runs. The box is relative to the widget's
// parent, so controls inside the strip use strip coordinates.
void SifterWindow::Place(QWidget* widget, face::Box box, Anchor anchor) { placed_.push_back({widget, box, anchor}); }

void SifterWindow::LayOut() {
    // Example: a window 100 wider and 40 taller moves Right controls by (100,0) and Down controls
    // by (0,40). Wider controls gain 100 in width; Grow controls gain 100 in width and 40 in
    // height. Stay controls keep their box.
    const int dx = width() - face::kWidth, dy = height() - face::kHeight;
    for (const Placed& p : placed_) {
        QRect r = RectOf(p.box);
        if (p.anchor == Anchor::Right) r.translate(dx, 0);
        if (p.anchor == Anchor::Down) r.translate(0, dy);
        // A Right control inside the strip moves by dx while the strip itself widens by dx, so it
        // keeps its distance from the strip's right edge.
        if (p.anchor == Anchor::Wider || p.anchor == Anchor::Grow) r.setWidth(r.width() + dx);
        if (p.anchor == Anchor::Grow) r.setHeight(r.height() + dy);
        p.widget->setGeometry(r);
    }
}

void SifterWindow::resizeEvent(QResizeEvent*) { LayOut(); }

void SifterWindow::BuildFace() {
    // Creates a clickable key, names it, records its placement and adds a tooltip only when a hint
    // is given. By default the key moves right with the other keys.
    auto key = [this](const char* name, const char* text, face::Box box, const char* hint,
                      Anchor anchor = Anchor::Right) {
        auto* label = new KeyLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromUtf8(name));
        Place(label, box, anchor);
        if (hint) label->setToolTip(QString::fromUtf8(hint));
        return label;
    };
    on_ = key("Label1", texts::kOn, face::kOn, nullptr);
    off_ = key("Label2", texts::kOff, face::kOff, nullptr);
    clear_ = key("Label5", texts::kClear, face::kClear, nullptr);
    mode_key_ = key("Label12", texts::kMode, face::kMode, texts::kModeHint);
    load_rom_ = key("B_LoadRomImage", texts::kRom, face::kLoadRom, texts::kLoadRomHint);
    load_source_ = key("B_LoadRomSource", texts::kSource, face::kLoadSource, texts::kLoadSourceHint);
    save_source_ = key("B_SaveRomSource", texts::kSource, face::kSaveSource, texts::kSaveSourceHint);
    save_text_ = key("B_SaveToText", texts::kText, face::kSaveText, texts::kSaveTextHint);
    // GO and the purge key belong to the bottom row, so they move down with it instead of right.
    go_ = key("B_Go", texts::kGo, face::kGoKey, texts::kGoHint, Anchor::Down);
    // The purge key shows the same GO text as the disassemble key. Only its tooltip, its Clean
    // caption and its handler tell the two apart.
    purge_ = key("B_Purge", texts::kGo, face::kPurgeKey, texts::kPurgeHint, Anchor::Down);
    for (auto [name, text, box] : {std::tuple{"LBL_Load", texts::kLoad, face::kLoadCaption},
                                   std::tuple{"LBL_SaveAs", texts::kSaveAs, face::kSaveCaption}}) {
        auto* caption = new QLabel(QString::fromUtf8(text), this);
        caption->setObjectName(QString::fromUtf8(name));
        // The caption property selects the caption rule in FaceStyle's sheet.
        caption->setProperty("caption", true);
        Place(caption, box, Anchor::Right);
    }
    // The file commands start disabled. SwitchOn enables the two loads; the two saves change only
    // through SetSaveEnabled.
    for (KeyLabel* command : {load_rom_, load_source_, save_source_, save_text_}) command->setEnabled(false);
}

void SifterWindow::BuildStrip() {
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("P_Top"));
    // A plain QWidget paints its style-sheet background only with this attribute; without it the
    // strip's colour would not show.
    strip_->setAttribute(Qt::WA_StyledBackground);
    Place(strip_, face::kStrip, Anchor::Wider);
    auto mark = [this](QLabel* label, const char* name, face::Box box, Anchor anchor) {
        // Reparenting into the strip makes these boxes strip-relative and puts the labels under
        // the P_Top style rules.
        label->setParent(strip_);
        label->setObjectName(QString::fromUtf8(name));
        Place(label, box, anchor);
        return label;
    };
    // The indicators keep their place; ShowMode keeps only the current mode's indicator visible.
    cpu_indicator_ = mark(new QLabel(texts::kCpuIndicator), "LBL_CPU", face::kIndicatorCpu, Anchor::Stay);
    rom_indicator_ = mark(new QLabel(texts::kRomIndicator), "LBL_ROM", face::kIndicatorRom, Anchor::Stay);
    address_indicator_ =
        mark(new QLabel(texts::kAddressIndicator), "LBL_ADDRESS", face::kIndicatorAddress, Anchor::Stay);
    note_ = mark(new QLabel, "LBL_Note", kNoteBox, Anchor::Wider);
    progress_ = mark(new QLabel, "LBL_Progress", kProgressBox, Anchor::Right);
    progress_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The busy mark is a KeyLabel, so clicking it cancels the running command, as its tooltip
    // says.
    busy_mark_ = new KeyLabel(texts::kBusy);
    mark(busy_mark_, "LBL_Busy", face::kBusyMark, Anchor::Right);
    busy_mark_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    busy_mark_->setToolTip(texts::kCancelHint);
    ShowBusy(false);
    // The strip stays hidden until SwitchOn shows it.
    strip_->hide();
}

void SifterWindow::BuildPanels() {
    // Every panel takes the same kPanels box and grows with the window. ShowMode keeps at most one
    // of them visible.
    auto panel = [this](const char* name) {
        auto* widget = new QWidget(this);
        widget->setObjectName(QString::fromUtf8(name));
        Place(widget, face::kPanels, Anchor::Grow);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        return widget;
    };
    // The model is parented to the window and the view to its panel. The model pointer is written
    // back through the reference, so the member is set before the view is built on it.
    auto grid = [this](Table& table, GridModel*& model, const char* name, QWidget* owner) {
        model = new GridModel(table, this);
        auto* view = new GridView(*model, dialogs_, owner);
        view->setObjectName(QString::fromUtf8(name));
        owner->layout()->addWidget(view);
        return view;
    };
    cpu_panel_ = panel("P_CPU");
    mnemo_grid_ = grid(wb_.mnemo, mnemo_model_, "DBGridMnemo", cpu_panel_);
    sbr_grid_ = grid(wb_.sbr, sbr_model_, "DBGridSbr", cpu_panel_);
    // The mnemonic grid takes what its columns need; the parameter grid the rest.
    mnemo_grid_->setFixedWidth(mnemo_grid_->ColumnsWidth() + GridView::kScrollBarWidth);
    // The parameter grid takes whatever width is left after the fixed-width mnemonic grid.
    sbr_grid_->horizontalHeader()->setStretchLastSection(true);
    rom_panel_ = panel("P_ROM");
    rom_grid_ = grid(wb_.rom, rom_model_, "DBGridRom", rom_panel_);
    addr_panel_ = panel("P_Addr");
    addr_grid_ = grid(wb_.addr, addr_model_, "DBGridAddr", addr_panel_);
    // In a larger window the comments take the room the grids gain.
    for (GridView* wide : {rom_grid_, addr_grid_}) wide->horizontalHeader()->setStretchLastSection(true);
}

void SifterWindow::BuildBottomRow() {
    // Puts the caption directly above its field's box, moving down with the bottom row.
    auto caption = [this](const char* name, const char* text, face::Box field) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromUtf8(name));
        label->setProperty("caption", true);
        Place(label, face::CaptionAbove(field), Anchor::Down);
        return label;
    };
    auto input = [this](const char* name, const char* initial, face::Box box, const char* hint, int maxLength) {
        auto* edit = new QLineEdit(QString::fromUtf8(initial), this);
        edit->setObjectName(QString::fromUtf8(name));
        // The face property selects the face field rule in FaceStyle.
        edit->setProperty("face", true);
        Place(edit, box, Anchor::Down);
        edit->setToolTip(QString::fromUtf8(hint));
        edit->setValidator(new UpperCase(edit));
        // A max length of 0 leaves the field unlimited. FROM and TO get 4, enough for a four-digit
        // address such as C000.
        if (maxLength > 0) edit->setMaxLength(maxLength);
        return edit;
    };
    label_caption_ = caption("LBL_Label", texts::kLabelCaption, face::kLabelInput);
    addr_caption_ = caption("LBL_Addr", texts::kAddrCaption, face::kAddrInput);
    from_caption_ = caption("LBL_From", texts::kFromCaption, face::kFromInput);
    to_caption_ = caption("LBL_To", texts::kToCaption, face::kToInput);
    // The Disass and Clean captions sit above the GO and purge keys rather than above a field.
    disass_caption_ = caption("LBL_Disass", texts::kDisassCaption, face::kGoKey);
    clean_caption_ = caption("LBL_Clean", texts::kCleanCaption, face::kPurgeKey);
    label_input_ = input("E_Label", texts::kLabelInitial, face::kLabelInput, texts::kLabelHint, 0);
    addr_input_ = input("E_Addr", texts::kAddressInitial, face::kAddrInput, texts::kAddrHint, 0);
    start_input_ = input("E_Start", texts::kAddressInitial, face::kFromInput, texts::kStartHint, 4);
    end_input_ = input("E_End", texts::kAddressInitial, face::kToInput, texts::kEndHint, 4);
}

void SifterWindow::ConnectCommands() {
    connect(on_, &KeyLabel::clicked, this, &SifterWindow::SwitchOn);
    // OFF closes the window, which goes through closeEvent.
    connect(off_, &KeyLabel::clicked, this, &QWidget::close);
    connect(clear_, &KeyLabel::clicked, this, &SifterWindow::Clear);
    connect(mode_key_, &KeyLabel::clicked, this, &SifterWindow::NextMode);
    connect(load_rom_, &KeyLabel::clicked, this, &SifterWindow::LoadRomImage);
    connect(load_source_, &KeyLabel::clicked, this, &SifterWindow::LoadSource);
    connect(save_source_, &KeyLabel::clicked, this, &SifterWindow::SaveSource);
    connect(save_text_, &KeyLabel::clicked, this, &SifterWindow::SaveText);
    connect(go_, &KeyLabel::clicked, this, &SifterWindow::Disassemble);
    connect(purge_, &KeyLabel::clicked, this, &SifterWindow::Purge);
    // Typing in ADDR or LABEL searches at each change, with no confirming key.
    connect(addr_input_, &QLineEdit::textChanged, this, &SifterWindow::FindAddress);
    connect(label_input_, &QLineEdit::textChanged, this, &SifterWindow::FindLabel);
    // A running pass reads its end again as it goes.
    connect(end_input_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // pass_end_ is non-null only while a pass runs. At other times editing TO changes nothing
        // but the field.
        if (pass_end_) pass_end_->Set(text.toLatin1().toStdString());
    });
    connect(busy_mark_, &KeyLabel::clicked, this, &SifterWindow::CancelCommand);
    // The shortcut starts disabled, so Escape reaches a cell editor until a command runs.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &SifterWindow::CancelCommand);
    poll_ = new QTimer(this);
    // The worker is checked every 30 ms once the timer is started.
    poll_->setInterval(30);
    connect(poll_, &QTimer::timeout, this, &SifterWindow::PollWorker);
    // The Workbench reports busy changes through this callback; the destructor clears it.
    wb_.busyChanged = [this](bool busy) { ShowBusy(busy); };
}

// Draws the picture in nine pieces, with the stretch bands tiled over the room the window gained.
void SifterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (face_.isNull()) {
        painter.fillRect(rect(), QColor(face::kBody));
        return;
    }
    // Nine pieces: the corners as drawn, the bands repeated over the room
    // the window gained.
    const int dx = width() - face::kWidth, dy = height() - face::kHeight;
    for (const Span& x : Spans(kStretchX, kStretchWidth, face::kWidth, dx))
        for (const Span& y : Spans(kStretchY, kStretchHeight, face::kHeight, dy)) {
            const QRect source(x.from, y.from, x.size, y.size), target(x.to, y.to, x.toSize, y.toSize);
            // Pieces whose size is unchanged are drawn straight from the picture. A grown band is
            // tiled from a copy of its strip, so a 16-pixel band widened to 116 repeats its pixels
            // across the width.
            if (target.size() == source.size()) painter.drawPixmap(target, face_, source);
            else painter.drawTiledPixmap(target, face_.copy(source));
        }
}

// ---- Modes ----

void SifterWindow::SwitchOn() {
    if (busy()) return;  // the tables are the running command's
    // Switching on starts with the tables marked as unmodified.
    ClearKnowledgeModifiedFlags(wb_);
    strip_->show();
    // The first ON moves from Off to CpuLanguage, and NextMode then advances it, so the window
    // opens in ROM source mode. A later ON leaves the mode as it is.
    if (mode_ == Mode::Off) {
        mode_ = Mode::CpuLanguage;
        NextMode();
    }
    load_rom_->setEnabled(true);
    load_source_->setEnabled(true);
}

// Cycles CpuLanguage → RomSource → RamAddresses → CpuLanguage. In Off it returns before ShowMode,
// so the Mode key does nothing until ON.
void SifterWindow::NextMode() {
    switch (mode_) {
    case Mode::Off: return;
    case Mode::CpuLanguage: mode_ = Mode::RomSource; break;
    case Mode::RomSource: mode_ = Mode::RamAddresses; break;
    case Mode::RamAddresses: mode_ = Mode::CpuLanguage; break;
    }
    ShowMode();
}

void SifterWindow::ShowMode() {
    // What each mode shows: its indicator and panel, the search fields in the
    // ROM source and Ram addresses modes, the range fields and the GO keys
    // with their captions in the ROM source mode only.
    const bool search = mode_ == Mode::RomSource || mode_ == Mode::RamAddresses;
    // In Off every condition below is false, so all indicators, panels and bottom-row fields are
    // hidden.
    const bool range = mode_ == Mode::RomSource;
    cpu_indicator_->setVisible(mode_ == Mode::CpuLanguage);
    rom_indicator_->setVisible(mode_ == Mode::RomSource);
    address_indicator_->setVisible(mode_ == Mode::RamAddresses);
    cpu_panel_->setVisible(mode_ == Mode::CpuLanguage);
    rom_panel_->setVisible(mode_ == Mode::RomSource);
    addr_panel_->setVisible(mode_ == Mode::RamAddresses);
    for (QWidget* w : std::initializer_list<QWidget*>{label_caption_, addr_caption_, label_input_, addr_input_})
        w->setVisible(search);
    for (QWidget* w : std::initializer_list<QWidget*>{from_caption_, to_caption_, disass_caption_, clean_caption_,
                                                      start_input_, end_input_, go_, purge_})
        w->setVisible(range);
}

void SifterWindow::SetSaveEnabled(bool enabled) {
    save_source_->setEnabled(enabled);
    save_text_->setEnabled(enabled);
}

// ---- Searches ----

namespace {

// The row whose `field` holds exactly `text`, as a grid row (-1: none).
int FindRow(const Table& table, int field, const QString& text) {
    // Table::Find matches the Latin-1 bytes of the text exactly. The npos it returns for no match
    // becomes -1.
    const size_t row = table.Find(field, text.toLatin1().toStdString());
    return row == Table::npos ? -1 : static_cast<int>(row);
}

}  // namespace

void SifterWindow::FindAddress(const QString& text) {
    // Empty text and busy periods are ignored, and in CpuLanguage neither branch runs. Selection
    // happens only in the grid of the current mode.
    if (text.isEmpty() || busy()) return;
    if (mode_ == Mode::RomSource) rom_grid_->SelectCell(FindRow(wb_.rom, RomField::ADDRESS, text), RomField::ADDRESS);
    if (mode_ == Mode::RamAddresses) addr_grid_->SelectCell(FindRow(wb_.addr, AddrField::ADDRESS, text), AddrField::ADDRESS);
}

void SifterWindow::FindLabel(const QString& text) {
    // Same rules as FindAddress, matching the LABEL field instead.
    if (text.isEmpty() || busy()) return;
    if (mode_ == Mode::RomSource) rom_grid_->SelectCell(FindRow(wb_.rom, RomField::LABEL, text), RomField::LABEL);
    if (mode_ == Mode::RamAddresses) addr_grid_->SelectCell(FindRow(wb_.addr, AddrField::LABEL, text), AddrField::LABEL);
}
