// Sifter's window around its long commands: they run on the worker thread
// with the busy mark, the progress and a cancel; an unsaved listing is not
// dropped unasked; an enlarged window gives its room to the grids.
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

#include <sys/stat.h>

#include "tests/workbench/form/form_fixture.h"
#include "workbench/form/face_picture.h"

class SifterLongCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void longCommandsRunOnTheWorker();
    void aCancelLeavesTheListingAsItWas();
    void unsavedListingIsNotDroppedUnasked();
    void anEnlargedWindowGivesTheRoomToTheGrids();
};

void SifterLongCommandsTest::longCommandsRunOnTheWorker() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray(16384, '\x9A'), "C000");
    QCOMPARE(f.wb.rom.size(), size_t{16384});
    f.Type("E_Start", "C000");
    f.Type("E_End", "FFFF");
    // While the pass runs the window serves its events, shows the busy mark
    // and the progress, reads no table (every grid is detached), and refuses
    // the commands that would touch one.
    int servedWhileBusy = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!f.window->busy()) return;
        ++servedWhileBusy;
        QVERIFY(f.Shown("LBL_Busy") && f.Shown("LBL_Progress"));
        QVERIFY(f.Find<QLabel>("LBL_Progress")->text().endsWith(" %"));
        QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        for (const char* grid : {"DBGridRom", "DBGridMnemo", "DBGridAddr", "DBGridSbr"})
            QCOMPARE(f.Find<GridView>(grid)->model()->rowCount(), 0);
        f.Press("Label5");
        f.Press("B_Purge");
    });
    timer.start(0);
    f.dialogs.confirms.push_back(true);  // pseudo Z80 mnemonics
    f.Press("B_Go");
    QVERIFY(f.window->busy());
    f.WaitIdle();
    timer.stop();
    QVERIFY(servedWhileBusy > 0);
    QVERIFY(f.dialogs.asked.count("The listing has changes that are not saved as a source. Drop them ?") == 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!f.Shown("LBL_Busy") && !f.Shown("LBL_Progress"));
    QCOMPARE(f.wb.rom.size(), size_t{16384});
    QCOMPARE(f.wb.rom.at(16383, RomField::MNEMO), std::string("RET"));
    QCOMPARE(f.Find<GridView>("DBGridSbr")->model()->rowCount(), 1);
    QVERIFY(f.Usable("B_SaveRomSource"));
}

void SifterLongCommandsTest::aCancelLeavesTheListingAsItWas() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray::fromHex("8E05"), "C000");
    // An image read from a pipe: the load waits on the worker thread until
    // the test feeds it, so the cancel surely comes while it runs.
    const QString pipe = f.Path("slow.rom");
    QCOMPARE(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    auto startLoad = [&] {
        f.dialogs.confirms.push_back(false);  // replace the listing
        f.dialogs.texts.push_back("0000");
        f.dialogs.files.push_back(pipe);
        f.Press("B_LoadRomImage");
        QVERIFY(f.window->busy() && f.Shown("LBL_Busy"));
    };
    auto feed = [&] { std::ofstream(pipe.toStdString(), std::ios::binary) << std::string(4096, '\x9A'); };
    auto unchanged = [&] {
        QCOMPARE(f.wb.rom.size(), size_t{2});
        QCOMPARE(f.Find<QLabel>("LBL_Note")->text(), QString("Stopped: the listing is as it was"));
        QCOMPARE(f.Find<GridView>("DBGridRom")->model()->rowCount(), 2);
        f.Find<QLabel>("LBL_Note")->clear();
    };
    // Stopped by a click on the busy mark.
    startLoad();
    f.Press("LBL_Busy");
    feed();
    f.WaitIdle();
    unchanged();
    // Stopped by Escape.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    startLoad();
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    feed();
    f.WaitIdle();
    unchanged();
    // Closing while a command runs stops it, then closes.
    startLoad();
    f.window->close();
    QVERIFY(f.window->isVisible());
    feed();
    QTRY_VERIFY(!f.window->isVisible());
    QCOMPARE(f.wb.rom.size(), size_t{2});
}

void SifterLongCommandsTest::unsavedListingIsNotDroppedUnasked() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray::fromHex("8E05BEE22C9A"), "C000");
    const QString question = "The listing has changes that are not saved as a source. Drop them ?";
    // A listing just loaded holds nothing unsaved.
    f.Click("Label5");
    QVERIFY(!f.dialogs.asked.contains(question));
    f.LoadImage(QByteArray::fromHex("8E05BEE22C9A"), "C000");
    f.Type("E_Start", "C000");
    f.Type("E_End", "C005");
    f.Click("B_Go");  // now it does
    QVERIFY(f.dialogs.errors.isEmpty());
    // CLEAR, OFF and closing ask, No by default; No keeps everything.
    f.Click("Label5");
    f.Click("Label2");
    f.window->close();
    QCOMPARE(f.dialogs.asked.count(question), 3);
    QCOMPARE(f.dialogs.noByDefault.count(question), 3);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.wb.rom.size(), size_t{6});
    // Yes drops the listing; a saved one is not asked about.
    f.dialogs.confirms.push_back(true);
    f.Click("Label5");
    QCOMPARE(f.wb.rom.size(), size_t{0});
    f.LoadImage(QByteArray::fromHex("8E05"), "C000");
    f.Click("B_Go");
    f.dialogs.files.push_back(f.Path("kept"));
    f.Click("B_SaveRomSource");
    QVERIFY(QFile::exists(f.Path("kept.ASM")));
    f.Click("Label2");
    QCOMPARE(f.dialogs.asked.count(question), 4);
    QVERIFY(!f.window->isVisible());
}

void SifterLongCommandsTest::anEnlargedWindowGivesTheRoomToTheGrids() {
    Fixture f;
    f.Click("Label1");
    f.LoadImage(QByteArray::fromHex("8E05"), "C000");
    f.wb.rom.PostField(0, RomField::COMMENT, std::string(80, 'C'));
    const QRect panel = f.Find("P_ROM")->geometry();
    auto* grid = f.Find<GridView>("DBGridRom");
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);  // at the face's size the comments are cut
    f.window->resize(1280, 800);
    const int dx = 1280 - 755, dy = 800 - 464;
    QCOMPARE(f.Find("P_ROM")->geometry(), panel.adjusted(0, 0, dx, dy));
    QCOMPARE(f.Find("P_Top")->width(), 544 + dx);
    // The keys keep their places beside and below the display.
    QCOMPARE(f.Find("Label1")->pos(), QPoint(578 + dx, 24));
    QCOMPARE(f.Find("E_Start")->pos(), QPoint(226, 403 + dy));
    QCOMPARE(f.Find("LBL_Disass")->pos(), QPoint(372, 388 + dy));
    QCOMPARE(f.Find("LBL_Busy")->x(), 496 + dx);
    // Whole comments show: no scrolling, the comment column as wide as its field.
    QTRY_COMPARE(grid->horizontalScrollBar()->maximum(), 0);
    const int comment = grid->columnWidth(RomField::COMMENT);
    QVERIFY(comment >= QFontMetrics(grid->font()).horizontalAdvance(QString(80, 'C')));
    // The face is drawn over the whole window: its far corner is the body's frame, not empty.
    const QImage shot = f.window->grab().toImage();
    QCOMPARE(shot.pixelColor(1279, 799), FacePicture().pixelColor(754, 463));
}


QTEST_MAIN(SifterLongCommandsTest)
#include "sifter_long_commands_test.moc"
