/*
 * Keeps the debugger's breakpoints and its step-back history. Breakpoints live in a list, and
 * RebuildMaps expands them into per-address maps after every change. CheckExecute and
 * ProcessAccessHits, called from the run, match hits against the list, count them and test
 * conditions. Each hit then stops the run, is logged, or, while scanning, is only noted. Step back
 * restores the newest snapshot at or before the target, replays the steps to it and drops the
 * undone future. BackToBreak replays segments newest first to find the last hit before now.
 */
#include "debugger/debugger.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "cpu/pacing.h"
#include "debugger/run.h"
#include "facts/hex.h"
#include "machine/display.h"
#include "machine/keyboard.h"

namespace {

// Once this many snapshots are kept, the oldest is dropped whatever its age.
constexpr size_t kMaxSnapshots = 300;  // about 49 MB of records

const char* KindName(BreakKind k) {
    switch (k) {
        case BreakKind::Execute: return "exec";
        case BreakKind::Read: return "read";
        case BreakKind::Write: return "write";
        case BreakKind::Access: return "access";
    }
    return "";
}

// Whether the breakpoint's value and condition hold for this hit; a condition
// that cannot be evaluated holds (the run stops, and says why).
bool Holds(const Breakpoint& b, const LH5801* m, std::string* error) {
    // When Evaluate fails, its message is left in *error and the hit counts as holding; the
    // callers turn that message into an Error stop.
    int32_t value = 1;
    if (!b.condition.Evaluate(m, &value, error)) return true;
    return value != 0;
}

// Counts the hit and says whether it stops the run (or logs); a replay
// counts as the run did, so that hit counts hold across step back.
bool Counts(Breakpoint& b) {
    // Counted only after the condition holds. With hitCount 3, the first two matching hits return
    // false and the third and later ones return true; a hitCount of 0 or 1 stops on every hit.
    ++b.hits;
    return b.hits >= b.rule.hitCount;
}

}  // namespace

std::string DescribeBreakpoint(const Breakpoint& b) {
    const BreakRule& s = b.rule;
    // Produces text such as "break 2: write io 1000..1010 =41 hits 3 (1 hit) disabled".
    std::string text = std::string(s.log ? "watch " : "break ") + std::to_string(b.id) + ": " + KindName(s.kind);
    // The bank is shown only for memory kinds, since AddBreakpoint refuses the second bank for
    // execution rules.
    if (s.kind != BreakKind::Execute) text += s.bank == Bank::ME1 ? " io" : "";
    text += " " + FormatHex(s.first, 4);
    if (s.last != s.first) text += ".." + FormatHex(s.last, 4);
    if (s.value) text += " =" + FormatHex(*s.value, 2);
    if (!s.condition.empty()) text += " if " + s.condition;
    if (s.hitCount > 1) text += " hits " + std::to_string(s.hitCount);
    text += " (" + std::to_string(b.hits) + (b.hits == 1 ? " hit" : " hits") + ")";
    if (!b.enabled) text += " disabled";
    return text;
}

std::string DescribeHit(const StopInfo& stop, const Labels& labels) {
    const auto where = [&](uint16_t a) {
        const std::string name = labels.Describe(a);
        return FormatHex(a, 4) + (name.empty() ? "" : " (" + name + ")");
    };
    // An execution hit shows only the instruction; a memory hit also shows the bank, address,
    // value and the instruction that made the access.
    if (stop.kind == BreakKind::Execute) return std::to_string(stop.breakpoint) + ": exec " + where(stop.instruction);
    return std::to_string(stop.breakpoint) + ": " + (stop.write ? "write " : "read ") +
           (stop.bank == Bank::ME1 ? "io " : "") + FormatHex(stop.address, 4) + " =" + FormatHex(stop.value, 2) + " by " +
           where(stop.instruction);
}

std::string DescribeStop(const StopInfo& stop, const Labels& labels) {
    switch (stop.reason) {
        case StopReason::Breakpoint: return "stop break " + DescribeHit(stop, labels);
        case StopReason::Stepped: return "stop step";
        case StopReason::Off: return "stop off: the CPU executed OFF";
        // A caller stop with no text reads "stop done".
        case StopReason::Caller: return "stop " + (stop.text.empty() ? std::string("done") : stop.text);
        case StopReason::Error: return "stop error: " + stop.text;
    }
    return "stop";
}

void WriteByte(LH5801* m, Bank bank, uint16_t a, uint8_t v) {
    // First-bank 7000-7FFF goes through SystemRamWrite, other first-bank addresses are stored
    // straight into the array, and the second bank is written raw.
    if (bank == Bank::ME1) m->ME1[a] = v;
    else if (a >= 0x7000 && a < 0x8000) SystemRamWrite(m, a, v);
    else m->ME0[a] = v;
}

// First-bank reads go through ME0Read; second-bank reads are raw.
uint8_t ReadByte(const LH5801* m, Bank bank, uint16_t a) { return bank == Bank::ME1 ? m->ME1[a] : ME0Read(m, a); }

Debugger::Debugger() : in_(std::make_unique<Internals>()) {
    // The free functions below receive only Internals; these back pointers let them reach the
    // debugger and its breakpoint list.
    in_->owner = this;
    in_->breakpoints = &breakpoints_;
}
Debugger::~Debugger() = default;

int Debugger::AddBreakpoint(const BreakRule& rule, std::string* error) {
    // On a failure the function returns 0 and writes the reason only when error is non-null.
    if (rule.last < rule.first) {
        if (error) *error = "the range ends before it starts";
        return 0;
    }
    if (rule.kind == BreakKind::Execute && (rule.value || rule.bank == Bank::ME1)) {
        if (error) *error = "an execution breakpoint has no value and no second bank";
        return 0;
    }
    ExpressionError parseError;
    // Parsed even when empty; only a non-empty condition that fails to parse rejects the rule.
    auto condition = Expression::Parse(rule.condition, &labels_, &parseError);
    if (!rule.condition.empty() && !condition) {
        if (error) *error = "condition " + DescribeError(parseError);
        return 0;
    }
    Breakpoint b;
    // Ids only grow, and a deleted id is not handed out again.
    b.id = nextId_++;
    b.rule = rule;
    if (!rule.condition.empty()) b.condition = std::move(*condition);
    breakpoints_.push_back(std::move(b));
    // Every change to the list or to an enabled flag rebuilds the maps.
    RebuildMaps();
    return breakpoints_.back().id;
}

bool Debugger::DeleteBreakpoint(int id) {
    const auto it = std::find_if(breakpoints_.begin(), breakpoints_.end(), [&](const Breakpoint& b) { return b.id == id; });
    if (it == breakpoints_.end()) return false;
    // erase invalidates pointers earlier returned by FindBreakpoint.
    breakpoints_.erase(it);
    RebuildMaps();
    return true;
}

void Debugger::DeleteAllBreakpoints() {
    breakpoints_.clear();
    RebuildMaps();
}

bool Debugger::EnableBreakpoint(int id, bool enabled) {
    for (Breakpoint& b : breakpoints_)
        if (b.id == id) {
            b.enabled = enabled;
            RebuildMaps();
            return true;
        }
    return false;
}

const Breakpoint* Debugger::FindBreakpoint(int id) const {
    for (const Breakpoint& b : breakpoints_)
        if (b.id == id) return &b;
    return nullptr;
}

bool Debugger::ExecuteBreakAt(uint16_t a) const {
    // Counts only enabled, non-log execution rules; it does not consult the condition or the hit
    // count.
    for (const Breakpoint& b : breakpoints_)
        if (b.enabled && !b.rule.log && b.rule.kind == BreakKind::Execute && a >= b.rule.first && a <= b.rule.last)
            return true;
    return false;
}

void Debugger::RebuildMaps() {
    Internals& in = *in_;
    // Cleared and refilled from enabled breakpoints only, so a disabled one sets no bit.
    in.execute.Clear();
    in.read0.Clear();
    in.write0.Clear();
    in.read1.Clear();
    in.write1.Clear();
    in.anyExecute = in.anyMemory = false;
    for (const Breakpoint& b : breakpoints_) {
        if (!b.enabled) continue;
        const BreakRule& s = b.rule;
        const bool reads = s.kind == BreakKind::Read || s.kind == BreakKind::Access;
        const bool writes = s.kind == BreakKind::Write || s.kind == BreakKind::Access;
        // A uint32_t counter lets a range ending at FFFF finish; a uint16_t would wrap to 0 and
        // never end.
        for (uint32_t a = s.first; a <= s.last; ++a) {
            if (s.kind == BreakKind::Execute) in.execute.Set(static_cast<uint16_t>(a));
            if (reads) (s.bank == Bank::ME0 ? in.read0 : in.read1).Set(static_cast<uint16_t>(a));
            if (writes) (s.bank == Bank::ME0 ? in.write0 : in.write1).Set(static_cast<uint16_t>(a));
        }
        // These flags let NeedsTracer and BackToBreak see at once whether any enabled breakpoint
        // of each sort exists.
        if (s.kind == BreakKind::Execute) in.anyExecute = true;
        else in.anyMemory = true;
    }
}

bool Debugger::NeedsTracer(const RunRequest& request) const {
    // A Continue run needs no tracer only when no breakpoint, forced history or scan is active.
    return request.mode != RunMode::Continue || in_->anyExecute || in_->anyMemory || historyAlways_ ||
           in_->scanning;
}

bool Debugger::WatchesMemory() const { return in_->anyMemory; }

bool CheckExecute(Debugger::Internals& in, LH5801* m, uint64_t step) {
    Debugger& d = *in.owner;
    bool stops = false;
    for (Breakpoint& b : *in.breakpoints) {
        // The maps only filter; here each breakpoint's range is checked against P again.
        if (!b.enabled || b.rule.kind != BreakKind::Execute || m->P < b.rule.first || m->P > b.rule.last) continue;
        std::string error;
        // The condition is tested before counting, so a hit whose condition is false is not
        // counted.
        if (!Holds(b, m, &error) || !Counts(b)) continue;
        StopInfo info = StopBecause(StopReason::Breakpoint);
        info.breakpoint = b.id;
        info.instruction = m->P;
        // A failed condition turns the stop into an Error stop that names the breakpoint.
        if (!error.empty()) {
            info.reason = StopReason::Error;
            info.text = "break " + std::to_string(b.id) + ": " + error;
        }
        if (in.scanning) {
            // While scanning nothing stops. Log rules and hits at or after scanBefore are skipped,
            // and each later hit replaces the one noted, so scanStop ends as the last hit before
            // scanBefore; with scanBefore 0 nothing is noted.
            if (b.rule.log || step >= in.scanBefore) continue;
            in.scanFound = true;
            in.scanLast = step;
            in.scanStop = info;
            continue;
        }
        if (b.rule.log) {
            d.Log("log watch " + DescribeHit(info, d.labels()));
            continue;
        }
        // Every matching breakpoint is counted, but the stop reports the first one in list order.
        if (!stops) in.stop = info;
        stops = true;
    }
    return stops;
}

void ProcessAccessHits(Debugger::Internals& in, LH5801* m, uint64_t step) {
    Debugger& d = *in.owner;
    const int count = in.hitCount;
    // The buffered hits are taken and the counter reset before matching, so each hit is handled
    // once.
    in.hitCount = 0;
    for (int h = 0; h < count; ++h) {
        const AccessHit& hit = in.hits[h];
        for (Breakpoint& b : *in.breakpoints) {
            const BreakRule& s = b.rule;
            if (!b.enabled || s.kind == BreakKind::Execute || s.bank != hit.bank) continue;
            if (hit.address < s.first || hit.address > s.last) continue;
            // An Access rule matches both directions; Read and Write rules match only their own.
            if (s.kind == BreakKind::Read && hit.write) continue;
            if (s.kind == BreakKind::Write && !hit.write) continue;
            if (s.value && *s.value != hit.value) continue;
            std::string error;
            if (!Holds(b, m, &error) || !Counts(b)) continue;
            StopInfo info = StopBecause(StopReason::Breakpoint);
            info.breakpoint = b.id;
            info.kind = hit.write ? BreakKind::Write : BreakKind::Read;
            // The hit is attributed to the instruction address that Internals holds for the
            // current step.
            info.instruction = in.instruction;
            info.bank = hit.bank;
            info.write = hit.write;
            info.address = hit.address;
            info.value = hit.value;
            if (!error.empty()) {
                info.reason = StopReason::Error;
                info.text = "break " + std::to_string(b.id) + ": " + error;
            }
            if (in.scanning) {
                if (s.log || step >= in.scanBefore) continue;
                in.scanFound = true;
                in.scanLast = step;
                in.scanStop = info;
                continue;
            }
            if (s.log) {
                d.Log("log watch " + DescribeHit(info, d.labels()));
                continue;
            }
            // stopNow spans all hits of the step, and the first stopping hit keeps its info.
            if (!in.stopNow) in.stop = info;
            in.stopNow = true;
        }
    }
}

void Debugger::Log(const std::string& line) {
    // With no log callback set, lines are dropped.
    if (log_) log_(line);
}

void TakeSnapshot(Debugger::Internals& in, LH5801* m, uint64_t step) {
    MachineHost& host = HostOf(m);
    in.nextSnapshot = host.cycles + Debugger::kSnapshotCycles;
    // Keep one snapshot at least kBackSeconds old, and no more than that.
    const uint64_t horizon = Debugger::kBackSeconds * kOriginalFrequency;
    // The front goes while at least two remain and either the cap is reached or the second is
    // already older than the horizon. The oldest kept thus always reaches at least kBackSeconds
    // back: with snapshots at cycles 0 and 5 and the clock at horizon+6, the one at 0 goes.
    while (in.snapshots.size() >= 2 && (in.snapshots.size() >= kMaxSnapshots ||
                                        host.cycles - in.snapshots[1].cycles > horizon)) {
        // The record moves to spare and is reused by the next snapshot instead of a new
        // allocation.
        in.spare.push_back(std::move(in.snapshots.front().record));
        in.snapshots.pop_front();
    }
    // Inputs before the oldest snapshot are never replayed again.
    while (!in.inputs.empty() && in.inputs.front().step < in.snapshots.front().step) {
        in.inputs.pop_front();
        // nextInput indexes inputs, so popping the front shifts it down by one.
        if (in.nextInput > 0) --in.nextInput;
    }
    RecordSnapshot s;
    if (!in.spare.empty()) {
        s.record = std::move(in.spare.back());
        in.spare.pop_back();
    } else {
        s.record = std::make_unique<LH5801>();
    }
    {
        // The window thread writes the key latch under this lock.
        std::lock_guard keys(host.keyboardLock);
        std::memcpy(s.record.get(), m, sizeof(LH5801));
    }
    s.step = step;
    s.cycles = host.cycles;
    for (const Breakpoint& b : *in.breakpoints) s.hits.emplace_back(b.id, b.hits);
    // Records whether execution breakpoints were already checked at this step, so a restore there
    // does not count them again.
    s.executeChecked = in.executeCheckedAt == step;
    in.snapshots.push_back(std::move(s));
}

void Debugger::Attach(LH5801* m) {
    Internals& in = *in_;
    // Snapshots, inputs and history are all dropped, and counting restarts at step 0 with a fresh
    // snapshot, so nothing before this can be stepped back to.
    for (RecordSnapshot& s : in.snapshots) in.spare.push_back(std::move(s.record));
    in.snapshots.clear();
    in.inputs.clear();
    in.nextInput = 0;
    in.nextInputStep = UINT64_MAX;
    steps_ = 0;
    in.executeCheckedAt = UINT64_MAX;
    history_.Clear();
    TakeSnapshot(in, m, 0);
}

void Debugger::TouchedOutsideSteps(LH5801* m) {
    Internals& in = *in_;
    // When the newest snapshot is at the current step, it is rewritten in place, so a change made
    // outside the steps is what a later restore brings back.
    if (!in.snapshots.empty() && in.snapshots.back().step == steps_) {
        {
            std::lock_guard keys(HostOf(m).keyboardLock);  // the window thread writes the key latch
            std::memcpy(in.snapshots.back().record.get(), m, sizeof(LH5801));
        }
        in.snapshots.back().cycles = HostOf(m).cycles;
        in.snapshots.back().hits.clear();
        for (const Breakpoint& b : breakpoints_) in.snapshots.back().hits.emplace_back(b.id, b.hits);
        in.snapshots.back().executeChecked = in.executeCheckedAt == steps_;
        in.nextSnapshot = HostOf(m).cycles + kSnapshotCycles;
        return;
    }
    TakeSnapshot(in, m, steps_);
}

void Debugger::KeyChanged(LH5801* m, uint32_t drawn, bool pressed) {
    Internals& in = *in_;
    LatchInput input;
    input.step = steps_;
    {
        std::lock_guard keys(HostOf(m).keyboardLock);
        // The latch and the scan matrix are copied under the lock the window thread writes them
        // under.
        input.key = m->ToucheLue;
        std::memcpy(input.scan, m->ScanClavier, sizeof input.scan);
    }
    input.drawn = drawn;
    input.pressed = pressed;
    // A future an earlier Back discarded goes, as its snapshots went.
    while (!in.inputs.empty() && in.inputs.back().step > steps_) in.inputs.pop_back();
    in.inputs.push_back(input);
    // A live input leaves nextInput past the end and nextInputStep at UINT64_MAX, so nothing is
    // replayed until a restore resets them.
    in.nextInput = in.inputs.size();
    in.nextInputStep = UINT64_MAX;
}

void ApplyInputs(Debugger::Internals& in, LH5801* m, uint64_t step) {
    // Applies in order every input recorded up to and including step, then sets nextInputStep to
    // when the next is due, or UINT64_MAX.
    for (; in.nextInput < in.inputs.size() && in.inputs[in.nextInput].step <= step; ++in.nextInput) {
        const LatchInput& input = in.inputs[in.nextInput];
        {
            std::lock_guard keys(HostOf(m).keyboardLock);
            std::atomic_ref<int32_t>(m->ToucheLue).store(input.key, std::memory_order_relaxed);
            std::memcpy(m->ScanClavier, input.scan, sizeof m->ScanClavier);
        }
        DrawKey(m, input.drawn, input.pressed);
    }
    in.nextInputStep = in.nextInput < in.inputs.size() ? in.inputs[in.nextInput].step : UINT64_MAX;
}

namespace {

// The record, the emulated time and the hit counts of a snapshot (none for
// a breakpoint set since), with the window's dots drawn from it.
void Restore(LH5801* m, const RecordSnapshot& s, Debugger::Internals& in, std::vector<Breakpoint>& breakpoints) {
    {
        std::lock_guard keys(HostOf(m).keyboardLock);  // the key latch is shared with the window thread
        std::memcpy(m, s.record.get(), sizeof(LH5801));
    }
    in.executeCheckedAt = s.executeChecked ? s.step : UINT64_MAX;
    HostOf(m).cycles = s.cycles;
    // The inputs from its step on are replayed; one that came at that step
    // too may be in the snapshot already, and applying it again is the same.
    in.nextInput = 0;
    while (in.nextInput < in.inputs.size() && in.inputs[in.nextInput].step < s.step) ++in.nextInput;
    in.nextInputStep = in.nextInput < in.inputs.size() ? in.inputs[in.nextInput].step : UINT64_MAX;
    DisplayRedrawDots(m);
    // A breakpoint missing from the snapshot, set after it was taken, restarts at zero hits.
    for (Breakpoint& b : breakpoints) {
        b.hits = 0;
        for (const auto& [id, hits] : s.hits)
            if (id == b.id) b.hits = hits;
    }
}

}  // namespace

// Runs `count` steps from a restored snapshot without pacing, history,
// logging or stops (scanning notes the breakpoint hits instead).
void Debugger::Replay(LH5801* m, uint64_t count) {
    if (count == 0) return;
    MachineHost& host = HostOf(m);
    // Pacing settings are saved here and put back when the replay ends.
    const uint32_t frequenceMax = m->FrequenceMax;
    const bool paceWhileWaiting = host.paceWhileWaiting;
    m->FrequenceMax = 1;
    host.paceWhileWaiting = false;
    host.paceUntil = 0;
    // The replay's Run can change recordHistory, so the interrupted run's value is put back
    // afterwards.
    const bool recordHistory = in_->recordHistory;  // of a run this replay interrupts
    in_->replaying = true;
    const auto never = [] { return false; };
    // The breakpoints count their hits and note them, but stop nothing
    // and log nothing; a plain step back notes none.
    const bool scanning = in_->scanning;
    // A plain step back sets scanBefore to 0 so that no hit is noted; BackToBreak keeps its own
    // bound.
    if (!scanning) in_->scanBefore = 0;
    in_->scanning = true;
    Run(m, {RunMode::Instructions, count}, never);
    in_->scanning = scanning;
    in_->replaying = false;
    in_->recordHistory = recordHistory;
    m->FrequenceMax = frequenceMax;
    host.paceWhileWaiting = paceWhileWaiting;
}

bool Debugger::Back(LH5801* m, uint64_t instructions, std::string* error) {
    Internals& in = *in_;
    // The target would fall before step 0 or before the oldest snapshot. With steps_ at 1000 and
    // the oldest snapshot at 400, Back(700) fails, reporting a reach of 600.
    if (instructions > steps_ || in.snapshots.empty() || in.snapshots.front().step > steps_ - instructions) {
        const uint64_t reach = in.snapshots.empty() ? 0 : steps_ - in.snapshots.front().step;
        if (error) *error = "step back reaches " + std::to_string(reach) + " instructions back at most here";
        return false;
    }
    return BackTo(m, steps_ - instructions);
}

bool Debugger::BackTo(LH5801* m, uint64_t target) {
    Internals& in = *in_;
    size_t k = in.snapshots.size();
    while (k > 0 && in.snapshots[k - 1].step > target) --k;
    if (k == 0) return false;
    const RecordSnapshot& s = in.snapshots[k - 1];
    Restore(m, s, in, breakpoints_);
    steps_ = s.step;
    // host.cycles never reaches UINT64_MAX, so no snapshot is taken during the replay.
    in.nextSnapshot = UINT64_MAX;  // no snapshots while replaying
    Replay(m, target - s.step);
    ApplyInputs(in, m, target);  // the keys that came at the target itself
    // The future that was undone: its snapshots, keys and history go.
    while (!in.snapshots.empty() && in.snapshots.back().step > target) {
        in.spare.push_back(std::move(in.snapshots.back().record));
        in.snapshots.pop_back();
    }
    while (!in.inputs.empty() && in.inputs.back().step > target) in.inputs.pop_back();
    // Every remaining input now lies in the past, so none is due for replay.
    in.nextInput = in.inputs.size();
    in.nextInputStep = UINT64_MAX;
    history_.DropFrom(target);
    in.nextSnapshot = HostOf(m).cycles + kSnapshotCycles;
    // The run was here once and went on: its execution breakpoints here
    // were checked (counted, never stopping) as the run did then.
    if (in.anyExecute && in.execute.Test(m->P) && in.executeCheckedAt != steps_) {
        const bool scanning = in.scanning;
        in.scanning = true;
        in.scanBefore = 0;
        in.executeCheckedAt = steps_;
        CheckExecute(in, m, steps_);
        in.scanning = scanning;
    }
    return true;
}

bool Debugger::BackToBreak(LH5801* m, StopInfo* stop, std::string* error) {
    Internals& in = *in_;
    if (!in_->anyExecute && !in_->anyMemory) {
        if (error) *error = "no breakpoint is enabled";
        return false;
    }
    const uint64_t now = steps_;
    // The segments between snapshots, the newest first: each is replayed
    // once, noting the last hit before now.
    bool found = false;
    uint64_t at = 0;
    StopInfo info;
    uint64_t end = now;
    // Only hits at steps before now are noted.
    in.scanBefore = now;
    // Newest segment first: the first segment with a hit holds the latest hit overall, since every
    // newer segment was scanned without one.
    for (size_t k = in.snapshots.size(); k > 0 && !found; --k) {
        const RecordSnapshot& s = in.snapshots[k - 1];
        // Skips snapshots past end.
        if (s.step > end) continue;
        Restore(m, s, in, breakpoints_);
        steps_ = s.step;
        in.nextSnapshot = UINT64_MAX;
        in.scanning = true;
        in.scanFound = false;
        in.hitCount = 0;
        // Each segment ends where the newer one started, so every step from the oldest snapshot to
        // now is replayed at most once.
        Replay(m, end - s.step);
        in.scanning = false;
        if (in.scanFound) {
            found = true;
            at = in.scanLast;
            info = in.scanStop;
        }
        end = s.step;
    }
    if (!found) {
        // Replays back to now; steps_ is then set to now explicitly.
        BackTo(m, now);  // where it was
        steps_ = now;
        if (error) *error = "no earlier breakpoint hit in the last " + std::to_string(kBackSeconds) + " s";
        return false;
    }
    // at is the step where the last hit was noted, and the machine is returned there.
    BackTo(m, at);
    if (stop) *stop = info;
    return true;
}
