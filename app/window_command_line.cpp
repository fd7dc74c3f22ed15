/*
 * Turns the window program's arguments into options, an error or a warning, moving the state and
 * trace files into the user's data folder when --desktop is given.
 */
#include "app/window_command_line.h"

#include "host/paths.h"

namespace {

// Points the state file and the trace into the user's data folder, made if
// missing; false (options untouched) when it cannot be.
bool UseUserDataFolder(EmulatorOptions* options, std::string* why) {
    const std::string folder = UserDataDirectory();
    if (folder.empty()) {
        *why = "no home folder";
        return false;
    }
    if (!MakeDirectories(folder, why)) return false;
    // This joins the folder with the default names, so it has to run before a given state file
    // replaces them.
    options->stateFile = folder + "/" + options->stateFile;
    options->traceFile = folder + "/" + options->traceFile;
    return true;
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args) {
    WindowCommandLine line;
    bool desktop = false;
    std::string stateFile;
    for (const std::string& arg : args) {
        if (arg == "--desktop") {
            desktop = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            line.error = "Zelkor: unknown option " + arg;
            return line;
        } else if (!stateFile.empty()) {
            line.error = "Zelkor: one state file at most (" + stateFile + ", " + arg + ")";
            return line;
        } else {
            stateFile = arg;
        }
    }
    std::string why;
    // A data folder that fails only warns; the default names then stay relative to the current
    // directory.
    if (desktop && !UseUserDataFolder(&line.options, &why))
        line.warning = "Zelkor: cannot use the data folder (" + why + "); the state file stays in the current directory";
    // The given state file is set after the folder, so it replaces the joined path and is used as
    // given, while the trace stays in the folder.
    if (!stateFile.empty()) line.options.stateFile = stateFile;
    return line;
}
