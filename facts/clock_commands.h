// The clock chip's commands (the port C bits 3-5 select one) and their names,
// as the machine report and the port trace print them.
#pragma once

#include <cstdint>

enum ClockCommand : uint32_t {
    kClockRegisterHold = 0,
    kClockRegisterShift = 1,
    kClockTimeSet = 2,
    kClockTimeRead = 3,
};

// The name of a command, or nullptr for a value that names none.
constexpr const char* ClockCommandName(uint32_t command) {
    constexpr const char* kNames[] = {"Register Hold", "Register Shift", "Time Set", "Time Read"};
    return command < sizeof kNames / sizeof kNames[0] ? kNames[command] : nullptr;
}
