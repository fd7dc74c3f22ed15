/*
 * Reads and writes the BASIC program in the emulated machine's RAM, using the firmware's own
 * layout and keyword tables. ReadBasicKeywords scans the system table and, when the printer
 * interface is mapped in, its tables, turning them into token and text pairs. ListBasicProgram
 * copies the program area and uses WalkLines and LineText to turn each tokenised line back into
 * text. PlaceBasicProgramImage runs the same WalkLines check over an image before copying it to
 * the start pointer and moving the end pointer to its closing FF. The pointers are read through
 * ME0 on each call and are never cached, so each call sees the current program.
 */
#include "app/basic_program.h"

#include <cstdio>

#include "app/memory_file.h"
#include "facts/hex.h"
#include "machine/memory.h"

namespace {

// Entries are read only while they start at or before the last address. A firmware laid out
// otherwise yields too few keywords and counts as having no BASIC.
constexpr uint16_t kSystemTable = 0xC054, kSystemTableLast = 0xC345;
constexpr uint16_t kPrinterTables[] = {0xB054, 0xB854};
constexpr uint16_t kPrinterTableSpan = 0x800;  // at most, each
// Fewer entries in a row: not a keyword table (code read as one breaks the
// layout within a few bytes).
constexpr size_t kFewestKeywords = 8;

// High byte first, the order the start and end pointers are stored in: 40 at `a` and C5 at `a+1`
// give 40C5.
uint16_t Word(LH5801* m, uint16_t a) {
    return static_cast<uint16_t>(ME0Read(m, a) << 8 | ME0Read(m, static_cast<uint16_t>(a + 1)));
}

std::string Hex4(uint16_t v) { return FormatHex(v, 4); }

// One table entry at `a`: the length byte (low 4 bits), the keyword, its
// token and its routine's address. False when the bytes there are no entry.
bool ReadEntry(LH5801* m, uint16_t a, BasicKeyword* keyword, uint16_t* next) {
    // Only the low four bits count, so a keyword has 1 to 15 characters and any high bits in that
    // byte are ignored.
    const int length = ME0Read(m, a) & 0x0F;
    if (length == 0) return false;
    std::string text;
    for (int i = 1; i <= length; ++i) {
        const uint8_t c = ME0Read(m, static_cast<uint16_t>(a + i));
        // Only printable ASCII other than space is accepted, so the first entry made of other
        // bytes ends the table.
        if (c < 0x21 || c > 0x7E) return false;
        text += static_cast<char>(c);
    }
    // The token follows the text. With length 5 at `a`, the text is a+1 to a+5, the token is at
    // a+6 and a+7, the routine address is at a+8 and a+9, and the next entry starts at a+10, which
    // is token+4.
    const auto token = static_cast<uint16_t>(a + 1 + length);
    const uint8_t high = ME0Read(m, token);
    if (high < 0x80) return false;  // tokens never look like text
    *keyword = {text, {high, ME0Read(m, static_cast<uint16_t>(token + 1))}};
    *next = static_cast<uint16_t>(token + 4);
    return true;
}

// The entries from `first` on while they are entries and start by `last`.
std::vector<BasicKeyword> ReadTable(LH5801* m, uint16_t first, uint16_t last) {
    std::vector<BasicKeyword> keywords;
    uint32_t a = first;
    while (a <= last) {
        BasicKeyword keyword;
        uint16_t next;
        // An entry that runs past FFFF wraps `next` below `a`. Stopping there keeps the walk from
        // starting over in low memory.
        if (!ReadEntry(m, static_cast<uint16_t>(a), &keyword, &next) || next < a) break;
        keywords.push_back(std::move(keyword));
        a = next;
    }
    return keywords;
}

// The first match wins. System entries come first in the vector, so they take precedence over a
// printer token with the same two bytes.
const BasicKeyword* KeywordOf(const std::vector<BasicKeyword>& keywords, uint8_t high, uint8_t low) {
    for (const BasicKeyword& k : keywords)
        if (k.token[0] == high && k.token[1] == low) return &k;
    return nullptr;
}

// A keyword gets a space on either side that touches one of these, so it does not merge with a
// name, number or string.
bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '"' || c == '.' ||
           c == '$';
}

struct Area {
    uint16_t start, end;  // end: the FF
};

bool ReadArea(LH5801* m, Area* area, std::string* why) {
    area->start = Word(m, kBasicStartPointer);
    area->end = Word(m, kBasicEndPointer);
    // The comma expression stores the reason and returns false in one statement.
    if (area->end < area->start) return *why = "the end pointer " + Hex4(area->end) + " lies before the start pointer " + Hex4(area->start), false;
    if (ME0Read(m, area->end) != 0xFF) return *why = "no FF at the end pointer " + Hex4(area->end), false;
    return true;
}

// The text of one line's tokenised bytes.
std::string LineText(const std::vector<BasicKeyword>& keywords, std::string_view bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        // A byte from 80 up is read as a token only when a next byte exists and the pair is in the
        // tables. Any other byte is copied unchanged.
        const BasicKeyword* keyword =
            c >= 0x80 && i + 1 < bytes.size() ? KeywordOf(keywords, c, static_cast<uint8_t>(bytes[i + 1])) : nullptr;
        if (!keyword) {
            text += static_cast<char>(c);
            continue;
        }
        // Spacing example: A, then the token for AND, then B gives "A AND B". After "(", the same
        // token gives "(AND" with no space.
        if (!text.empty() && IsWordCharacter(text.back())) text += ' ';
        text += keyword->text;
        ++i;
        if (i + 1 < bytes.size() && IsWordCharacter(bytes[i + 1])) text += ' ';
    }
    return text;
}

// Walks the lines of `bytes` (program lines then FF): calls `line(number,
// text bytes)` for each. False, with `why`, at the first line that breaks
// the layout; `base` is the address of bytes[0], for the message.
template <typename Line>
bool WalkLines(std::string_view bytes, uint16_t base, std::string* why, Line&& line, size_t* ffAt = nullptr) {
    size_t i = 0;
    while (i < bytes.size() && static_cast<uint8_t>(bytes[i]) != 0xFF) {
        if (i + 3 > bytes.size()) return *why = "a line is cut short at " + Hex4(static_cast<uint16_t>(base + i)), false;
        const unsigned number = static_cast<uint8_t>(bytes[i]) << 8 | static_cast<uint8_t>(bytes[i + 1]);
        const size_t count = static_cast<uint8_t>(bytes[i + 2]);
        const size_t after = i + 3 + count;
        // The count includes the 0D, so a count of zero cannot be a line.
        if (count == 0 || after > bytes.size() || bytes[after - 1] != '\r')
            return *why = "line " + std::to_string(number) + " at " + Hex4(static_cast<uint16_t>(base + i)) +
                          " does not end with 0D where its length says",
                   false;
        line(number, bytes.substr(i + 3, count - 1));
        i = after;
    }
    // The walk reached the end of the bytes without meeting an FF at the start of a line.
    if (i >= bytes.size()) return *why = "no FF after the last line", false;
    if (ffAt) *ffAt = i;
    return true;
}

}  // namespace

std::vector<BasicKeyword> ReadBasicKeywords(LH5801* m) {
    std::vector<BasicKeyword> keywords = ReadTable(m, kSystemTable, kSystemTableLast);
    // Fewer than eight system entries means no BASIC, and the printer tables are not read at all.
    if (keywords.size() < kFewestKeywords) return {};
    for (const uint16_t table : kPrinterTables) {
        std::vector<BasicKeyword> more = ReadTable(m, table, static_cast<uint16_t>(table + kPrinterTableSpan - 5));
        // Each printer table is kept whole or dropped whole, by the same eight-entry test.
        if (more.size() >= kFewestKeywords) keywords.insert(keywords.end(), more.begin(), more.end());
    }
    return keywords;
}

bool BasicProgramImage(LH5801* m, std::string* image, std::string* why) {
    Area area;
    if (!ReadArea(m, &area, why)) return false;
    *image = TakeBytes(m, {Bank::ME0, area.start}, static_cast<uint32_t>(area.end - area.start + 1));
    return true;
}

bool ListBasicProgram(LH5801* m, const std::vector<BasicKeyword>& keywords, std::string* listing, std::string* why) {
    std::string image;
    if (!BasicProgramImage(m, &image, why)) return false;
    std::string text;
    // The start pointer is read again only to give real addresses in the error messages.
    const bool whole = WalkLines(image, Word(m, kBasicStartPointer), why, [&](unsigned number, std::string_view bytes) {
        text += std::to_string(number) + ' ' + LineText(keywords, bytes) + '\n';
    });
    if (!whole) return false;
    *listing = std::move(text);
    return true;
}

bool PlaceBasicProgramImage(LH5801* m, std::string_view image, std::string* why) {
    std::string bytes(image);
    // An empty image becomes a lone FF, which places an empty program.
    if (bytes.empty() || static_cast<uint8_t>(bytes.back()) != 0xFF) bytes += '\xFF';
    const uint16_t start = Word(m, kBasicStartPointer);
    std::string lineWhy;
    size_t ff = 0;
    // Base 0 makes the addresses in the messages offsets into the image.
    if (!WalkLines(bytes, 0, &lineWhy, [](unsigned, std::string_view) {}, &ff))
        return *why = "not a program image: " + lineWhy, false;
    if (ff + 1 != bytes.size()) return *why = "not a program image: bytes after the FF that ends it", false;
    // The fit is checked before any byte is written, so a refusal leaves RAM and both pointers
    // unchanged.
    const MemoryFit fit = CheckMemoryFit(m, {Bank::ME0, start}, bytes.size());
    if (!fit.fits)
        return *why = std::to_string(bytes.size()) + " bytes at the start pointer " + Hex4(start) + " do not fit in RAM",
               false;
    PlaceBytes(m, {Bank::ME0, start}, bytes);
    // The end pointer marks the FF: 10 bytes at 40C5 give an end of 40CE.
    const auto end = static_cast<uint16_t>(start + bytes.size() - 1);
    ME0Write(m, kBasicEndPointer, static_cast<uint8_t>(end >> 8));
    ME0Write(m, kBasicEndPointer + 1, static_cast<uint8_t>(end & 0xFF));
    return true;
}

bool IsProgramImage(std::string_view path) {
    // The suffix test is case-sensitive, so a name ending in ".IMG" is treated as a listing.
    return path.size() >= 4 && path.substr(path.size() - 4) == ".img";
}

bool BasicProgramFile(LH5801* m, const std::vector<BasicKeyword>& keywords, std::string_view path, std::string* bytes,
                      std::string* why) {
    return IsProgramImage(path) ? BasicProgramImage(m, bytes, why) : ListBasicProgram(m, keywords, bytes, why);
}
