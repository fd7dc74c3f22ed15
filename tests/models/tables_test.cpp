// The model tables as data: names, derivations between the models, and the
// wiring and hit boxes every library is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "host/font.h"
#include "models/tables.h"

namespace {

// The three model tables that the loops below walk; the tests that check single cases name each
// accessor instead.
const ModelTables* const kModels[] = {&ZelkorATables(), &ZelkorTables(), &KavroTables()};

// The lookup matches the library name exactly: a lowercase spelling or an empty name finds no
// tables and gives null.
TEST(ModelTables, FoundByLibraryName) {
    EXPECT_EQ(ModelTablesByLibrary("ZelkorA"), &ZelkorATables());
    EXPECT_EQ(ModelTablesByLibrary("Zelkor"), &ZelkorTables());
    EXPECT_EQ(ModelTablesByLibrary("Kavro"), &KavroTables());
    EXPECT_EQ(ModelTablesByLibrary("zelkora"), nullptr);
    EXPECT_EQ(ModelTablesByLibrary(""), nullptr);
}

// The name is matched whole without regard to case, and 0 means no key: "ENTERX" does not match
// "ENTER", and "ENT" is found only in Kavro's tables, where it is entry 66.
TEST(ModelTables, KeyNamesAreCaseInsensitive) {
    struct Case {
        const ModelTables* model;
        const char* name;
        int index;
    };
    const Case cases[] = {
        {&ZelkorATables(), "DEF", 1},     {&ZelkorATables(), "f1", 2},     {&ZelkorATables(), "F6", 7},
        {&ZelkorATables(), "Shift", 8},   {&ZelkorATables(), "off", 9},    {&ZelkorATables(), "ON", 10},
        {&ZelkorATables(), "q", 11},      {&ZelkorATables(), "CL", 25},    {&ZelkorATables(), "mode", 39},
        {&ZelkorATables(), "0", 61},      {&ZelkorATables(), "7", 21},     {&ZelkorATables(), "SML", 54},
        {&ZelkorATables(), "rcl", 56},    {&ZelkorATables(), "space", 57}, {&ZelkorATables(), "ENTER", 60},
        {&ZelkorATables(), "=", 63},      {&ZelkorATables(), "+", 64},     {&ZelkorATables(), "-", 52},
        {&ZelkorATables(), "*", 38},      {&ZelkorATables(), "/", 24},     {&ZelkorATables(), "(", 47},
        {&ZelkorATables(), ")", 48},      {&ZelkorATables(), ".", 62},     {&ZelkorATables(), "left", 53},
        {&ZelkorATables(), "RIGHT", 65},  {&ZelkorATables(), "Up", 59},    {&ZelkorATables(), "DOWN", 58},
        {&ZelkorATables(), "updown", 55}, {&ZelkorATables(), "ENT", 0},    {&ZelkorATables(), "", 0},
        {&ZelkorATables(), "ENTERX", 0},  {&ZelkorATables(), "BREAK", 0},  {&ZelkorTables(), "enter", 60},
        {&ZelkorTables(), "ENT", 0},      {&KavroTables(), "ent", 66},     {&KavroTables(), "ENTER", 60},
        {&KavroTables(), "F3", 4},
    };
    // Each failure names the library and the key name, so a wrong case can be found among the
    // many.
    for (const Case& c : cases)
        EXPECT_EQ(KeyIndexByName(*c.model, c.name), c.index) << c.model->library << " " << c.name;
}

// Zelkor's tables differ from ZelkorA's in entry 0's image (201 against 200) and in entry 66,
// which is empty (no width, no images, no scanAll), so that key cannot be drawn or scanned.
TEST(ModelTables, ZelkorIsZelkorAWithoutTheSecondEnter) {
    const ModelTables& a = ZelkorATables();
    const ModelTables& z = ZelkorTables();
    EXPECT_EQ(z.entries[0].imageA, 201);
    EXPECT_EQ(a.entries[0].imageA, 200);
    EXPECT_EQ(z.entries[66].width, 0);
    EXPECT_EQ(z.entries[66].imageA, 0);
    EXPECT_EQ(z.entries[66].imageB, 0);
    EXPECT_EQ(z.entries[66].scanAll, 0);
    // Entry 0 is checked above and entry 66 is skipped; every other entry must keep ZelkorA's
    // position and scan lines.
    for (int i = 1; i < kModelEntries; ++i) {
        if (i == 66) continue;
        const EntryTable &ea = a.entries[i], &ez = z.entries[i];
        EXPECT_EQ(std::make_pair(ea.x, ea.y), std::make_pair(ez.x, ez.y)) << i;
        EXPECT_EQ(ea.scanLines, ez.scanLines) << i;
    }
    // With ZelkorA's entry positions, this origin is what keeps the annunciator checks below true
    // for Zelkor.
    EXPECT_EQ(std::make_pair(z.lcdOriginX, z.lcdOriginY), std::make_pair(122, 75));
}

// The annunciators keep their place over the dot matrix in every model: a
// refresh draws them and the dots from different origins (entry positions,
// LcdOriginX/Y), which must move together.
TEST(ModelTables, AnnunciatorsSitOverTheDotsAlikeInEveryModel) {
    const ModelTables& a = ZelkorATables();
    for (const ModelTables* model : kModels)
        for (int entry = kSkinFirstAnnunciator; entry <= kSkinPowerDot; ++entry) {
            const EntryTable &e = model->entries[entry], &ea = a.entries[entry];
            // The offset of each annunciator from its model's LCD origin must equal ZelkorA's
            // offset, so moving a model's origin moves its annunciators with it.
            EXPECT_EQ(e.x - model->lcdOriginX, ea.x - a.lcdOriginX) << model->library << " " << entry;
            EXPECT_EQ(e.y - model->lcdOriginY, ea.y - a.lcdOriginY) << model->library << " " << entry;
            // Each box ends by three pixels below the origin's y, so it stays above dot row 1.
            EXPECT_LE(e.y + e.height, model->lcdOriginY + 3) << "above dot row 1: " << model->library << " " << entry;
            EXPECT_GE(e.x, model->lcdOriginX) << model->library << " " << entry;
            // The right edge stays within kDisplayColumns columns of three pixels each from the
            // origin's x.
            EXPECT_LE(e.x + e.width, model->lcdOriginX + 3 * kDisplayColumns) << model->library << " " << entry;
        }
    // If every origin were equal, the relative checks above would hold trivially; a Kavro origin
    // that differs makes them show that entries and origin move together.
    EXPECT_NE(KavroTables().lcdOriginX, a.lcdOriginX) << "the Kavro display sits elsewhere";
}

// Every matrix point carries exactly one of keys 1-65 (ON has none); the +
// key adds the right arrow's point, entry 66 repeats ENTER's.
TEST(ModelTables, EachMatrixPointCarriesOneKey) {
    // A cleared bit in scanLines[line] marks the point (line, bit) for that key; the ON key has no
    // cleared bit, so it adds no point.
    for (const ModelTables* model : kModels) {
        std::set<std::pair<int, int>> points;  // (strobe line, bit)
        for (int k = 1; k <= 65; ++k) {
            const EntryTable& e = model->entries[k];
            for (int line = 0; line < 8; ++line)
                for (int bit = 0; bit < 8; ++bit)
                    if (!(e.scanLines[line] >> bit & 1) && !(k == 64 && line == 6)) {
                        EXPECT_TRUE(points.insert({line, bit}).second) << model->library << " key " << k;
                    }
        }
        // Eight strobe lines of eight bits give 64 points, so every point belongs to exactly one
        // key.
        EXPECT_EQ(points.size(), 64u) << model->library;
    }
}

TEST(ModelTables, ScanAllIsTheComplementOfTheAndOfScanLines) {
    for (const ModelTables* model : kModels)
        for (int i = 0; i < kModelEntries; ++i) {
            // scanAll must have a bit set where any line clears it: for example, lines all FF
            // except one FB give an AND of FB and a scanAll of 04.
            uint8_t all = 0xFF;
            for (uint8_t line : model->entries[i].scanLines) all &= line;
            EXPECT_EQ(model->entries[i].scanAll, static_cast<uint8_t>(~all)) << model->library << " " << i;
        }
}

TEST(ModelTables, HitBoxesOfAcceptedKeysDoNotOverlap) {
    for (const ModelTables* model : kModels)
        for (int a = model->firstKey; a <= model->lastKey; ++a)
            for (int b = a + 1; b <= model->lastKey; ++b) {
                const EntryTable &p = model->entries[a], &q = model->entries[b];
                // Two boxes count as apart when one's last pixel column or row is at or before the
                // other's first; with x 10 and width 5 (last column 14), a box starting at 14
                // still passes.
                const bool apart = p.x + p.width - 1 <= q.x || q.x + q.width - 1 <= p.x ||
                                   p.y + p.height - 1 <= q.y || q.y + q.height - 1 <= p.y;
                EXPECT_TRUE(apart) << model->library << " keys " << a << " and " << b;
            }
}

}  // namespace

// A character without a glyph would leave a blank on the case: every legend
// printed on a key or above it is drawn by the skin's font.
TEST(ModelTables, EveryLegendOnTheCaseHasAGlyph) {
    // Both the unshifted legend and the shifted one of each key are checked; a glyph of width 0
    // counts as missing.
    for (const ModelTables* model : {&ZelkorATables(), &ZelkorTables(), &KavroTables()})
        for (const KeyText& key : model->keys)
            for (std::string_view text : {key.legend, key.shifted})
                for (char c : text) EXPECT_GT(GlyphOf(c).width, 0) << model->library << " '" << c << "' in " << text;
}

// The shifted characters printed above the keys, as SHIFT and the key give them.
TEST(ModelTables, ShiftedCharactersAboveTheirKeys) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"F1", "!"}, {"F2", "\""}, {"F3", "#"}, {"F4", "$"}, {"F5", "%"}, {"F6", "&"}, {"*", ":"}, {"+", ";"},
        {"-", ","}, {"/", "?"}, {"(", "<"}, {")", ">"}, {"=", "@"}, {"SPACE", "^"}, {"UP", "["}, {"DOWN", "]"}};
    // Only ZelkorA and Kavro are checked against these pairs.
    for (const ModelTables* model : {&ZelkorATables(), &KavroTables()})
        for (const auto& [name, shifted] : cases) {
            const std::string_view wanted = name;  // a lambda may not capture a structured binding (clang)
            // The key is found by its exact name; ASSERT ends the test when the name is missing,
            // before the iterator would be used.
            const auto key = std::find_if(model->keys.begin(), model->keys.end(),
                                          [&](const KeyText& k) { return k.name == wanted; });
            ASSERT_NE(key, model->keys.end()) << name;
            EXPECT_EQ(key->shifted, shifted) << model->library << " " << name;
        }
}
