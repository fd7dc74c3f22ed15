#include "models/characters.h"

namespace {

struct CharacterKey {
    char32_t c;
    bool shifted;
    std::string_view key;  // the key's name in the key tables
};

// Every character that is not a letter, as the keys carry them: the legend
// unshifted, the character printed above it with SHIFT.
constexpr CharacterKey kCharacterKeys[] = {
    {U'0', false, "0"},     {U'1', false, "1"},      {U'2', false, "2"},     {U'3', false, "3"},
    {U'4', false, "4"},     {U'5', false, "5"},      {U'6', false, "6"},     {U'7', false, "7"},
    {U'8', false, "8"},     {U'9', false, "9"},      {U'+', false, "+"},     {U'-', false, "-"},
    {U'*', false, "*"},     {U'/', false, "/"},      {U'(', false, "("},     {U')', false, ")"},
    {U'.', false, "."},     {U'=', false, "="},      {U' ', false, "SPACE"}, {U'\t', false, "SPACE"},
    {U'\r', false, "ENTER"}, {U'\n', false, "ENTER"},
    {U'!', true, "F1"},     {U'"', true, "F2"},      {U'#', true, "F3"},     {U'$', true, "F4"},
    {U'%', true, "F5"},     {U'&', true, "F6"},      {U':', true, "*"},      {U';', true, "+"},
    {U',', true, "-"},      {U'?', true, "/"},       {U'<', true, "("},      {U'>', true, ")"},
    {U'@', true, "="},      {U'^', true, "SPACE"},   {U'[', true, "UP"},     {U']', true, "DOWN"},
};

KeyStrokes Strokes(const ModelTables& model, bool shifted, std::string_view key) {
    const int index = KeyIndexByName(model, key);
    const int shift = KeyIndexByName(model, "SHIFT");
    if (index == 0 || (shifted && shift == 0)) return {};
    if (!shifted) return {{static_cast<uint8_t>(index), 0}, 1};
    return {{static_cast<uint8_t>(shift), static_cast<uint8_t>(index)}, 2};
}

}  // namespace

KeyStrokes KeysOfCharacter(const ModelTables& model, char32_t c) {
    constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (c >= U'A' && c <= U'Z') return Strokes(model, false, kLetters.substr(c - U'A', 1));
    if (c >= U'a' && c <= U'z') return Strokes(model, true, kLetters.substr(c - U'a', 1));
    for (const CharacterKey& k : kCharacterKeys)
        if (k.c == c) return Strokes(model, k.shifted, k.key);
    return {};
}
