// The table files Sifter ships with: every opcode in both dialects, decoded
// to exactly its length; the named addresses.
#include <gtest/gtest.h>

#include <set>

#include "cpu/opcodes.h"
#include "tests/workbench/fixture.h"
#include "workbench/data/default_tables.h"
#include "workbench/disassembler.h"
#include "workbench/table_file.h"

namespace {

// Indexes 0-255 are the first page and 256-511 the FD page; undefined opcodes and prefix entries
// get no row of their own in the mnemonic table.
bool Listed(int index) { return kOpcodes[index].defined() && kOpcodes[index].mnemonic != Mn::Prefix; }

TEST(MnemoData, EveryDefinedOpcodeDecodesToItsLengthInBothDialects) {
    for (Dialect dialect : {Dialect::LH5801, Dialect::PseudoZ80}) {
        Workbench wb;
        FillMnemoTable(wb.mnemo);
        // Each instruction with operand bytes 12 34 56, one after the other.
        std::vector<std::string> expected;
        uint32_t address = 0x1000;
        wb.rom.SuspendOrder();
        // Each listed opcode becomes one instruction, laid out right after the one before it from
        // 1000 on.
        for (int index = 0; index < 512; ++index) {
            if (!Listed(index)) continue;
            const int length = kOpcodes[index].length;
            std::vector<int> bytes;
            // An FD-page opcode is written as FD followed by its low byte; the length includes
            // both bytes.
            if (IsFdPage(index)) bytes.push_back(0xFD);
            bytes.push_back(index & 0xFF);
            // Operand bytes follow as 12, 34, 56 (0x12 + 0x22k) until the opcode's length is
            // reached; for example, a 3-byte first-page opcode gets op 12 34.
            for (int k = 0; static_cast<int>(bytes.size()) < length; ++k) bytes.push_back(0x12 + 0x22 * k);
            std::string hexa;
            for (int b : bytes) {
                AddBytes(wb, address++, {b});
                hexa += HexText(static_cast<uint32_t>(b), 2);
            }
            expected.push_back(hexa);
        }
        wb.rom.ResumeOrder();
        // After the loop the address is one past the last byte, so the end is the last byte
        // written.
        const PassResult r = RunDisassemblyPass(wb, dialect, "1000", HexText(address - 1, 4));
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.instructions, expected.size());
        // Purge leaves one row per instruction; a HEXA equal to the bytes written proves that the
        // instruction was decoded to exactly its length and that the next one started where it
        // should.
        Purge(wb);
        ASSERT_EQ(wb.rom.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string& mnemo = wb.rom.at(i, RomField::MNEMO);
            EXPECT_EQ(wb.rom.at(i, RomField::HEXA), expected[i]) << mnemo;
            // A '?' would mean an unknown opcode, and a lowercase letter would be a placeholder
            // (n, pp, e) left unfilled.
            EXPECT_EQ(mnemo.find_first_of("abcdefghijklmnopqrstuvwxyz?"), std::string::npos) << mnemo;
        }
    }
}

TEST(MnemoData, PatternsInBothDialects) {
    struct Case {
        int index;
        const char* lh5801;
        const char* pseudoZ80;
    };
    // FD-page opcodes are indexed as kFdPage plus their second byte.
    const Case cases[] = {
        {0x05, "LDA (X)", "LD A,(X)"},           {0x0E, "STA (X)", "LD (X),A"},
        {0x45, "LIN X", "LD A,(X+)"},            {0x48, "LDI XH,n", "LD XH,n"},
        {0x88, "LOP UL,-e", "DJNC UL,-e"},       {0x8B, "BZS +e", "JR Z,+e"},
        {0x9E, "BCH -e", "JR -e"},               {0xAA, "LDI S,pp", "LD S,pp"},
        {0xB3, "ADI A,n", "ADC A,n"},            {0xBE, "SJP pp", "CALL pp"},
        {0xC0, "VEJ (C0)", "SBR &C0"},           {0xCD, "VMJ n", "SBR n"},
        {0xC3, "VCS n", "SBR C,n"},              {0xEF, "ADI (pp),n", "ADD (pp),n"},
        {0xF5, "TIN", "LD (Y+),(X+)"},           {kFdPage + 0xA5, "LDA #(pp)", "LD A,#(pp)"},
        {kFdPage + 0xE9, "ANI #(pp),n", "AND #(pp),n"}, {kFdPage + 0x5E, "STX P", "JP (X)"},
        {kFdPage + 0xCA, "ADR X", "ADD X,A"},    {kFdPage + 0x4C, "OFF", "OFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lh5801Pattern(c.index), c.lh5801);
        EXPECT_EQ(PseudoZ80Pattern(c.index), c.pseudoZ80);
    }
}

TEST(MnemoData, FirstPageRowsComeFirstAndNoOpcodeTwice) {
    Table mnemo(kMnemoLayout);
    FillMnemoTable(mnemo);
    int expected = 0;
    // The table must have one row for each opcode that Listed accepts.
    for (int index = 0; index < 512; ++index) expected += Listed(index);
    ASSERT_EQ(mnemo.size(), static_cast<size_t>(expected));
    bool fdSeen = false;
    std::set<std::string> seen;
    for (size_t i = 0; i < mnemo.size(); ++i) {
        // PAGE plus CODE identifies an opcode, so a repeat would be a duplicate row; once an FD
        // row appears, no first-page row may follow.
        const std::string key = mnemo.at(i, MnemoField::PAGE) + mnemo.at(i, MnemoField::CODE);
        EXPECT_TRUE(seen.insert(key).second) << key;
        if (mnemo.at(i, MnemoField::PAGE) == "FD") fdSeen = true;
        else EXPECT_FALSE(fdSeen) << key;
    }
}

TEST(TableFilesShipped, LoadBesideTheProgramsAndMatchTheirSources) {
    Workbench wb;
    // An empty result from LoadTableFiles means every file in the directory loaded.
    EXPECT_TRUE(LoadTableFiles(wb, SIFTER_TABLE_DIR).empty());
    // The build writes each file's default beside it, from the opcode facts.
    Table mnemo(kMnemoLayout);
    FillMnemoTable(mnemo);
    std::string error;
    // The shipped .default file must equal, byte for byte, what WriteTable makes of a freshly
    // filled table.
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(SIFTER_TABLE_DIR) / "ASM1500.txt.default", error), WriteTable(mnemo));
    EXPECT_EQ(wb.mnemo.size(), mnemo.size());

    // Gives the COMMENT of the ADDR row for an address, or "(none)" when there is no such row.
    auto comment = [&](const char* address) {
        const size_t row = wb.addr.Find(AddrField::ADDRESS, address);
        return row == Table::npos ? std::string("(none)") : wb.addr.at(row, AddrField::COMMENT);
    };
    EXPECT_EQ(comment("7650"), "STRING VAR E$");
    EXPECT_EQ(comment("7875"), "CURSOR POINTER (0 to 155)");
    EXPECT_EQ(comment("78AE"), "BREAK LINE (Address of breakpoint line number) (H)");
    EXPECT_EQ(comment("78AF"), "BREAK LINE (Address of breakpoint line number) (L)");
    EXPECT_EQ(comment("79C8"), "NUMERIC VAR Z");
    EXPECT_EQ(comment("7A30"), "NUMERIC REGISTER Sa");
    EXPECT_EQ(comment("F00E"), "ME1 F00E main unit port: port A, key strobe");
    EXPECT_EQ(comment("7853"), "(none)");
    // F00E has a comment but an empty label.
    EXPECT_EQ(wb.addr.at(wb.addr.Find(AddrField::ADDRESS, "F00E"), AddrField::LABEL), "");
    // Every label in the shipped address table is at most 10 characters long.
    for (size_t i = 0; i < wb.addr.size(); ++i) EXPECT_LE(wb.addr.at(i, AddrField::LABEL).size(), 10u);
}

}  // namespace
