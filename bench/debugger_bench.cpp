// Emulated speed under the debugger at maximum speed, on the bench's loops:
// the plain run loop, the debugger with nothing set (the plain run), ten
// execution breakpoints, and memory and I/O breakpoints (the watched handler
// table), none of them met. The real machine runs at 1.3 MHz.
//
//   build/bin/zelkor-debugger-bench [seconds per line]
//
// Also times step back: 10 emulated seconds of the mixed loop, then back to
// near the oldest snapshot, and a search back for a breakpoint hit that
// finds none (every snapshot replayed).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/loops.h"
#include "bench/speed.h"
#include "debugger/run.h"
#include "machine/machine.h"

namespace {

struct Setup {
    const char* name;
    void (*arm)(Debugger& d);
};

BreakRule Rule(BreakKind kind, Bank bank, uint16_t first, uint16_t last, std::optional<uint8_t> value = {}) {
    BreakRule rule;
    rule.kind = kind;
    rule.bank = bank;
    rule.first = first;
    rule.last = last;
    rule.value = value;
    return rule;
}

void Add(Debugger& d, BreakRule rule) {
    std::string error;
    if (!d.AddBreakpoint(rule, &error)) std::fprintf(stderr, "zelkor-debugger-bench: %s\n", error.c_str()), std::exit(1);
}

const Setup kSetups[] = {
    {"nothing set", [](Debugger&) {}},
    {"10 exec", [](Debugger& d) {
         for (uint16_t i = 0; i < 10; ++i) Add(d, Rule(BreakKind::Execute, Bank::ME0, uint16_t(0x5000 + i * 0x31), uint16_t(0x5000 + i * 0x31)));
     }},
    {"memory+io", [](Debugger& d) {
         Add(d, Rule(BreakKind::Write, Bank::ME0, 0x7600, 0x764F));
         Add(d, Rule(BreakKind::Read, Bank::ME0, 0x6000, 0x60FF));
         Add(d, Rule(BreakKind::Access, Bank::ME1, 0xF00E, 0xF00F));
         Add(d, Rule(BreakKind::Write, Bank::ME0, 0x4500, 0x4500, 0x99));
     }},
};

// Cycles per CPU second of `run(chunk)` calls for `seconds` of wall time.
template <typename Run>
double Measure(LH5801* m, double seconds, Run&& run) {
    using Clock = std::chrono::steady_clock;
    const auto wall0 = Clock::now();
    const double cpu0 = ProcessCpuSeconds();
    const uint64_t cycles0 = HostOf(m).cycles;
    while (std::chrono::duration<double>(Clock::now() - wall0).count() < seconds) run(uint64_t{1} << 20);
    return static_cast<double>(HostOf(m).cycles - cycles0) / (ProcessCpuSeconds() - cpu0) / 1e6;
}

std::unique_ptr<Machine> LoopMachine(const BenchLoop& loop) {
    auto machine = NewMachine();
    loop.load(&machine->record);
    machine->record.FrequenceMax = 1;
    return machine;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    for (const BenchLoop* loop : {&kMixedLoop, &kMemoryLoop}) {
        {
            auto machine = LoopMachine(*loop);
            LH5801* m = &machine->record;
            NullTracer plain;
            const double mhz = Measure(m, seconds, [&](uint64_t chunk) {
                const uint64_t until = HostOf(m).cycles + chunk;
                RunLoop(m, plain, [&] { return HostOf(m).cycles >= until; });
            });
            std::printf("%-12s %-12s %7.1f MHz per CPU second\n", loop->name, "run loop", mhz);
        }
        for (const Setup& setup : kSetups) {
            auto machine = LoopMachine(*loop);
            LH5801* m = &machine->record;
            Debugger d;
            setup.arm(d);
            d.Attach(m);
            const double mhz = Measure(m, seconds, [&](uint64_t chunk) {
                const uint64_t until = HostOf(m).cycles + chunk;
                const StopInfo stop = d.Run(m, {RunMode::Continue}, [&] { return HostOf(m).cycles >= until; });
                if (stop.reason != StopReason::Caller) std::fprintf(stderr, "unexpected stop\n"), std::exit(1);
            });
            std::printf("%-12s %-12s %7.1f MHz per CPU second\n", loop->name, setup.name, mhz);
        }
    }
    // Step back across 10 emulated seconds.
    auto machine = LoopMachine(kMixedLoop);
    LH5801* m = &machine->record;
    Debugger d;
    Add(d, Rule(BreakKind::Execute, Bank::ME0, 0x5000, 0x5000));
    d.Attach(m);
    const uint64_t end = HostOf(m).cycles + 10 * kOriginalFrequency;
    d.Run(m, {RunMode::Continue}, [&] { return HostOf(m).cycles >= end; });
    const uint64_t steps = d.steps();
    std::string error;
    // The worst case of back break: no earlier hit in all the snapshots.
    Add(d, Rule(BreakKind::Read, Bank::ME0, 0x6000, 0x6000));
    StopInfo stop;
    const auto t1 = std::chrono::steady_clock::now();
    const bool found = d.BackToBreak(m, &stop, &error);
    const double scan = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    std::printf("back break over the last %.1f emulated s, %s: %.3f s\n",
                static_cast<double>(HostOf(m).cycles) / kOriginalFrequency, found ? "found" : "no hit", scan);

    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = d.Back(m, steps * 98 / 100, &error);
    const double back = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("step back %s over %llu of %llu instructions (9.8 emulated s): %.3f s\n", ok ? "done" : error.c_str(),
                static_cast<unsigned long long>(steps * 98 / 100), static_cast<unsigned long long>(steps), back);
    return 0;
}
