// The installed tree: `cmake --install` into a scratch prefix, the tree moved
// elsewhere so that nothing can lean on where it was installed or on the
// build tree, then the programs run from there and the desktop files checked
// with the validators.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/common/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string output;  // standard output and standard error
};

// Runs the command through /bin/sh with standard error merged into the pipe, so a failing step's
// messages reach the assertion text.
Outcome Shell(const std::string& command) {
    // The -1 stays when popen fails or the command does not exit normally, so neither case can
    // pass as a zero status.
    Outcome outcome{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    // Reads until fread returns 0 and appends exactly n bytes each time, so output without a final
    // newline or with NUL bytes is kept whole.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.output.append(buffer, n);
    const int status = pclose(pipe);
    // A command ended by a signal gets -1 rather than its raw wait status.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Single quotes keep spaces and other shell characters in scratch paths literal.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InstalledTree : public testing::Test {
protected:
    void SetUp() override {
        const fs::path staged = scratch_.Path("staged");
        const Outcome install = Shell(std::string(CMAKE_COMMAND) + " --install " + Quoted(ZELKOR_BUILD_DIR) +
                                      " --prefix " + Quoted(staged));
        // A failed install ends SetUp here and gtest then skips the test body, so nothing runs
        // against a half-built prefix.
        ASSERT_EQ(install.status, 0) << install.output;
        // Installing to one folder and then renaming it means any absolute path written at install
        // time now points at nothing.
        fs::rename(staged, prefix_);
    }

    // A program of the tree, run with its own home and data folders.
    Outcome Run(const std::string& program, const std::string& args) {
        // Each run starts in the scratch folder with HOME and XDG_DATA_HOME inside it, so a
        // program's files land where the test can read them and not in the user's home.
        return Shell("cd " + Quoted(scratch_.dir()) + " && env HOME=" + Quoted(scratch_.Path("home")) +
                     " XDG_DATA_HOME=" + Quoted(data_) + " " + Quoted(prefix_ / "bin" / program) + " " + args);
    }

    // Declared before prefix_ and data_ because their initialisers call it, and members are built
    // in declaration order.
    ScratchFolder scratch_;
    const fs::path prefix_ = scratch_.Path("moved");
    const fs::path data_ = scratch_.Path("data");
};

TEST_F(InstalledTree, ProgramsRunFromTheMovedTree) {
    for (const char* file : {"bin/Zelkor", "bin/zelkor-cli", "bin/Sifter", "bin/sifter-cli", "bin/lh5801-as",
                             "lib/zelkor/libZelkorA.so", "lib/zelkor/libZelkor.so", "lib/zelkor/libKavro.so",
                             "lib/zelkor/libzhost.so", "share/zelkor/bundled.rom", "share/man/man1/Zelkor.1.gz",
                             "share/mime/packages/org.zelkor.Zelkor.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;

    // The run path of every program and library is relative to its file.
    for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
        // Only files directly in a bin folder or ending in .so are checked, so data such as the
        // ROM or the gzipped man page is skipped.
        if (!entry.is_regular_file() || (entry.path().parent_path().filename() != "bin" && entry.path().extension() != ".so"))
            continue;
        // A file with neither tag makes grep print nothing, which passes both checks below.
        const Outcome dynamic = Shell("readelf -d " + Quoted(entry.path()) + " | grep -E 'RPATH|RUNPATH'");
        // An entry that starts with / is an absolute path: [$ORIGIN/../lib/zelkor] passes, while
        // [/usr/lib/zelkor] fails here.
        EXPECT_EQ(dynamic.output.find("[/"), std::string::npos) << entry.path() << dynamic.output;
        // A later absolute entry in a colon-separated list, as in [$ORIGIN:/usr/lib], fails on
        // this check instead.
        EXPECT_EQ(dynamic.output.find(":/"), std::string::npos) << entry.path() << dynamic.output;
    }

    const Outcome cli = Run("zelkor-cli", "run --wait 300 --lcd");
    EXPECT_EQ(cli.status, 0) << cli.output;
    EXPECT_NE(cli.output.find("###"), std::string::npos) << cli.output;  // the banner's dots

    const fs::path tables = data_ / "zelkor" / "sifter";
    const fs::path defaults = prefix_ / "share/zelkor/sifter";
    // The scratch data folder starts empty, so this first run must create the tables from the
    // installed defaults; the loop below compares each copy byte for byte.
    const Outcome sifter = Run("sifter-cli", Quoted(prefix_ / "share/zelkor/bundled.rom") + " --at C000 --from C000 --to C040 --purge");
    EXPECT_EQ(sifter.status, 0) << sifter.output;
    EXPECT_EQ(sifter.output.find("missing"), std::string::npos) << sifter.output;
    EXPECT_NE(sifter.output.find("C000"), std::string::npos) << sifter.output;
    for (const char* table : {"ASM1500.txt", "ASMADDR.txt", "ASMSBR.txt"}) {
        ASSERT_TRUE(fs::is_regular_file(tables / table)) << table;
        EXPECT_EQ(ReadAll(tables / table), ReadAll(defaults / table)) << table;
    }

    // A table the user changed is kept at the next start; the installed one
    // is never written.
    const std::string installed = ReadAll(defaults / "ASMADDR.txt");
    // Replaces the user's copy with different content, CRLF line endings included, before the
    // second run.
    std::ofstream(tables / "ASMADDR.txt", std::ios::binary) << "LABEL\tADDRESS\tCOMMENT\r\nMINE\tC000\tmine\r\n";
    const Outcome again = Run("sifter-cli", Quoted(prefix_ / "share/zelkor/bundled.rom") + " --at C000 --from C000 --to C003");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(ReadAll(tables / "ASMADDR.txt").find("MINE"), std::string::npos);
    EXPECT_EQ(ReadAll(defaults / "ASMADDR.txt"), installed);

    const Outcome assembler = Run("lh5801-as", "--help");
    EXPECT_EQ(assembler.status, 0) << assembler.output;
}

TEST_F(InstalledTree, DesktopFilesPassTheValidators) {
    const fs::path share = prefix_ / "share";
    for (const char* id : {"org.zelkor.Zelkor", "org.zelkor.Sifter"}) {
        const std::string name = id;
        const Outcome desktop = Shell("desktop-file-validate " + Quoted(share / "applications" / (name + ".desktop")));
        EXPECT_EQ(desktop.status, 0) << desktop.output;
        // Both a zero status and empty output are required, so warnings that leave the status at 0
        // still fail.
        EXPECT_EQ(desktop.output, "") << desktop.output;
        const Outcome metainfo = Shell("appstreamcli validate --no-net " + Quoted(share / "metainfo" / (name + ".metainfo.xml")));
        EXPECT_EQ(metainfo.status, 0) << metainfo.output;
        EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/apps" / (name + ".svg"))) << name;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const std::string png = ReadAll(share / "icons/hicolor" / folder / "apps" / (name + ".png"));
            // The 24 bytes reach the end of the height field at 20-23; a missing file reads as
            // empty and stops here.
            ASSERT_GE(png.size(), 24u) << name << " " << folder;
            // The PNG header's width and height, big-endian at bytes 16 and 20.
            auto word = [&](size_t at) {
                // Only the low two bytes of each four-byte field are read, which covers every size
                // listed: for 256 they are 01 00.
                return (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
            };
            EXPECT_EQ(word(16), size) << name;
            EXPECT_EQ(word(20), size) << name;
        }
    }
    // validate-tree checks the whole moved prefix at once, not one file at a time.
    const Outcome tree = Shell("appstreamcli validate-tree --no-net " + Quoted(prefix_));
    EXPECT_EQ(tree.status, 0) << tree.output;
}

}  // namespace
