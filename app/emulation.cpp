#include "app/emulation.h"

#include <array>
#include <cstring>
#include <future>
#include <optional>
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

// The key latch as the machine reads it.
std::array<uint8_t, sizeof(int32_t) + sizeof(LH5801::ScanClavier)> KeyLatchOf(const LH5801* m) {
    std::array<uint8_t, sizeof(int32_t) + sizeof(LH5801::ScanClavier)> bytes;
    std::memcpy(bytes.data(), &m->ToucheLue, sizeof(int32_t));
    std::memcpy(bytes.data() + sizeof(int32_t), m->ScanClavier, sizeof m->ScanClavier);
    return bytes;
}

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
        case CommandKind::KeyLatch: return KeyLatchSet(m, command.value);
        case CommandKind::DotsUnlit: return OffKeyWhileRunning(m);
        case CommandKind::Call: return command.call(m);
        case CommandKind::Watch:  // with no thread, nothing steps: a watch has nothing to see
        case CommandKind::Stop:
        case CommandKind::Pause:
        case CommandKind::Resume:
        case CommandKind::SingleStep:
        case CommandKind::DebugRun: return;  // the thread's own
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
    if (!debug) m_->Trace = 0;
    // The debugger's run (its checks cost nothing with no breakpoint) runs
    // the machine and the window's requests (step over, run to ...); a
    // request done or a breakpoint met pauses the thread. While a trace is
    // written its steps are the traced ones, breakpoints checked all the same.
    // A trace started or stopped, a new request or changed breakpoints end
    // the loop between two steps, and the run goes on in the loop they ask for.
    if (debugger_) debugger_->Attach(m_);
    bool off = false;
    do {
        traced_ = HostOf(m_).trace != nullptr;
        const std::optional<RunRequest> request = std::exchange(request_, std::nullopt);
        restart_ = false;
        if (debugger_ && request && request->mode != RunMode::Continue) {
            const StopInfo why = debugger_->Run(m_, *request, between);
            // Breakpoints changed meanwhile: the request goes on under them.
            if (why.reason == StopReason::Caller && restart_ && !request_) request_ = request;
            off = Stopped(why);
        } else if (!debugger_) {
            off = DebugRunLoop(m_, between);  // the plain loop when no trace is open
        } else {
            off = Stopped(debugger_->Run(m_, RunRequest{RunMode::Continue}, between));
        }
    } while (!off && !stop_);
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

// Why a run of the debugger ended: the CPU off (true), the caller (a command
// to apply), or a stop the window is told of, the thread then paused.
bool EmulationThread::Stopped(const StopInfo& why) {
    if (why.reason == StopReason::Off) return true;
    if (why.reason == StopReason::Caller) return false;
    paused_.store(true, std::memory_order_release);
    if (stopped_) stopped_(why);
    return false;
}

void EmulationThread::TellStepsMade() {
    for (auto& told : stepsMade_) if (told) told(m_);
    stepsMade_.clear();
}

bool EmulationThread::Between() {
    if (--countdown_ == 0) [[unlikely]] {
        countdown_ = kStepsBetweenLooks;
        HostOf(m_).buzzer.TellNow(HostOf(m_).cycles, m_->FrequenceMax == 0);
        if (HostOf(m_).frame.dirty && HostCounter() - lastPublish_ >= m_->liFrequency / kPublishPerSecond)
            PublishFrame();
        if (traced_ && TraceAtLimit(m_)) {
            StopTraceAtLimit(m_);
            traceLimitReached_.store(true, std::memory_order_release);
            return true;
        }
    }
    if (pending_.load(std::memory_order_relaxed)) [[unlikely]] {
        if (ApplyQueued()) return true;
    }
    if (paused_.load(std::memory_order_relaxed)) [[unlikely]] {
        WaitWhilePaused();
        return LeaveLoop();
    }
    if (watch_) [[unlikely]] {
        const auto latch = KeyLatchOf(m_);
        const int32_t before = m_->ToucheLue;
        if (!watch_(m_)) watch_ = nullptr;
        // The typing engine pressed or released a key, and drew it: an input
        // step back replays.
        if (debugger_ && KeyLatchOf(m_) != latch) {
            const int32_t now = m_->ToucheLue;
            const int32_t drawn = now > 0 ? now : before;
            debugger_->KeyChanged(m_, drawn > 0 ? static_cast<uint32_t>(drawn) : 0, now > 0);
        }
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
    for (const MachineCommand& command : queued) {
        switch (command.kind) {
            case CommandKind::Stop: stop_ = true; break;
            case CommandKind::Watch: watch_ = command.watch; break;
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
            case CommandKind::DebugRun:
                if (!debugger_) break;
                request_ = command.request;
                paused_.store(false, std::memory_order_release);
                break;
            case CommandKind::Call: {
                // The debugger's run chose its checks at its start: what it
                // watches changed, it starts again.
                const std::vector<std::pair<int, bool>> before = Watched();
                ApplyCommand(m_, command);
                if (Watched() != before) restart_ = true;
                break;
            }
            case CommandKind::Speed:
            case CommandKind::PixelSize:
            case CommandKind::DotsUnlit: ApplyCommand(m_, command); break;
            default:
                // The record changed between two steps: step back starts again from here.
                ApplyCommand(m_, command);
                if (debugger_) debugger_->TouchedOutsideSteps(m_);
        }
    }
    return LeaveLoop();
}

bool EmulationThread::TracerChanged() { return traced_ != (HostOf(m_).trace != nullptr); }

bool EmulationThread::LeaveLoop() { return stop_ || restart_ || request_.has_value() || TracerChanged(); }

// What the debugger's run watches: its breakpoints and whether it records the
// history.
std::vector<std::pair<int, bool>> EmulationThread::Watched() const {
    if (!debugger_) return {};
    std::vector<std::pair<int, bool>> watched{{0, debugger_->historyAlways()}};
    for (const Breakpoint& b : debugger_->breakpoints()) watched.emplace_back(b.id, b.enabled);
    return watched;
}

// Returns when a step may be made (a single step asked, or resumed) or the
// thread must stop; meanwhile it sleeps and applies what comes.
void EmulationThread::WaitWhilePaused() {
    TellStepsMade();
    while (paused_.load(std::memory_order_relaxed) && !LeaveLoop()) {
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
