/*
 * Builds the per-address ROM comment table from the text compiled into the program and answers the
 * trace's questions about ME0 addresses. The table is parsed once, on the first lookup, and holds
 * views into the embedded text, so it needs no copies. A flag in the machine's host state, set by
 * ChooseAnnotationTables or SetAnnotationTables, selects on every call whether AddressComment and
 * Me0Annotation read the original ROM's tables or the firmware symbol table. ParseRomComments
 * records each bad line as a problem text and carries on with the next line.
 */
#include "debug/annotations.h"

#include <cstdio>
#include <cstring>

#include "debug/symbols.h"
#include "facts/hex.h"
#include "host/embed.h"
#include "machine/machine.h"

// The ROM comment table's source file, whose path the build passes in
// ZELKOR_ROM_COMMENTS_FILE, built into the program.
ZELKOR_EMBED(zelkor_rom_comments, ZELKOR_ROM_COMMENTS_FILE);

namespace {

// One entry per address from A000 to FFFF: 0x10000 - 0xA000 = 0x6000, that is 24576 entries.
constexpr size_t kRomComments = 0x10000 - kRomCommentsFirst;
constexpr uint16_t kFirmwareRomFirst = 0xC000;

// The four hex digits at the start of `line`, or -1.
int LineAddress(std::string_view line) {
    const std::optional<uint32_t> a = ParseHex(line.substr(0, 4), 0xFFFF);
    // A line shorter than four characters gives -1, whatever ParseHex made of the shorter prefix.
    return a && line.size() >= 4 ? static_cast<int>(*a) : -1;
}

// Characters of a UTF-8 text (its bytes that do not continue a character).
size_t Characters(std::string_view text) {
    size_t n = 0;
    // Counts every byte whose top two bits are not 10. For "é" (bytes C3 A9), C3 counts and A9
    // does not, so the word counts as one character against the 80-character limit.
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string Problem(int lineNumber, const std::string& what) {
    return "line " + std::to_string(lineNumber) + ": " + what;
}

const RomCommentTable& BuiltInTable() {
    // A function-local static, so the text is parsed on the first call only. Its problem list is
    // never looked at here.
    static const RomCommentTable table = ParseRomComments(RomCommentSource());
    return table;
}

}  // namespace

RomCommentTable ParseRomComments(std::string_view source) {
    RomCommentTable table;
    // Every address starts with an empty view, and an empty view stands for "no comment".
    table.comments.assign(kRomComments, {});
    int lineNumber = 0;
    while (!source.empty()) {
        const size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        // A last line without a newline gives npos; the whole rest is then taken as the line and
        // consumed, which ends the loop.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++lineNumber;
        // Strips the carriage return of CRLF line endings, so a line of exactly four digits still
        // passes the space check.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        const int a = LineAddress(line);
        // A line of exactly four hex digits is accepted and gives an empty comment; a longer line
        // needs a space as its fifth character.
        if (a < 0 || (line.size() > 4 && line[4] != ' ')) {
            table.problems.push_back(Problem(lineNumber, "expected four hex digits, a space and the comment"));
            continue;
        }
        if (a < kRomCommentsFirst) {
            table.problems.push_back(Problem(lineNumber, "address below A000"));
            continue;
        }
        const std::string_view text = line.size() > 5 ? line.substr(5) : std::string_view();
        if (Characters(text) > kRomCommentMax) {
            table.problems.push_back(Problem(lineNumber, "comment longer than 80 characters"));
            continue;
        }
        // The index counts from A000; F000, for example, lands in entry 0x5000.
        std::string_view& entry = table.comments[static_cast<size_t>(a - kRomCommentsFirst)];
        if (!entry.empty()) {
            table.problems.push_back(Problem(lineNumber, "a second comment for its address"));
            continue;
        }
        // Stores a view into `source`, so the caller's text must outlive the table.
        entry = text;
    }
    return table;
}

std::string_view RomCommentSource() { return ZELKOR_EMBEDDED_TEXT(zelkor_rom_comments); }

// Set by the debug run's thread before the run starts, read by the run, as
// the machine's trace stream is.
void ChooseAnnotationTables(LH5801* m) {
    SetAnnotationTables(m, RunsBundledFirmware(m) ? AnnotationTables::Firmware : AnnotationTables::OriginalRom);
}

void SetAnnotationTables(LH5801* m, AnnotationTables tables) {
    // The choice lives in the host state beside the record, so each machine keeps its own.
    HostOf(m).annotatesFirmware = tables == AnnotationTables::Firmware;
}

AnnotationTables CurrentAnnotationTables(LH5801* m) {
    return HostOf(m).annotatesFirmware ? AnnotationTables::Firmware : AnnotationTables::OriginalRom;
}

std::string_view RomComment(uint16_t a) {
    // Below A000 there is nothing to look up, and the table is not parsed for these addresses.
    if (a < kRomCommentsFirst) return {};
    return BuiltInTable().comments[a - kRomCommentsFirst];
}

std::string_view AddressComment(LH5801* m, uint16_t a) {
    if (CurrentAnnotationTables(m) == AnnotationTables::OriginalRom) return RomComment(a);
    // Firmware symbols name only the exact address here; the "+n" form appears only in
    // Me0Annotation.
    const SymbolEntry* label = FirmwareSymbols().At(a);
    return label ? std::string_view(label->text) : std::string_view();
}

namespace {

// Our firmware's areas: its RAM and its ROM image.
bool InFirmwareArea(uint16_t a) { return (a >= kRamNamesFirst && a <= kRamNamesLast) || a >= kFirmwareRomFirst; }

void FirmwareAnnotation(uint16_t a, char* text) {
    text[0] = '\0';
    if (!InFirmwareArea(a)) return;
    const SymbolEntry* label = FirmwareSymbols().AtOrBelow(a);
    // The label must lie in the same area as a. With a = C004 and the nearest label at 7BF0 in
    // RAM, the text stays empty instead of giving a RAM name with a large offset.
    if (!label || !InFirmwareArea(label->address) || (label->address < kFirmwareRomFirst) != (a < kFirmwareRomFirst)) return;
    const int offset = a - label->address;
    // The offset is printed in decimal: a = 7610 with a label "BUF" at 7600 gives "BUF+16\n".
    if (offset == 0) std::snprintf(text, kAnnotationSize, "%s\n", label->name.c_str());
    else std::snprintf(text, kAnnotationSize, "%s+%d\n", label->name.c_str(), offset);
}

}  // namespace

void Me0Annotation(LH5801* m, uint16_t a, char* text) {
    if (CurrentAnnotationTables(m) == AnnotationTables::Firmware) return FirmwareAnnotation(a, text);
    std::string_view name;
    if (a >= kRomCommentsFirst) name = RomComment(a);
    else if (a >= kRamNamesFirst && a <= kRamNamesLast) name = RamVariableName(a);
    // Only addresses below A000 without a name give an empty text; from A000 on, the text is at
    // least "\n".
    if (name.empty() && a < kRomCommentsFirst) {
        text[0] = '\0';
        return;
    }
    // Caps the name at 510 bytes so the newline and the terminator still fit in the 512-byte
    // buffer.
    const size_t n = name.size() < kAnnotationSize - 2 ? name.size() : kAnnotationSize - 2;
    if (n > 0) std::memcpy(text, name.data(), n);
    text[n] = '\n';
    text[n + 1] = '\0';
}
