// The sound feed between the machine and an audio device with its own
// clock: a simulated device plays a fixed number of samples every 10 ms
// while the machine's sound arrives late, in bursts, after stalls, or on a
// drifting clock. The device never runs dry after the first feed, the sound
// never falls more than `high` behind, and no cut or padding makes a jump
// larger than the wave's own steps (a click).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/sound_feed.h"

namespace {

constexpr size_t kCapacity = 2400;  // the device: 50 ms at 48 kHz, kept full as the window does
constexpr SoundFeedLimits kLimits{kCapacity, kCapacity / 2, kCapacity + 1440};
constexpr double kTone = 10000;  // the amplitude of a 1234 Hz sine (its period no whole number of samples)
constexpr double kToneStep = 2 * 3.14159265358979 * 1234 / 48000 * kTone;  // its largest step

struct FeedRun {
    int underruns = 0;      // ticks the device had less than it played, after the first
    size_t mostHeld = 0;    // device and feed, after a feed
    double largestJump = 0;
    SoundFeedCounts counts;
};

// `made(tick)`: the samples the machine makes before tick `tick`'s feed;
// the device plays `played` samples a tick (48 kHz: 480).
FeedRun Simulate(int ticks, const std::function<size_t(int)>& made, double played) {
    SoundFeed feed(kLimits);
    FeedRun run;
    size_t held = 0;
    double phase = 0, owed = 0;
    int16_t last = 0;
    std::vector<int16_t> samples, out;
    for (int tick = 0; tick < ticks; ++tick) {
        samples.clear();
        for (size_t i = made(tick); i > 0; --i, phase += 1)
            samples.push_back(static_cast<int16_t>(std::lround(kTone * std::sin(2 * 3.14159265358979 * 1234 * phase / 48000))));
        feed.Add(samples);
        out.clear();
        feed.Feed(held, kCapacity - held, out);
        for (const int16_t s : out) {
            run.largestJump = std::max(run.largestJump, std::abs(static_cast<double>(s) - last));
            last = s;
        }
        held += out.size();
        run.mostHeld = std::max(run.mostHeld, held + feed.Waiting());
        owed += played;
        const size_t play = static_cast<size_t>(owed);
        owed -= static_cast<double>(play);
        if (held < play && tick > 0) ++run.underruns;
        held -= std::min(held, play);
    }
    run.counts = feed.counts();
    return run;
}

TEST(SoundFeed, TheFirstFeedPrimesTheDeviceWithTheTargetsSilence) {
    SoundFeed feed(kLimits);
    std::vector<int16_t> out;
    feed.Feed(0, kCapacity, out);
    ASSERT_EQ(out.size(), kLimits.target);
    for (const int16_t s : out) EXPECT_EQ(s, 0);
}

TEST(SoundFeed, KeepsTheDeviceFedAndTheLagBoundedWithoutClicks) {
    struct Case {
        const char* name;
        std::function<size_t(int)> made;
        double played;
        bool drifts;  // a correction of single samples is expected
    };
    const Case cases[] = {
        {"steady", [](int) { return size_t{480}; }, 480, false},
        {"bursts of 30 ms", [](int t) { return t % 3 == 0 ? size_t{1440} : size_t{0}; }, 480, false},
        {"late pumps", [](int t) { return t % 7 == 3 ? size_t{0} : t % 7 == 4 ? size_t{960} : size_t{480}; }, 480, false},
        // the machine stalls 80 ms now and then, and catches up at once
        {"stalls caught up", [](int t) { return t % 200 < 8 ? size_t{0} : t % 200 == 8 ? size_t{4320} : size_t{480}; }, 480, false},
        // ... or stalls 120 ms and loses that time (longer than its catch-up)
        {"stalls lost", [](int t) { return t % 300 < 12 ? size_t{0} : size_t{480}; }, 480, false},
        {"device 0.1 % fast", [](int) { return size_t{480}; }, 480.48, true},
        {"device 0.1 % slow", [](int) { return size_t{480}; }, 479.52, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeedRun run = Simulate(6000, c.made, c.played);  // a minute
        EXPECT_EQ(run.underruns, 0);
        EXPECT_LE(run.mostHeld, kLimits.high + 1440);  // at most one burst above the limit before it is cut
        // A dropped sample doubles one step at most; a click would jump up to
        // twice the amplitude, fifteen steps.
        EXPECT_LE(run.largestJump, kToneStep * 2.1);
        if (c.drifts) {
            EXPECT_GT(run.counts.dropped + run.counts.repeated, 0u);
            EXPECT_EQ(run.counts.starved, 1u);  // the priming only
            EXPECT_EQ(run.counts.cut, 0u);
        }
    }
}

}  // namespace
