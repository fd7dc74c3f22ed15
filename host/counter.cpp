/*
 * Gives HostCounter a rate in counts per second and sleeps for a number of its ticks. On x86-64
 * the rate is how far the counter moves over 20 ms of the raw monotonic clock. Elsewhere
 * HostCounter already counts nanoseconds, so the rate is 10^9.
 */
#include "host/counter.h"

#include <time.h>

namespace {

int64_t MonotonicNanoseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_RAW, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t MeasureFrequency() {
#if defined(__x86_64__)
    // 20 ms against the monotonic clock: a few parts per million.
    const int64_t t0 = MonotonicNanoseconds(), c0 = HostCounter();
    int64_t t1 = t0, c1 = c0;
    while (t1 - t0 < 20000000) {
        t1 = MonotonicNanoseconds();
        c1 = HostCounter();
    }
    if (c1 <= c0) return 0;
    return static_cast<int64_t>(static_cast<double>(c1 - c0) * 1e9 / static_cast<double>(t1 - t0));
#else
    return 1000000000;
#endif
}

}  // namespace

int64_t HostCounterFrequency() {
    // The 20 ms busy measurement runs once, on the first call, and concurrent first calls wait for
    // it.
    static const int64_t frequency = MeasureFrequency();
    return frequency;
}

void HostSleepTicks(int64_t ticks, int64_t frequency) {
    if (ticks <= 0 || frequency <= 0) return;
    // For example, 3,000,000 ticks at 3 GHz gives 1,000,000 ns.
    const int64_t nanoseconds = static_cast<int64_t>(static_cast<double>(ticks) * 1e9 / static_cast<double>(frequency));
    timespec ts{static_cast<time_t>(nanoseconds / 1000000000), static_cast<long>(nanoseconds % 1000000000)};
    nanosleep(&ts, nullptr);
}
