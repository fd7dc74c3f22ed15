// Whole files the user hands the emulator: reads refused past their limit,
// writes that replace the file whole or leave it as it was, and touch no
// other file beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/file_io.h"
#include "tests/common/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

size_t FilesIn(const fs::path& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileIo, ReadsRefuseWhatTheyCannotTakeWhole) {
    ScratchFolder folder;
    folder.Write("four", "1234");
    struct Case {
        std::string name;
        size_t limit;
        bool read;
        std::string why;
    } cases[] = {
        {"four", 4, true, ""},
        {"four", 3, false, "longer than 3 bytes"},
        {"missing", 10, false, "No such file or directory"},
        {".", 10, false, "a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
        std::string bytes, why;
        EXPECT_EQ(ReadWholeFile(folder.Path(c.name).string(), &bytes, c.limit, &why), c.read);
        EXPECT_EQ(why, c.why);
        if (c.read) {
            EXPECT_EQ(bytes, "1234");
        }
    }
}

// The temporary file is one of its own: a file the user keeps under the
// name a fixed temporary would take is neither overwritten nor removed.
TEST(FileIo, WriteReplacesTheFileAndTouchesNoOther) {
    ScratchFolder folder;
    folder.Write("prog.bas", "old");
    folder.Write("prog.bas.part", "the user's own");
    std::string why;
    ASSERT_TRUE(WriteWholeFile(folder.Path("prog.bas").string(), "new", 3, &why)) << why;
    EXPECT_EQ(folder.Read("prog.bas"), "new");
    EXPECT_EQ(folder.Read("prog.bas.part"), "the user's own");
    EXPECT_EQ(FilesIn(folder.dir()), 2u);  // no temporary left
}

TEST(FileIo, NewFilesTakeTheUmask) {
    ScratchFolder folder;
    const mode_t mask = umask(022);
    std::string why;
    const bool written = WriteWholeFile(folder.Path("image.bin").string(), "x", 1, &why);
    umask(mask);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(fs::status(folder.Path("image.bin")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(FileIo, FailedWriteKeepsWhatWasThere) {
    ScratchFolder folder;
    fs::create_directories(folder.Path("out.img") / "inside");  // the rename over a folder fails
    std::string why;
    bool created = false;
    EXPECT_FALSE(WriteWholeFile(folder.Path("out.img").string(), "x", 1, &why, &created));
    EXPECT_TRUE(created);
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(fs::is_directory(folder.Path("out.img") / "inside"));
    EXPECT_EQ(FilesIn(folder.dir()), 1u);  // the temporary is gone

    EXPECT_FALSE(WriteWholeFile(folder.Path("no/such/folder.img").string(), "x", 1, &why, &created));
    EXPECT_FALSE(created);
    EXPECT_EQ(why, "No such file or directory");
}

}  // namespace
