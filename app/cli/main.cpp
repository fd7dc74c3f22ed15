// zelkor-cli: the emulator without a window.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/debug.h"
#include "app/cli/exec.h"
#include "app/cli/run.h"

namespace {

// Both the help request and every usage error print this text; the caller chooses the stream.
void PrintUsage(std::ostream& out) {
    out << "usage: zelkor-cli exec [--me0 ADDR:HEX] [--me1 ADDR:HEX] [--reg NAME=HEX] [--steps N]\n"
           "                       [--dump-me0 ADDR:COUNT] [--dump-me1 ADDR:COUNT]\n"
           "       zelkor-cli run [--model ZelkorA|Zelkor|Kavro] [--machine N] [--module N] [--rom FILE]\n"
           "                      [--state FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"] [--trace] [--wav FILE]\n"
           "                      then, in order: [--wait MS] [--key NAME] [--type TEXT] [--hold MS]\n"
           "                      [--lcd] [--png FILE] [--dump-me0 ADDR:COUNT] [--type-file FILE]\n"
           "                      [--type-hold MS] [--load ADDR FILE] [--save ADDR:COUNT FILE]\n"
           "                      [--save-basic FILE] [--load-basic FILE]\n"
           "       zelkor-cli debug [the machine options of run] [--labels FILE]... [--script FILE | --listen PORT]\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Skipping argv[0] leaves the verb as words[0] and its options after it.
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        // With no arguments, usage is an error: it goes to stderr and the status is 2. An explicit
        // --help or -h goes to stdout with status 0.
        PrintUsage(words.empty() ? std::cerr : std::cout);
        return words.empty() ? 2 : 0;
    }
    // Each verb parses only the words after itself.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words[0] == "exec") return ExecCommand(rest, std::cout, std::cerr);
    if (words[0] == "run") return RunCommand(rest, std::cout, std::cerr);
    // Only debug also gets standard input.
    if (words[0] == "debug") return DebugCommand(rest, std::cin, std::cout, std::cerr);
    // An unknown verb is reported, then usage follows, with the same status 2 as a missing verb.
    std::cerr << "zelkor-cli: unknown command '" << words[0] << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
