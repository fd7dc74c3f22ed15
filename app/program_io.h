// What the window does with texts, programs and memory files, without a
// toolkit: a text typed in (paste, a dropped file, the character of a PC
// key), the BASIC program saved and loaded ("&Sauver un programme ...",
// "&Charger un programme ..."), memory files loaded and saved. It tells the
// user through the Ui, in French, and shows the typing's progress in the
// title. Every call is made on the window thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/emulator.h"
#include "app/typing_feed.h"
#include "app/ui.h"

// Texts of at least this many keys are typed at maximum speed.
constexpr size_t kLongTextKeys = 200;

class ProgramTransfer {
public:
    ProgramTransfer(Emulator& emulator, Ui& ui) : emulator_(emulator), ui_(ui), feed_(emulator) {}

    // A UTF-8 text typed in. A character no key makes is told with its line
    // and column, and nothing is typed; so is a machine that is off.
    void TypeText(const std::string& text);

    // The character of a PC key press typed in as its keys; false when no
    // key makes it (the press then goes its usual way).
    bool TypeCharacter(char32_t c);

    // A PC key without a character (an arrow, Enter, F1 ...): its key held
    // while `held` is true and until the firmware has scanned it, so that a
    // press and release in the same instant is not lost. False when the key
    // is not one the machine's keys (0) or the machine is off.
    bool HoldKey(uint32_t key, std::shared_ptr<std::atomic<bool>> held);

    // Keys typed after the others, as TypeText types a text's, telling
    // nothing: false when the machine is off.
    bool TypeKeys(std::vector<uint8_t> keys);

    // Escape: the text being typed stops.
    void CancelTyping() { feed_.Cancel(); }
    bool Typing() const { return feed_.Busy(); }

    // The BASIC program to a file (a listing, or the raw area for *.img), or
    // from one. With a firmware without BASIC, says so and changes nothing.
    void SaveProgram(const std::string& path);
    void LoadProgram(const std::string& path);

    // Memory files: `at` is "ADDR", "ME0:ADDR" or "ME1:ADDR", `count` decimal.
    // "" when done, else the refusal in French: then nothing was placed or
    // written (a file that does not fit is refused before any byte).
    std::string LoadMemory(const std::string& at, const std::string& path);
    std::string SaveMemory(const std::string& at, const std::string& count, const std::string& path);

    // At the frame rate: the progress in the title, a typing that stopped.
    void Poll();

private:
    void Warn(const std::string& text);
    void Inform(const std::string& text);
    const ModelTables& Model() const;

    Emulator& emulator_;
    Ui& ui_;
    TypingFeed feed_;
    int shownPercent_ = -1;  // the progress in the title; -1: the plain title
};
