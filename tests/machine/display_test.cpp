/*
 * Drives the display code through its record. A test writes display bytes into ME0, calls
 * DisplayRefresh, and checks Dots, the annunciator flags, the image each skin entry shows and the
 * frame pixels. DisplayRefresh keeps a copy of the bytes in BufferVideo and returns 0 when memory
 * matches that copy. DisplayRebuild sets Dots and the flags from memory without drawing.
 * DisplayRedrawDots and DisplayBlank draw or clear the grid, and DisplaySnapshot renders it as
 * text.
 */
#include <gtest/gtest.h>

#include <utility>

#include "display_fixture.h"
#include "models/tables.h"

namespace {

// One display write and the dot it should darken; value holds a single bit.
struct DotCase {
    uint16_t address;
    uint8_t value;
    int row, column;  // the one dot that turns dark
};

// One dot per corner of the four blocks' nibbles.
const DotCase kDotCases[] = {
    {0x7600, 0x01, 1, 0},   {0x7600, 0x10, 1, 78},  {0x7600, 0x08, 4, 0},    {0x7601, 0x01, 5, 0},
    {0x7601, 0x04, 7, 0},   {0x7601, 0x40, 7, 78},  {0x764D, 0x40, 7, 116},  {0x7700, 0x01, 1, 39},
    {0x7701, 0x04, 7, 39},  {0x7700, 0x80, 4, 117}, {0x774D, 0x40, 7, 155},  {0x774C, 0x02, 2, 77},
};

TEST_F(DisplayTest, EachDisplayBitDarkensItsDot) {
    for (const DotCase& c : kDotCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << ":" << int(c.value));
        m.ME0[c.address] = c.value;
        EXPECT_EQ(DisplayRefresh(&m), 1);
        // Counts dark dots over rows 1 to kDisplayRows - 1; exactly one must be set.
        int dark = 0;
        for (int r = 1; r < kDisplayRows; ++r)
            for (int col = 0; col < kDisplayColumns; ++col) dark += m.Dots[r][col] != 0;
        EXPECT_EQ(dark, 1);
        EXPECT_EQ(m.Dots[c.row][c.column], c.value);  // the masked bit of the byte
        // At full size the whole 3 x 3 cell is inked, so its corner (2, 2) shows the change.
        EXPECT_EQ(DotPixel(c.row, c.column, 2, 2), kInk);
        m.ME0[c.address] = 0;
        EXPECT_EQ(DisplayRefresh(&m), 1);
        EXPECT_EQ(DotPixel(c.row, c.column, 2, 2), kLcd);
        // A third refresh with memory unchanged has nothing to do.
        EXPECT_EQ(DisplayRefresh(&m), 0);
    }
}

TEST_F(DisplayTest, UnusedBitRedrawsTheNibbleUnchanged) {
    m.ME0[0x7601] = 0x08;  // bit 3 of an odd byte drives nothing
    TakeDirty();
    EXPECT_EQ(DisplayRefresh(&m), 1);
    EXPECT_TRUE(TakeDirty());  // rows 5-7 of column 0 drawn again
    EXPECT_EQ(DotPixel(5, 0), kLcd);
    EXPECT_EQ(m.Dots[5][0], 0u);
    // BufferVideo is indexed by address minus 0x7600, so byte 0x7601 is entry 1.
    EXPECT_EQ(m.BufferVideo[1], 0x08);
}

TEST_F(DisplayTest, BytesOutsideTheDisplayChangeNothing) {
    m.ME0[0x774E] = 0xFF;
    m.ME0[0x774F] = 0xFF;
    m.ME0[0x7650] = 0xFF;
    // These bytes lie beside the dot and annunciator addresses the other tests use, and refresh
    // reports nothing for them.
    EXPECT_EQ(DisplayRefresh(&m), 0);
}

TEST_F(DisplayTest, AnnunciatorByteIsHandledBeforeAnyDot) {
    m.ME0[0x764E] = 0x02;  // SHIFT
    m.ME0[0x7600] = 0x01;  // written by the same instruction
    EXPECT_EQ(DisplayRefresh(&m), 1);
    // Flags keep the masked bit, so SHIFT's 0x02 stores 2. Entry 68 shows its lit image and has
    // been drawn, so its dirty mark is cleared; entry 67 shows unlit.
    EXPECT_EQ(m.Shift, 2u);
    EXPECT_EQ(m.Skin[68].currentImage, m.Skin[68].imageA);
    EXPECT_EQ(m.Skin[67].currentImage, m.Skin[67].imageB);
    EXPECT_EQ(m.Skin[68].dirty, 0u);
    EXPECT_EQ(Pixel(m.Skin[68].x, 66), kInk);
    // The dot byte went into BufferVideo undrawn: it waits for a rebuild.
    EXPECT_EQ(m.Dots[1][0], 0u);
    // The copy of the dot byte already matches memory, so refresh finds nothing; only the rebuild
    // reads it into Dots.
    EXPECT_EQ(DisplayRefresh(&m), 0);
    DisplayRebuild(&m);
    EXPECT_EQ(m.Dots[1][0], 1u);
}

TEST_F(DisplayTest, SecondAnnunciatorByteRedrawsItsSixSigns) {
    m.ME0[0x764F] = 0x08;  // bit 3 drives nothing
    EXPECT_EQ(DisplayRefresh(&m), 1);
    // Bit 3 lights nothing, yet this byte's six entries are redrawn; the other byte's entries keep
    // the dirty mark SetEntry gave them.
    for (int e : {71, 72, 73, 74, 75, 76}) EXPECT_EQ(m.Skin[e].dirty, 0u) << e;
    for (int e : {67, 68, 77, 80}) EXPECT_EQ(m.Skin[e].dirty, 1u) << e;
    m.ME0[0x764F] = 0x40;
    EXPECT_EQ(DisplayRefresh(&m), 1);
    // Bit 6 sets Run to 0x40 and lights entry 74.
    EXPECT_EQ(m.Run, 0x40u);
    EXPECT_EQ(m.Skin[74].currentImage, m.Skin[74].imageA);
}

TEST_F(DisplayTest, RebuildSetsTheModelWithoutDrawing) {
    m.ME0[0x764E] = 0x81;  // Busy, Def
    m.ME0[0x764F] = 0x24;  // Rad, Pro
    m.ME0[0x7700] = 0x10;  // row 1 of column 117
    TakeDirty();
    DisplayRebuild(&m);
    EXPECT_FALSE(TakeDirty());
    // 0x81 gives Busy 1 and Def 0x80, and 0x24 gives Rad 4 and Pro 0x20; each flag keeps its bit's
    // value.
    EXPECT_EQ(m.Busy, 1u);
    EXPECT_EQ(m.Def, 0x80u);
    EXPECT_EQ(m.Rad, 4u);
    EXPECT_EQ(m.Pro, 0x20u);
    EXPECT_EQ(m.Shift, 0u);
    EXPECT_EQ(m.Dots[1][117], 0x10u);
    EXPECT_EQ(m.Skin[67].currentImage, m.Skin[67].imageA);
    EXPECT_EQ(m.Skin[68].currentImage, m.Skin[68].imageB);
    // Entry 78 is the copy of 0x764E, and it stays 0 though memory holds 0x81.
    EXPECT_EQ(m.BufferVideo[78], 0);  // untouched
    // Skips seven dot rows of 157 characters each to reach the line of lit annunciator names.
    EXPECT_EQ(DisplaySnapshot(&m).substr(157 * 7), "Busy Def Rad  Pro \n");
}

// Each display bit that drives an annunciator sets one record flag and lights
// one entry, and the model tables label that entry (for the machine report)
// with the name of that flag.
TEST_F(DisplayTest, EachAnnunciatorBitLightsTheEntryNamedAfterItsFlag) {
    // Of the sixteen bits tried below, exactly fourteen must each drive one of these flags.
    const std::pair<uint32_t LH5801::*, const char*> flags[] = {
        {&LH5801::Busy, "Busy"}, {&LH5801::Shift, "Shift"}, {&LH5801::Japanese, "Japanese"},
        {&LH5801::Small, "Small"}, {&LH5801::III, "III"}, {&LH5801::II, "II"}, {&LH5801::I, "I"},
        {&LH5801::Def, "Def"}, {&LH5801::De, "De"}, {&LH5801::G, "G"}, {&LH5801::Rad, "Rad"},
        {&LH5801::Reserve, "Reserve"}, {&LH5801::Pro, "Pro"}, {&LH5801::Run, "Run"},
    };
    DisplayRebuild(&m);  // every annunciator unlit
    int driving = 0;
    for (uint16_t address : {0x764E, 0x764F})
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(testing::Message() << std::hex << address << " bit " << bit);
            // One bit at a time, cleared again before the next, so every pass starts with all
            // annunciators unlit.
            m.ME0[address] = static_cast<uint8_t>(1 << bit);
            DisplayRefresh(&m);
            std::vector<std::string> set;
            for (const auto& [field, name] : flags)
                if (m.*field) set.push_back(name);
            std::vector<int> lit;
            for (int e = kSkinFirstAnnunciator; e <= kSkinLastAnnunciator; ++e)
                if (m.Skin[e].currentImage == m.Skin[e].imageA) lit.push_back(e);
            m.ME0[address] = 0;
            DisplayRefresh(&m);
            if (set.empty()) {
                EXPECT_TRUE(lit.empty());
                continue;
            }
            ++driving;
            ASSERT_EQ(set.size(), 1u);
            ASSERT_EQ(lit.size(), 1u);
            // Indexes the model's annunciator texts by the entry's place after
            // kSkinFirstAnnunciator.
            EXPECT_EQ(AnnunciatorTexts()[lit[0] - kSkinFirstAnnunciator].reportName, set[0]);
        }
    EXPECT_EQ(driving, 14);
}

TEST_F(DisplayTest, DotsDrawnAtBothPixelSizes) {
    // Any non-zero value darkens a dot; 4 is a masked bit such as a refresh would store.
    m.Dots[3][10] = 4;
    m.PixelSize = kSkinDotsFull;
    DisplayRedrawDots(&m);
    EXPECT_EQ(DotPixel(3, 10, 0, 0), kInk);
    EXPECT_EQ(DotPixel(3, 10, 2, 2), kInk);
    EXPECT_EQ(DotPixel(3, 11, 0, 0), kLcd);
    m.PixelSize = kSkinDotsSmall;
    DisplayRedrawDots(&m);
    // The small image inks only the top-left 2 x 2, leaving column 2 and row 2 of the cell as a
    // gap.
    EXPECT_EQ(DotPixel(3, 10, 1, 1), kInk);
    EXPECT_EQ(DotPixel(3, 10, 2, 0), kLcd);  // the gap column and row
    EXPECT_EQ(DotPixel(3, 10, 0, 2), kLcd);
}

TEST_F(DisplayTest, BlankClearsTheDotsButNotTheMemoryCopy) {
    m.ME0[0x7600] = 0x0F;
    DisplayRefresh(&m);
    DisplayBlank(&m);
    EXPECT_EQ(m.Dots[1][0], 0u);
    EXPECT_EQ(DotPixel(1, 0, 1, 1), kLcd);
    // Blank keeps BufferVideo, so memory still matches it and refresh reports nothing.
    EXPECT_EQ(m.BufferVideo[0], 0x0F);
    EXPECT_EQ(DisplayRefresh(&m), 0);
}

TEST_F(DisplayTest, SnapshotPicturesTheDots) {
    m.Dots[1][0] = 1;
    m.Dots[7][155] = 4;
    m.Shift = 2;
    m.G = 2;
    const std::string text = DisplaySnapshot(&m);
    ASSERT_EQ(text.size(), 157u * 7 + std::string(" ShiftG\n").size());
    // Dark dots are '#' and clear ones '.'; each of the seven rows ends with a newline after its
    // 156 columns.
    EXPECT_EQ(text.substr(0, 3), "#..");
    EXPECT_EQ(text.substr(157 * 6 + 154, 3), ".#\n");
    EXPECT_EQ(text.substr(157 * 7), " ShiftG\n");
}

}  // namespace
