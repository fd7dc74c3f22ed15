// The display read back as text, with the running image's character patterns.
#include <atomic>
#include <cstring>

#include "debugger/labels.h"
#include "debugger/monitor.h"
#include "machine/memory.h"

namespace {

// kCells is the number of whole six-column cells across the display; each cell is matched as one
// character.
constexpr int kCellColumns = 6;  // 5 dot columns and a gap
constexpr int kCells = kDisplayColumns / kCellColumns;
constexpr int kPatternBytes = 5;
constexpr uint16_t kSystemPatterns = 0xFCA0;  // a system ROM's 96 characters, to FE7F
// 96 patterns of 5 bytes are 480 bytes: FCA0 + 1E0 = FE80, the byte after FE7F.
constexpr int kSystemCharacters = 96;
constexpr int kOurCharacters = 95;  // 20-7E

// The first three characters of our firmware's set (space, '!', '"'), which
// find it in an image whose symbol file is not at hand.
constexpr uint8_t kOurFirstPatterns[] = {0, 0, 0, 0, 0, 0, 0, 0x5F, 0, 0, 0, 0x07, 0, 0x07, 0};

// Packs one display column into a pattern byte: row 1 becomes bit 0, row 2 bit 1 and so on, and
// row 0 is never read. Each dot is loaded as a relaxed atomic through atomic_ref.
uint8_t DotColumn(const LH5801* m, int column) {
    uint8_t bits = 0;
    for (int row = 1; row < kDisplayRows; ++row)
        if (std::atomic_ref<const uint32_t>(m->Dots[row][column]).load(std::memory_order_relaxed))
            bits |= static_cast<uint8_t>(1 << (row - 1));
    return bits;
}

}  // namespace

// A cell reads as character 0x20 + k for the first pattern k equal to its five columns, either as
// drawn or with each column's seven low bits inverted, so reverse-video text reads too; with no
// match the cell is '?'. Trailing spaces are dropped, so a blank display gives an empty string.
std::string DisplayText(const LH5801* m, const uint8_t* patterns, int count) {
    std::string text;
    for (int cell = 0; cell < kCells; ++cell) {
        uint8_t columns[kPatternBytes], inverted[kPatternBytes];
        for (int i = 0; i < kPatternBytes; ++i) {
            columns[i] = DotColumn(m, cell * kCellColumns + i);
            inverted[i] = static_cast<uint8_t>(~columns[i] & 0x7F);
        }
        char c = '?';
        for (int k = 0; k < count && c == '?'; ++k) {
            const uint8_t* p = patterns + k * kPatternBytes;
            uint8_t masked[kPatternBytes];
            for (int i = 0; i < kPatternBytes; ++i) masked[i] = p[i] & 0x7F;
            if (std::memcmp(masked, columns, kPatternBytes) == 0 || std::memcmp(masked, inverted, kPatternBytes) == 0)
                c = static_cast<char>(0x20 + k);
        }
        text += c;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Chooses the font: the FONT label if known, else the first address from C000 whose bytes equal
// our firmware's first three patterns, else the system ROM's table at FCA0; count becomes 95 for
// our set and 96 for the system one.
std::vector<uint8_t> ImagePatterns(const LH5801* m, const Labels& labels, int* count) {
    std::optional<uint16_t> font = labels.Find("FONT");
    if (!font) {
        for (uint32_t a = 0xC000; a + sizeof kOurFirstPatterns <= 0x10000 && !font; ++a) {
            bool same = true;
            for (size_t i = 0; i < sizeof kOurFirstPatterns && same; ++i)
                same = ME0Read(m, static_cast<uint16_t>(a + i)) == kOurFirstPatterns[i];
            if (same) font = static_cast<uint16_t>(a);
        }
    }
    const uint16_t first = font ? *font : kSystemPatterns;
    *count = font ? kOurCharacters : kSystemCharacters;
    std::vector<uint8_t> patterns(static_cast<size_t>(*count) * kPatternBytes);
    for (size_t i = 0; i < patterns.size(); ++i) patterns[i] = ME0Read(m, static_cast<uint16_t>(first + i));
    return patterns;
}
