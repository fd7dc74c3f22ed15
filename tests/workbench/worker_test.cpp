// The long commands on the worker thread: the thread that starts them only
// polls and cancels, the tables are the command's until Finish(), and a
// cancel leaves the listing as it was. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "tests/workbench/fixture.h"
#include "workbench/disassembler.h"
#include "workbench/listing.h"
#include "workbench/worker.h"

namespace {

using ::testing::ElementsAre;

// Polls the worker as the window does, until the command has returned.
void WaitFor(Worker& worker) {
    while (!worker.finished()) {
        (void)worker.percent();
        std::this_thread::yield();
    }
    worker.Finish();
}

// A listing of `count` one-byte returns from C000, with RTN known.
Workbench Returns(size_t count) {
    Workbench wb;
    AddRow(wb.mnemo, {"", "9A", "RET", "RTN"});
    wb.rom.SuspendOrder();
    for (size_t i = 0; i < count; ++i) AddBytes(wb, 0xC000 + static_cast<uint32_t>(i), {0x9A});
    wb.rom.ResumeOrder();
    wb.rom.SetModified(false);
    return wb;
}

TEST(Worker, RunsALoadAndMarksTheWorkbenchBusyMeanwhile) {
    ScratchFolder folder;
    folder.Write("rom.bin", std::string(16384, '\x9A'));
    Workbench wb;
    std::vector<bool> changes;
    wb.busyChanged = [&](bool busy) { changes.push_back(busy); };
    Worker worker(wb);
    RomLoadResult result;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(worker.Start([&](const Progress& progress) {
        released.wait();
        result = LoadRomImage(wb, folder.Path("rom.bin"), "C000", false, progress);
    }));
    EXPECT_TRUE(wb.busy());
    EXPECT_FALSE(worker.Start([](const Progress&) {}));  // one command at a time
    release.set_value();
    WaitFor(worker);
    EXPECT_FALSE(wb.busy());
    EXPECT_EQ(result.rows, 16384u);
    EXPECT_EQ(wb.rom.size(), 16384u);
    EXPECT_EQ(worker.percent(), 100);
    EXPECT_THAT(changes, ElementsAre(true, false));
    // Idle again: the next command starts.
    EXPECT_TRUE(worker.Start([](const Progress&) {}));
    WaitFor(worker);
}

TEST(Worker, ACancelFromTheWindowThreadLeavesTheListingAsItWas) {
    enum Command { Load, Pass, PurgeRows };
    for (const Command command : {Load, Pass, PurgeRows}) {
        ScratchFolder folder;
        folder.Write("rom.bin", std::string(8192, '\x01'));
        Workbench wb = Returns(16384);
        RunDisassemblyPass(wb, Dialect::LH5801, "C000", "C0FF");  // operand-free rows the purge would keep
        wb.rom.SetModified(true);
        const std::vector<std::string> before = Column(wb.rom, RomField::MNEMO);
        Worker worker(wb);
        std::promise<void> reported, cancelled;
        std::future<void> cancelDone = cancelled.get_future();
        bool cancelledResult = false;
        ASSERT_TRUE(worker.Start([&](const Progress& progress) {
            // The first report waits for the window's cancel, so it lands mid-command.
            bool first = true;
            const Progress hold = [&](size_t done, size_t total) {
                if (first) {
                    first = false;
                    reported.set_value();
                    cancelDone.wait();
                }
                return progress(done, total);
            };
            if (command == Load) cancelledResult = LoadRomImage(wb, folder.Path("rom.bin"), "C000", false, hold).cancelled;
            if (command == Pass) cancelledResult = RunDisassemblyPass(wb, Dialect::PseudoZ80, "C000", "FFFF", hold).cancelled;
            if (command == PurgeRows) cancelledResult = Purge(wb, hold).cancelled;
        }));
        reported.get_future().wait();
        worker.Cancel();
        cancelled.set_value();
        WaitFor(worker);
        EXPECT_TRUE(cancelledResult) << command;
        EXPECT_EQ(Column(wb.rom, RomField::MNEMO), before) << command;
        EXPECT_TRUE(wb.rom.modified()) << command;
    }
}

TEST(Worker, TheEndOfARunningPassMovesFromTheWindowThread) {
    Workbench wb = Returns(16384);
    PassEnd end("FFFF");
    Worker worker(wb);
    std::promise<void> reported, moved;
    std::future<void> movedDone = moved.get_future();
    PassResult result;
    ASSERT_TRUE(worker.Start([&](const Progress& progress) {
        bool first = true;
        result = RunDisassemblyPass(wb, Dialect::LH5801, "C000", end, [&](size_t done, size_t total) {
            if (first) {
                first = false;
                reported.set_value();
                movedDone.wait();
            }
            return progress(done, total);
        });
    }));
    reported.get_future().wait();
    end.Set("C0FF");  // the user types a nearer end while the pass runs
    moved.set_value();
    WaitFor(worker);
    EXPECT_EQ(result.instructions, 256u);
    EXPECT_EQ(wb.rom.at(255, RomField::MNEMO), "RTN");
    EXPECT_EQ(wb.rom.at(256, RomField::MNEMO), "");
}

TEST(Worker, AFailureIsToldAndAClosingWindowStopsTheCommand) {
    Workbench wb;
    {
        Worker worker(wb);
        ASSERT_TRUE(worker.Start([](const Progress&) { throw std::runtime_error("no memory"); }));
        WaitFor(worker);
        EXPECT_EQ(worker.failure(), "The command failed: no memory");
        EXPECT_FALSE(wb.busy());
        // A command that runs until it is cancelled ends with its worker.
        ASSERT_TRUE(worker.Start([](const Progress& progress) {
            while (progress(0, 1)) std::this_thread::yield();
        }));
    }
    EXPECT_FALSE(wb.busy());
}

}  // namespace
