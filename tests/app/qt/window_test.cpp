// The Qt window on the offscreen platform: its size, its menu bar, a click on
// the skin's ON key and a PC key drawn pressed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "app/menu.h"
#include "app/qt/french.h"
#include "app/qt/help_window.h"
#include "app/qt/main_window.h"
#include "app/qt/skin_view.h"
#include "app/texts.h"
#include "host/image.h"
#include "host/library.h"
#include "host/frame.h"
#include "models/tables.h"
#include "tests/app/qt/window_fixture.h"

namespace {

class WindowTest : public WindowFixture {
protected:
    // Whether the key's area of the frame the window paints shows the given
    // image, once the window has taken its next frame.
    bool Shows(const SkinEntry& e, uint32_t image) {
        Emulator& emulator = window_->emulator();
        emulator.Poll();
        emulator.TakeFrame();
        const std::vector<uint32_t>& pixels = emulator.FramePixels();
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                if (pixels[static_cast<size_t>(e.y + y) * kFrameWidth + e.x + x] !=
                    static_cast<uint32_t>(ImagePixel(image, x, y)))
                    return false;
        return true;
    }

};

TEST_F(WindowTest, ClientAreaIsTheSkinBelowTheMenuBar) {
    const QWidget* view = window_->view();
    EXPECT_EQ(view->size(), QSize(864, 383));
    EXPECT_EQ(view->y(), window_->menuBar()->height());
    EXPECT_EQ(window_->height(), window_->menuBar()->height() + 383);
    EXPECT_EQ(window_->width(), 864);
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
}

// What a user reads in a popup: its items' texts, "-" for a separator.
std::vector<std::string> ItemTexts(const QMenu* menu) {
    std::vector<std::string> texts;
    for (const QAction* item : menu->actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

// The menu bar as a user reads it in the window, written out here rather
// than taken from the table the window is built from.
TEST_F(WindowTest, MenuBarShowsTheMenusAUserReads) {
    const QList<QAction*> popups = window_->menuBar()->actions();
    std::vector<std::string> titles;
    for (const QAction* popup : popups) titles.push_back(popup->text().toStdString());
    ASSERT_EQ(titles, (std::vector<std::string>{"&Configuration", "&Emulateur", "&Debug", "&Informations"}));
    const std::vector<std::string> configuration = {
        "Sharp PC 1500 Rom première génération",
        "Sharp PC 1500 Rom seconde génération",
        "Sharp PC 1500 Rom optimisée",
        "-",
        "Sharp PC 1500A Rom première génération",
        "Sharp PC 1500A Rom seconde génération",
        "Sharp PC 1500A Rom optimisée",
        "-",
        "Tandy Kavro Rom première génération",
        "Tandy Kavro Rom optimisée",
        "-",
        "CE-150 Imprimante Rom première génération",
        "CE-150 Imprimante Rom seconde génération",
        "CE-150 Imprimante Rom optimisée",
        "-",
        "CE-153 Tablette",
        "-",
        "CE-158 RS-232",
        "-",
        "Pas de module mémoire",
        "Module mémoire CE-151  : 4 Ko",
        "Module mémoire CE-159  : 8 Ko",
        "Module mémoire CE-161  : 16 Ko",
        "Module mémoire Maximum : 20 Ko",
        "-",
        "CE-501A : Module développement graphiques",
        "CE-501B : Module graphiques commerciaux",
        "CE-502A : Module statistiques générales",
        "CE-502B : Module distribution statistique",
        "CE-503A : Module ingénerie électrique",
        "CE-503B : Module analyse de circuits",
        "CE-504A : Module finance",
        "CE-505A : Module mathématique",
        "CE-507A : Module calcul",
        "-",
        "&Hard Reset",
    };
    EXPECT_EQ(ItemTexts(popups[0]->menu()), configuration);
    const std::vector<std::string> emulator = {
        "&Clavier ...", "-", "&Mode débug", "&Fréquence maximale", "Fréquence &originale", "-", "Pixels &2*2",
        "Pixels &3*3", "&Zoom", "-", "&Sauver un programme ...", "&Charger un programme ...", "Co&ller un texte",
        "Charger en &mémoire ...", "Sauver la mémoi&re ...", "-", "So&n", "-", "&Quitter",
    };
    EXPECT_EQ(ItemTexts(popups[1]->menu()), emulator);
    EXPECT_FALSE(ItemTexts(popups[2]->menu()).empty());  // the debugger's items, which its own tests check
    EXPECT_EQ(ItemTexts(popups[3]->menu()), (std::vector<std::string>{"&De l'aide ...", "&A propos de ..."}));
    EXPECT_TRUE(window_->Action(258)->isChecked());
    EXPECT_FALSE(window_->Action(256)->isChecked());
    EXPECT_TRUE(window_->Action(300)->isEnabled());  // the debug items, with or without "Mode débug"
}

TEST_F(WindowTest, MenuCommandKeepsItsOwnMarks) {
    window_->Action(kCmdDebugMode)->trigger();
    EXPECT_TRUE(window_->Action(kCmdDebugMode)->isChecked());
    EXPECT_TRUE(window_->Action(300)->isEnabled());
    window_->Action(kCmdMaxFrequency)->trigger();
    window_->Action(kCmdMaxFrequency)->trigger();  // a checked item chosen again stays checked
    EXPECT_TRUE(window_->Action(kCmdMaxFrequency)->isChecked());
    EXPECT_FALSE(window_->Action(kCmdOriginalFrequency)->isChecked());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(WindowTest, ClickOnTheOnKeyStartsTheMachine) {
    QTest::mouseClick(window_->view(), Qt::LeftButton, {}, KeyCentre(kOnKey));
    EXPECT_EQ(window_->windowTitle().toStdString(), kTitleOn);
    EXPECT_TRUE(window_->emulator().IsOn());
    EXPECT_FALSE(window_->Action(258)->isEnabled());
}

TEST_F(WindowTest, PcKeyDrawsTheKeyPressedUntilReleased) {
    const SkinEntry& a = window_->emulator().record()->Skin[26];
    EXPECT_TRUE(Shows(a, a.imageA));
    QTest::keyPress(window_->view(), Qt::Key_A);
    EXPECT_TRUE(Shows(a, a.imageB));
    QTest::keyRelease(window_->view(), Qt::Key_A);
    EXPECT_TRUE(Shows(a, a.imageA));
}

// Zoomed, the window grows, a click lands on the key under the pointer, the
// keys step through the zoom steps, and the next window starts at the zoom
// chosen last.
TEST_F(WindowTest, ZoomScalesTheWindowAndItsClicks) {
    window_->SetZoom(2);
    EXPECT_EQ(window_->view()->size(), QSize(1728, 766));
    QTest::mouseClick(window_->view(), Qt::LeftButton, {}, KeyCentre(kOnKey) * 2);
    EXPECT_TRUE(window_->emulator().IsOn());

    QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window_->view()->Zoom(), 3);
    QTest::keyClick(window_.get(), Qt::Key_Plus, Qt::ControlModifier);  // the largest step stays
    EXPECT_EQ(window_->view()->Zoom(), 3);
    for (double step : {2.0, 1.5, 1.0, 1.0}) {
        QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(window_->view()->Zoom(), step);
    }
    window_->SetZoom(1.5);
    window_->emulator().Shutdown();
    MainWindow next(EmulatorOptions{folder_.Path("next.mem").string()});
    EXPECT_EQ(next.view()->Zoom(), 1.5);
    EXPECT_EQ(next.view()->size(), QSize(1296, 575));
    next.SetZoom(1);
}

// Zoomed by a fraction, the LCD's dots stay sharp: a lit dot's pixels are
// all of one colour, no blend with the unlit ones around.
TEST_F(WindowTest, ZoomedLcdDotsStaySharp) {
    window_->SetZoom(1.5);
    const QImage shot = window_->view()->grab().toImage();
    const Emulator::Area lcd = window_->emulator().LcdArea();
    std::set<QRgb> colours;
    for (int y = qRound(lcd.y * 1.5) + 1; y < qRound((lcd.y + lcd.height) * 1.5) - 1; ++y)
        for (int x = qRound(lcd.x * 1.5) + 1; x < qRound((lcd.x + lcd.width) * 1.5) - 1; ++x) colours.insert(shot.pixel(x, y));
    const std::vector<uint32_t>& frame = window_->emulator().FramePixels();
    std::set<QRgb> inFrame;
    for (int y = lcd.y; y < lcd.y + lcd.height; ++y)
        for (int x = lcd.x; x < lcd.x + lcd.width; ++x) inFrame.insert(0xFF000000u | frame[size_t(y) * kFrameWidth + x]);
    for (QRgb c : colours) EXPECT_TRUE(inFrame.count(c)) << std::hex << c;
    window_->SetZoom(1);
}

// "&De l'aide ..." opens the French help, which names every item of the
// menus, so a new item cannot go without its line.
TEST_F(WindowTest, HelpWindowNamesEveryMenuItem) {
    window_->dialogHook = nullptr;
    window_->Action(kCmdHelp)->trigger();
    ASSERT_TRUE(window_->helpWindow());
    EXPECT_TRUE(window_->helpWindow()->isVisible());
    const QString text = window_->helpWindow()->findChild<QTextBrowser*>()->toPlainText();
    for (const MenuPopup& popup : MenuBar())
        for (const MenuItem& item : popup.items) {
            if (item.id == kMenuSeparator) continue;
            QString name = QString::fromUtf8(item.text.data(), item.text.size()).remove('&').remove(" ...");
            name = name.simplified();
            if (name.startsWith("Sharp PC 1500A")) name = "PC 1500A";
            else if (name.startsWith("Sharp PC 1500")) name = "PC 1500";
            else if (name.startsWith("Tandy Kavro")) name = "Kavro";
            else if (name.startsWith("CE-5")) name = name.left(7);
            else if (name.startsWith("Module mémoire")) name = name.section(':', 0, 0).simplified();
            else if (name.startsWith("CE-150")) name = "CE-150";
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        }
}

// After Escape closes a menu, the next key is the machine's, not the menu
// bar's (which would open a menu on Space).
TEST_F(WindowTest, EscapeClosingAMenuGivesTheKeysBackToTheMachine) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QMenuBar* bar = window_->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[1]).center());
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QTest::keyClick(popup, Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(window_->focusWidget(), static_cast<QWidget*>(window_->view()));
    QTest::keyClick(window_->focusWidget(), Qt::Key_Space);
    QTest::qWait(50);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

// Qt's own buttons read in French.
TEST(French, StandardButtonsReadInFrench) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains("Annuler")) << box.button(QMessageBox::Cancel)->text().toStdString();
}

// The program itself, where no display can be reached: one line, status 1.
TEST(Program, WithoutADisplaySaysSoAndEnds) {
    for (const char* display : {"", ":97"}) {
        const std::string command = "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=" + std::string(display) + " " +
                                    ProgramDirectory() + "/Zelkor 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << display << ": " << status;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_NE(output.find("zelkor-cli run"), std::string::npos) << output;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "window_tests", InstallQtFrenchTexts);
}
