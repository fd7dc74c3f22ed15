// The window program's command line: where the state file and the trace go.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "app/window_command_line.h"
#include "tests/common/scratch_folder.h"

namespace {

TEST(WindowCommandLine, StateAndTraceFiles) {
    ScratchFolder home;
    // XDG_DATA_HOME points at a scratch folder so the --desktop cases resolve under it and not
    // under the real data folder; it is unset at the end so later tests do not see it.
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.dir().c_str(), 1), 0);
    const std::string data = (home.dir() / "zelkor").string();
    struct Case {
        std::vector<std::string> args;
        std::string stateFile, traceFile;
    };
    // Without --desktop both files stay relative to the current directory; --desktop moves both
    // into the data folder, and a named state file replaces only the state path, so the trace
    // stays in the data folder.
    const Case cases[] = {
        {{}, "Zelkora.mem", "traces"},
        {{"--desktop"}, data + "/Zelkora.mem", data + "/traces"},
        {{"--desktop", "/tmp/mine.mem"}, "/tmp/mine.mem", data + "/traces"},
        {{"other.mem"}, "other.mem", "traces"},
    };
    for (const Case& c : cases) {
        const WindowCommandLine line = ParseWindowCommandLine(c.args);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.warning, "");
        EXPECT_EQ(line.options.stateFile, c.stateFile);
        EXPECT_EQ(line.options.traceFile, c.traceFile);
    }
    // Parsing --desktop creates the data folder as well as naming it.
    EXPECT_TRUE(std::filesystem::is_directory(data));
    unsetenv("XDG_DATA_HOME");
}

TEST(WindowCommandLine, DataFolderFallsBackToTheHomeAndToTheCurrentDirectory) {
    ScratchFolder home;
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(setenv("HOME", home.dir().c_str(), 1), 0);
    // With XDG_DATA_HOME unset, the data folder is HOME/.local/share/zelkor.
    EXPECT_EQ(ParseWindowCommandLine({"--desktop"}).options.stateFile,
              (home.dir() / ".local/share/zelkor/Zelkora.mem").string());

    // A relative XDG_DATA_HOME is ignored; a data folder that cannot be made
    // leaves the state file in the current directory, with a warning.
    home.Write("blocker", "a file where the folder would go");
    ASSERT_EQ(setenv("XDG_DATA_HOME", "relative/data", 1), 0);
    // HOME now names a regular file, so no folder can be made below it; with the relative
    // XDG_DATA_HOME also ignored, this reaches the last fallback.
    ASSERT_EQ(setenv("HOME", home.Path("blocker").c_str(), 1), 0);
    const WindowCommandLine line = ParseWindowCommandLine({"--desktop"});
    EXPECT_EQ(line.options.stateFile, "Zelkora.mem");
    EXPECT_NE(line.warning.find("current directory"), std::string::npos) << line.warning;
    unsetenv("XDG_DATA_HOME");
}

TEST(WindowCommandLine, BadArgumentsAreRefused) {
    // A misspelt long option, two state files and an unknown short option must each give a
    // one-line error.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--desktp"}, {"a.mem", "b.mem"}, {"-x"}}) {
        const WindowCommandLine line = ParseWindowCommandLine(args);
        EXPECT_NE(line.error, "") << args[0];
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(ParseWindowCommandLine({"--help"}).help);
}

}  // namespace
