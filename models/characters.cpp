#include "models/characters.h"

namespace {

// The blanks and line ends, which no key carries as its name or legend.
struct BlankKey {
    char32_t c;
    std::string_view key;  // the key's name in the key tables
};
constexpr BlankKey kBlankKeys[] = {{U' ', "SPACE"}, {U'\t', "SPACE"}, {U'\r', "ENTER"}, {U'\n', "ENTER"}};

bool IsCharacter(std::string_view text, char32_t c) {
    return text.size() == 1 && static_cast<unsigned char>(text[0]) == c;
}

// The key whose name (or whose shifted legend) is the character `c`, or 0.
int KeyOf(const ModelTables& model, char32_t c, std::string_view KeyText::*text) {
    for (int k = 1; k <= kModelKeys; ++k)
        if (IsCharacter(model.keys[k].*text, c)) return k;
    return 0;
}

KeyStrokes Strokes(const ModelTables& model, bool shifted, int index) {
    const int shift = KeyIndexByName(model, "SHIFT");
    if (index == 0 || (shifted && shift == 0)) return {};
    if (!shifted) return {{static_cast<uint8_t>(index), 0}, 1};
    return {{static_cast<uint8_t>(shift), static_cast<uint8_t>(index)}, 2};
}

}  // namespace

KeyStrokes KeysOfCharacter(const ModelTables& model, char32_t c) {
    for (const BlankKey& k : kBlankKeys)
        if (k.c == c) return Strokes(model, false, KeyIndexByName(model, k.key));
    if (c >= U'a' && c <= U'z') return Strokes(model, true, KeyOf(model, c - (U'a' - U'A'), &KeyText::name));
    if (const int k = KeyOf(model, c, &KeyText::name)) return Strokes(model, false, k);
    return Strokes(model, true, KeyOf(model, c, &KeyText::shifted));
}
