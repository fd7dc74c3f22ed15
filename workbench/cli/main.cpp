// sifter-cli: the workbench's disassembly for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "workbench/cli/sifter_cli.h"
#include "workbench/workbench.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // With no arguments, usage goes to standard error and the exit code is 2; --help or -h prints
    // it to standard output and exits 0.
    if (args.empty()) {
        PrintSifterCliUsage(std::cerr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintSifterCliUsage(std::cout);
        return 0;
    }
    std::vector<std::string> messages;
    // Messages from locating the tables are only printed, and the run continues with the returned
    // path.
    const std::filesystem::path tables = TableDirectory(&messages);
    for (const std::string& message : messages) std::cerr << "sifter-cli: " << message << "\n";
    return RunSifterCli(args, std::cout, std::cerr, tables);
}
