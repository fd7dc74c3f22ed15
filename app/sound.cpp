#include "app/sound.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPhases = 256;            // table steps per sample
constexpr double kCutoff = 0.42;        // of the sample rate: about 20 kHz
constexpr double kHighPass = 0.998;     // pole of the DC blocker: about 15 Hz
constexpr double kAmplitude = 0.6;      // of full scale, for a change 0 -> 1

// The band-limited step at x samples from the change, x in [-16, 16],
// sampled kPhases times a sample: a Blackman-windowed sinc integrated
// numerically. It is smooth, so it interpolates; the ideal step is taken
// off at the exact x by the caller.
struct StepTable {
    static constexpr int kHalf = 16;
    std::vector<float> values;  // index (x + kHalf) * kPhases

    StepTable() {
        const int n = 2 * kHalf * kPhases + 1;
        std::vector<double> kernel(n);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const double x = static_cast<double>(i) / kPhases - kHalf;
            const double sinc = x == 0 ? 2 * kCutoff : std::sin(2 * kPi * kCutoff * x) / (kPi * x);
            const double w = static_cast<double>(i) / (n - 1);
            const double window = 0.42 - 0.5 * std::cos(2 * kPi * w) + 0.08 * std::cos(4 * kPi * w);
            kernel[i] = sinc * window;
            sum += kernel[i];
        }
        values.resize(n);
        double integral = 0;
        for (int i = 0; i < n; ++i) {
            integral += kernel[i] / sum;
            values[i] = static_cast<float>(integral);
        }
    }

    float At(double x) const {
        const double position = (x + kHalf) * kPhases;
        const int i = std::clamp(static_cast<int>(position), 0, static_cast<int>(values.size()) - 2);
        const double f = position - i;
        return static_cast<float>(values[i] * (1 - f) + values[i + 1] * f);
    }
};

const StepTable& Table() {
    static const StepTable table;
    return table;
}

}  // namespace

BuzzerSound::BuzzerSound(uint64_t startCycle, double cyclesPerSecond)
    : startCycle_(startCycle), samplesPerCycle_(kSoundRate / cyclesPerSecond) {
    Table();
}

double BuzzerSound::SampleAt(uint64_t cycle) const {
    return static_cast<double>(cycle - std::min(cycle, startCycle_)) * samplesPerCycle_;
}

void BuzzerSound::Hear(BuzzerRing& ring) {
    BuzzerChange changes[256];
    for (size_t n; (n = ring.Take(changes, std::size(changes))) != 0;)
        for (size_t i = 0; i < n; ++i) Change(changes[i].cycle, changes[i].level);
}

void BuzzerSound::Change(uint64_t cycle, uint8_t level) {
    const double target = level ? kAmplitude : 0.0;
    const double step = target - level_;
    if (step == 0) return;
    level_ = target;
    // A change that comes later than the samples already made is placed
    // right after them: its shape is then only a little late.
    const double t = std::max(SampleAt(cycle), static_cast<double>(next_ + kHalfWidth));
    // Every sample before the change's reach is final: made now, so the
    // residuals ahead never wrap over unmade ones.
    RenderUpTo(static_cast<int64_t>(std::ceil(t)) - kHalfWidth);
    steps_.emplace_back(t, step);
    const StepTable& table = Table();
    const int64_t first = static_cast<int64_t>(std::ceil(t - kHalfWidth));
    const int64_t last = static_cast<int64_t>(std::floor(t + kHalfWidth));
    for (int64_t k = first; k <= last; ++k) {
        const double x = static_cast<double>(k) - t;
        residual_[k & (kRing - 1)] += static_cast<float>(step * (table.At(x) - (x >= 0 ? 1.0 : 0.0)));
    }
}

void BuzzerSound::RenderUpTo(int64_t end) {
    for (; next_ < end; ++next_) {
        while (!steps_.empty() && steps_.front().first <= static_cast<double>(next_)) {
            naive_ += steps_.front().second;
            steps_.pop_front();
        }
        float& r = residual_[next_ & (kRing - 1)];
        const double in = naive_ + r;
        r = 0;
        const double y = in - lastIn_ + kHighPass * lastOut_;
        lastIn_ = in;
        lastOut_ = y;
        made_.push_back(static_cast<int16_t>(std::lround(std::clamp(y, -1.0, 1.0) * 32767)));
    }
}

void BuzzerSound::Render(uint64_t cycle, std::vector<int16_t>& out) {
    RenderUpTo(static_cast<int64_t>(std::floor(SampleAt(cycle))) - kHalfWidth);
    out.insert(out.end(), made_.begin(), made_.end());
    made_.clear();
}

void BuzzerSound::Finish(uint64_t cycle, std::vector<int16_t>& out) {
    int64_t end = static_cast<int64_t>(std::floor(SampleAt(cycle)));
    if (!steps_.empty()) end = std::max(end, static_cast<int64_t>(steps_.back().first) + kHalfWidth + 1);
    RenderUpTo(end);
    out.insert(out.end(), made_.begin(), made_.end());
    made_.clear();
}
