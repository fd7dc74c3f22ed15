#include "app/emulation.h"

#include <future>
#include <utility>

#include "app/session.h"
#include "debug/debug_run.h"
#include "debugger/run.h"
#include "machine/ce150.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/port.h"
#include "machine/step.h"

namespace {

// The thread looks at its frame every this many steps, and publishes it when
// it changed and the last one is older than kPublishPerSecond allows: the
// window sees a change within about half a frame of its own.
constexpr uint32_t kStepsBetweenLooks = 256;
constexpr int64_t kPublishPerSecond = 120;

}  // namespace

void ApplyCommand(LH5801* m, const MachineCommand& command) {
    switch (command.kind) {
        case CommandKind::OnKey: return OnKeyInterrupt(m);
        case CommandKind::HardReset: return HardResetMachine(m);
        case CommandKind::Second: return ClockAdvanceSecond(m);
        case CommandKind::Speed: m->FrequenceMax = command.value; return;
        case CommandKind::PixelSize:
            m->PixelSize = command.value;
            return DisplayRedrawDots(m);
        case CommandKind::Module: m->Module = command.value; return;
        case CommandKind::Ce150:
            m->CE150 = 1;
            return Ce150Initialise(m);
        case CommandKind::DrawKey: return DrawKey(m, command.value, command.pressed);
        case CommandKind::DotsUnlit: return OffKeyWhileRunning(m);
        case CommandKind::Call: return command.call(m);
        case CommandKind::Watch:  // with no thread, nothing steps: a watch has nothing to see
        case CommandKind::Stop:
        case CommandKind::DebugRun:
        case CommandKind::Pause:
        case CommandKind::Resume:
        case CommandKind::SingleStep: return;  // the thread's own
    }
}

void EmulationThread::Start(bool debug, std::function<void(LH5801*)> atOff) {
    if (thread_.joinable()) thread_.join();
    stop_ = false;
    stepsToMake_.clear();
    stepsMade_.clear();
    watch_ = nullptr;
    countdown_ = 1;
    lastPublish_ = 0;
    paused_.store(false);
    ended_.store(false);
    {
        std::lock_guard guard(lock_);
        running_.store(true);
    }
    thread_ = std::thread([this, debug, atOff = std::move(atOff)] { Run(debug, atOff); });
}

void EmulationThread::Run(bool debug, const std::function<void(LH5801*)>& atOff) {
    const auto between = [this] { return Between(); };
    bool off;
    if (debugger_ && !debug) {
        m_->Trace = 0;
        off = RunDebugger();
    } else if (debug) {
        off = DebugRunLoop(m_, between);
    } else {
        m_->Trace = 0;
        NullTracer plain;
        off = RunLoop(m_, plain, between);
    }
    // From here on a command goes to the leftovers; those queued meanwhile are
    // applied now, while the record is still this thread's.
    std::vector<MachineCommand> queued;
    {
        std::lock_guard guard(lock_);
        running_.store(false);
        queued.swap(queue_);
        pending_.store(false);
    }
    for (const MachineCommand& command : queued) ApplyCommand(m_, command);
    TellStepsMade();
    for (auto& told : stepsToMake_) if (told) told(m_);  // asked, never made: the run is over
    stepsToMake_.clear();
    paused_.store(false, std::memory_order_release);
    if (off && atOff) atOff(m_);
    PublishFrame();
    if (off) ended_.store(true);
}

bool EmulationThread::RunDebugger() {
    debugger_->Attach(m_);
    debugRunAsked_ = false;
    RunRequest request;
    const auto between = [this] { return Between(); };
    for (;;) {
        const StopInfo stop = debugger_->Run(m_, request, between);
        request = {};
        if (stop.reason == StopReason::Off) return true;
        if (stop_) return false;
        if (debugRunAsked_) {  // a new request ended the run: start it
            debugRunAsked_ = false;
            request = debugRequest_;
            continue;
        }
        if (stop.reason == StopReason::Caller) continue;
        paused_.store(true, std::memory_order_release);
        if (stopped_) stopped_(stop);
        WaitWhilePaused();
        if (stop_) return false;
        if (debugRunAsked_) {
            debugRunAsked_ = false;
            request = debugRequest_;
        }
    }
}

void EmulationThread::TellStepsMade() {
    for (auto& told : stepsMade_) if (told) told(m_);
    stepsMade_.clear();
}

bool EmulationThread::Between() {
    if (--countdown_ == 0) [[unlikely]] {
        countdown_ = kStepsBetweenLooks;
        HostOf(m_).buzzer.TellNow(HostOf(m_).cycles);
        if (HostOf(m_).frame.dirty && HostCounter() - lastPublish_ >= m_->liFrequency / kPublishPerSecond)
            PublishFrame();
    }
    if (pending_.load(std::memory_order_relaxed)) [[unlikely]] {
        if (ApplyQueued()) return true;
    }
    if (paused_.load(std::memory_order_relaxed)) [[unlikely]] {
        WaitWhilePaused();
        return stop_ || debugRunAsked_;
    }
    if (watch_) [[unlikely]] {
        if (!watch_(m_)) watch_ = nullptr;
    }
    return false;
}

// Applies every queued command, in order; true when one of them was Stop.
bool EmulationThread::ApplyQueued() {
    TellStepsMade();
    std::vector<MachineCommand> queued;
    {
        std::lock_guard guard(lock_);
        queued.swap(queue_);
        pending_.store(false, std::memory_order_relaxed);
    }
    bool touched = false;
    for (const MachineCommand& command : queued) {
        switch (command.kind) {
            case CommandKind::Stop: stop_ = true; break;
            case CommandKind::Watch: watch_ = command.watch; break;
            case CommandKind::DebugRun:
                if (!debugger_) break;
                debugRequest_ = command.request;
                debugRunAsked_ = true;
                paused_.store(false, std::memory_order_release);
                break;
            case CommandKind::Pause: paused_.store(true, std::memory_order_release); break;
            case CommandKind::Resume:
                paused_.store(false, std::memory_order_release);
                for (auto& told : stepsToMake_) if (told) told(m_);
                stepsToMake_.clear();
                break;
            case CommandKind::SingleStep:
                if (paused_.load(std::memory_order_relaxed)) stepsToMake_.push_back(command.call);
                else if (command.call) command.call(m_);
                break;
            default:
                ApplyCommand(m_, command);
                // A call only reads, or tells the debugger itself.
                touched = touched || command.kind != CommandKind::Call;
        }
    }
    // Step back starts again from here, the record being changed between steps.
    if (touched && debugger_) debugger_->TouchedOutsideSteps(m_);
    return stop_ || debugRunAsked_;
}

// Returns when a step may be made (a single step asked, or resumed) or the
// thread must stop; meanwhile it sleeps and applies what comes.
void EmulationThread::WaitWhilePaused() {
    TellStepsMade();
    while (!stop_ && !debugRunAsked_ && paused_.load(std::memory_order_relaxed)) {
        if (!stepsToMake_.empty()) {
            stepsMade_.push_back(std::move(stepsToMake_.front()));
            stepsToMake_.erase(stepsToMake_.begin());
            return;
        }
        if (HostOf(m_).frame.dirty) PublishFrame();
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return pending_.load(std::memory_order_relaxed); });
        }
        ApplyQueued();
    }
}

void EmulationThread::PublishFrame() {
    MachineHost& host = HostOf(m_);
    host.frames.Publish(host.frame);
    lastPublish_ = HostCounter();
}

void EmulationThread::Post(MachineCommand command) {
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(command));
    if (running_.load()) {
        pending_.store(true, std::memory_order_release);
        wake_.notify_one();
    }
}

void EmulationThread::CallAndWait(const std::function<void(LH5801*)>& call) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    bool queued = false;
    {
        std::lock_guard guard(lock_);
        if (running_.load()) {
            queue_.push_back({CommandKind::Call, 0, false, [&](LH5801* m) {
                                  call(m);
                                  done.set_value();
                              }});
            pending_.store(true, std::memory_order_release);
            wake_.notify_one();
            queued = true;
        }
    }
    if (queued) return finished.wait();  // the thread applies all it queued, even when it ends
    // No thread in its loop: once an ended one is joined the record is ours.
    if (thread_.joinable()) thread_.join();
    call(m_);
}

void EmulationThread::SingleStep() {
    std::promise<void> done;
    std::future<void> made = done.get_future();
    {
        std::lock_guard guard(lock_);
        if (!running_.load()) return;
        queue_.push_back({CommandKind::SingleStep, 0, false, [&](LH5801*) { done.set_value(); }});
        pending_.store(true, std::memory_order_release);
        wake_.notify_one();
    }
    made.wait();
}

std::unique_ptr<LH5801> EmulationThread::Snapshot() {
    std::unique_ptr<LH5801> copy;
    CallAndWait([&](LH5801* m) { copy = std::make_unique<LH5801>(*m); });
    return copy;
}

void EmulationThread::Stop() {
    if (!thread_.joinable()) return;
    Post({CommandKind::Stop});
    thread_.join();
}

bool EmulationThread::TakeEnded() {
    if (!ended_.exchange(false)) return false;
    if (thread_.joinable()) thread_.join();
    return true;
}

std::vector<MachineCommand> EmulationThread::TakeLeftovers() {
    std::lock_guard guard(lock_);
    std::vector<MachineCommand> left;
    left.swap(queue_);
    pending_.store(false);
    return left;
}
