// Memory files through zelkor-cli run: --load places a file's bytes in either
// bank, --save writes a range to a file, and a file that does not fit is
// refused whole; the addresses the command line and the window's dialog take.
#include <gtest/gtest.h>

#include "app/memory_file.h"

#include "tests/common/run_cli.h"
#include "tests/common/scratch_folder.h"

namespace {

// The same three-byte file is loaded three times, at ME0 4100, at ME1 8000 and at ME0 7800, so
// each bank and each address form is used once.
TEST(MemoryFiles, LoadAndSaveEitherBank) {
    ScratchFolder scratch;
    scratch.Write("in.bin", std::string("\x12\x34\x56", 3));
    const std::string in = scratch.Path("in.bin").string();
    const CliResult r = RunCli({"--wait", "50", "--load", "4100", in, "--load", "me1:8000", in, "--load", "7800", in,
                                "--dump-me0", "4100:3", "--dump-me0", "7C00:3", "--save", "ME1:8000:4",
                                scratch.Path("me1.bin").string(), "--save", "4100:3", scratch.Path("me0.bin").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ME0 4100: 12 34 56\nME0 7C00: 12 34 56\n");  // 7C00 mirrors 7800
    EXPECT_EQ(scratch.Read("me1.bin"), std::string("\x12\x34\x56\x00", 4));
    EXPECT_EQ(scratch.Read("me0.bin"), std::string("\x12\x34\x56", 3));
}

TEST(MemoryFiles, AFileThatDoesNotFitIsRefusedWhole) {
    ScratchFolder scratch;
    scratch.Write("four.bin", "ABCD");
    const std::string four = scratch.Path("four.bin").string();
    struct Case {
        const char* at;
        const char* why;
    };
    // Each start puts the file's last byte out of reach. FFFE+3 = 10001 and FFFD+3 = 10000 run
    // past FFFF, and 7FFE+3 = 8001 crosses ME0 8000.
    const Case cases[] = {
        {"FFFE", "4 bytes at ME0 FFFE run past FFFF"},
        {"ME1:FFFD", "4 bytes at ME1 FFFD run past FFFF"},
        {"7FFE", "ME0 8000 keeps no byte on this machine"},  // the ROM side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const CliResult r = RunCli({"--wait", "50", "--load", c.at, four, "--dump-me0", "7FFE:2"});
        // A refused load ends with status 1, while the bad options below end with status 2.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zelkor-cli run: " + four + " does not fit: " + c.why + "; nothing loaded\n");
        EXPECT_EQ(r.out.find("41 42"), std::string::npos) << r.out;
    }
}

TEST(MemoryFiles, BadOptionsAreToldBeforeAnythingRuns) {
    ScratchFolder scratch;
    const std::string missing = scratch.Path("missing.bin").string();
    // The cases are: a load with no file, an address that is not hex, a file that does not exist,
    // a save with no count, FFFF:2 running past FFFF, and a save into a folder that does not
    // exist. Each case has at least two elements, so args[1] below is valid.
    const std::vector<std::vector<std::string>> cases = {
        {"--load", "4000"},
        {"--load", "XYZ", missing},
        {"--load", "4000", missing},
        {"--save", "4000", scratch.Path("out.bin").string()},
        {"--save", "FFFF:2", scratch.Path("out.bin").string()},
        {"--save", "4000:2", scratch.Path("no/such/out.bin").string()},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1]);
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        // Empty output means no dump or run happened before the refusal.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("bad value for " + args[0]), std::string::npos) << r.err;
    }
}

TEST(MemoryFiles, AnAddressIsUpToFourHexDigitsWithItsBank) {
    struct Case {
        const char* text;
        Bank bank;
        uint16_t address;
    };
    // Bank names and hex digits are taken in either case, and with no bank the address is in ME0.
    for (const Case c : {Case{"4200", Bank::ME0, 0x4200}, Case{"me1:ffff", Bank::ME1, 0xFFFF},
                         Case{"ME0:0", Bank::ME0, 0}, Case{"aBc", Bank::ME0, 0xABC}}) {
        const auto at = ParseBankAddress(c.text);
        ASSERT_TRUE(at) << c.text;
        EXPECT_EQ(at->bank, c.bank) << c.text;
        EXPECT_EQ(at->address, c.address) << c.text;
    }
    // Refused: nothing, a bank with no address, five digits even with a leading zero, a 0x prefix,
    // a sign, a leading space, a non-hex digit and an unknown bank.
    for (const char* bad : {"", "ME1:", "10000", "0FFFF", "0x12", "+12", " 12", "12G", "ME2:10", "-1"})
        EXPECT_FALSE(ParseBankAddress(bad)) << bad;
}

}  // namespace
