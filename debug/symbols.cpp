/*
 * Parses the symbol text embedded beside the bundled ROM image into an address-sorted table, and
 * checks whether the machine's first bank holds that image. ParseSymbols splits the text into
 * lines, skips blank lines and lines starting with ";", and hands each other line to
 * ParseSymbolLine. Lines that fail are collected as numbered problems. The entries are then
 * stable-sorted so that At and AtOrBelow can binary search them. FirmwareSymbols parses once, on
 * its first call, and keeps the table.
 */
#include "debug/symbols.h"

#include <algorithm>
#include <cstring>

#include "facts/hex.h"
#include "host/embed.h"

// The bundled image and its symbol file, whose paths the build passes in.
ZELKOR_EMBED(zelkor_firmware_image, ZELKOR_BUNDLED_ROM_FILE);
ZELKOR_EMBED(zelkor_firmware_symbols, ZELKOR_BUNDLED_SYMBOLS_FILE);

namespace {

// 0x4000 bytes from 0xC000 end exactly at FFFF, the top of the 16-bit address space.
constexpr uint16_t kImageFirst = 0xC000;
constexpr size_t kImageSize = 0x4000;

// Strips only spaces and tabs; ParseSymbols removes a trailing carriage return before this runs.
std::string_view TrimSpaces(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

}  // namespace

bool ParseSymbolLine(std::string_view line, SymbolEntry& entry) {
    // substr clamps on a short line, so this is harmless before the size check, which then rejects
    // the line.
    const std::optional<uint32_t> address = ParseHex(line.substr(0, 4), 0xFFFF);
    // Six characters is the least a valid line has: four digits, the space and one name character.
    // "C000 X" passes, "C000 " fails.
    if (line.size() < 6 || !address || line[4] != ' ') return false;
    std::string_view rest = line.substr(5);
    // With no semicolon, npos makes substr take the whole rest, and the comment stays empty.
    const size_t semicolon = rest.find(';');
    const std::string_view name = TrimSpaces(rest.substr(0, semicolon));
    // A name with an inner space or tab and no semicolon, such as "FOO BAR", is rejected.
    if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) return false;
    entry.address = static_cast<uint16_t>(*address);
    entry.name = std::string(name);
    entry.comment = semicolon == std::string_view::npos ? std::string() : std::string(TrimSpaces(rest.substr(semicolon + 1)));
    entry.text = entry.comment.empty() ? entry.name : entry.name + " ; " + entry.comment;
    return true;
}

SymbolTable ParseSymbols(std::string_view text) {
    SymbolTable table;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // On a last line with no newline, end is npos, so the whole remainder is consumed and the
        // loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so problem numbers match the file's
        // 1-based lines.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A ";" marks a comment only in the first column.
        if (TrimSpaces(line).empty() || line[0] == ';') continue;
        SymbolEntry entry;
        if (ParseSymbolLine(line, entry)) table.symbols.push_back(std::move(entry));
        else table.problems.push_back("line " + std::to_string(lineNumber) + ": expected \"HHHH NAME\" or \"HHHH NAME ; comment\"");
    }
    // Stable, so labels sharing an address keep their file order.
    std::stable_sort(table.symbols.begin(), table.symbols.end(),
                     [](const SymbolEntry& a, const SymbolEntry& b) { return a.address < b.address; });
    return table;
}

const SymbolEntry* SymbolTable::At(uint16_t a) const {
    // lower_bound finds the first entry not below a; among duplicates this is the earliest in file
    // order.
    const auto it = std::lower_bound(symbols.begin(), symbols.end(), a,
                                     [](const SymbolEntry& e, uint16_t v) { return e.address < v; });
    return it != symbols.end() && it->address == a ? &*it : nullptr;
}

const SymbolEntry* SymbolTable::AtOrBelow(uint16_t a) const {
    // upper_bound gives the first entry above a, and the one before it is at or below a. For
    // entries C000, C010, C010 and a = C012, it steps back to the second C010, and the loop below
    // moves to the first.
    auto it = std::upper_bound(symbols.begin(), symbols.end(), a,
                               [](uint16_t v, const SymbolEntry& e) { return v < e.address; });
    // Nothing lies at or below a, for example when a is under the lowest address.
    if (it == symbols.begin()) return nullptr;
    --it;
    // The first of the labels that share that address.
    while (it != symbols.begin() && (it - 1)->address == it->address) --it;
    return &*it;
}

const SymbolTable& FirmwareSymbols() {
    // A function-local static, so the parse runs once and C++ guarantees its initialization
    // happens only once across threads.
    static const SymbolTable table = ParseSymbols(ZELKOR_EMBEDDED_TEXT(zelkor_firmware_symbols));
    return table;
}

std::string_view BundledRomImage() { return ZELKOR_EMBEDDED_TEXT(zelkor_firmware_image); }

bool RunsBundledFirmware(const LH5801* m) {
    const std::string_view image = BundledRomImage();
    // The size check comes first, so memcmp never reads past the embedded data; it compares
    // first-bank bytes C000 to FFFF.
    return image.size() == kImageSize && std::memcmp(m->ME0 + kImageFirst, image.data(), kImageSize) == 0;
}
