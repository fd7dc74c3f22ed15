// The buzzer's sound: the changes of its line (machine/buzzer.h), each at its
// emulated cycle, made into 16-bit PCM at 48 kHz. Each change is a step
// shaped by a windowed-sinc kernel, so the square wave is band-limited below
// the Nyquist frequency instead of aliasing, and a one-pole high-pass takes
// the DC offset away, so a silent buzzer is silence whichever level it rests at.
//
//   BuzzerSound sound(startCycle);
//   sound.Change(cycle, level); ...            // in the order they happened
//   sound.Render(nowCycle, samples);           // appends what is final up to nowCycle
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "cpu/pacing.h"
#include "machine/buzzer.h"

constexpr int kSoundRate = 48000;

class BuzzerSound {
public:
    explicit BuzzerSound(uint64_t startCycle, double cyclesPerSecond = static_cast<double>(kOriginalFrequency));

    // The line took `level` (0 or 1) at `cycle`; changes come in time order.
    void Change(uint64_t cycle, uint8_t level);

    // Takes every change waiting in the ring, in order.
    void Hear(BuzzerRing& ring);

    // Appends the samples up to emulated `cycle`, less the few (a third of a
    // millisecond) that a later change could still shape.
    void Render(uint64_t cycle, std::vector<int16_t>& out);

    // Appends every remaining sample up to `cycle`, the last change's tail
    // included: the end of a recording.
    void Finish(uint64_t cycle, std::vector<int16_t>& out);

    // The sample index of emulated `cycle`.
    double SampleAt(uint64_t cycle) const;

private:
    static constexpr int kHalfWidth = 16;  // samples each side of a change
    static constexpr int kRing = 64;       // residuals kept ahead (a power of two)

    void RenderUpTo(int64_t end);  // into made_

    uint64_t startCycle_;
    double samplesPerCycle_;
    int64_t next_ = 0;          // the next sample to render
    double level_ = 0;          // the line's level as last changed
    double naive_ = 0;          // the unfiltered level at sample next_
    std::deque<std::pair<double, double>> steps_;  // (sample time, step) not yet reached by next_
    std::array<float, kRing> residual_{};           // band-limiting corrections, by sample index mod kRing
    double lastIn_ = 0, lastOut_ = 0;               // the high-pass filter's state
    std::vector<int16_t> made_;                     // samples made, not yet handed out
};
