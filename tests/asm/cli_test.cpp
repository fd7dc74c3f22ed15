// The program's command line: files written, listing, exit status, nothing
// written on error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/scratch_folder.h"
#include "tools/asm/cli.h"

namespace {

namespace fs = std::filesystem;

// Single quotes as the error messages put them around paths.
std::string Quoted(const std::string& text) { return std::string(1, '\'').append(text).append(1, '\''); }

class CommandLineTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode keeps NUL bytes and line ends exactly as written, which the image comparisons
    // need.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name, std::ios::binary) << text; }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Both streams are emptied first so that a test calling Run more than once checks only the
    // latest run's output.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return lh5801asm::RunAssembler(args, out_, err_);
    }

    ScratchFolder folder_;
    // dir_ is declared after folder_, so it binds to the scratch folder's path only after that
    // folder is constructed.
    const fs::path& dir_ = folder_.dir();
    std::ostringstream out_, err_;
};

TEST_F(CommandLineTest, OutputDefaultsToTheSourceWithExtensionBin) {
    Write("prog.asm", "  ORG &4000\n  LDI A,&12\n");
    // No -o: the output takes the source's path with .bin; ORG &4000 adds no leading gap, so the
    // file is just B5 12.
    EXPECT_EQ(Run({Path("prog.asm")}), 0) << err_.str();
    EXPECT_EQ(Read("prog.bin"), std::string("\xB5\x12", 2));
    EXPECT_EQ(err_.str(), "");
}

TEST_F(CommandLineTest, RangeFillAndListing) {
    Write("rom.asm",
          "; demo\n"
          "count   EQU 3\n"
          "        ORG &C000\n"
          "start:  LDI UL,count-1\n"
          "loop:   SIN X           ; store\n"
          "        LOP UL,loop\n"
          "table:  DB \"ABCDEF\"\n"
          "        DW start\n"
          "        DS 2\n"
          "end:\n");
    // The fill is given in both forms, a separate value and "--fill=".
    ASSERT_EQ(Run({Path("rom.asm"), "-o", Path("rom.img"), "-l", Path("rom.lst"), "--range", "C000-FFFF", "--fill=00"}), 0) << err_.str();
    const std::string image = Read("rom.img");
    ASSERT_EQ(image.size(), 0x4000u);
    // Trace: count-1 = 2 gives 6A 02; the LOP at C003 reaches loop at C002 from C005, 3 behind,
    // giving 88 03; DS 2 still writes FF FF, and only the addresses never written, from C00F on,
    // take the fill 00.
    EXPECT_EQ(image.substr(0, 16), std::string("\x6A\x02\x41\x88\x03" "ABCDEF" "\xC0\x00\xFF\xFF\x00", 16));
    EXPECT_EQ(image.back(), '\0');
    // Each listing line holds at most four bytes, and the rest continue on lines of their own; EQU
    // shows its value after "=".
    EXPECT_EQ(Read("rom.lst"),
              "                   ; demo\n"
              "      =0003        count   EQU 3\n"
              "C000                       ORG &C000\n"
              "C000  6A 02        start:  LDI UL,count-1\n"
              "C002  41           loop:   SIN X           ; store\n"
              "C003  88 03                LOP UL,loop\n"
              "C005  41 42 43 44  table:  DB \"ABCDEF\"\n"
              "C009  45 46\n"
              "C00B  C0 00                DW start\n"
              "C00D                       DS 2\n"
              "C00F               end:\n");
    // The symbol file beside the image: every label by address, with the
    // comment of its line.
    EXPECT_EQ(Read("rom.sym"),
              "C000 START\n"
              "C002 LOOP ; store\n"
              "C005 TABLE\n"
              "C00F END\n");
}

TEST_F(CommandLineTest, ErrorsWriteNothingAndLeaveAnEarlierOutputAlone) {
    Write("bad.asm", "  NOP\n  JMP nowhere\n  XYZ\n");
    Write("bad.bin", "earlier");
    EXPECT_EQ(Run({Path("bad.asm"), "-l", Path("bad.lst")}), 1);
    // Every error is reported with file and line, not just the first, then a count; an assembly
    // error exits with 1.
    EXPECT_EQ(err_.str(), Path("bad.asm") + ":2: error: undefined label 'NOWHERE'\n" + Path("bad.asm") +
                              ":3: error: unknown mnemonic 'XYZ'\nlh5801-as: 2 errors, nothing written\n");
    // The earlier bad.bin is kept, and neither a listing nor a symbol file is made.
    EXPECT_EQ(Read("bad.bin"), "earlier");
    EXPECT_FALSE(fs::exists(dir_ / "bad.lst"));
    EXPECT_FALSE(fs::exists(dir_ / "bad.sym"));
}

TEST_F(CommandLineTest, UnreadableSourceFails) {
    EXPECT_EQ(Run({Path("none.asm")}), 1);
    // An unreadable source counts as one error, with the same summary line.
    EXPECT_EQ(err_.str(), Path("none.asm") + ": error: cannot read '" + Path("none.asm") + "'\nlh5801-as: 1 error, nothing written\n");
    EXPECT_FALSE(fs::exists(dir_ / "none.bin"));
}

TEST_F(CommandLineTest, BadCommandLinesAreRefusedWithTheUsage) {
    Write("p.asm", "  NOP\n");
    Write("p.bin", "");
    // Command-line mistakes exit with 2, not 1. A range must satisfy START <= END <= FFFF, and the
    // output may not overwrite the source, the listing or the symbol file.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no SOURCE given"},
        {{Path("p.asm"), "--range", "C000"}, "--range wants START-END in hex, START <= END <= FFFF: 'C000'"},
        {{Path("p.asm"), "--range", "FFFF-C000"}, "--range wants START-END in hex, START <= END <= FFFF: 'FFFF-C000'"},
        {{Path("p.asm"), "--range", "C000-10000"}, "--range wants START-END in hex, START <= END <= FFFF: 'C000-10000'"},
        {{Path("p.asm"), "--fill", "100"}, "--fill wants one hex byte: '100'"},
        {{Path("p.asm"), "-o"}, "-o needs a value"},
        {{Path("p.asm"), "--verbose"}, "unknown option '--verbose'"},
        {{Path("p.asm"), Path("q.asm")}, "one SOURCE only: '" + Path("p.asm") + "' and '" + Path("q.asm") + "'"},
        {{Path("p.asm"), "-o", Path("p.asm")}, Quoted(Path("p.asm")) + " is the source; it would be overwritten"},
        {{Path("p.asm"), "-l", Path("p.bin")}, "the listing and the output are the same file"},
        {{Path("p.asm"), "-o", Path("p.sym")}, "the output " + Quoted(Path("p.sym")) + " has the extension of the symbol file, .sym"},
        {{Path("p.asm"), "-l", Path("p.sym")}, "the listing and the symbol file are the same file"},
    };
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(Run(args), 2) << message;
        // The message is the first line of the error output, and the usage follows it.
        EXPECT_EQ(err_.str().substr(0, err_.str().find('\n')), "lh5801-as: " + message);
        EXPECT_NE(err_.str().find("usage: lh5801-as SOURCE"), std::string::npos);
    }
    // p.bin is still empty, so none of the refused runs wrote an output.
    EXPECT_EQ(Read("p.bin"), "");
}

TEST_F(CommandLineTest, HelpPrintsUsageAndSyntax) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out_.str(), lh5801asm::kUsage);
    EXPECT_NE(out_.str().find("Directives: ORG"), std::string::npos);
}

TEST_F(CommandLineTest, DepfileListsEverySourceRead) {
    Write("main.asm", "  INCLUDE \"defs inc.asm\"\n  DB v\n");
    Write("defs inc.asm", "v EQU 1\n");
    ASSERT_EQ(Run({Path("main.asm"), "--depfile", Path("main.d")}), 0) << err_.str();
    // The depfile uses make syntax: spaces in paths are escaped with a backslash, the target is
    // the output, and the sources follow in the order read.
    const auto escaped = [](const std::string& path) {
        std::string s;
        for (char c : path) {
            if (c == ' ') s += '\\';
            s += c;
        }
        return s;
    };
    EXPECT_EQ(Read("main.d"), escaped(Path("main.bin")) + ": " + escaped(Path("main.asm")) + " " + escaped(Path("defs inc.asm")) + "\n");
}

}  // namespace
