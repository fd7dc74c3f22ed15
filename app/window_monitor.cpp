/*
 * Carries out the monitor's commands on the window's emulator. Debugger calls go through the
 * emulator. Runs and typed keys are started there and then polled each millisecond until a new
 * debug stop comes, the machine goes off, or patience runs out. Key names and texts become key
 * codes through the current model's tables before they go to the window's typing.
 */
#include "app/window_monitor.h"

#include <thread>

#include "app/emulator.h"
#include "app/program_io.h"
#include "app/typing.h"
#include "machine/keyboard.h"
#include "models/tables.h"
#include "cpu/pacing.h"
#include "host/frame.h"

namespace {

constexpr const char* kMachineOff = "the machine is off: switch it on with its ON key";

const ModelTables& Model(const Emulator& emulator) {
    const ModelTables* model = ModelTablesByLibrary(emulator.LibraryName());
    // An unknown library name falls back to the ZelkorA tables.
    return model ? *model : ZelkorATables();
}

StopInfo Refused(const std::string& why) {
    StopInfo stop = StopBecause(StopReason::Error);
    stop.text = why;
    return stop;
}

}  // namespace

void WindowMonitorTarget::Call(const std::function<void(LH5801*, Debugger&)>& f) { emulator_.CallDebugger(f); }

StopInfo WindowMonitorTarget::Run(const RunRequest& request) {
    if (!emulator_.IsOn()) return Refused(kMachineOff);
    // The stop count from before the run tells a new stop from the last one, and the loop waits
    // for it to change.
    const uint64_t before = emulator_.DebugStops();
    emulator_.DebugRun(request);
    const auto giveUp = std::chrono::steady_clock::now() + patience_;
    while (emulator_.DebugStops() == before) {
        if (!emulator_.IsOn()) return StopBecause(StopReason::Off);
        if (std::chrono::steady_clock::now() >= giveUp) {
            // When patience runs out, the machine keeps running and the caller gets a Caller stop
            // with the text "still running".
            StopInfo running = StopBecause(StopReason::Caller);
            running.text = "still running";
            return running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return emulator_.LastDebugStop();
}

// A key by name, typed as the window types a text's keys (held until the
// firmware has scanned it). ON and OFF stay the main window's.
bool WindowMonitorTarget::Key(const std::string& name, std::string* error) {
    const int key = KeyIndexByName(Model(emulator_), name);
    // A result of 0 means there is no key of that name.
    if (key == 0) return *error = "no key '" + name + "'", false;
    if (key == static_cast<int>(kKeyOn) || key == static_cast<int>(kKeyOff))
        return *error = "ON and OFF: press them in the main window", false;
    return TypeKeys({static_cast<uint8_t>(key)}, error);
}

bool WindowMonitorTarget::Type(const std::string& text, std::string* error) {
    const TypingPlan plan = PlanTyping(Model(emulator_), UnescapeTyped(text));
    if (!plan.untypable.empty()) return *error = "no key types " + DescribeUntypable(plan.untypable.front()), false;
    // Text that unescapes to no keys is refused, not queued as an empty job.
    if (plan.keys.empty()) return *error = "nothing to type", false;
    return TypeKeys(plan.keys, error);
}

// Queued after what the window types; waits for them as long as for a run.
// A breakpoint met meanwhile is told, as zelkor-cli debug tells it; the
// keys left are typed once the machine runs on.
bool WindowMonitorTarget::TypeKeys(std::vector<uint8_t> keys, std::string* error) {
    if (!typing_) return *error = "keys: use the machine's keyboard in the main window", false;
    // Counting stops from before the keys are queued also catches a breakpoint met while they are
    // typed.
    const uint64_t stops = emulator_.DebugStops();
    if (!typing_->TypeKeys(std::move(keys))) return *error = kMachineOff, false;
    const auto giveUp = std::chrono::steady_clock::now() + patience_;
    // Waits while typing lasts, the machine is on, no new stop has come and patience remains;
    // running out of patience or the machine going off still returns true below.
    while (typing_->Typing() && emulator_.IsOn() && emulator_.DebugStops() == stops &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (emulator_.DebugStops() == stops) return true;
    const StopInfo stop = emulator_.LastDebugStop();
    // The description needs the debugger's labels, so it is built inside a call through the
    // emulator.
    emulator_.CallDebugger([&](LH5801*, Debugger& d) { *error = DescribeStop(stop, d.labels()); });
    *error += " while the keys were typed; the rest is typed when the machine runs on";
    return false;
}

StopInfo WindowMonitorTarget::Wait(uint64_t ms) {
    // Milliseconds become cycles at the original frequency: 1000 ms gives kOriginalFrequency
    // cycles.
    return Run({RunMode::Cycles, ms * static_cast<uint64_t>(kOriginalFrequency) / 1000});
}

bool WindowMonitorTarget::SavePng(const std::string& path, std::string* error) {
    // The frame is polled and taken before its pixels are read for the file.
    emulator_.Poll();
    emulator_.TakeFrame();
    return SaveFramePng(emulator_.FramePixels(), path, error);
}
