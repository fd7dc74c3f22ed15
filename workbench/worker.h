// Runs Sifter's long commands (the image load, the pass, the purge) on a
// thread of their own, one at a time, so that the window never waits for
// them and never re-enters its event loop.
//
// While a command runs it owns the Workbench's four tables: the thread that
// started it reads only the progress, may ask for a cancel, and touches no
// table until Finish(). A cancelled command leaves the tables as they were
// before it started (each command keeps its work apart or undoes it).
//
//   Worker worker(wb);
//   RomLoadResult result;                      // written by the command
//   worker.Start([&](const Progress& progress) {
//       result = LoadRomImage(wb, file, "C000", false, progress);
//   });
//   ... every few milliseconds: show(worker.percent()); if (worker.finished()) break;
//   worker.Finish();                           // now `result` may be read
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "workbench/workbench.h"

class Worker {
public:
    using Command = std::function<void(const Progress& progress)>;

    explicit Worker(Workbench& wb) : wb_(wb) {}
    // Cancels a running command and waits for it.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Marks the workbench busy and runs `command` on the worker thread; false,
    // and nothing runs, while the workbench is busy already.
    bool Start(Command command);
    // Asks the running command to stop at its next progress report.
    void Cancel() { cancel_.store(true, std::memory_order_relaxed); }
    bool cancelRequested() const { return cancel_.load(std::memory_order_relaxed); }

    // True once the running command has returned; Finish() then collects it.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Waits for the command to return and clears the busy mark. What the
    // command wrote may be read after this. Nothing happens when idle.
    void Finish();
    // The last progress reported, 0 to 100.
    int percent() const { return percent_.load(std::memory_order_relaxed); }
    // "" unless the command ended with an exception; then a message.
    const std::string& failure() const { return failure_; }

private:
    bool Report(size_t done, size_t total);

    Workbench& wb_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int> percent_{0};
    std::string failure_;  // written by the worker thread, read after Finish()
};
