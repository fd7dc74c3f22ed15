// The bench loop at the original frequency: emulated seconds paced on the
// host counter, as the emulation thread runs them with "Fréquence originale".
// Reports the speed reached against the host's clock, and the share of one
// core the paced thread took (it sleeps whenever it is a millisecond ahead).
#include <time.h>

#include <chrono>
#include <cstdio>

#include "cpu/pacing.h"
#include "machine/step.h"

namespace {

double ThreadSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

int RunPaced(LH5801* m, double emulatedSeconds) {
    if (!BuildCycleTimeTable(m)) {
        std::fprintf(stderr, "zelkor-bench: the host has no high-resolution counter\n");
        return 1;
    }
    m->FrequenceMax = 0;
    const uint64_t targetCycles = static_cast<uint64_t>(emulatedSeconds * kOriginalFrequency);
    uint64_t cycles = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ThreadSeconds();
    NullTracer plain;
    RunLoop(m, plain, [&] { return HostOf(m).cycles >= targetCycles; });
    cycles = HostOf(m).cycles;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double onCpu = ThreadSeconds() - cpu0;
    if (m->OFF) {
        std::fprintf(stderr, "zelkor-bench: the loop switched the CPU off\n");
        return 1;
    }
    const double mhz = static_cast<double>(cycles) / elapsed / 1e6;
    std::printf("paced speed %.3f MHz\n", mhz);
    std::printf("  %.3f emulated s in %.3f host s, %+.2f %% from 1.300 MHz; counter %.0f counts/s\n",
                static_cast<double>(cycles) / kOriginalFrequency, elapsed, (mhz / 1.3 - 1) * 100,
                static_cast<double>(m->liFrequency));
    std::printf("  on the CPU %.3f host s: %.1f %% of one core\n", onCpu, onCpu / elapsed * 100);
    return 0;
}
