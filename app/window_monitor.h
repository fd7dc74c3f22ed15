// The monitor's commands (debugger/monitor.h) on the window's machine: the
// console line of the debugger window. The machine runs on its emulation
// thread; a run asked here waits for its stop a short while, then leaves the
// machine running (the window shows the stop when it comes). `key` and
// `type` go through the window's typing (ProgramTransfer), as a paste does,
// and wait for their keys as long.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "debugger/monitor.h"

class Emulator;
class ProgramTransfer;

class WindowMonitorTarget : public MonitorTarget {
public:
    explicit WindowMonitorTarget(Emulator& emulator, std::chrono::milliseconds patience = std::chrono::seconds(2))
        : emulator_(emulator), patience_(patience) {}

    void Call(const std::function<void(LH5801*, Debugger&)>& f) override;
    StopInfo Run(const RunRequest& request) override;
    bool Key(const std::string& name, std::string* error) override;
    bool Type(const std::string& text, std::string* error) override;
    StopInfo Wait(uint64_t ms) override;
    bool SavePng(const std::string& path, std::string* error) override;

    // The window's typing; without it `key` and `type` refuse.
    void SetTyping(ProgramTransfer* typing) { typing_ = typing; }

private:
    bool TypeKeys(std::vector<uint8_t> keys, std::string* error);

    Emulator& emulator_;
    std::chrono::milliseconds patience_;
    ProgramTransfer* typing_ = nullptr;
};
