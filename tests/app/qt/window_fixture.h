// The fixture of the window's Qt tests: a started main window on a state
// file in a scratch folder, its messages collected instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_window.h"
#include "models/tables.h"
#include "tests/common/scratch_folder.h"

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(EmulatorOptions{folder_.Path("Zelkora.mem").string()});
        window_->messageHook = [this](const Message& m) {
            messages_.push_back(m.text);
            return true;
        };
        BeforeStart();
        ASSERT_TRUE(window_->Start());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        window_->emulator().Shutdown();
        AfterShutdown();
        window_.reset();
    }

    // What a test attaches to the window before it starts, and lets go of
    // before the window goes.
    virtual void BeforeStart() {}
    virtual void AfterShutdown() {}

    // The centre of a key of the first model's skin, in the view at zoom 1.
    static QPoint KeyCentre(int key) {
        const EntryTable& e = ZelkorATables().entries[key];
        return {e.x + e.width / 2, e.y + e.height / 2};
    }
    static constexpr int kOnKey = 10;

    ScratchFolder folder_;
    std::unique_ptr<MainWindow> window_;
    std::vector<std::string> messages_;
};

// The main of a window test program: the offscreen platform, no audio
// output wherever the tests run, and settings of this process only, in a
// folder removed at the end (ctest runs the programs side by side, and the
// user's own settings are neither read nor written).
inline int RunWindowTests(int argc, char** argv, const char* name,
                          const std::function<void(QApplication&)>& prepare = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent/zelkor-tests");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName("zelkor-tests");
    QApplication::setApplicationName(name);
    if (prepare) prepare(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
