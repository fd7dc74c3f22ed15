// Zelkor: the emulator with its window.
//
//   Zelkor [--desktop] [STATEFILE]     (app/window_command_line.h)
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/qt/display_check.h"
#include "app/qt/french.h"
#include "app/qt/main_window.h"
#include "app/qt/program_menu.h"
#include "app/window_command_line.h"

int main(int argc, char** argv) {
    std::string why;
    // This check runs before any QApplication exists, so a missing display gives this message and
    // exit code 1 rather than Qt's own failure.
    if (!DisplayReachable(argc, argv, &why)) {
        std::fprintf(stderr, "Zelkor: no display to open the window on (%s); zelkor-cli run runs the machine without a window\n",
                     why.c_str());
        return 1;
    }
    QApplication application(argc, argv);  // takes its own options out of argv
    InstallQtFrenchTexts(application);
    QApplication::setOrganizationName(QStringLiteral("zelkor"));  // the settings' folder
    QApplication::setApplicationName(QStringLiteral("Zelkor"));
    // This runs after QApplication has taken its own options out of argv, so only the program's
    // arguments remain; argv[0] is skipped.
    const WindowCommandLine line = ParseWindowCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help || !line.error.empty()) {
        if (!line.error.empty()) std::fprintf(stderr, "%s\n", line.error.c_str());
        std::fputs(kWindowUsage, line.help ? stdout : stderr);
        // Exit codes are 0 for a help request and 2 for a bad command line, whose usage goes to
        // stderr.
        return line.help ? 0 : 2;
    }
    if (!line.warning.empty()) std::fprintf(stderr, "%s\n", line.warning.c_str());
    MainWindow window(line.options);
    // Declared after the window, the menu takes over its items and view before Start runs the
    // machine, and is destroyed first, giving the items back.
    ProgramMenu programMenu(window);  // paste, drop, programs, memory files, sound
    if (!window.Start()) return 1;
    window.show();
    return application.exec();
}
