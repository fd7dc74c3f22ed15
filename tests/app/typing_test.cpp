// The typing engine: texts typed into the bundled firmware's memory editor
// at maximum speed arrive as exactly the bytes typed; a firmware that looks
// at the keyboard rarely still gets every key once; a character no key makes
// stops everything before anything is typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/typing.h"
#include "models/characters.h"
#include "tests/common/run_cli.h"
#include "tests/common/scratch_folder.h"

namespace {

std::string HexLine(const std::string& address, const std::vector<int>& bytes) {
    std::string line = "ME0 " + address + ":";
    char b[4];
    for (int v : bytes) std::snprintf(b, sizeof b, " %02X", v), line += b;
    return line + "\n";
}

// The memory editor at 4100, then one byte a line, each line ended by `end`.
std::string BytesAsListing(const std::vector<int>& bytes, const std::string& end) {
    std::string text = "M4100" + end;
    char b[4];
    for (int v : bytes) std::snprintf(b, sizeof b, "%02X", v), text += b + end;
    return text;
}

TEST(Typing, ListingsTypedIntoTheMemoryEditorGiveExactlyTheBytesTyped) {
    std::vector<int> longBytes;
    for (int i = 0; i < 256; ++i) longBytes.push_back((i * 37 + 11) & 0xFF);
    struct Case {
        const char* name;
        std::vector<int> bytes;
        std::string end;
    };
    const Case cases[] = {
        {"every hex digit", {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98}, "\n"},
        {"CR line ends", {0x11, 0x22, 0x33, 0x00}, "\r"},
        {"CR LF line ends", {0x11, 0x22, 0x33, 0x00}, "\r\n"},
        {"repeated keys", {0x11, 0x11, 0xAA, 0xAA}, "\n"},
        {"a long text", longBytes, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        scratch.Write("listing.txt", BytesAsListing(c.bytes, c.end));
        const std::string count = std::to_string(c.bytes.size());
        const CliResult r = RunCli({"--wait", "300", "--type-file", scratch.Path("listing.txt").string(), "--dump-me0",
                                    "4100:" + count});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, HexLine("4100", c.bytes));
    }
}

TEST(Typing, AFirmwareThatLooksRarelyGetsEveryKeyOnce) {
    // The keys' column bits: Q 20, W 20, E 20, 1 01, A 08; each key pressed
    // twice in a row must come twice, each once.
    ScratchFolder scratch;
    scratch.Write("keys.txt", "QQWE11A");
    const CliResult r = RunCli({"--rom", SLOWSCAN_ROM, "--wait", "100", "--type-file",
                                scratch.Path("keys.txt").string(), "--dump-me0", "4000:8"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ME0 4000: 20 20 20 20 01 01 08 FF\n");
}

TEST(Typing, CharactersNoKeyMakesAreToldWithTheirPlaceAndNothingIsTyped) {
    ScratchFolder scratch;
    scratch.Write("bad.txt", "M4100\n12\n3\xC3\xA9\n{\t}\n");
    const CliResult r = RunCli({"--wait", "300", "--type-file", scratch.Path("bad.txt").string(), "--dump-me0",
                                "4100:1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::string file = scratch.Path("bad.txt").string();
    EXPECT_EQ(r.err, "zelkor-cli run: " + file + ": line 3, column 2: '\xC3\xA9': no key of ZelkorA types it\n" +
                         "zelkor-cli run: " + file + ": line 4, column 1: '{': no key of ZelkorA types it\n" +
                         "zelkor-cli run: " + file + ": line 4, column 3: '}': no key of ZelkorA types it\n" +
                         "zelkor-cli run: nothing typed\n");
}

// A binary file handed by mistake gives a few lines, not one per byte.
TEST(Typing, ManyUntypableCharactersAreCountedAfterTheFirstOnes) {
    ScratchFolder scratch;
    scratch.Write("binary.bin", std::string(1000, '\0'));
    const CliResult r = RunCli({"--type-file", scratch.Path("binary.bin").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), static_cast<long>(kUntypableTold) + 2) << r.err;
    EXPECT_NE(r.err.find(": " + std::to_string(1000 - kUntypableTold) + " more character(s) that no key of ZelkorA types\n"
                         "zelkor-cli run: nothing typed\n"),
              std::string::npos)
        << r.err;
}

TEST(Typing, AFirmwareThatStopsReadingTheKeyboardStopsTheEngine) {
    // The monitor runs a program that loops for ever: BREAK is never typed.
    ScratchFolder scratch;
    scratch.Write("loop.txt", "M4000\nBA\n40\n00\nG4000\n123");  // 4000: JMP 4000
    const CliResult r = RunCli({"--wait", "300", "--type-file", scratch.Path("loop.txt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the keyboard was not read for 5 s of emulated time; typing stopped at line "),
              std::string::npos)
        << r.err;
}

TEST(Typing, ShiftedCharactersAreShiftThenTheKeyAsTheKeysCarryThem) {
    const ModelTables& model = ZelkorATables();
    const auto keys = [&](char32_t c) {
        const KeyStrokes k = KeysOfCharacter(model, c);
        return std::vector<int>(k.keys.begin(), k.keys.begin() + k.count);
    };
    const int shift = KeyIndexByName(model, "SHIFT");
    const std::pair<char32_t, const char*> shifted[] = {
        {U'!', "F1"}, {U'"', "F2"}, {U'#', "F3"}, {U'$', "F4"}, {U'%', "F5"},    {U'&', "F6"},
        {U':', "*"},  {U';', "+"},  {U',', "-"},  {U'?', "/"},  {U'<', "("},     {U'>', ")"},
        {U'@', "="},  {U'^', "SPACE"}, {U'[', "UP"}, {U']', "DOWN"}, {U'q', "Q"}, {U'z', "Z"},
    };
    for (const auto& [c, key] : shifted)
        EXPECT_EQ(keys(c), (std::vector<int>{shift, KeyIndexByName(model, key)})) << key;
    EXPECT_EQ(keys(U'Q'), std::vector<int>{KeyIndexByName(model, "Q")});
    EXPECT_EQ(keys(U'\t'), std::vector<int>{KeyIndexByName(model, "SPACE")});
    EXPECT_TRUE(keys(U'\'').empty());
    EXPECT_TRUE(keys(U'\u00E9').empty());
    const TypingPlan plan = PlanTyping(model, "A\r\nB\rC\n");
    EXPECT_EQ(plan.keys.size(), 6u);
    EXPECT_EQ(plan.keysOfLine, (std::vector<size_t>{0, 2, 4, 6}));
}

}  // namespace
