// The window's program menu on the offscreen platform: a paste typed into
// the running firmware's memory editor, an untypable paste refused, a PC key
// pressed and released in the same instant still reaching the firmware,
// Escape stopping a long paste, the BASIC items with a firmware without
// BASIC, the memory-file dialog, and "Son" without an audio output.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <chrono>
#include <filesystem>

#include "app/qt/main_window.h"
#include "app/qt/memory_file_dialog.h"
#include "app/qt/program_menu.h"
#include "app/qt/skin_view.h"
#include "models/tables.h"
#include "tests/app/qt/window_fixture.h"

namespace {

class ProgramMenuTest : public WindowFixture {
protected:
    // The machine on, in its monitor.
    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        QTest::mouseClick(window_->view(), Qt::LeftButton, {}, KeyCentre(kOnKey));
        ASSERT_TRUE(window_->emulator().IsOn());
        QTest::qWait(400);  // the monitor's banner
    }
    void BeforeStart() override { menu_ = std::make_unique<ProgramMenu>(*window_); }
    void AfterShutdown() override { menu_.reset(); }

    // Waits until the typing is over (a minute at most).
    void WaitForTyping() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (menu_->transfer().Typing() && std::chrono::steady_clock::now() < giveUp) QTest::qWait(10);
        QTest::qWait(50);
    }

    std::string Memory(uint16_t address, size_t count) {
        const auto copy = window_->emulator().Snapshot();
        return std::string(reinterpret_cast<const char*>(&copy->ME0[address]), count);
    }

    void Paste(const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        menu_->pasteAction()->trigger();
    }

    std::unique_ptr<ProgramMenu> menu_;
};

TEST_F(ProgramMenuTest, APasteIsTypedIntoTheMemoryEditor) {
    Paste("M4100\r\n12\r\n34\r\nAB\r\n");
    WaitForTyping();
    EXPECT_EQ(Memory(0x4100, 3), "\x12\x34\xAB");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ProgramMenuTest, AnUntypablePasteIsToldAndNothingIsTyped) {
    const std::string before = Memory(0x7750, 26);
    Paste("M4100\n1\xC3\xA9\n");
    WaitForTyping();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("ligne 2, colonne 2 : « \xC3\xA9 »"), std::string::npos) << messages_[0];
    EXPECT_EQ(Memory(0x7750, 26), before);
}

TEST_F(ProgramMenuTest, AKeyPressedAndReleasedAtOnceStillReachesTheFirmware) {
    QTest::keyClick(window_->view(), Qt::Key_M);  // press and release in the same instant
    WaitForTyping();
    EXPECT_EQ(Memory(0x7750, 9), "MEMORY AT");
}

TEST_F(ProgramMenuTest, KeysClickedOneAfterTheOtherAllArrive) {
    QTest::keyClicks(window_->view(), "M4100");
    QTest::keyClick(window_->view(), Qt::Key_Return);
    QTest::keyClicks(window_->view(), "5A");
    QTest::keyClick(window_->view(), Qt::Key_Return);
    WaitForTyping();
    EXPECT_EQ(Memory(0x4100, 1), "\x5A");
}

TEST_F(ProgramMenuTest, EscapeStopsALongPaste) {
    std::string text = "M4100\n";
    for (int i = 0; i < 400; ++i) text += "55\n";
    Paste(text);
    QTest::qWait(30);
    ASSERT_TRUE(menu_->transfer().Typing());
    QTest::keyClick(window_->view(), Qt::Key_Escape);
    WaitForTyping();
    EXPECT_FALSE(menu_->transfer().Typing());
    EXPECT_NE(Memory(0x4100 + 399, 1), "\x55");  // not all of it typed
}

TEST_F(ProgramMenuTest, BasicItemsSayTheFirmwareHasNoBasic) {
    menu_->fileHook = [this](bool, const std::string&) { return folder_.Path("prog.txt").string(); };
    window_->Action(100)->trigger();
    folder_.Write("prog.txt", "10 PRINT 1\n");
    window_->Action(101)->trigger();
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[0].find("pas de BASIC"), std::string::npos);
    EXPECT_NE(messages_[1].find("pas de BASIC"), std::string::npos);
    EXPECT_EQ(folder_.Read("prog.txt"), "10 PRINT 1\n");
}

// The memory-file dialog, answered through its fields: the item's dialog
// filled, the file chosen with the browse button, OK clicked.
struct MemoryAnswer {
    int bank;
    const char* address;
    const char* count;  // saving only
    std::string path;
};

TEST_F(ProgramMenuTest, TheMemoryFileDialogLoadsSavesAndRefusesWhatDoesNotFit) {
    folder_.Write("in.bin", "\x01\x02\x03");
    MemoryAnswer answer;
    bool accepted = false;
    std::string refusal;
    menu_->memoryDialogHook = [&](MemoryFileDialog& dialog) {
        dialog.bank()->setCurrentIndex(answer.bank);
        dialog.address()->setText(answer.address);
        if (dialog.count()) dialog.count()->setText(answer.count);
        dialog.browseHook = [&] { return answer.path; };
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text().startsWith("&Parcourir")) QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        accepted = dialog.result() == QDialog::Accepted;
        refusal = dialog.refusal()->isVisibleTo(&dialog) ? dialog.refusal()->text().toStdString() : "";
    };
    auto item = [this](const char* text) {
        for (QAction* a : window_->findChildren<QAction*>())
            if (a->text() == QString::fromUtf8(text)) return a;
        return static_cast<QAction*>(nullptr);
    };
    QAction* load = item("Charger en &mémoire ...");
    QAction* save = item("Sauver la mémoi&re ...");
    ASSERT_TRUE(load && save);

    answer = {0, "4200", "", folder_.Path("in.bin").string()};
    load->trigger();
    EXPECT_TRUE(accepted) << refusal;
    EXPECT_EQ(Memory(0x4200, 3), "\x01\x02\x03");
    answer = {0, "4200", "3", folder_.Path("out.bin").string()};
    save->trigger();
    EXPECT_TRUE(accepted) << refusal;
    EXPECT_EQ(folder_.Read("out.bin"), "\x01\x02\x03");

    // Past FFFF: refused in the dialog, which stays open; nothing placed or written.
    answer = {0, "FFFE", "", folder_.Path("in.bin").string()};
    load->trigger();
    EXPECT_FALSE(accepted);
    EXPECT_NE(refusal.find("dépasse FFFF"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("rien n'a été chargé"), std::string::npos) << refusal;
    answer = {1, "FFFF", "2", folder_.Path("past.bin").string()};
    save->trigger();
    EXPECT_FALSE(accepted);
    EXPECT_NE(refusal.find("Rien n'a été écrit"), std::string::npos) << refusal;
    EXPECT_FALSE(std::filesystem::exists(folder_.Path("past.bin")));
    EXPECT_TRUE(messages_.empty());
}

// A count that is not a plain decimal, or that runs past FFFF however it is
// written, is refused and nothing is written; the largest zone is taken.
TEST_F(ProgramMenuTest, SavingMemoryRefusesCountsThatAreNotAZone) {
    ProgramTransfer& transfer = menu_->transfer();
    const std::string path = folder_.Path("zone.bin").string();
    for (const char* count : {"12abc", "-1", "18446744073709551615", "4294967296", "0", "", " 12", "65536"}) {
        const std::string refusal = transfer.SaveMemory("0001", count, path);
        EXPECT_EQ(refusal.rfind("Zone invalide", 0), 0u) << count << ": " << refusal;
        EXPECT_FALSE(std::filesystem::exists(path)) << count;
    }
    EXPECT_EQ(transfer.SaveMemory("0001", "65535", path), "");
    EXPECT_EQ(folder_.Read("zone.bin").size(), 0xFFFFu);
}

// No audio output (the test's sound server does not exist): "Son" is
// silence and one notice, however often it is switched on, and the machine
// goes on.
TEST_F(ProgramMenuTest, SoundWithoutAnOutputIsSilenceAndOneNotice) {
    for (int i = 0; i < 2; ++i) {
        menu_->soundAction()->setChecked(true);
        QTest::qWait(100);
        menu_->soundAction()->setChecked(false);
    }
    QTest::qWait(100);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Aucune sortie son n'est disponible : la machine reste muette.");
    Paste("M4100\n5A\n");
    WaitForTyping();
    EXPECT_EQ(Memory(0x4100, 1), "\x5A");
}

}  // namespace

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "program_menu_tests");
}
