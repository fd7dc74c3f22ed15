// The monitor: the debugger's command language, one line in, lines out. The
// command-line program (zelkor-cli debug) and the window's console line both
// run it; what only the program around the machine can do (run it, press
// keys, wait, save a picture) goes through a MonitorTarget.
//
// Line format of the answers: every answer line starts with a word that says
// what it is, so scripts can read them:
//   "stop ..."    why a run stopped, then the "at ..." line of where it is
//   "at P=E123 lcd_put+3  LDA (X)"      the place after every run or step
//   "regs A=05 X=7600 Y=0000 U=0000 S=7BF0 P=E123 C=1 Z=0 H=0 V=0 IE=1"
//   "mem ME0 7600: 41 42 ..  AB.."      16 bytes a line, hex and text
//   "dis E123  B5 05     LDI A,&05"     one instruction a line
//   "hist -3 E120 ..."                  history lines, the oldest first
//   "break 1: ..." / "watch 2: ..."     breakpoint lists and hits
//   "log ..."                           a watchpoint's line
//   "label E123 NAME", "lcd TEXT", "ok ..."
//   "error column 5: expected ')'"     one line for any bad input; the monitor goes on
//   "expect failed: ..."                a mismatch; a script ends there, status 1
//
// Commands (ADDR, N and values are expressions, so labels work there too):
//   break [exec] ADDR[..ADDR] | break read|write|access [io] ADDR[..ADDR] [=VALUE]
//         ... [if EXPR] [hits N]          (io: the second bank)
//   watch ... (as break; logs, never stops)
//   delete N|all    enable N    disable N    breaks
//   step [N]   next   finish   until ADDR   continue   run N instr|cycles
//   back [N]   back break
//   regs   set REG=VALUE   mem [io] ADDR [COUNT]   poke [io] ADDR BYTE...
//   dis [ADDR [COUNT]]   hist [COUNT]   labels [load FILE | add ADDR NAME | find NAME]
//   key NAME   type TEXT   wait MS   lcd   png FILE   eval EXPR   history on|off
//   save FILE       (the whole record, as the state file holds it)   help
//   expect reg NAME=VALUE | expect mem [io] ADDR BYTE... | expect lcd "TEXT"
//   quit
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/record.h"
#include "debugger/debugger.h"

constexpr size_t kMonitorLineMax = 4096;  // longer lines are refused

// The command words, as `help` lists them.
constexpr const char* kMonitorCommands =
    "break watch delete enable disable breaks step next finish until continue run back regs set mem poke dis "
    "hist history labels key type wait lcd png save eval expect help quit";

// What the program around the machine does for the monitor. Every call is
// made from the monitor's thread; Call runs `f` on the thread that owns the
// record and the debugger, between two steps.
class MonitorTarget {
public:
    virtual ~MonitorTarget() = default;
    virtual void Call(const std::function<void(LH5801*, Debugger&)>& f) = 0;
    // Runs as asked until it stops; the target applies its own inputs (clock
    // seconds) between the steps.
    virtual StopInfo Run(const RunRequest& request) = 0;
    // A key by name pressed and released (false with the reason for no such key).
    virtual bool Key(const std::string& name, std::string* error) = 0;
    virtual bool Type(const std::string& text, std::string* error) = 0;
    // Emulated milliseconds of running (breakpoints stop it early).
    virtual StopInfo Wait(uint64_t ms) = 0;
    virtual bool SavePng(const std::string& path, std::string* error) = 0;
    // `save FILE`: the whole record written to the file (by default here).
    virtual bool SaveRecord(const LH5801* m, const std::string& path, std::string* error);
};

struct MonitorReply {
    std::vector<std::string> lines;
    bool error = false;          // the line was refused (one "error ..." line)
    bool expectFailed = false;   // an expect did not hold
    bool quit = false;
};

class Monitor {
public:
    explicit Monitor(MonitorTarget& target) : target_(target) {}
    MonitorReply Execute(std::string_view line);
    // The reply to a line longer than kMonitorLineMax, for a reader that
    // dropped the rest of it.
    static MonitorReply LineTooLong();

private:
    MonitorTarget& target_;
};

// The display read back as text: each cell of 6 dot columns matched against
// the character patterns (5 columns of 7 dots, bit 0 the top row, the first
// for character 20). Cells that match nothing read "?", the trailing spaces
// are cut. `patterns` holds `count` characters.
std::string DisplayText(const LH5801* m, const uint8_t* patterns, int count);
// The patterns of the running image: a "FONT" label (our firmware's symbol
// file) names 95 characters there; else a system ROM's 96 at FCA0-FE7F.
std::vector<uint8_t> ImagePatterns(const LH5801* m, const Labels& labels, int* count);
