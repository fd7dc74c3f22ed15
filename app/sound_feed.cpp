#include "app/sound_feed.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAverageOver = 32;  // feeds: about a third of a second at one feed each 10 ms
constexpr double kPadFade = 0.97;    // per sample: silence within about 2 ms

}  // namespace

SoundFeed::SoundFeed(SoundFeedLimits limits) : limits_(limits), average_(static_cast<double>(limits.target)) {}

void SoundFeed::Add(const std::vector<int16_t>& samples) { waiting_.insert(waiting_.end(), samples.begin(), samples.end()); }

// An average level halfway from the target to `high`, or a third of the way
// from `low` to the target (a full sink reads below its target between two
// of its requests), is steered back by one sample in kAdjustEvery.
int SoundFeed::DriftCorrection() const {
    const double over = static_cast<double>(limits_.target) + static_cast<double>(limits_.high - limits_.target) / 2;
    const double under = static_cast<double>(limits_.low) + static_cast<double>(limits_.target - limits_.low) / 3;
    if (average_ > over) return -1;
    if (average_ < under) return 1;
    return 0;
}

void SoundFeed::Emit(int16_t sample, std::vector<int16_t>& out) {
    double y = sample;
    if (joinNext_) {
        joinNext_ = false;
        joinOffset_ = last_ - y;
        joinLeft_ = kJoin;
    }
    if (joinLeft_ > 0) {
        y += joinOffset_ * joinLeft_ / kJoin;
        --joinLeft_;
    }
    last_ = std::clamp(y, -32768.0, 32767.0);
    out.push_back(static_cast<int16_t>(std::lround(last_)));
}

void SoundFeed::Feed(size_t queued, size_t room, std::vector<int16_t>& out) {
    const size_t start = out.size();
    const size_t level = queued + waiting_.size();
    if (level > limits_.high && !waiting_.empty()) {
        const size_t cut = std::min(waiting_.size(), level - limits_.target);
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(cut));
        counts_.cut += cut;
        joinNext_ = true;
    } else if (level < limits_.low) {
        Pad(std::min(limits_.target - level, room), out);
    }
    average_ += (static_cast<double>(queued + (out.size() - start) + waiting_.size()) - average_) / kAverageOver;
    const int correction = DriftCorrection();
    while (out.size() - start < room && !waiting_.empty()) {
        const int16_t sample = waiting_.front();
        waiting_.pop_front();
        if (correction != 0 && ++sinceAdjust_ >= kAdjustEvery) {
            sinceAdjust_ = 0;
            if (correction < 0) {
                ++counts_.dropped;
                continue;
            }
            ++counts_.repeated;
            Emit(sample, out);
            if (out.size() - start == room) {
                waiting_.push_front(sample);  // its second copy waits
                break;
            }
        }
        Emit(sample, out);
    }
}

// Silence before the sound that comes next, the last sample fading to it.
void SoundFeed::Pad(size_t count, std::vector<int16_t>& out) {
    ++counts_.starved;
    counts_.padded += count;
    for (size_t i = 0; i < count; ++i) {
        last_ = std::abs(last_) < 1 ? 0 : last_ * kPadFade;
        out.push_back(static_cast<int16_t>(std::lround(last_)));
    }
    joinNext_ = true;
    joinLeft_ = 0;
}
