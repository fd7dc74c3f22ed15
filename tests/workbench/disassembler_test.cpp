// The disassembly pass and the purge, over small listings.
#include <gtest/gtest.h>

#include "tests/workbench/fixture.h"
#include "workbench/disassembler.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A few patterns in both dialects, with every placeholder.
void FillMnemo(Table& mnemo) {
    // The columns are page, code, the pseudo-Z80 text and then the LH5801 text; the pass takes the
    // text of its dialect. Operand length follows the placeholders (e and n one byte each, pp
    // two), and TEST puts n before pp while ADD puts pp before n.
    AddRow(mnemo, {"", "8E", "JR +e", "BCH +e"});
    AddRow(mnemo, {"", "9E", "JR -e", "BCH -e"});
    AddRow(mnemo, {"", "BE", "CALL pp", "SJP pp"});
    AddRow(mnemo, {"", "CD", "SBR n", "VMJ n"});
    AddRow(mnemo, {"", "EF", "ADD (pp),n", "ADI (pp),n"});
    AddRow(mnemo, {"", "01", "TEST n,pp", "TEST n,pp"});
    AddRow(mnemo, {"", "B5", "LD A,n", "LDI A,n"});
    AddRow(mnemo, {"", "9A", "RET", "RTN"});
    AddRow(mnemo, {"FD", "A5", "LD A,#(pp)", "LDA #(pp)"});
}

// Every ROM row as "ADDRESS|MNEMO|HEXA|COMMENT".
std::vector<std::string> Dump(const Table& rom) {
    // Empty fields show as nothing between the bars, so an operand row reads "C001|||".
    std::vector<std::string> lines;
    for (size_t i = 0; i < rom.size(); ++i)
        lines.push_back(rom.at(i, RomField::ADDRESS) + "|" + rom.at(i, RomField::MNEMO) + "|" +
                        rom.at(i, RomField::HEXA) + "|" + rom.at(i, RomField::COMMENT));
    return lines;
}

// addr rows are label, address and comment; sbr rows are a code and its parameter pattern; "to" is
// the END field; listing is the expected Dump.
struct PassCase {
    const char* what;
    std::vector<int> bytes;  // from C000
    std::vector<std::vector<std::string>> addr, sbr;
    Dialect dialect;
    const char* to;
    std::vector<std::string> listing;
};

// A displacement counts from the byte after the instruction: 8E 05 at C000 jumps to C000 + 2 + 5 =
// C007, and 9E 10 goes back to C000 + 2 - 10 = BFF2. A jump comment takes the target's label but
// not its ADDR comment, while a call appends the ADDR comment of its target. The SBR parameter row
// applies only in the pseudo-Z80 dialect and only for the matching code, and it adds 11 and C007
// after 2A. END limits where an instruction may start, so END C000 still decodes all three bytes
// of SJP.
const PassCase kCases[] = {
    {"a forward displacement", {0x8E, 0x05}, {}, {}, Dialect::LH5801, "C001",
     {"C000|BCH +&05|8E05|Jump to C007 ", "C001|||"}},
    {"a forward displacement to a label", {0x8E, 0x05}, {{"LOOP", "C007", "top"}}, {}, Dialect::PseudoZ80, "C001",
     {"C000|JR +&05|8E05|Jump to LOOP (C007) ", "C001|||"}},
    {"a backward displacement", {0x9E, 0x10}, {{"", "BFF2", "unlabelled"}}, {}, Dialect::LH5801, "C001",
     {"C000|BCH -&10|9E10|Jump back to BFF2 ", "C001|||"}},
    {"an address with a comment", {0xBE, 0xE2, 0x2C}, {{"CLS", "E22C", "Clear LCD"}}, {}, Dialect::LH5801, "C000",
     {"C000|SJP &E22C|BEE22C|Clear LCD ", "C001|||", "C002|||"}},
    {"an address without one", {0xBE, 0xE2, 0x2C}, {}, {}, Dialect::LH5801, "C000",
     {"C000|SJP &E22C|BEE22C|", "C001|||", "C002|||"}},
    {"a special call with parameters", {0xCD, 0x2A, 0x11, 0xC0, 0x07, 0x9A}, {{"", "C007", "Buffer"}},
     {{"2A", ",n,pp"}}, Dialect::PseudoZ80, "C005",
     {"C000|SBR &2A,&11,&C007|CD2A11C007|Buffer ", "C001|||", "C002|||", "C003|||", "C004|||", "C005|RET|9A|"}},
    {"a special call without a parameter row", {0xCD, 0x10, 0x9A}, {}, {{"2A", ",n,pp"}}, Dialect::PseudoZ80, "C002",
     {"C000|SBR &10|CD10|", "C001|||", "C002|RET|9A|"}},
    {"no special call in the LH5801 dialect", {0xCD, 0x2A, 0x9A}, {}, {{"2A", ",n"}}, Dialect::LH5801, "C002",
     {"C000|VMJ &2A|CD2A|", "C001|||", "C002|RTN|9A|"}},
    {"pp before n", {0xEF, 0x78, 0x75, 0x7F}, {}, {}, Dialect::LH5801, "C000",
     {"C000|ADI (&7875),&7F|EF78757F|", "C001|||", "C002|||", "C003|||"}},
    {"n before pp", {0x01, 0x7F, 0x78, 0x75}, {}, {}, Dialect::LH5801, "C000",
     {"C000|TEST &7F,&7875|017F7875|", "C001|||", "C002|||", "C003|||"}},
    {"the FD page", {0xFD, 0xA5, 0xF0, 0x0E}, {}, {}, Dialect::LH5801, "C000",
     {"C000|LDA #(&F00E)|FDA5F00E|", "C001|||", "C002|||", "C003|||"}},
    {"unknown opcodes on both pages", {0xFF, 0xFD, 0x00, 0x9A}, {}, {}, Dialect::LH5801, "C003",
     {"C000|?|FF|", "C001|?|FD00|", "C002|||", "C003|RTN|9A|"}},
    {"operands past the last row", {0x9A, 0xBE, 0xE2}, {}, {}, Dialect::LH5801, "FFFF",
     {"C000|RTN|9A|", "C001|SJP &E2E2|BEE2E2|", "C002|||"}},
    {"the end field bounds the pass", {0x9A, 0x9A, 0x9A}, {}, {}, Dialect::LH5801, "C001",
     {"C000|RTN|9A|", "C001|RTN|9A|", "C002|||"}},
    {"an end before the start", {0x9A}, {}, {}, Dialect::LH5801, "BFFF", {"C000|||"}},
};

// Each case gets a fresh workbench, so no rows or comments carry over between cases.
TEST(Pass, DecodesEachCase) {
    for (const PassCase& c : kCases) {
        Workbench wb;
        FillMnemo(wb.mnemo);
        for (const auto& r : c.addr) AddRow(wb.addr, {r[0], r[1], r[2]});
        for (const auto& r : c.sbr) AddRow(wb.sbr, {r[0], r[1]});
        wb.rom.SuspendOrder();
        uint32_t address = 0xC000;
        for (int b : c.bytes) AddBytes(wb, address++, {b});
        wb.rom.ResumeOrder();
        const PassResult r = RunDisassemblyPass(wb, c.dialect, "C000", c.to);
        EXPECT_EQ(r.error, "") << c.what;
        EXPECT_THAT(Dump(wb.rom), ElementsAreArray(c.listing)) << c.what;
    }
}

// A listing of a jump over a return, loaded with the ADDR comment of C000.
Workbench JumpListing() {
    // 8E 01 at C000 jumps to C000 + 2 + 1 = C003, which the ADDR row labels LOOP; "Entry" is
    // already in the comment before any pass.
    Workbench wb;
    FillMnemo(wb.mnemo);
    AddRow(wb.addr, {"LOOP", "C003", ""});
    AddBytes(wb, 0xC000, {0x8E, 0x01, 0x9A, 0x9A});
    wb.rom.PostField(0, RomField::COMMENT, "Entry");
    return wb;
}

TEST(Pass, ARerunAddsNoCommentTheRowAlreadyHolds) {
    Workbench wb = JumpListing();
    // The second run must leave the comment as the first run did, not append "Jump to LOOP (C003)"
    // again.
    for (int run = 0; run < 2; ++run) {
        const PassResult r = RunDisassemblyPass(wb, Dialect::LH5801, "C000", "C003");
        EXPECT_EQ(r.instructions, 3u);
        EXPECT_THAT(Dump(wb.rom), ElementsAre("C000|BCH +&01|8E01|Entry Jump to LOOP (C003) ", "C001|||",
                                              "C002|RTN|9A|", "C003|RTN|9A|"))
            << "run " << run;
    }
    // A new target is still appended.
    wb.rom.PostField(1, RomField::CODE, "00");
    RunDisassemblyPass(wb, Dialect::LH5801, "C000", "C000");
    EXPECT_EQ(wb.rom.at(0, RomField::COMMENT), "Entry Jump to LOOP (C003) Jump to C002 ");
}

TEST(Pass, AnEmptyPatternCountsAsUnknown) {
    Workbench wb;
    // Only the LH5801 column is filled, so a pseudo-Z80 pass finds empty text and writes "?".
    AddRow(wb.mnemo, {"", "9A", "", "RTN"});  // no pseudo-Z80 text
    AddBytes(wb, 0xC000, {0x9A});
    RunDisassemblyPass(wb, Dialect::PseudoZ80, "C000", "C000");
    EXPECT_EQ(wb.rom.at(0, RomField::MNEMO), "?");
}

TEST(Pass, BadFieldsAndMissingRowsDecodeNothing) {
    Workbench wb = JumpListing();
    // An unreadable FROM or an empty END is refused before any row is decoded.
    EXPECT_EQ(RunDisassemblyPass(wb, Dialect::LH5801, "XYZ", "C003").error, "Invalid address \"XYZ\" !");
    EXPECT_EQ(RunDisassemblyPass(wb, Dialect::LH5801, "C000", "").error, "Invalid address \"\" !");
    const PassResult none = RunDisassemblyPass(wb, Dialect::LH5801, "B000", "FFFF");  // no row B000
    EXPECT_EQ(none.error, "No row of the listing has the address B000 (FROM): the pass has nowhere to start");
    EXPECT_EQ(none.instructions, 0u);
    // All four rows keep an empty MNEMO, so none of the failed passes wrote anything.
    EXPECT_EQ(Column(wb.rom, RomField::MNEMO), std::vector<std::string>(4, ""));
}

TEST(Pass, RunsInSlicesAndReadsTheEndAgainBeforeEachInstruction) {
    Workbench wb;
    FillMnemo(wb.mnemo);
    AddBytes(wb, 0xC000, {0x9A, 0x9A, 0x9A, 0x9A});
    DisassemblyPass pass(wb, Dialect::LH5801, "C000", "C003");
    // Step(n) decodes up to n instructions and returns true while the pass has more to do; after
    // one instruction the pass stands at row 1.
    EXPECT_TRUE(pass.Step(1));
    EXPECT_EQ(pass.row(), 1u);
    // The new END takes effect at the next instruction, so only C001 is decoded before the pass
    // stops, for a total of 2.
    pass.SetEnd("C001");
    EXPECT_FALSE(pass.Step(10));
    EXPECT_EQ(pass.instructions(), 2u);
    EXPECT_THAT(Column(wb.rom, RomField::MNEMO), ElementsAre("RTN", "RTN", "", ""));
}

TEST(Pass, StopsWhenTheListingIsReorderedUnderIt) {
    Workbench wb;
    FillMnemo(wb.mnemo);
    AddBytes(wb, 0xC000, {0x9A, 0x9A, 0x9A});
    DisassemblyPass pass(wb, Dialect::LH5801, "C000", "C002");
    pass.Step(1);
    // Removing a row after the first instruction moves the rows under the pass, which then ends
    // with an error and does not decode past that point.
    wb.rom.Remove(0);
    EXPECT_FALSE(pass.Step(10));
    EXPECT_NE(pass.error(), "");
    EXPECT_EQ(pass.instructions(), 1u);
}

TEST(Pass, ACancelPutsBackEveryRowItChanged) {
    Workbench wb = JumpListing();
    // The 0x400 extra RTN rows make the pass long enough to report progress several times before
    // it ends.
    for (uint32_t address = 0xC004; address < 0xC400; ++address) AddBytes(wb, address, {0x9A});
    wb.rom.SetModified(false);
    const std::vector<std::string> before = Dump(wb.rom);
    int reports = 0;
    // The callback returns false on its fifth call, and that cancels the pass.
    const PassResult r = RunDisassemblyPass(wb, Dialect::LH5801, "C000", "FFFF", [&](size_t, size_t) {
        return ++reports < 5;  // a few slices are decoded, then the user cancels
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(reports, 5);
    // Rows already decoded are restored, and the modified flag returns to false as it was set
    // above.
    EXPECT_EQ(Dump(wb.rom), before);
    EXPECT_FALSE(wb.rom.modified());
}

TEST(Purge, LeavesOneRowPerInstruction) {
    Workbench wb = JumpListing();
    // C004 lies past END, so the pass leaves it alone; its field of spaces counts as empty, so
    // Purge removes it together with the operand row C001, two rows in all.
    AddRow(wb.rom, {"", "C004", "00", "", "   ", ""});  // blank but not empty
    RunDisassemblyPass(wb, Dialect::LH5801, "C000", "C003");
    const PurgeResult r = Purge(wb);
    EXPECT_EQ(r.removed, 2u);
    EXPECT_THAT(Dump(wb.rom), ElementsAre("C000|BCH +&01|8E01|Entry Jump to LOOP (C003) ", "C002|RTN|9A|",
                                          "C003|RTN|9A|"));
    // A cancel during the scan removes nothing.
    AddRow(wb.rom, {"", "C005", "00", "", "", ""});
    // A callback that returns false at once cancels the scan, leaving the three purged rows and
    // C005, four rows in all.
    EXPECT_TRUE(Purge(wb, [](size_t, size_t) { return false; }).cancelled);
    EXPECT_EQ(wb.rom.size(), 4u);
}

// A listing with every kind of operand, decoded in the pseudo-Z80 dialect
// (whose SBR pattern takes parameters), and its rows after Clean.
Workbench PurgedListing() {
    Workbench wb;
    FillMnemo(wb.mnemo);
    AddRow(wb.addr, {"CLS", "E22C", "Clear LCD"});
    AddRow(wb.sbr, {"2A", ",n,pp"});
    // The bytes are JR at C000 (to C000 + 2 + 5 = C007), CALL E22C at C002, a five-byte SBR with
    // 11 and C007 at C005, the FD-page load at C00A, JR back at C00E (to C00E + 2 - 10 = C000) and
    // RET at C010.
    AddBytes(wb, 0xC000, {0x8E, 0x05, 0xBE, 0xE2, 0x2C, 0xCD, 0x2A, 0x11, 0xC0, 0x07, 0xFD, 0xA5, 0xF0, 0x0E,
                          0x9E, 0x10, 0x9A});
    RunDisassemblyPass(wb, Dialect::PseudoZ80, "C000", "FFFF");
    Purge(wb);
    return wb;
}

TEST(PassAfterPurge, DecodesFromTheBytesTheRowsHold) {
    Workbench wb = PurgedListing();
    const std::vector<std::string> purged = Dump(wb.rom);
    EXPECT_THAT(purged, ElementsAre("C000|JR +&05|8E05|Jump to C007 ", "C002|CALL &E22C|BEE22C|Clear LCD ",
                                    "C005|SBR &2A,&11,&C007|CD2A11C007|", "C00A|LD A,#(&F00E)|FDA5F00E|",
                                    "C00E|JR -&10|9E10|Jump back to C000 ", "C010|RET|9A|"));
    // With the operand rows gone, each instruction is decoded again from its row's HEXA; the
    // result matches the purged listing, so no comment is doubled.
    const PassResult again = RunDisassemblyPass(wb, Dialect::PseudoZ80, "C000", "FFFF");
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.instructions, 6u);
    EXPECT_EQ(Dump(wb.rom), purged);
    // The other dialect reads the same bytes.
    RunDisassemblyPass(wb, Dialect::LH5801, "C000", "C002");
    EXPECT_THAT(Column(wb.rom, RomField::MNEMO), ElementsAre("BCH +&05", "SJP &E22C", "SBR &2A,&11,&C007",
                                                             "LD A,#(&F00E)", "JR -&10", "RET"));
}

TEST(PassAfterPurge, RefusesWhatTheRowsCannotHoldAndSaysWhy) {
    struct Case {
        const char* what;
        void (*change)(Workbench&);
        const char* from;
        const char* error;
        size_t decoded;
    };
    // Row 2 of the mnemonic table is BE; with "CALL" its pseudo-Z80 text has no pp, so BE takes 1
    // byte. C000 decodes and the pass stops at C002. In the second case, clearing C005's HEXA
    // leaves its operand bytes in no row.
    const Case cases[] = {
        {"an instruction now shorter than the bytes its row holds",
         [](Workbench& wb) { wb.mnemo.PostField(2, MnemoField::MNEMO1, "CALL"); }, "C000",
         "The pass stopped at C002: its instruction now takes 1 byte, but its row holds BEE22C and the bytes after "
         "them have no row of their own (Clean removed them)",
         1},
        {"an operand byte that no row holds",
         [](Workbench& wb) { wb.rom.PostField(2, RomField::HEXA, ""); }, "C005",
         "The pass stopped at C005: its instruction needs the byte of C006, which no row holds (the next row is "
         "C00A)",
         0},
        {"a FROM inside a purged instruction", [](Workbench&) {}, "C003",
         "FROM C003 lies inside the instruction at C002, whose operand rows Clean removed: start the pass at C002 "
         "or at another row's address",
         0},
    };
    for (const Case& c : cases) {
        Workbench wb = PurgedListing();
        c.change(wb);
        const std::vector<std::string> before = Dump(wb.rom);
        const PassResult r = RunDisassemblyPass(wb, Dialect::PseudoZ80, c.from, "FFFF");
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.instructions, c.decoded) << c.what;
        // The row where it stopped, and those after it, are as they were.
        const std::vector<std::string> after = Dump(wb.rom);
        // Row 0 is left out because the first case decodes C000 before it stops; every row from
        // the stop on must be unchanged.
        EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()),
                  std::vector<std::string>(before.begin() + 1, before.end()))
            << c.what;
    }
}

}  // namespace
