// Our firmware's symbol file and the annotations chosen by the image: the
// bundled image is named from its symbols, any other image from the
// original ROM's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "debug/annotations.h"
#include "debug/symbols.h"
#include "machine/machine.h"
#include "tests/debug/trace_fixture.h"

namespace {

// A machine whose trace is annotated from our firmware's symbols.
class FirmwareTables : public MachineTest {
protected:
    void SetUp() override { SetAnnotationTables(&m, AnnotationTables::Firmware); }
};

TEST(Symbols, ParserReadsLabelsAndReportsEachBadLine) {
    const SymbolTable table = ParseSymbols(
        "; written by lh5801-as\n"
        "\n"
        "C010 LATER\n"
        "c000 START ; the first\r\n"
        "C000 ALIAS\n"
        "7650 VAR ;\n"
        "765G BAD\n"
        "7650  \n"
        "7650 TWO WORDS\n"
        "76501 LONG\n");
    ASSERT_EQ(table.symbols.size(), 4u);
    EXPECT_EQ(table.symbols[0].text, "VAR");
    EXPECT_EQ(table.symbols[1].text, "START ; the first");
    EXPECT_EQ(table.symbols[2].name, "ALIAS");
    EXPECT_EQ(table.symbols[3].address, 0xC010);
    EXPECT_EQ(table.At(0xC000)->name, "START");
    EXPECT_EQ(table.At(0xC001), nullptr);
    EXPECT_EQ(table.AtOrBelow(0xC00F)->name, "START");
    EXPECT_EQ(table.AtOrBelow(0x764F), nullptr);
    const std::vector<std::string> problems = {
        "line 7: expected \"HHHH NAME\" or \"HHHH NAME ; comment\"",
        "line 8: expected \"HHHH NAME\" or \"HHHH NAME ; comment\"",
        "line 9: expected \"HHHH NAME\" or \"HHHH NAME ; comment\"",
        "line 10: expected \"HHHH NAME\" or \"HHHH NAME ; comment\"",
    };
    EXPECT_EQ(table.problems, problems);
}

TEST(Symbols, BuiltInFirmwareSymbolsParseCleanly) {
    const SymbolTable& table = FirmwareSymbols();
    EXPECT_TRUE(table.problems.empty()) << table.problems.front();
    ASSERT_NE(table.At(0x7656), nullptr);
    EXPECT_EQ(table.At(0x7656)->text, "TICKING ; 1 while the timer ticks for the keyboard");
    ASSERT_NE(table.At(0xC000), nullptr);
    EXPECT_EQ(table.At(0xC000)->name, "RESET");
}

TEST(Symbols, TheImageChoosesTheTables) {
    auto machine = NewMachine();
    LH5801* m = &machine->record;
    const std::string_view image = BundledRomImage();
    ASSERT_EQ(image.size(), 0x4000u);
    std::memcpy(m->ME0 + 0xC000, image.data(), image.size());
    ChooseAnnotationTables(m);
    EXPECT_EQ(CurrentAnnotationTables(m), AnnotationTables::Firmware);
    // Each machine has its own choice: another one in the same program keeps
    // the original tables.
    auto other = NewMachine();
    EXPECT_EQ(CurrentAnnotationTables(&other->record), AnnotationTables::OriginalRom);
    EXPECT_EQ(AnnotationOf(&other->record, 0xC000), std::string(RomComment(0xC000)) + "\n");
    EXPECT_EQ(AnnotationOf(m, 0xC000), "RESET\n");
    m->ME0[0xFFF0] ^= 1;  // one byte of a user's ROM that differs
    ChooseAnnotationTables(m);
    EXPECT_EQ(CurrentAnnotationTables(m), AnnotationTables::OriginalRom);
}

TEST_F(FirmwareTables, NameOurRamAndRoutines) {
    const struct {
        uint16_t address;
        const char* text;
    } cases[] = {
        {0x7656, "TICKING\n"},
        {0x7653, "AUTO_OFF+1\n"},
        {0x7605, "LCD_BLOCK1+5\n"},
        {0x764F, "LCD_FLAGS2\n"},
        {0x7BFF, "STACK_TOP\n"},
        {0xC000, "RESET\n"},
        {0x75FF, ""},  // below our RAM
        {0x7C00, ""},  // past it: not the stack's
        {0x4000, ""},  // a user program's
        {0xA000, ""},  // the original ROM's comments do not apply
    };
    for (const auto& c : cases) EXPECT_EQ(AnnotationOf(&m, c.address), c.text) << std::hex << c.address;
    EXPECT_EQ(AddressComment(&m, 0xC000), "RESET");
    EXPECT_EQ(AddressComment(&m, 0xC001), "");
    EXPECT_EQ(AddressComment(&m, 0xA000), "");
}

}  // namespace
