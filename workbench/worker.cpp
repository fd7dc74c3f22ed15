/*
 * Runs one command at a time on a std::thread. Start resets the shared state, marks the workbench
 * busy and passes Report as the progress callback. The thread sets finished_ with release ordering
 * after the command returns or throws, and Finish joins it and clears the busy mark.
 */
#include "workbench/worker.h"

#include <algorithm>
#include <exception>

Worker::~Worker() {
    Cancel();
    Finish();
}

bool Worker::Start(Command command) {
    if (wb_.busy() || thread_.joinable()) return false;
    cancel_.store(false, std::memory_order_relaxed);
    finished_.store(false, std::memory_order_relaxed);
    percent_.store(0, std::memory_order_relaxed);
    failure_.clear();
    wb_.SetBusy(true);
    thread_ = std::thread([this, command = std::move(command)] {
        try {
            command([this](size_t done, size_t total) { return Report(done, total); });
        } catch (const std::exception& e) {
            // Out of memory on a huge image, for instance: told, not fatal.
            failure_ = std::string("The command failed: ") + e.what();
        }
        finished_.store(true, std::memory_order_release);
    });
    return true;
}

bool Worker::Report(size_t done, size_t total) {
    // E.g. 300 done of 1200 gives 25; a total of 0 gives 100, and an overrun is capped at 100.
    const size_t percent = total == 0 ? 100 : std::min<size_t>(100, done * 100 / total);
    percent_.store(static_cast<int>(percent), std::memory_order_relaxed);
    return !cancelRequested();
}

void Worker::Finish() {
    if (!thread_.joinable()) return;
    thread_.join();
    wb_.SetBusy(false);
}
