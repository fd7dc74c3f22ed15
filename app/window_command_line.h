// The window program's command line:
//
//   Zelkor [--desktop] [STATEFILE]
//
// From a terminal the state file is Zelkora.mem in the current directory.
// The desktop entry passes --desktop: the state file (and a debug run's
// trace) then live in the user's data folder, $XDG_DATA_HOME/zelkor, made if
// missing. A STATEFILE given (a file opened from the file manager) is used
// instead of Zelkora.mem either way.
#pragma once

#include <string>
#include <vector>

#include "app/emulator.h"

struct WindowCommandLine {
    EmulatorOptions options;
    std::string error;    // a bad command line: the one-line reason
    std::string warning;  // the data folder could not be made: the current directory is used
    bool help = false;
};

// `args` without the program name and without the toolkit's own options.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args);

inline constexpr const char* kWindowUsage = "usage: Zelkor [--desktop] [STATEFILE]\n";
