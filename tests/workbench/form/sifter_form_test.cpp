// Sifter's window: start state, modes, searches, grids, commands and closing,
// driven through its labels and fields with the dialogs answered by a script.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>

#include "tests/workbench/form/form_fixture.h"
#include "workbench/form/texts.h"
#include "workbench/form/face_picture.h"
#include "workbench/form/grid_view.h"
#include "workbench/form/key_label.h"
#include "workbench/form/sifter_window.h"
#include "workbench/workbench.h"

namespace {

const char* const kCommands[] = {"Label1", "Label2", "Label5", "Label12", "B_LoadRomImage", "B_LoadRomSource",
                                 "B_SaveRomSource", "B_SaveToText", "B_Go", "B_Purge"};
// The four text fields; each stays hidden until ON is clicked, and which of them show afterwards
// depends on the mode.
const char* const kInputs[] = {"E_Label", "E_Addr", "E_Start", "E_End"};
// One grid panel per mode; visibilityFollowsTheMode expects exactly the panel of the current mode
// to be visible.
const char* const kPanels[] = {"P_CPU", "P_ROM", "P_Addr"};
// One indicator label per mode, listed in the same order as kPanels; only the current mode's
// indicator may be visible.
const char* const kIndicators[] = {"LBL_CPU", "LBL_ROM", "LBL_ADDRESS"};

}  // namespace

// Qt Test runs each private slot as a test in declaration order, and a slot ending in _data
// supplies rows for the slot of the same name. Every test builds its own Fixture, so no folder,
// table or window state passes from one test to the next.
class SifterFormTest : public QObject {
    Q_OBJECT
private slots:
    void faceIsTheEmbeddedPicture();
    void startStateOffersOnlyTheSwitches();
    void missingTableFileIsReported();
    void captionsAndHints();
    void onLeadsToRomModeAndModeCycles();
    void visibilityFollowsTheMode_data();
    void visibilityFollowsTheMode();
    void clearDisablesTheSaveCommands();
    void searchSelectsOnlyAnExactMatch();
    void startAddressDialog();
    void gridsEditAndDeleteRows();
    void loadDisassembleAndSave();
    void closingSavesOnlyEditedTables();
    void closingReportsAFileThatCannotBeWritten();
};

void SifterFormTest::faceIsTheEmbeddedPicture() {
    // A baseline JFIF picture: the JFIF marker first, a baseline frame, no progressive one.
    const QByteArray jpeg = FaceJpeg();
    // These are fixed byte checks on the embedded picture's header and frame markers, so the
    // picture must stay a baseline JPEG.
    QVERIFY(jpeg.startsWith(QByteArray::fromHex("FFD8FFE000104A46494600")));
    QVERIFY(jpeg.contains(QByteArray::fromHex("FFC0")));
    QVERIFY(!jpeg.contains(QByteArray::fromHex("FFC2")));
    const QImage face = FacePicture();
    QCOMPARE(face.size(), QSize(755, 464));
    // The length 10 is the length of the text, so the decoder reads every byte of the non-picture
    // input and must return a null image.
    QVERIFY(DecodeJpeg(reinterpret_cast<const uint8_t*>("not a jpeg"), 10).isNull());
    // A cut-off picture decodes without ending the program.
    const QImage half = DecodeJpeg(reinterpret_cast<const uint8_t*>(jpeg.constData()), jpeg.size() / 2);
    // Half the bytes may decode to nothing or to a full-size image; both are accepted, as long as
    // the program keeps running.
    QVERIFY(half.isNull() || half.size() == face.size());
    Fixture f;
    QCOMPARE(f.window->size(), QSize(755, 464));
    QCOMPARE(f.window->minimumSize(), QSize(755, 464));
    // The picture fixes only the minimum size, so the window must still be able to grow beyond 755
    // by 464.
    QVERIFY(f.window->maximumWidth() > 755 && f.window->maximumHeight() > 464);
    QCOMPARE(f.window->windowTitle(), QString("Sifter " SIFTER_VERSION));
}

void SifterFormTest::startStateOffersOnlyTheSwitches() {
    Fixture f;
    QCOMPARE(f.window->mode(), Mode::Off);
    for (const char* name : {"Label1", "Label2", "Label5", "Label12"}) QVERIFY2(f.Usable(name), name);
    for (const char* name : {"B_LoadRomImage", "B_LoadRomSource", "B_SaveRomSource", "B_SaveToText", "B_Go", "B_Purge"})
        QVERIFY2(!f.Usable(name), name);
    for (const char* name : kInputs) QVERIFY2(!f.Shown(name), name);
    for (const char* name : kPanels) QVERIFY2(!f.Shown(name), name);
    QVERIFY(!f.Shown("P_Top"));
    // Mode before ON changes nothing.
    f.Click("Label12");
    QCOMPARE(f.window->mode(), Mode::Off);
    for (const char* name : kPanels) QVERIFY2(!f.Shown(name), name);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void SifterFormTest::missingTableFileIsReported() {
    // The lambda is the Fixture's `before` hook, so the parameter file is gone before the window
    // first reads the folder.
    Fixture f([](const QString& dir) { QFile::remove(dir + "/ASMSBR.txt"); });
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains("ASMSBR.txt"), qPrintable(f.dialogs.errors.first()));
    // Only the missing table is left empty: the mnemonic grid still shows the four data lines of
    // ASM1500.txt, and ON still works.
    QCOMPARE(f.wb.sbr.size(), size_t{0});
    QCOMPARE(f.Find<GridView>("DBGridMnemo")->model()->rowCount(), 4);
    f.Click("Label1");
    QCOMPARE(f.window->mode(), Mode::RomSource);
}

// Each control shows its text of the window's texts file (the texts are that
// file's; the test checks which control shows which).
void SifterFormTest::captionsAndHints() {
    Fixture f;
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } kFace[] = {
        {"Label1", texts::kOn, ""},
        {"Label2", texts::kOff, ""},
        {"Label5", texts::kClear, ""},
        {"Label12", texts::kMode, texts::kModeHint},
        {"B_LoadRomImage", texts::kRom, texts::kLoadRomHint},
        {"B_LoadRomSource", texts::kSource, texts::kLoadSourceHint},
        {"B_SaveRomSource", texts::kSource, texts::kSaveSourceHint},
        {"B_SaveToText", texts::kText, texts::kSaveTextHint},
        {"B_Go", texts::kGo, texts::kGoHint},
        {"B_Purge", texts::kGo, texts::kPurgeHint},
        {"LBL_Load", texts::kLoad, ""},
        {"LBL_SaveAs", texts::kSaveAs, ""},
        {"LBL_Label", texts::kLabelCaption, ""},
        {"LBL_Addr", texts::kAddrCaption, ""},
        {"LBL_From", texts::kFromCaption, ""},
        {"LBL_To", texts::kToCaption, ""},
        {"LBL_Disass", texts::kDisassCaption, ""},
        {"LBL_Clean", texts::kCleanCaption, ""},
        {"LBL_CPU", texts::kCpuIndicator, ""},
        {"LBL_ROM", texts::kRomIndicator, ""},
        {"LBL_ADDRESS", texts::kAddressIndicator, ""},
        {"LBL_Busy", texts::kBusy, texts::kCancelHint},
    };
    // An empty hint in the table means the control must have no tooltip at all.
    for (const auto& c : kFace) {
        QCOMPARE(f.Find<QLabel>(c.name)->text(), QString(c.caption));
        QCOMPARE(f.Find(c.name)->toolTip(), QString(c.hint));
    }
    const struct {
        const char* name;
        const char* initial;
        const char* hint;
        int maxLength;
    } kFields[] = {
        {"E_Label", texts::kLabelInitial, texts::kLabelHint, 32767},
        {"E_Addr", texts::kAddressInitial, texts::kAddrHint, 32767},
        {"E_Start", texts::kAddressInitial, texts::kStartHint, 4},
        {"E_End", texts::kAddressInitial, texts::kEndHint, 4},
    };
    // A length of 32767 leaves the field unlimited; E_Start and E_End accept only four characters,
    // one address.
    for (const auto& c : kFields) {
        auto* edit = f.Find<QLineEdit>(c.name);
        QCOMPARE(edit->text(), QString(c.initial));
        QCOMPARE(edit->toolTip(), QString(c.hint));
        QCOMPARE(edit->maxLength(), c.maxLength);
    }
    // Fields turn what is typed into upper case.
    f.Click("Label1");
    // Typing "c0ffee" comes out as "C0FF": the letters become upper case and the text is cut at
    // the fourth character. ON comes first because the fields are hidden in the Off state.
    f.Type("E_Start", "c0ffee");
    QCOMPARE(f.Find<QLineEdit>("E_Start")->text(), QString("C0FF"));
}

void SifterFormTest::onLeadsToRomModeAndModeCycles() {
    Fixture f;
    f.Click("Label1");
    QCOMPARE(f.window->mode(), Mode::RomSource);
    QVERIFY(f.Shown("P_Top"));
    QVERIFY(f.Usable("B_LoadRomImage") && f.Usable("B_LoadRomSource"));
    QVERIFY(!f.Usable("B_SaveRomSource") && !f.Usable("B_SaveToText"));
    std::vector<Mode> seen;
    for (int i = 0; i < 4; ++i) {
        f.Click("Label12");
        seen.push_back(f.window->mode());
    }
    // ON lands in RomSource, and Mode clicks then go RamAddresses, CpuLanguage, RomSource, so the
    // fourth click starts the cycle of three again.
    QVERIFY(seen == (std::vector<Mode>{Mode::RamAddresses, Mode::CpuLanguage, Mode::RomSource, Mode::RamAddresses}));
    // A second ON keeps the mode and clears the modified flags again.
    f.wb.sbr.PostField(0, SbrField::MNEMO, ",n,n");
    QVERIFY(f.AnyModified());
    f.Click("Label1");
    QCOMPARE(f.window->mode(), Mode::RamAddresses);
    QVERIFY(!f.AnyModified());
}

void SifterFormTest::visibilityFollowsTheMode_data() {
    // From RomSource after ON, 0 clicks stay there, 1 reaches RamAddresses and 2 reach
    // CpuLanguage.
    QTest::addColumn<int>("clicks");  // Mode clicks after ON
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("indicator");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("range");
    QTest::newRow("CPU language") << 2 << Mode::CpuLanguage << "LBL_CPU" << "P_CPU" << false << false;
    QTest::newRow("ROM source") << 0 << Mode::RomSource << "LBL_ROM" << "P_ROM" << true << true;
    QTest::newRow("Ram addresses") << 1 << Mode::RamAddresses << "LBL_ADDRESS" << "P_Addr" << true << false;
}

void SifterFormTest::visibilityFollowsTheMode() {
    QFETCH(int, clicks);
    QFETCH(Mode, mode);
    QFETCH(QString, indicator);
    QFETCH(QString, panel);
    QFETCH(bool, search);
    QFETCH(bool, range);
    Fixture f;
    f.Click("Label1");
    for (int i = 0; i < clicks; ++i) f.Click("Label12");
    QCOMPARE(f.window->mode(), mode);
    // Comparing the fetched QString with each name requires the matching control to be shown and
    // every other one hidden.
    for (const char* name : kIndicators) QCOMPARE(f.Shown(name), indicator == name);
    for (const char* name : kPanels) QCOMPARE(f.Shown(name), panel == name);
    // The search fields belong to the ROM and address modes; the range fields and the GO keys
    // belong to the ROM mode only.
    for (const char* name : {"LBL_Label", "LBL_Addr", "E_Label", "E_Addr"}) QCOMPARE(f.Shown(name), search);
    for (const char* name : {"LBL_From", "LBL_To", "LBL_Disass", "LBL_Clean", "E_Start", "E_End", "B_Go", "B_Purge"})
        QCOMPARE(f.Shown(name), range);
    QVERIFY(!f.Shown("LBL_Busy"));
}

void SifterFormTest::clearDisablesTheSaveCommands() {
    Fixture f;
    f.Click("Label1");
    // Even with an empty ROM table.
    f.Click("Label5");
    QVERIFY(!f.Usable("B_SaveRomSource") && !f.Usable("B_SaveToText"));
    // The six bytes load as six one-byte rows from C000 to C005.
    f.LoadImage(QByteArray::fromHex("8E05BEE22C9A"), "C000");
    f.Find<QLineEdit>("E_Start")->setText("C000");
    f.Find<QLineEdit>("E_End")->setText("C005");
    // No to the pseudo-Z80 question, so the pass uses the second mnemonic column.
    f.dialogs.confirms.push_back(false);
    f.Click("B_Go");
    // The decoded listing turns both save commands on.
    QVERIFY(f.Usable("B_SaveRomSource") && f.Usable("B_SaveToText"));
    f.dialogs.confirms.push_back(true);  // drop the decoded listing
    f.Click("Label5");
    QVERIFY(!f.Usable("B_SaveRomSource") && !f.Usable("B_SaveToText"));
    QCOMPARE(f.wb.rom.size(), size_t{0});
}

// One row per byte, from C000 up, so after this load the row index equals the address minus C000.
void SifterFormTest::searchSelectsOnlyAnExactMatch() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray::fromHex("8E05BEE22C9A"), "C000");
    QCOMPARE(f.wb.rom.size(), size_t{6});
    // A prefix such as "C0" must select nothing, because the search takes only a whole address.
    f.Type("E_Addr", "C0");
    QCOMPARE(f.SelectedRow("DBGridRom"), -1);
    f.Type("E_Addr", "C003");
    QCOMPARE(f.SelectedRow("DBGridRom"), 3);
    // One extra digit makes the text longer than any address, so nothing matches.
    f.Type("E_Addr", "C0031");
    QCOMPARE(f.SelectedRow("DBGridRom"), -1);
    // The ROM rows took the labels of the address table.
    f.Type("E_Label", "START");
    // START is C000 in ASMADDR.txt, so the search by label finds ROM row 0.
    QCOMPARE(f.SelectedRow("DBGridRom"), 0);
    // In mode 3 the address table is searched.
    f.Click("Label12");
    f.Type("E_Label", "LOOP");
    // LOOP is the second line of ASMADDR.txt, so it is row 1 of the address grid.
    QCOMPARE(f.SelectedRow("DBGridAddr"), 1);
    f.Type("E_Addr", "C000");
    QCOMPARE(f.SelectedRow("DBGridAddr"), 0);
    f.Type("E_Addr", "C00");
    QCOMPARE(f.SelectedRow("DBGridAddr"), -1);
}

void SifterFormTest::startAddressDialog() {
    Fixture f;
    f.Click("Label1");
    // "XYZ" is no hex address, so the load stops at the address step: one error, no rows, and no
    // busy state left behind.
    f.LoadImage(QByteArray::fromHex("8E05"), "XYZ");
    // Each text prompt is recorded as title|prompt|initial; the address prompt opens with C000
    // already filled in.
    QCOMPARE(f.dialogs.asked.first(), QString("Load Zelkor ROM image|ROM start address|C000"));
    QCOMPARE(f.dialogs.errors, QStringList{texts::kInvalidAddress});
    QCOMPARE(f.wb.rom.size(), size_t{0});
    QVERIFY(!f.Shown("LBL_Busy"));
    QVERIFY(!f.window->busy());
    // The image was not asked for; the next load asks whether to keep nothing.
    f.dialogs.files.clear();
    // The lower-case address is accepted as C000, and the second byte's row holds C001 in column
    // 1.
    f.LoadImage(QByteArray::fromHex("8E05"), "c000");
    QCOMPARE(f.wb.rom.size(), size_t{2});
    QCOMPARE(f.wb.rom.at(1, 1), std::string("C001"));
    QCOMPARE(f.dialogs.asked.last(), QString("open Rom image (*.rom *.ROM *.bin *.BIN);;All files (*)"));
    // With rows present the load asks to keep them; No replaces them.
    f.dialogs.confirms.push_back(false);
    f.LoadImage(QByteArray::fromHex("9A"), "D000");
    QVERIFY(f.dialogs.asked.contains(texts::kKeepRom));
    QCOMPARE(f.wb.rom.size(), size_t{1});
    // Cancelling the address keeps the listing even after answering No.
    f.dialogs.confirms.push_back(false);
    // The address prompt is cancelled, so the load stops even though the keep question was
    // answered No, and the one row stays.
    f.dialogs.texts.push_back(std::nullopt);
    f.Click("B_LoadRomImage");
    QCOMPARE(f.wb.rom.size(), size_t{1});
    // An image that runs past FFFF is cut there, and the user is told.
    f.dialogs.confirms.push_back(false);
    // At FFFE only FFFE and FFFF fit, so two of the four bytes load and the note says "2 bytes".
    f.LoadImage(QByteArray::fromHex("01020304"), "FFFE");
    QCOMPARE(f.wb.rom.size(), size_t{2});
    QCOMPARE(f.dialogs.notes.size(), 1);
    QVERIFY2(f.dialogs.notes.first().contains("2 bytes"), qPrintable(f.dialogs.notes.first()));
    // The GO keys show only with their captions, in the ROM source mode.
    f.Click("Label12");
    f.dialogs.confirms.push_back(true);
    f.LoadImage(QByteArray::fromHex("9A"), "D000");
    QCOMPARE(f.wb.rom.size(), size_t{3});
    QVERIFY(!f.Shown("B_Go") && !f.Shown("B_Purge") && !f.Shown("LBL_Disass"));
}

void SifterFormTest::gridsEditAndDeleteRows() {
    Fixture f;
    f.Click("Label1");
    // One Mode click after ON leads to RamAddresses, the mode whose panel holds this grid.
    f.Click("Label12");  // mode 3: the address grid
    auto* grid = f.Find<GridView>("DBGridAddr");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("LABEL"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The edit goes straight to the address table: row 0, column 2 is that row's comment.
    QVERIFY(grid->model()->setData(grid->model()->index(0, 2), "Cold start"));
    QCOMPARE(f.wb.addr.at(0, 2), std::string("Cold start"));
    QVERIFY(f.AnyModified());
    // The cell editor takes no more than the field holds.
    auto* editor = qobject_cast<QLineEdit*>(
        grid->itemDelegate()->createEditor(grid->viewport(), QStyleOptionViewItem(), grid->model()->index(0, 0)));
    QVERIFY(editor);
    // The label editor is limited to 10 characters.
    QCOMPARE(editor->maxLength(), 10);
    delete editor;
    // Tab moves to the next cell.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 2));
    // A new address moves the row to its sorted place, and the cursor with it.
    QVERIFY(grid->model()->setData(grid->model()->index(0, 1), "C008"));
    QCOMPARE(f.wb.addr.at(1, 0), std::string("START"));
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 1));
    QVERIFY(grid->model()->setData(grid->model()->index(1, 1), "C000"));
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    // Ctrl+Delete asks first; No keeps the row, Yes deletes it.
    f.dialogs.confirms = {false, true};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.wb.addr.size(), size_t{2});
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.wb.addr.size(), size_t{1});
    QCOMPARE(f.dialogs.asked, QStringList({texts::kDeleteRow, texts::kDeleteRow}));
    // The deleted row was the current row 0, START, so LOOP is what remains.
    QCOMPARE(f.wb.addr.at(0, 0), std::string("LOOP"));
}

void SifterFormTest::loadDisassembleAndSave() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray::fromHex("8E05BEE22C9A"), "C000");
    // A range that is no hex number stops the pass with a message naming it.
    f.Type("E_Start", "C0G0");
    f.Click("B_Go");
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains("C0G0"), qPrintable(f.dialogs.errors.first()));
    QVERIFY(!f.window->busy() && !f.Shown("LBL_Busy"));
    QCOMPARE(f.Find<GridView>("DBGridRom")->model()->rowCount(), 6);
    QVERIFY(!f.Usable("B_SaveRomSource"));
    f.dialogs.errors.clear();

    f.Type("E_Start", "C000");
    f.Type("E_End", "C005");
    f.dialogs.confirms.push_back(false);  // LH5801 mnemonics
    f.Click("B_Go");
    QVERIFY(f.dialogs.asked.contains(texts::kUsePseudoZ80));
    // The pseudo-Z80 question must default to No, so Enter keeps the second mnemonic column.
    QVERIFY(f.dialogs.noByDefault.contains(texts::kUsePseudoZ80));
    // The pass writes mnemonics but still keeps one row per byte.
    QCOMPARE(f.wb.rom.size(), size_t{6});
    QCOMPARE(f.Find<GridView>("DBGridRom")->model()->rowCount(), 6);  // the grid follows again
    // Byte 8E maps to "BCH +e" in ASM1500.txt, and its operand 05 is written as &05. Row 2 is the
    // BE at C002 with its two operand bytes.
    QCOMPARE(f.wb.rom.at(0, RomField::MNEMO), std::string("BCH +&05"));
    QCOMPARE(f.wb.rom.at(2, RomField::MNEMO), std::string("SJP &E22C"));
    f.Click("B_Purge");
    // Purge keeps one row per instruction: C000, C002 and C005.
    QCOMPARE(f.wb.rom.size(), size_t{3});
    for (const char* name : {"B_Go", "B_Purge", "LBL_Disass", "LBL_Clean"}) QVERIFY2(f.Shown(name), name);
    // A pass over the purged rows reads the bytes they hold.
    f.Click("B_Go");
    // After the purge, row 1 is C002, and the pass reads all three bytes the row now holds.
    QCOMPARE(f.wb.rom.at(1, RomField::MNEMO), std::string("SJP &E22C"));
    QCOMPARE(f.wb.rom.at(1, RomField::HEXA), std::string("BEE22C"));
    // A FROM whose row Clean removed is told.
    f.Type("E_Start", "C003");
    f.Click("B_Go");
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains("inside the instruction at C002"), qPrintable(f.dialogs.errors.first()));
    f.dialogs.errors.clear();

    // Save as source and as text: the names take their extensions.
    f.dialogs.files = {f.Path("listing"), f.Path("listing.txt")};
    f.Click("B_SaveRomSource");
    QCOMPARE(f.Find<QLabel>("LBL_Note")->text(), QString("Saved listing.ASM"));
    f.Click("B_SaveToText");
    QCOMPARE(f.Find<QLabel>("LBL_Note")->text(), QString("Saved listing.txt"));
    QCOMPARE(f.dialogs.asked.mid(f.dialogs.asked.size() - 2),
             QStringList({"save ASM file (*.ASM *.asm)", "save TXT file (*.TXT *.txt)"}));
    const std::string source = ReadAll(f.Path("listing.ASM"));
    QVERIFY(source.starts_with("LABEL\tADDRESS\tCODE\tHEXA\tMNEMO\tCOMMENT\r\n"));
    // The text lines show the label and comment from the address table on C000, plus the branch
    // target C007 named as LOOP.
    QCOMPARE(ReadAll(f.Path("listing.txt")),
             std::string("START       C000:  8E05          BCH +&05            Entry Jump to LOOP (C007) \r\n"
                         "            C002:  BEE22C        SJP &E22C           \r\n"
                         "            C005:  9A            RTN                 \r\n"));

    // Cancelling "Load source" keeps the listing; loading one replaces it.
    f.Click("B_LoadRomSource");
    QCOMPARE(f.wb.rom.size(), size_t{3});
    f.Click("Label5");
    QCOMPARE(f.wb.rom.size(), size_t{0});
    f.dialogs.files = {f.Path("listing.ASM")};
    // The saved source loads back as the three instruction rows.
    f.Click("B_LoadRomSource");
    QCOMPARE(f.dialogs.asked.last(), QString("open ASM file (*.ASM *.asm)"));
    QCOMPARE(f.wb.rom.size(), size_t{3});
    QCOMPARE(f.wb.rom.at(2, RomField::MNEMO), std::string("RTN"));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void SifterFormTest::closingSavesOnlyEditedTables() {
    {
        // Files as another editor left them: LF line ends, which a save would rewrite.
        Fixture f;
        // The table is rewritten with LF line ends before ON, so any save would turn them into
        // CRLF and the check below would fail.
        const std::string sbr = "CODE\tMNEMO\n2A\t,n\n";
        WriteAll(f.Path("ASMSBR.txt"), sbr);
        const std::string addr = ReadAll(f.Path("ASMADDR.txt"));
        f.Click("Label1");
        // Label2 is OFF: it closes the window, and with nothing edited both files must stay byte
        // for byte as they were.
        f.Click("Label2");
        QVERIFY(!f.window->isVisible());
        QCOMPARE(ReadAll(f.Path("ASMSBR.txt")), sbr);
        QCOMPARE(ReadAll(f.Path("ASMADDR.txt")), addr);
    }
    Fixture f;
    f.Click("Label1");
    f.Click("Label12");
    // Two Mode clicks lead to CpuLanguage, the mode with the parameter grid.
    f.Click("Label12");  // mode 1: the mnemonic and parameter grids
    const std::string mnemo = ReadAll(f.Path("ASM1500.txt"));
    auto* grid = f.Find<GridView>("DBGridSbr");
    QVERIFY(grid->model()->setData(grid->model()->index(0, 1), ",n,pp"));
    f.window->close();
    // Only the edited parameter table is rewritten, with CRLF line ends; the mnemonic table stays
    // untouched.
    QCOMPARE(ReadAll(f.Path("ASMSBR.txt")), std::string("CODE\tMNEMO\r\n2A\t,n,pp\r\n"));
    QCOMPARE(ReadAll(f.Path("ASM1500.txt")), mnemo);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void SifterFormTest::closingReportsAFileThatCannotBeWritten() {
    Fixture f;
    // This marks the address table as modified, so closing tries to write ASMADDR.txt.
    f.wb.addr.PostField(0, AddrField::COMMENT, "Changed");
    // Removing the folder makes that write fail.
    f.dir.remove();  // nowhere left to write
    f.window->close();
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains("ASMADDR.txt"), qPrintable(f.dialogs.errors.first()));
    // The edits would be lost: the window asks, No by default, and stays.
    const QString question = texts::kCloseAnyway;
    // The close-anyway question defaults to No, and the empty confirm script answers No, so the
    // window stays open. The queued Yes then lets the second close through.
    QCOMPARE(f.dialogs.noByDefault, QStringList{question});
    QVERIFY(f.window->isVisible());
    f.dialogs.confirms.push_back(true);
    f.window->close();
    QVERIFY(!f.window->isVisible());
}

// QTEST_MAIN supplies main, which creates the application object and runs every test slot.
QTEST_MAIN(SifterFormTest)
#include "sifter_form_test.moc"
