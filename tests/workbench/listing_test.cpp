// ROM images in, assembler sources in and out, text listings out.
#include <gtest/gtest.h>

#include "tests/workbench/fixture.h"
#include "workbench/listing.h"
#include "workbench/table_file.h"

namespace {

using ::testing::ElementsAre;

// Builds count bytes that count up from first and wrap at 256; Bytes(16384, 0x10) starts at 10,
// and its last byte is (0x10 + 16383) & 0xFF = 0x0F.
std::string Bytes(size_t count, int first = 0) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>((first + i) & 0xFF);
    return bytes;
}

// C000 plus 0x4000 is exactly 0x10000, so the image fills C000 to FFFF with nothing dropped; the
// address table's label and comment for C000 appear on the first row.
TEST(RomImage, A16KImageAtC000FillsC000ToFFFF) {
    ScratchFolder folder;
    folder.Write("rom.bin", Bytes(16384, 0x10));
    Workbench wb;
    AddRow(wb.addr, {"RESET", "C000", "Entry"});
    const RomLoadResult r = LoadRomImage(wb, folder.Path("rom.bin"), "C000", false);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.rows, 16384u);
    EXPECT_EQ(r.dropped, 0u);
    ASSERT_EQ(wb.rom.size(), 16384u);
    EXPECT_THAT(wb.rom.row(0), ElementsAre("RESET", "C000", "10", "", "", "Entry"));
    EXPECT_THAT(wb.rom.row(16383), ElementsAre("", "FFFF", "0F", "", "", ""));
}

// With keep set, the second image's rows are merged in by address after the existing rows with the
// same address, so each address shows its old code and then its new one.
TEST(RomImage, KeepingTheCurrentRomPutsTwoRowsPerAddressSideBySide) {
    ScratchFolder folder;
    folder.Write("a.rom", "\x01\x02");
    folder.Write("b.rom", "\x03\x04");
    Workbench wb;
    LoadRomImage(wb, folder.Path("a.rom"), "4000", false);
    LoadRomImage(wb, folder.Path("b.rom"), "4000", true);
    EXPECT_THAT(Column(wb.rom, RomField::ADDRESS), ElementsAre("4000", "4000", "4001", "4001"));
    EXPECT_THAT(Column(wb.rom, RomField::CODE), ElementsAre("01", "03", "02", "04"));
    LoadRomImage(wb, folder.Path("b.rom"), "4000", false);  // not kept: replaced
    EXPECT_THAT(Column(wb.rom, RomField::CODE), ElementsAre("03", "04"));
}

// From FFF0 only 16 of the 20 bytes fit, FFF0 to FFFF; the remaining 4 are counted in dropped and
// named in the note, and no error is reported.
TEST(RomImage, BytesPastFFFFAreDroppedAndCounted) {
    ScratchFolder folder;
    folder.Write("rom.bin", Bytes(20));
    Workbench wb;
    const RomLoadResult r = LoadRomImage(wb, folder.Path("rom.bin"), "FFF0", false);
    EXPECT_EQ(r.rows, 16u);
    EXPECT_EQ(r.dropped, 4u);
    EXPECT_EQ(r.note, "The image runs past FFFF: 4 bytes were dropped");
    EXPECT_EQ(wb.rom.at(15, RomField::ADDRESS), "FFFF");
}

TEST(RomImage, ABadAddressOrFileLosesNothing) {
    ScratchFolder folder;
    folder.Write("rom.bin", Bytes(4));
    Workbench wb;
    AddBytes(wb, 0xC000, {0x8E, 0x05});
    // "10000" is one past the 16-bit space and "" names no address; each gets the same error, and
    // none of them, nor the missing file, changes the two rows already loaded.
    for (const char* start : {"XYZ", "", "10000"}) {
        const RomLoadResult r = LoadRomImage(wb, folder.Path("rom.bin"), start, false);
        EXPECT_EQ(r.error, "Invalid address !") << start;
    }
    EXPECT_NE(LoadRomImage(wb, folder.Path("missing.bin"), "C000", false).error, "");
    EXPECT_EQ(wb.rom.size(), 2u);
}

TEST(RomImage, ProgressIsHeardAndACancelLeavesTheListingAsItWas) {
    ScratchFolder folder;
    folder.Write("rom.bin", Bytes(4096));
    for (const bool keep : {false, true}) {
        Workbench wb;
        AddBytes(wb, 0x0000, {0x8E, 0x05});
        wb.rom.SetModified(true);  // unsaved work
        size_t calls = 0;
        // The callback returns whether to go on; the load stops at the first report whose done is
        // 1024 or more. Four calls are expected both when replacing and when keeping, and either
        // way no row is added.
        const RomLoadResult r = LoadRomImage(wb, folder.Path("rom.bin"), "0000", keep, [&](size_t done, size_t total) {
            EXPECT_EQ(total, 4096u);
            ++calls;
            return done < 1024;
        });
        EXPECT_EQ(calls, 4u);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.rows, 0u);
        EXPECT_THAT(Column(wb.rom, RomField::CODE), ElementsAre("8E", "05")) << keep;
        EXPECT_TRUE(wb.rom.modified());
    }
}

// Replacing the listing drops the unsaved mark with the old rows, while keeping joins the old rows
// to the image and so keeps it; AddBytes alone already marks the table modified.
TEST(RomImage, OnlyAListingThatJoinsTheImageKeepsItsUnsavedMark) {
    ScratchFolder folder;
    folder.Write("rom.bin", Bytes(4));
    for (const bool keep : {false, true}) {
        Workbench wb;
        AddBytes(wb, 0xC000, {0x8E});
        ASSERT_TRUE(wb.rom.modified());
        LoadRomImage(wb, folder.Path("rom.bin"), "C000", keep);
        EXPECT_EQ(wb.rom.modified(), keep);
    }
    // Saving as a source, or loading one, leaves nothing unsaved.
    Workbench wb;
    AddBytes(wb, 0xC000, {0x8E});
    ASSERT_EQ(SaveSource(wb, folder.Path("rom.ASM")), "");
    EXPECT_FALSE(wb.rom.modified());
    AddBytes(wb, 0xC001, {0x05});
    ASSERT_EQ(LoadSource(wb, folder.Path("rom.ASM")), "");
    EXPECT_FALSE(wb.rom.modified());
}

TEST(Source, SavesAndLoadsTheWholeRomTable) {
    ScratchFolder folder;
    Workbench wb;
    AddRow(wb.rom, {"START", "C000", "8E", "8E05", "BCH +&05", "Jump to C007 "});
    AddRow(wb.rom, {"", "C001", "05", "", "", ""});
    ASSERT_EQ(SaveSource(wb, folder.Path("rom.ASM")), "");
    // The source is the ROM table as tab-separated text under a header of field names, with CR LF
    // line ends; empty fields become empty cells, and the comment's trailing space is kept.
    EXPECT_EQ(folder.Read("rom.ASM"),
              "LABEL\tADDRESS\tCODE\tHEXA\tMNEMO\tCOMMENT\r\n"
              "START\tC000\t8E\t8E05\tBCH +&05\tJump to C007 \r\n"
              "\tC001\t05\t\t\t\r\n");
    Workbench other;
    ASSERT_EQ(LoadSource(other, folder.Path("rom.ASM")), "");
    ASSERT_EQ(other.rom.size(), 2u);
    EXPECT_EQ(other.rom.row(0), wb.rom.row(0));
}

TEST(Source, LoadingANameThatCannotBeReadKeepsTheListing) {
    ScratchFolder folder;
    Workbench wb;
    AddBytes(wb, 0xC000, {0x9A});
    EXPECT_NE(LoadSource(wb, folder.Path("none.ASM")), "");
    EXPECT_EQ(wb.rom.size(), 1u);
}

TEST(Listing, LinesHaveFixedColumns) {
    // Label padded to 12, address, colon and two spaces, bytes padded to 14,
    // mnemonic padded to 20, comment as stored.
    EXPECT_EQ(ListingLine({"START", "C000", "BE", "BEE22C", "SJP &E22C", ""}),
              "START       C000:  BEE22C        SJP &E22C           ");
    // The length is 12 + 4 + 3 + 14 + 20 = 53 with an empty comment.
    EXPECT_EQ(ListingLine({"START", "C000", "BE", "BEE22C", "SJP &E22C", ""}).size(), 53u);
    EXPECT_EQ(ListingLine({"", "C003", "8E", "8E05", "BCH +&05", "Jump to C00A "}),
              "            C003:  8E05          BCH +&05            Jump to C00A ");
    // A label longer than its column is not cut.
    EXPECT_EQ(ListingLine({"ABCDEFGHIJKLMN", "C005", "", "", "", ""}).substr(0, 18), "ABCDEFGHIJKLMNC005");
}

TEST(Listing, WritesEveryRowWithCrLf) {
    ScratchFolder folder;
    Workbench wb;
    AddBytes(wb, 0xC000, {0x9A, 0x38});
    ASSERT_EQ(SaveListing(wb, folder.Path("rom.TXT")), "");
    const std::string blank(12, ' ');
    // Rows that hold only an address give 12 blanks, the address and ":  ", then 14 + 20 = 34
    // blanks; a path under a missing folder returns an error text instead of writing.
    EXPECT_EQ(folder.Read("rom.TXT"), blank + "C000:  " + std::string(34, ' ') + "\r\n" + blank + "C001:  " +
                                          std::string(34, ' ') + "\r\n");
    EXPECT_NE(SaveListing(wb, folder.Path("no/such/folder/rom.TXT")), "");
}

TEST(SaveNames, TheExtensionIsAppendedOnlyWhenMissing) {
    struct Case {
        const char* name;
        const char* extension;
        const char* result;
    };
    // The match ignores case, so rom.asm is kept, but it looks only at the end of the name:
    // rom.TXT still gets .ASM, and a bare "ASM" is not taken as its own extension.
    for (const Case& c : {Case{"rom", ".ASM", "rom.ASM"}, Case{"rom.ASM", ".ASM", "rom.ASM"},
                          Case{"rom.asm", ".ASM", "rom.asm"}, Case{"rom.TXT", ".ASM", "rom.TXT.ASM"},
                          Case{"list.Txt", ".TXT", "list.Txt"}, Case{"ASM", ".ASM", "ASM.ASM"}})
        EXPECT_EQ(WithExtension(c.name, c.extension), c.result) << c.name;
}

}  // namespace
