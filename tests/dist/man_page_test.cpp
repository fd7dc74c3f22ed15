// The man page sources: their roff, and the README's usage blocks, which must
// be the SYNOPSIS of the man page word for word.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dist/man_page.h"

namespace {

// Paths are relative to the source tree named at compile time; a missing file gives an empty
// string, which ParseManPage rejects.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(ZELKOR_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a README, the indent of its code blocks (4 spaces) removed.
std::vector<std::string> CodeLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // rfind at position 0 is a prefix test. Only four spaces are removed, so "      x" becomes "
    // x". Prose lines are kept too, so a block can match anywhere in the file.
    for (std::string line; std::getline(in, line);) lines.push_back(line.rfind("    ", 0) == 0 ? line.substr(4) : line);
    return lines;
}

bool ContainsRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    // Writing the bound as start + run.size() avoids unsigned underflow when the run is longer
    // than the file; an empty run matches at once.
    for (size_t start = 0; start + run.size() <= lines.size(); ++start) {
        size_t i = 0;
        while (i < run.size() && lines[start + i] == run[i]) ++i;
        if (i == run.size()) return true;
    }
    return false;
}

TEST(ManPage, ReadmeUsageBlocksAreTheSynopsis) {
    std::vector<std::string> readmes = CodeLines(ReadSource("README.md"));
    const std::vector<std::string> assembler = CodeLines(ReadSource("tools/asm/README.md"));
    // Both READMEs are searched as one list, so a program's usage may sit in either.
    readmes.insert(readmes.end(), assembler.begin(), assembler.end());
    for (const char* program : {"zelkor-cli", "Zelkor", "sifter-cli", "Sifter", "lh5801-as"}) {
        ManPage page;
        std::string error;
        ASSERT_TRUE(ParseManPage(ReadSource(std::string("dist/man/") + program + ".txt"), &page, &error)) << error;
        EXPECT_EQ(page.name, program);
        // Each program needs at least one block, and every block must appear as consecutive lines
        // in the READMEs.
        const auto blocks = SynopsisBlocks(page);
        EXPECT_FALSE(blocks.empty()) << program;
        for (const auto& block : blocks)
            EXPECT_TRUE(ContainsRun(readmes, block)) << program << ": the README lacks the usage block\n" << block[0];
    }
}

TEST(ManPage, Roff) {
    const std::string source =
        "demo-tool 1\n"
        "does a thing\n"
        "# SYNOPSIS\n"
        "    demo-tool [--flag] \\n\n"
        "    demo-tool --other\n"
        "# description\n"
        ".starts with a dot and has `--bold` text\n"
        "- an item\n"
        "  continued\n"
        "\n"
        "next paragraph\n";
    ManPage page;
    std::string error;
    ASSERT_TRUE(ParseManPage(source, &page, &error)) << error;
    const std::string roff = ManRoff(page);
    // The expected roff shows the escapes: hyphens become \-, a leading dot gets \&, a backslash
    // becomes \e, backticks become bold and the heading is upper-cased.
    for (const char* expected : {
             ".TH \"DEMO-TOOL\" \"1\"", ".SH NAME\ndemo\\-tool \\- does a thing\n",
             ".SH SYNOPSIS\n.PP\n.in +4n\n.nf\ndemo\\-tool [\\-\\-flag] \\en\ndemo\\-tool \\-\\-other\n.fi\n.in\n",
             ".SH DESCRIPTION\n\\&.starts with a dot and has \\fB\\-\\-bold\\fR text\n",
             ".IP \\(bu 2\nan item\ncontinued\n.PP\nnext paragraph\n"})
        EXPECT_NE(roff.find(expected), std::string::npos) << expected << "\n--- in ---\n" << roff;
    // Each synopsis line forms its own block, and the block text keeps the characters unescaped.
    EXPECT_EQ(SynopsisBlocks(page), (std::vector<std::vector<std::string>>{{"demo-tool [--flag] \\n"}, {"demo-tool --other"}}));

    // An empty source, a name line without a section number and a header without a summary are all
    // refused.
    for (const char* bad : {"", "demo-tool\nsummary\n", "demo-tool 1\n"})
        EXPECT_FALSE(ParseManPage(bad, &page, &error)) << bad;
}

}  // namespace
