// Between the machine's sound and an audio device that plays it on its own
// clock. The machine's samples come in bursts (whenever the window takes
// them) and at the pace of the emulation, which is neither the device's
// clock nor free of stalls; the device must never run dry, and the sound
// must not fall behind the machine. So the feed keeps what the device holds
// near a target:
//   - at the start and whenever the device and the feed hold less than
//     `low`, silence goes before the waiting sound, up to the target (the
//     last sample fading to it: no click), so the device never starves;
//   - when the device and the feed together hold more than `high` (sound
//     that arrived after padding, a burst after a stall), the oldest waiting
//     samples are cut down to the target;
//   - a slow drift between the two clocks, seen in the level averaged over
//     many feeds, is taken up by dropping or repeating one sample in
//     kAdjustEvery (0.2 %, not heard);
// and each cut or return from padding is joined to the sound before it by a
// short ramp, so that no jump of the wave is heard as a click.
//
//   SoundFeed feed({target, low, high});
//   feed.Add(samples);                       // as the machine makes them
//   feed.Feed(queued, room, out);            // out: what to write to the device now
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct SoundFeedLimits {
    size_t target;  // samples the device should hold: the lag aimed at
    size_t low;     // device and feed holding fewer: pad to target
    size_t high;    // device and feed holding more: cut to target
};

struct SoundFeedCounts {
    uint64_t padded = 0;    // samples of padding written
    uint64_t cut = 0;       // samples cut to catch up
    uint64_t dropped = 0;   // single samples dropped for drift
    uint64_t repeated = 0;  // single samples repeated for drift
    uint64_t starved = 0;   // feeds that had to pad (the machine's sound was late)
};

class SoundFeed {
public:
    static constexpr uint32_t kAdjustEvery = 500;  // samples per drift correction
    static constexpr int kJoin = 96;                // samples of a join's ramp (2 ms at 48 kHz)

    explicit SoundFeed(SoundFeedLimits limits);

    // The machine's sound, in order.
    void Add(const std::vector<int16_t>& samples);

    // Appends what to write now to a device that holds `queued` samples and
    // has room for `room` more.
    void Feed(size_t queued, size_t room, std::vector<int16_t>& out);

    size_t Waiting() const { return waiting_.size(); }
    const SoundFeedCounts& counts() const { return counts_; }

private:
    void Emit(int16_t sample, std::vector<int16_t>& out);
    void Pad(size_t count, std::vector<int16_t>& out);
    int DriftCorrection() const;  // -1 drop, +1 repeat, 0 none

    SoundFeedLimits limits_;
    std::deque<int16_t> waiting_;
    double average_;             // the level, smoothed over feeds
    double last_ = 0;            // the last sample written
    bool joinNext_ = false;      // the next real sample follows a cut or padding
    double joinOffset_ = 0;      // its ramp: what is added, falling to 0
    int joinLeft_ = 0;
    uint32_t sinceAdjust_ = 0;
    SoundFeedCounts counts_;
};
