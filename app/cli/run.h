// zelkor-cli run: the whole machine without a window, driven by a script of
// options (wait, press keys, print the display, save the window as PNG).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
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

struct KeyboardHooks;
struct LH5801;

// The machine of the run options (no script options), bound and powered on
// as `run` starts it: what zelkor-cli debug drives.
class RunMachine {
public:
    RunMachine();
    ~RunMachine();
    // 0, 1 when the machine cannot be set up, 2 for a bad option; err has
    // the one-line reason.
    int Start(const std::vector<std::string>& args, std::ostream& err);
    LH5801* record();
    const KeyboardHooks& hooks() const;
    int KeyIndex(const std::string& name) const;  // 0: no such key on the model
    // The key names of a text to type ("\n" is ENTER); empty with the reason.
    std::vector<std::string> KeyNames(const std::string& text, std::string* error) const;
    bool SavePng(const std::string& path, std::string* error);
    const std::optional<std::string>& romPath() const;
    // The state file of --state written back, the library released: the status.
    int Finish(std::ostream& err);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
