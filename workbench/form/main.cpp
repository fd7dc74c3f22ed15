// Sifter: the ROM disassembler workbench. Its three table files live beside
// the program in the build tree, in the user's data folder when installed.
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <string>
#include <vector>

#include "workbench/form/dialogs.h"
#include "workbench/form/sifter_window.h"
#include "workbench/form/texts.h"
#include "workbench/workbench.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(texts::kProgram);
    QApplication::setApplicationVersion(SIFTER_VERSION);
    Workbench wb;
    QtDialogs dialogs;
    std::vector<std::string> messages;
    const std::filesystem::path tables = TableDirectory(&messages);
    for (const std::string& message : messages) std::fprintf(stderr, "Sifter: %s\n", message.c_str());
    SifterWindow window(wb, tables, dialogs);
    dialogs.SetParent(&window);
    // The window is created with its tables loaded; then it opens centred.
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           app.primaryScreen()->availableGeometry()));
    window.show();
    return app.exec();
}
