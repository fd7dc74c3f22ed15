// The fixture of Sifter's window tests: a window over the tables of a fresh
// folder, its dialogs answered from a script, and helpers that click, type
// and wait for the long commands.
#pragma once

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#include "tests/workbench/form/scripted_dialogs.h"
#include "workbench/form/grid_view.h"
#include "workbench/form/sifter_window.h"
#include "workbench/workbench.h"

inline std::string ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// The three table files of a small workbench: a few opcodes in both
// dialects, two named addresses, one parameter pattern.
inline void WriteTables(const QString& dir) {
    WriteAll(dir + "/ASM1500.txt",
             "PAGE\tCODE\tMNEMO1\tMNEMO2\r\n"
             "\t8E\tJR C,+e\tBCH +e\r\n"
             "\tBE\tCALL pp\tSJP pp\r\n"
             "\t9A\tRET\tRTN\r\n"
             "\tCD\tSBR n\tVEJ (n)\r\n");
    WriteAll(dir + "/ASMADDR.txt",
             "LABEL\tADDRESS\tCOMMENT\r\n"
             "START\tC000\tEntry\r\n"
             "LOOP\tC007\tThe loop\r\n");
    WriteAll(dir + "/ASMSBR.txt", "CODE\tMNEMO\r\n2A\t,n\r\n");
}

// A workbench window over the tables of a fresh folder.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Workbench wb;
    std::unique_ptr<SifterWindow> window;

    // `before` runs on the folder before the window opens.
    explicit Fixture(void (*before)(const QString& dir) = nullptr) {
        WriteTables(dir.path());
        if (before) before(dir.path());
        window = std::make_unique<SifterWindow>(wb, dir.path().toStdString(), dialogs);
        window->show();
    }
    QString Path(const QString& name) const { return dir.path() + "/" + name; }
    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* child = window->findChild<T*>(QString::fromUtf8(name));
        if (!child) qFatal("no control %s", name);
        return child;
    }
    // Clicks a control and waits for the long command it may start.
    void Click(const char* name) {
        Press(name);
        WaitIdle();
    }
    void Press(const char* name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    void WaitIdle() { QTRY_VERIFY_WITH_TIMEOUT(!window->busy(), 20000); }
    bool Shown(const char* name) const { return Find(name)->isVisible(); }
    bool Usable(const char* name) const { return Find(name)->isVisible() && Find(name)->isEnabled(); }
    // Switches on and loads `bytes` as a ROM image at `start`.
    void LoadImage(const QByteArray& bytes, const QString& start) {
        const QString image = Path("image.rom");
        WriteAll(image, bytes.toStdString());
        dialogs.texts.push_back(start);
        dialogs.files.push_back(image);
        Click("B_LoadRomImage");
    }
    void Type(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    bool AnyModified() const {
        return wb.mnemo.modified() || wb.rom.modified() || wb.addr.modified() || wb.sbr.modified();
    }
    // The ROM grid's selected row, or -1.
    int SelectedRow(const char* grid) const {
        const auto rows = Find<GridView>(grid)->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
};
