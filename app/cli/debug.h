// zelkor-cli debug: the monitor without a window. The machine of the run
// options, driven by the monitor's commands (debugger/monitor.h) from
// standard input, a script file (--script FILE) or one local client over
// TCP (--listen PORT, bound to 127.0.0.1 only; a second client is refused).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The exit status: 0, 1 when an expect failed (the script ends there) or the
// machine cannot be set up, 2 for a bad option.
int DebugCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
