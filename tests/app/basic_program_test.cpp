// BASIC programs in and out on a small ROM laid out as a BASIC ROM is
// (tests/app/basic_rom.asm): a tokenised program put in RAM is saved as a
// listing and as an image, an image is loaded back at the start pointer, the
// printer interface's keywords are listed too, and with the bundled
// firmware, which has no BASIC, nothing is saved or changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "models/tables.h"
#include "tests/common/run_cli.h"
#include "tests/common/scratch_folder.h"

namespace {

// 10 PRINT A*2 / 20 GOTO 10 / 30 IF X THEN 50 / 40 A=SIN(X) / 1000 END, at 40C5.
const std::string kProgram = std::string(
    "\x00\x0A\x06\xF0\x97" "A*2\r"
    "\x00\x14\x05\xF1\x92" "10\r"
    "\x00\x1E\x08\xF1\x96" "X\xF1\xAE" "50\r"
    "\x00\x28\x08" "A=\xF1\x7D" "(X)\r"
    "\x03\xE8\x03\xF1\x8E\r"
    "\xFF", 46);
const std::string kListing = "10 PRINT A*2\n20 GOTO 10\n30 IF X THEN 50\n40 A=SIN(X)\n1000 END\n";
const std::string kPointers = std::string("\x40\xC5\x40\xF2", 4);  // start 40C5, end 40F2 (the FF)

std::vector<std::string> WithBasicRom(std::vector<std::string> args) {
    args.insert(args.begin(), {"--rom", BASIC_ROM, "--wait", "20"});
    return args;
}

TEST(BasicPrograms, AProgramInRamIsSavedAsAListingAndAsAnImage) {
    ScratchFolder scratch;
    scratch.Write("program.bin", kProgram);
    scratch.Write("pointers.bin", kPointers);
    const CliResult r = RunCli(WithBasicRom({"--load", "40C5", scratch.Path("program.bin").string(), "--load", "7865",
                                             scratch.Path("pointers.bin").string(), "--save-basic",
                                             scratch.Path("out.txt").string(), "--save-basic",
                                             scratch.Path("out.img").string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(scratch.Read("out.txt"), kListing);
    EXPECT_EQ(scratch.Read("out.img"), kProgram);
}

TEST(BasicPrograms, AnImageIsPlacedAtTheStartPointerAndTheEndPointerSetAfterIt) {
    ScratchFolder scratch;
    scratch.Write("program.img", kProgram.substr(0, kProgram.size() - 1));  // the FF is added
    scratch.Write("start.bin", kPointers.substr(0, 2));
    const CliResult r = RunCli(WithBasicRom({"--load", "7865", scratch.Path("start.bin").string(), "--load-basic",
                                             scratch.Path("program.img").string(), "--dump-me0", "7865:4",
                                             "--save-basic", scratch.Path("back.txt").string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ME0 7865: 40 C5 40 F2\n");
    EXPECT_EQ(scratch.Read("back.txt"), kListing);
}

TEST(BasicPrograms, ADamagedImageOrAreaIsRefusedAndNothingIsWritten) {
    ScratchFolder scratch;
    scratch.Write("bad.img", std::string("\x00\x0A\x09\xF0\x97" "A\r\xFF", 8));  // its length runs past the end
    scratch.Write("start.bin", kPointers.substr(0, 2));
    const CliResult r = RunCli(WithBasicRom({"--load", "7865", scratch.Path("start.bin").string(), "--load-basic",
                                             scratch.Path("bad.img").string(), "--dump-me0", "40C5:3",
                                             "--save-basic", scratch.Path("out.txt").string()}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "ME0 40C5: FF FF FF\n");
    EXPECT_NE(r.err.find("not a program image"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("out.txt not written"), std::string::npos) << r.err;  // no FF at the end pointer
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("out.txt")));
}

// The printer interface's two keyword tables, at B054 and B854 of its ROM
// (which no ROM file fills here: the test writes them into a state file).
std::string Entry(const std::string& keyword, uint8_t high, uint8_t low) {
    return std::string(1, static_cast<char>(0x50 | keyword.size())) + keyword + static_cast<char>(high) +
           static_cast<char>(low) + "\xA0\x03";
}

std::string Table(const std::vector<std::string>& keywords, uint8_t high) {
    std::string table;
    uint8_t low = 0x80;
    for (const std::string& k : keywords) table += Entry(k, high, low++);
    return table + '\0';
}

TEST(BasicPrograms, KeywordsOfThePrinterInterfacesTablesAreListed) {
    ScratchFolder scratch;
    // 10 LPRINT A*2 / 20 CSAVE "X" / 30 COLOR 2:GOTO 10, at 40C5.
    const std::string program = std::string(
        "\x00\x0A\x06\xE6\x80" "A*2\r"
        "\x00\x14\x06\xE7\x80" "\"X\"\r"
        "\x00\x1E\x09\xE6\x84" "2:\xF1\x92" "10\r"
        "\xFF", 31);
    const std::string pointers = std::string("\x40\xC5\x40\xE3", 4);  // the FF at 40E3
    scratch.Write("program.bin", program);
    scratch.Write("pointers.bin", pointers);
    const std::string state = scratch.Path("machine.mem").string();
    ASSERT_EQ(RunCli(WithBasicRom({"--state", state, "--load", "40C5", scratch.Path("program.bin").string(), "--load",
                                   "7865", scratch.Path("pointers.bin").string()}))
                  .status,
              0);
    std::string image = scratch.Read("machine.mem");
    constexpr size_t kMe0InState = 4;  // the record's ME0, as the state file holds it
    const std::string first = Table({"LPRINT", "LLIST", "GRAPH", "TEXT", "COLOR", "CSIZE", "ROTATE", "LINE"}, 0xE6);
    const std::string second = Table({"CSAVE", "CLOAD", "MERGE", "CHAIN", "RLINE", "SORGN", "TAB", "LF"}, 0xE7);
    image.replace(kMe0InState + 0xB054, first.size(), first);
    image.replace(kMe0InState + 0xB854, second.size(), second);
    scratch.Write("machine.mem", image);
    const CliResult r = RunCli(WithBasicRom({"--state", state, "--save-basic", scratch.Path("out.txt").string(),
                                             "--save-basic", scratch.Path("out.img").string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(scratch.Read("out.txt"), "10 LPRINT A*2\n20 CSAVE \"X\"\n30 COLOR 2:GOTO 10\n");
    EXPECT_EQ(scratch.Read("out.img"), program);
}

// The keys' strobe line and port byte, as basic_modes.asm logs them.
std::string Logged(const std::vector<std::string>& keys) {
    std::string log;
    for (const std::string& name : keys) {
        const EntryTable& e = ZelkorATables().entries[KeyIndexByName(ZelkorATables(), name)];
        for (int line = 0; line < 8; ++line)
            if (e.scanLines[line] != 0xFF) {
                log += static_cast<char>(1 << line);
                log += static_cast<char>(e.scanLines[line]);
                break;
            }
    }
    return log;
}

TEST(BasicPrograms, AListingIsTypedInProgramModeAndTheModeComesBack) {
    ScratchFolder scratch;
    scratch.Write("listing.txt", "10 A\n");
    const CliResult r = RunCli({"--rom", BASIC_MODES_ROM, "--wait", "20", "--load-basic",
                                scratch.Path("listing.txt").string(), "--lcd", "--dump-me0", "4000:12"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Logged({"1", "0", "SPACE", "A", "ENTER"});
    std::string dump = "ME0 4000:";
    char b[4];
    for (unsigned char c : log + "\xFF\xFF") std::snprintf(b, sizeof b, " %02X", c), dump += b;
    EXPECT_NE(r.out.find(dump + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" Run "), std::string::npos) << r.out;  // back in RUN
    EXPECT_EQ(r.out.find(" Pro "), std::string::npos) << r.out;
}

TEST(BasicPrograms, WithTheBundledFirmwareTheyTellThereIsNoBasicAndChangeNothing) {
    ScratchFolder scratch;
    scratch.Write("program.img", kProgram);
    scratch.Write("listing.txt", kListing);
    const std::vector<std::string> look = {"--dump-me0", "7865:4", "--dump-me0", "4000:8", "--lcd"};
    std::vector<std::string> args = {"--wait", "300", "--clock", "2024-01-01 00:00:00"};
    args.insert(args.end(), look.begin(), look.end());
    args.insert(args.end(), {"--save-basic", scratch.Path("saved.txt").string(), "--load-basic",
                             scratch.Path("program.img").string(), "--load-basic", scratch.Path("listing.txt").string()});
    args.insert(args.end(), look.begin(), look.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 1);
    const std::string before = r.out.substr(0, r.out.size() / 2), after = r.out.substr(r.out.size() / 2);
    EXPECT_EQ(before, after);
    EXPECT_NE(r.err.find("the running ROM has no BASIC; " + scratch.Path("saved.txt").string() + " not written"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the running ROM has no BASIC; " + scratch.Path("program.img").string() + " not loaded"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the running ROM has no BASIC; " + scratch.Path("listing.txt").string() + " not loaded"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("saved.txt")));
}

}  // namespace
