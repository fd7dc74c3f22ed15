// zelkor-cli run: the whole machine without a window, driven by a script of
// options (wait, press keys, print the display, save the window as PNG).
#pragma once

#include <ostream>
#include <cstdint>
#include <string>
#include <vector>

// Returns the exit status: 0, 1 when the machine cannot be set up or an
// output cannot be written, 2 for a bad option (nothing run). `lastFrame`,
// when given, receives the window as the run left it (what a --png at the
// end would save), 864 x 383 pixels 0xRRGGBB.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::vector<uint32_t>* lastFrame = nullptr);

// Reads and checks the options as RunCommand does (the --rom file is read,
// the --png folder looked up), without binding a library or running the
// machine: false after the same one-line error on err.
bool CheckRunOptions(const std::vector<std::string>& args, std::ostream& err);
