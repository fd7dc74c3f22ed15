// The emulation thread: while the machine is on it alone reads and writes the
// record and draws the machine's frame. Everything else asks through command
// values in a queue, which the thread applies between two steps; the window
// reads a running machine only through copies the thread makes on request,
// and paints the frames it publishes.
//
//   EmulationThread thread(m);
//   thread.Start(debug, atOff);        // power-on
//   thread.Post({CommandKind::OnKey}); // the window's requests
//   thread.Pause(); thread.SingleStep(); auto copy = thread.Snapshot(); thread.Resume();
//   thread.Stop();                     // quit: stops and joins, atOff not run
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cpu/record.h"
#include "debugger/debugger.h"

enum class CommandKind : uint8_t {
    OnKey,       // the ON-key interrupt
    HardReset,   // Hard Reset's changes to the record
    Stop,        // end the run now (the program quits)
    Second,      // the calendar clock's one-second tick
    Speed,       // FrequenceMax := value
    PixelSize,   // PixelSize := value, the dots redrawn
    Module,      // Module := value
    Ce150,       // the CE-150 attached and initialised
    DrawKey,     // key `value` drawn pressed (`pressed`) or released
    KeyLatch,    // the key latch set to key `value` (0: released), an input step back replays
    DotsUnlit,   // every dot drawn unlit (the OFF key while running)
    Pause,       // stop stepping until Resume; commands are still applied
    Resume,
    SingleStep,  // while paused: one step, then paused again; `call` once it is made
    Call,        // `call` run on the record between two steps
    DebugRun,    // with a debugger: run as `request` asks (step over, out, until ...), resumed
    Watch,       // `watch` run between every two steps until it returns false
};

struct MachineCommand {
    CommandKind kind;
    uint32_t value = 0;
    bool pressed = false;
    std::function<void(LH5801*)> call = {};
    RunRequest request = {};
    std::function<bool(LH5801*)> watch = {};
};

// Applies a command that changes the record or the frame (not the thread's
// own: Stop, Pause, Resume, SingleStep), on whichever thread owns the record.
void ApplyCommand(LH5801* m, const MachineCommand& command);

class EmulationThread {
public:
    explicit EmulationThread(LH5801* m) : m_(m) {}
    EmulationThread(const EmulationThread&) = delete;
    EmulationThread& operator=(const EmulationThread&) = delete;
    ~EmulationThread() { Stop(); }

    // Runs the machine on a new thread (after reaping an ended one): the
    // debug run's traced steps when `debug` (and its trace is open), else
    // the plain ones. When the CPU switches itself off, `atOff` runs on that
    // thread before it ends.
    void Start(bool debug, std::function<void(LH5801*)> atOff);

    // Queues a command for the running thread (a thread that has ended
    // leaves it for TakeLeftovers).
    void Post(MachineCommand command);

    // Returns once the thread has stopped between two steps (or has ended).
    void Pause() {
        Post({CommandKind::Pause});
        CallAndWait([](LH5801*) {});
    }
    void Resume() { Post({CommandKind::Resume}); }

    // While paused: makes one step and returns once it is made (or the thread
    // has ended); while not paused returns at once.
    void SingleStep();

    // Runs `call` on the emulation thread between two steps and returns when
    // it has run; with no thread in its loop, runs it here once an ended
    // thread is joined.
    void CallAndWait(const std::function<void(LH5801*)>& call);

    // A copy of the whole record made between two steps.
    std::unique_ptr<LH5801> Snapshot();

    // Whether the thread is paused (as last applied by the thread).
    bool Paused() const { return paused_.load(std::memory_order_acquire); }

    // Asks a running thread to stop and waits for it; `atOff` is not run.
    // Commands it did not apply are left for TakeLeftovers.
    void Stop();

    // True once for each thread that ended because the CPU switched off;
    // the thread has then been joined.
    bool TakeEnded();

    // The commands an ended (joined) thread did not apply: the record is the
    // caller's again, and so are they.
    std::vector<MachineCommand> TakeLeftovers();

    bool Active() const { return thread_.joinable(); }

    // The debugger the thread runs under (null: none), set while no thread
    // runs. Its runs start at each Start (Attach); between two steps the
    // thread applies the commands and tells the debugger when they touched
    // the record (for step back; a Call that edits the record calls
    // TouchedOutsideSteps itself). A Call that changes what it watches
    // (breakpoints, the history) starts its run again. When a run stops at a
    // breakpoint, a finished step or an error, the thread pauses and calls
    // `stopped` on its own thread (keep it short: post to the window). The
    // debugger and the record are then reached through CallAndWait. While a
    // trace is written the debugger's steps are the traced ones.
    void SetDebugger(Debugger* debugger, std::function<void(const StopInfo&)> stopped) {
        debugger_ = debugger;
        stopped_ = std::move(stopped);
    }
    // Runs as asked from where the machine is (paused or not); returns at once.
    void DebugRun(const RunRequest& request) { Post({CommandKind::DebugRun, 0, false, {}, request}); }

    // True once each time the thread stopped the trace at its size limit.
    bool TakeTraceLimitReached() { return traceLimitReached_.exchange(false, std::memory_order_acq_rel); }

private:
    void Run(bool debug, const std::function<void(LH5801*)>& atOff);
    bool Between();  // the run loop's stop test: applies the commands
    bool ApplyQueued();
    void WaitWhilePaused();
    bool TracerChanged();  // a trace was started or stopped since the loop began
    bool LeaveLoop();      // the run loop must end: stop, a request, another tracer
    bool Stopped(const StopInfo& why);
    std::vector<std::pair<int, bool>> Watched() const;
    void PublishFrame();
    void TellStepsMade();

    LH5801* const m_;
    std::thread thread_;
    std::mutex lock_;  // guards queue_
    std::condition_variable wake_;
    std::vector<MachineCommand> queue_;
    std::atomic<bool> pending_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> running_{false};  // the thread is inside its loop and applies commands
    std::atomic<bool> traceLimitReached_{false};
    // The thread's own state.
    bool stop_ = false;
    bool traced_ = false;  // the loop running is the traced one
    Debugger* debugger_ = nullptr;
    std::function<void(const StopInfo&)> stopped_;
    std::optional<RunRequest> request_;  // asked, not yet begun
    bool restart_ = false;               // the debugger's run must start again
    std::vector<std::function<void(LH5801*)>> stepsToMake_;  // single steps asked, each told once made
    std::vector<std::function<void(LH5801*)>> stepsMade_;
    std::function<bool(LH5801*)> watch_;  // run between every two steps while set
    uint32_t countdown_ = 1;    // steps to the next look at the frame
    int64_t lastPublish_ = 0;
};
