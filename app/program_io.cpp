/*
 * Turns the window's typing, program and memory-file commands into work on the emulator and
 * messages for the user. Machine state is read or changed only inside CallOnMachine or
 * CallDebugger lambdas, which store their results in locals. Files are read before those calls and
 * written after them. Typed keys go to feed_, and Poll shows its progress in the title.
 */
#include "app/program_io.h"

#include <cstdio>

#include "app/basic_program.h"
#include "app/file_io.h"
#include "app/memory_file.h"
#include "app/texts.h"
#include "app/typing.h"
#include "facts/decimal.h"
#include "facts/hex.h"
#include "machine/keyboard.h"
#include "models/characters.h"

namespace {

// This is 1 MiB (1,048,576 bytes), the largest program file LoadProgram reads.
constexpr size_t kMaxTextBytes = 1 << 20;

std::string Hex4(unsigned v) { return FormatHex(v, 4); }

// "ligne 3, colonne 7 : « é »", control characters as U+XXXX.
std::string Place(const UntypableCharacter& u) {
    return "ligne " + std::to_string(u.line) + ", colonne " + std::to_string(u.column) + " : " +
           ShowUntypable(u.c, "« ", " »");
}

}  // namespace

void ProgramTransfer::Warn(const std::string& text) {
    ui_.ShowMessage({kCaptionWarning, text, MessageButtons::Ok, MessageIcon::Warning, true});
}

void ProgramTransfer::Inform(const std::string& text) {
    ui_.ShowMessage({kCaptionInformation, text, MessageButtons::Ok, MessageIcon::Information, true});
}

const ModelTables& ProgramTransfer::Model() const {
    const ModelTables* model = ModelTablesByLibrary(emulator_.LibraryName());
    // The tables are chosen by the running ROM library's name; an unknown library falls back to
    // ZelkorATables.
    return model ? *model : ZelkorATables();
}

void ProgramTransfer::TypeText(const std::string& text) {
    if (!emulator_.IsOn()) return Warn("La machine est arrêtée : le texte n'est pas tapé.");
    // The whole text is planned before any key is sent, so a text with a single untypable
    // character types nothing.
    const TypingPlan plan = PlanTyping(Model(), text);
    if (!plan.untypable.empty()) {
        std::string message = "Aucune touche de la machine ne donne ces caractères ; rien n'a été tapé.\n";
        // At most kUntypableTold places are listed, then the count of the rest.
        for (size_t i = 0; i < plan.untypable.size() && i < kUntypableTold; ++i) {
            message += '\n';
            message += Place(plan.untypable[i]);
        }
        if (plan.untypable.size() > kUntypableTold)
            message += "\n... et " + std::to_string(plan.untypable.size() - kUntypableTold) + " autres.";
        return Warn(message);
    }
    // With kLongTextKeys at 200, a text of 200 keys or more is typed at maximum speed.
    feed_.Add(plan.keys, plan.keys.size() >= kLongTextKeys);
}

bool ProgramTransfer::TypeKeys(std::vector<uint8_t> keys) {
    if (!emulator_.IsOn()) return false;
    const bool fast = keys.size() >= kLongTextKeys;
    feed_.Add(std::move(keys), fast);
    return true;
}

bool ProgramTransfer::TypeCharacter(char32_t c) {
    const KeyStrokes strokes = KeysOfCharacter(Model(), c);
    // The character is looked up before the machine's state is checked; a false result in either
    // case lets the caller handle the press normally.
    if (strokes.count == 0 || !emulator_.IsOn()) return false;
    feed_.Add(std::vector<uint8_t>(strokes.keys.begin(), strokes.keys.begin() + strokes.count), false);
    return true;
}

bool ProgramTransfer::HoldKey(uint32_t key, std::shared_ptr<std::atomic<bool>> held) {
    // 0 means no machine key, and ON and OFF are refused as held keys.
    if (key == 0 || key == kKeyOn || key == kKeyOff || !emulator_.IsOn()) return false;
    feed_.AddHeld(static_cast<uint8_t>(key), std::move(held));
    return true;
}

void ProgramTransfer::SaveProgram(const std::string& path) {
    std::string bytes, why;
    bool basic = true, read = false;
    emulator_.CallOnMachine([&](LH5801* m) {
        // An empty keyword list is taken to mean the ROM has no BASIC.
        const std::vector<BasicKeyword> keywords = ReadBasicKeywords(m);
        basic = !keywords.empty();
        if (basic) read = BasicProgramFile(m, keywords, path, &bytes, &why);
    });
    if (!basic) return Inform("La ROM en service n'a pas de BASIC : il n'y a pas de programme à sauver.");
    if (!read) return Warn("Il n'y a pas de programme à sauver (" + why + ").");
    // The file is written after the machine call returns, so no file I/O runs inside it.
    if (!WriteWholeFile(path, bytes.data(), bytes.size(), &why))
        Warn("Le fichier " + path + " n'a pas pu être écrit (" + why + ").");
}

void ProgramTransfer::LoadProgram(const std::string& path) {
    std::string bytes, why;
    // The file is read before the machine is consulted, so an unreadable or oversized file is
    // reported even when the ROM has no BASIC.
    if (!ReadWholeFile(path, &bytes, kMaxTextBytes, &why))
        return Warn("Le fichier " + path + " ne peut pas être lu (" + why + ").");
    bool basic = true;
    emulator_.CallOnMachine([&](LH5801* m) { basic = !ReadBasicKeywords(m).empty(); });
    if (!basic) return Inform("La ROM en service n'a pas de BASIC : le programme n'est pas chargé.");
    // An image is placed in memory without checking that the machine is on; any other file is
    // typed as a listing, which requires it.
    if (IsProgramImage(path)) {
        bool placed = false;
        emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
            placed = PlaceBasicProgramImage(m, bytes, &why);
            d.TouchedOutsideSteps(m);  // step back replays from the program in place
        });
        if (!placed) Warn("Le programme " + path + " n'est pas chargé (" + why + ").");
        return;
    }
    if (!emulator_.IsOn()) return Warn("La machine est arrêtée : le programme n'est pas tapé.");
    const TypingPlan plan = PlanTyping(Model(), bytes);
    if (!plan.untypable.empty()) return Warn("Le programme contient des caractères qu'aucune touche ne donne (" +
                                             Place(plan.untypable.front()) + ") ; il n'est pas chargé.");
    feed_.AddListing(plan.keys, static_cast<uint8_t>(KeyIndexByName(Model(), "MODE")));
}

std::string ProgramTransfer::LoadMemory(const std::string& at, const std::string& path) {
    const auto address = ParseBankAddress(at);
    if (!address) return "Adresse invalide : " + at + " (hexadécimal, ME0:ADDR ou ME1:ADDR).";
    std::string bytes, why;
    // The 0x10000-byte limit refuses, at read time, any file larger than a whole bank.
    if (!ReadWholeFile(path, &bytes, 0x10000, &why)) return "Le fichier " + path + " ne peut pas être lu (" + why + ").";
    MemoryFit fit;
    emulator_.CallDebugger([&](LH5801* m, Debugger& d) {
        fit = CheckMemoryFit(m, *address, bytes.size());
        if (fit.fits) PlaceBytes(m, *address, bytes);
        d.TouchedOutsideSteps(m);  // step back replays from the bytes in place
    });
    // Tested before `fits`, since a run past FFFF also has `fits` false.
    if (fit.pastEnd)
        return "Le fichier " + path + " (" + std::to_string(bytes.size()) + " octets) dépasse FFFF à partir de " +
               BankName(address->bank) + " " + Hex4(address->address) + " : rien n'a été chargé.";
    if (!fit.fits)
        return "Le fichier " + path + " ne tient pas en mémoire : ME0 " + Hex4(fit.refused) +
               " ne garde aucun octet sur cette machine. Rien n'a été chargé.";
    return {};
}

std::string ProgramTransfer::SaveMemory(const std::string& at, const std::string& count, const std::string& path) {
    const auto address = ParseBankAddress(at);
    // A count that does not parse becomes 0 and is refused along with the other invalid cases.
    const uint64_t n = ParseDecimal(count, 0x10000).value_or(0);
    // The run must end by FFFF: at F000, at most 0x1000 (4096) bytes are allowed, and 4097 is
    // refused.
    if (!address || n == 0 || n > 0x10000u - address->address)
        return "Zone invalide : " + at + ", " + count + " octets (elle doit finir au plus tard à FFFF). Rien n'a été écrit.";
    std::string bytes;
    emulator_.CallOnMachine([&](LH5801* m) { bytes = TakeBytes(m, *address, static_cast<uint32_t>(n)); });
    std::string why;
    if (!WriteWholeFile(path, bytes.data(), bytes.size(), &why))
        return "Le fichier " + path + " n'a pas pu être écrit (" + why + ").";
    return {};
}

void ProgramTransfer::Poll() {
    feed_.MachineOff();
    if (feed_.TakeStalled()) Warn("La machine ne lit plus le clavier : la frappe est arrêtée.");
    size_t done = 0, all = 0;
    feed_.Progress(&done, &all);
    // A progress figure appears only for a busy feed of at least kLongTextKeys / 10, that is, 20
    // keys.
    const bool busy = feed_.Busy() && all >= kLongTextKeys / 10;
    // For example, 50 of 200 keys done gives 25; the integer division rounds down.
    const int percent = busy ? static_cast<int>(done * 100 / all) : -1;
    // The title is set only when the figure changes, not on every poll.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    // The new figure is recorded even when the machine is off, and the title is then left as it
    // is.
    if (!emulator_.IsOn()) return;
    ui_.SetTitle(percent < 0 ? std::string(kTitleOn)
                             : std::string(kTitleOn) + " - Frappe " + std::to_string(percent) + " % (Echap : arrêter)");
}
