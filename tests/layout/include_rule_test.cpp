// The layer rule: the README's layout table is the data, every #include of
// the tree is checked against it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/common/scratch_folder.h"
#include "tests/layout/include_rule.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    // Reads the whole file in binary mode, so the text reaches ReadLayoutTable byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // Creates any missing parent folders first, so a test can write deep paths into an empty
    // scratch folder.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Puts each finding on its own line for the failure message.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(IncludeRule, EveryIncludeOfTheTreeKeepsToTheReadmesTable) {
    // The tree checked here is the real source folder named by ZELKOR_SOURCE_DIR.
    const fs::path root = ZELKOR_SOURCE_DIR;
    const LayoutTable table = ReadLayoutTable(ReadFile(root / "README.md"));
    EXPECT_TRUE(table.problems.empty()) << Joined(table.problems);
    // At least ten rows are expected, so a table that was mostly not read is caught here too.
    EXPECT_GE(table.rows.size(), 10u);
    const std::vector<std::string> violations = IncludeViolations(root, table);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

// A small tree with the README's rows for cpu/, machine/ and app/: what each
// may include, and the cpu/ file that includes an app/ header.
TEST(IncludeRule, ACpuFileIncludingAnAppHeaderFails) {
    ScratchFolder folder;
    const fs::path root = folder.dir();
    WriteFile(root / "README.md",
              "# Tree\n\n## Layout\n\n"
              "| Folder | What it holds | May use |\n"
              "|---|---|---|\n"
              "| `host/` | the platform | the C++ library |\n"
              "| `cpu/` | the record | `host/counter.h` |\n"
              "| `machine/` | the hardware | `cpu/`, `host/` |\n"
              "| `models/` | the models | `host/`, and `cpu/record.h` |\n"
              "| `app/` | the program | `machine/`, `models/` |\n"
              "| `app/qt/` | the window | `app/`, Qt 6 |\n"
              "| `tests/` | the tests | every folder |\n\n"
              "## Next\n");
    // This first tree keeps every rule. "alu_table.h" has no folder and is skipped; app/ reaches
    // host/counter.h through machine/; app/qt/window.h may use cpu/record.h through app/, then
    // machine/, then cpu/. tests/ may use every folder, and build/ is never walked.
    WriteFile(root / "host/counter.h", "#pragma once\n");
    WriteFile(root / "host/image.h", "#pragma once\n");
    WriteFile(root / "cpu/record.h", "#include \"host/counter.h\"\n#include <cstdint>\n");
    WriteFile(root / "cpu/alu.h", "#include \"cpu/record.h\"\n#include \"alu_table.h\"\n");
    WriteFile(root / "machine/memory.h", "#include \"cpu/alu.h\"\n#include \"host/image.h\"\n");
    WriteFile(root / "models/tables.h", "#include \"cpu/record.h\"\n");
    WriteFile(root / "app/menu.h", "#include \"machine/memory.h\"\n#include \"host/counter.h\"\n#include \"models/tables.h\"\n");
    WriteFile(root / "app/qt/window.h", "#include \"app/menu.h\"\n#include \"cpu/record.h\"\n");
    WriteFile(root / "tests/app_test.cpp", "#include \"app/qt/window.h\"\n");
    WriteFile(root / "build/generated.h", "#include \"app/menu.h\"\n");  // build output is not checked
    const LayoutTable table = ReadLayoutTable(ReadFile(root / "README.md"));
    ASSERT_TRUE(table.problems.empty()) << Joined(table.problems);
    EXPECT_EQ(IncludeViolations(root, table), std::vector<std::string>{});

    WriteFile(root / "cpu/timer.h", "#pragma once\n\n#include \"app/menu.h\"\n");
    WriteFile(root / "models/skin.h", "#include \"cpu/alu.h\"\n");   // only cpu/record.h of cpu/
    WriteFile(root / "app/model.h", "#include \"app/qt/window.h\"\n");  // a row above its own
    // tools/ has no row, so this file is reported without a line number.
    WriteFile(root / "tools/asm.h", "#pragma once\n");
    // The expected lines come in path order, because files are sorted before checking.
    const std::vector<std::string> expected = {
        "app/model.h:1: app/ may not use app/qt/window.h",
        "cpu/timer.h:3: cpu/ may not use app/menu.h",
        "models/skin.h:1: models/ may not use cpu/alu.h",
        "tools/asm.h: lies in no folder of the layout table",
    };
    EXPECT_EQ(IncludeViolations(root, table), expected);
}

TEST(IncludeRule, ARowWithoutAFolderIsTold) {
    const LayoutTable table = ReadLayoutTable("## Layout\n\n| Folder | What | May use |\n|---|---|---|\n| cpu | the CPU | `host/` |\n");
    EXPECT_EQ(table.problems, (std::vector<std::string>{"README.md:5: the first cell names no folder",
                                                        "README.md: no layout table under \"## Layout\""}));
}

}  // namespace
