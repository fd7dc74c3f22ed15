// The debugger core: breakpoints and watchpoints, stepping, the history of the
// last instructions, step back, labels. No toolkit; the window and the monitor
// (zelkor-cli debug) are two faces of it.
//
// One Debugger belongs to one machine, and it is used only on the thread that
// owns the record (the emulation thread, or zelkor-cli's one thread): the
// window reaches it through EmulationThread::CallAndWait, like the record.
//
//   Debugger d;
//   d.Attach(m);                                   // first snapshot for step back
//   d.AddBreakpoint({BreakKind::Execute, Bank::ME0, 0xE123, 0xE123}, &error);
//   StopInfo why = d.Run(m, {RunMode::Continue}, stop);   // debugger/run.h
//   d.Run(m, {RunMode::StepOver}, stop);  d.Back(m, 1, &error);
//   d.TouchedOutsideSteps(m);   // after a key, a clock second, an edit ...
//
// `stop` is the caller's: it is called between two steps (once before the
// first) and applies what the caller has to (commands, the clock's seconds,
// a time limit); true makes Run return with StopReason::Caller. With no
// breakpoint, no watchpoint and no history asked for, Continue is the plain
// machine run (the null tracer): the checks cost nothing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cpu/record.h"
#include "debugger/expression.h"
#include "debugger/history.h"
#include "debugger/labels.h"

// What a breakpoint watches: the execution of an instruction at an address
// of the range (first bank), or a data read, write or either of a byte of
// the range in one bank (the second bank holds the I/O registers).
enum class BreakKind : uint8_t { Execute, Read, Write, Access };
enum class Bank : uint8_t { ME0, ME1 };

struct BreakRule {
    BreakKind kind = BreakKind::Execute;
    Bank bank = Bank::ME0;
    uint16_t first = 0, last = 0;      // the range, both ends included
    std::optional<uint8_t> value;      // memory only: only accesses of this byte
    std::string condition;             // an expression (debugger/expression.h); "" always true
    uint64_t hitCount = 0;             // stop from the hit-count'th hit on (0 or 1: every hit)
    bool log = false;                  // a watchpoint: logs a line, never stops
};

struct Breakpoint {
    int id = 0;                        // 1, 2, 3 ... never reused by one Debugger
    BreakRule rule;
    Expression condition;              // parsed from rule.condition
    bool enabled = true;
    uint64_t hits = 0;                 // accesses / executions that met the value and the condition
};

enum class RunMode : uint8_t {
    Continue,      // until a breakpoint, the CPU off or the caller's stop
    StepInto,      // one step (an instruction, or an interrupt entry)
    StepOver,      // a call is run through: stops once S is back at its depth
                   // before the call and P left the callee's flow, so a call
                   // followed by inline data still stops after its data
    StepOut,       // until a return takes S above its depth at the start
    Until,         // until P reaches `address` (or a breakpoint)
    Instructions,  // `count` steps
    Cycles,        // at least `count` cycles
};

struct RunRequest {
    RunMode mode = RunMode::Continue;
    uint64_t count = 0;
    uint16_t address = 0;
};

enum class StopReason : uint8_t {
    Breakpoint,  // `breakpoint` says which; for a memory one, the access fields
    Stepped,     // the step, step over, step out, until or count is done
    Off,         // the CPU executed OFF
    Caller,      // the caller's stop said so
    Error,       // a condition could not be evaluated: `text` says why
};

struct StopInfo {
    StopReason reason = StopReason::Stepped;
    int breakpoint = 0;         // id
    BreakKind kind = BreakKind::Execute;  // Read or Write for a memory hit
    uint16_t instruction = 0;   // P of the instruction that made the access
    Bank bank = Bank::ME0;
    bool write = false;
    uint16_t address = 0;       // memory breakpoints: the byte accessed
    uint8_t value = 0;          // ... the value read or written
    std::string text;
};

inline StopInfo StopBecause(StopReason reason) {
    StopInfo stop;
    stop.reason = reason;
    return stop;
}

// An edit of a byte by the user: straight into the bank's array (ROM too: a
// debugger may patch it), the system RAM's mirrors kept. Reading for views:
// ReadByte, without side effects (the keyboard port is not scanned).
void WriteByte(LH5801* m, Bank bank, uint16_t a, uint8_t v);
uint8_t ReadByte(const LH5801* m, Bank bank, uint16_t a);

// One line of description of a stop, e.g.
//   "stop break 2: write 7605 =41 by E123 (lcd_put+3)", "stop step".
std::string DescribeStop(const StopInfo& stop, const Labels& labels);
// A breakpoint's hit: "2: write io F00E =41 by E123 (lcd_put+3)".
std::string DescribeHit(const StopInfo& stop, const Labels& labels);
// "break 1: exec E123..E123 if A==5 hits 3 (2 so far)" and the like.
std::string DescribeBreakpoint(const Breakpoint& b);

class Debugger {
public:
    Debugger();
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    // Breakpoints and watchpoints (rule.log). Add returns the new id, or 0
    // with the reason in `error` (a bad range or condition; its column).
    int AddBreakpoint(const BreakRule& rule, std::string* error);
    bool DeleteBreakpoint(int id);
    void DeleteAllBreakpoints();
    bool EnableBreakpoint(int id, bool enabled);
    const std::vector<Breakpoint>& breakpoints() const { return breakpoints_; }
    const Breakpoint* FindBreakpoint(int id) const;
    // Whether an enabled execution breakpoint covers `a` (the window's margin).
    bool ExecuteBreakAt(uint16_t a) const;

    // Where watchpoint lines go (one line each, no newline). Default: dropped.
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // The history is recorded while a run uses the debugger's tracer (any
    // breakpoint or watchpoint, any stepping mode), and always when asked.
    void RecordHistoryAlways(bool on) { historyAlways_ = on; }
    bool historyAlways() const { return historyAlways_; }
    const History& history() const { return history_; }

    Labels& labels() { return labels_; }
    const Labels& labels() const { return labels_; }

    // Runs the machine as asked (include debugger/run.h to call it); returns
    // why it stopped. The request applies from the current P: a breakpoint
    // at P does not stop the run before its first step.
    template <typename Stop>
    StopInfo Run(LH5801* m, const RunRequest& request, Stop&& stop);

    // Step back. The debugger keeps snapshots of the whole record (and the
    // emulated time) every kSnapshotCycles and at each TouchedOutsideSteps,
    // and the keys of KeyChanged, over the last kBackSeconds of emulated
    // time. Back restores the nearest
    // snapshot and runs forward to the record as it was `instructions` steps
    // ago; BackToBreak to the previous stop of an enabled breakpoint. False
    // with the reason when that lies before the oldest snapshot (nothing is
    // changed then).
    bool Back(LH5801* m, uint64_t instructions, std::string* error);
    bool BackToBreak(LH5801* m, StopInfo* stop, std::string* error);

    // The first snapshot; call once the machine is powered on, before the
    // first Run.
    void Attach(LH5801* m);
    // Something changed the record or the emulated time between two steps
    // (a key, a clock second, an edit, a reset): a snapshot is taken, which
    // later step-backs start from. Also drops the snapshots of a future that
    // an earlier Back discarded.
    void TouchedOutsideSteps(LH5801* m);
    // A key pressed or released between two steps (the typing engine's):
    // the key latch as it is now, with key `drawn` drawn pressed or
    // released (0: none), noted at this position; the replays of step back
    // apply it there again. Lighter than a snapshot at each key.
    void KeyChanged(LH5801* m, uint32_t drawn, bool pressed);

    // Steps since Attach (interrupt entries included): the position step
    // back counts in.
    uint64_t steps() const { return steps_; }

    static constexpr uint64_t kSnapshotCycles = 130000;  // a tenth of an emulated second
    static constexpr uint64_t kBackSeconds = 10;

    // A watchpoint's line to the log.
    void Log(const std::string& line);

    // The run's internals, public for the tracers of debugger/run.h.
    struct Internals;
    Internals& internals() { return *in_; }

private:
    bool BackTo(LH5801* m, uint64_t target);
    void Replay(LH5801* m, uint64_t count);
    template <typename Tracer, typename Stop>
    StopInfo RunWith(LH5801* m, const RunRequest& request, Stop& stop);
    void RebuildMaps();
    void AfterStep(LH5801* m);
    bool NeedsTracer(const RunRequest& request) const;
    bool WatchesMemory() const;

    std::vector<Breakpoint> breakpoints_;
    int nextId_ = 1;
    std::function<void(const std::string&)> log_;
    bool historyAlways_ = false;
    History history_;
    Labels labels_;
    uint64_t steps_ = 0;
    std::unique_ptr<Internals> in_;
};
