#include "app/window_monitor.h"

#include <thread>

#include "app/emulator.h"
#include "cpu/pacing.h"
#include "host/frame.h"

namespace {

StopInfo Refused(const std::string& why) {
    StopInfo stop = StopBecause(StopReason::Error);
    stop.text = why;
    return stop;
}

}  // namespace

void WindowMonitorTarget::Call(const std::function<void(LH5801*, Debugger&)>& f) { emulator_.CallDebugger(f); }

StopInfo WindowMonitorTarget::Run(const RunRequest& request) {
    if (!emulator_.IsOn()) return Refused("the machine is off: switch it on with its ON key");
    const uint64_t before = emulator_.DebugStops();
    emulator_.DebugRun(request);
    const auto giveUp = std::chrono::steady_clock::now() + patience_;
    while (emulator_.DebugStops() == before) {
        if (!emulator_.IsOn()) return StopBecause(StopReason::Off);
        if (std::chrono::steady_clock::now() >= giveUp) {
            StopInfo running = StopBecause(StopReason::Caller);
            running.text = "still running";
            return running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return emulator_.LastDebugStop();
}

// The window's own keyboard and mouse press the machine's keys.
bool WindowMonitorTarget::Key(const std::string&, std::string* error) {
    *error = "keys: use the machine's keyboard in the main window";
    return false;
}

bool WindowMonitorTarget::Type(const std::string& text, std::string* error) { return Key(text, error); }

StopInfo WindowMonitorTarget::Wait(uint64_t ms) {
    return Run({RunMode::Cycles, ms * static_cast<uint64_t>(kOriginalFrequency) / 1000});
}

bool WindowMonitorTarget::SavePng(const std::string& path, std::string* error) {
    emulator_.Poll();
    emulator_.TakeFrame();
    return SaveFramePng(emulator_.FramePixels(), path, error);
}
