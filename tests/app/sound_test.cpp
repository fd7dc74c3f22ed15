// The buzzer heard: the bundled firmware's beep service written to a WAV by
// zelkor-cli run --wav has the frequency and the duration asked; the sound
// of a square wave is band-limited and has no DC offset; the key click; a
// recording longer than a WAV file holds is cut there and says so.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/sound.h"
#include "app/wav.h"
#include "tests/common/run_cli.h"
#include "tests/common/scratch_folder.h"

namespace {

std::vector<int16_t> WavSamples(const std::string& bytes) {
    EXPECT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    uint32_t rate = 0;
    std::memcpy(&rate, bytes.data() + 24, 4);
    EXPECT_EQ(rate, 48000u);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

struct Tone {
    double hz = 0;
    double seconds = 0;  // first to last edge
    int edges = 0;
};

// The buzzer's edges are the jumps between two samples, whatever the DC
// blocker's drift after the tone starts.
Tone Measure(const std::vector<int16_t>& s) {
    std::vector<double> rising, all;
    for (size_t i = 1; i < s.size(); ++i) {
        const int jump = s[i] - s[i - 1];
        if (std::abs(jump) < 8000) continue;
        const double t = i - 0.5;
        if (!all.empty() && t - all.back() < 2) continue;  // one edge spread over two samples
        all.push_back(t);
        if (jump > 0) rising.push_back(t);
    }
    Tone tone;
    tone.edges = static_cast<int>(all.size());
    if (rising.size() >= 2) tone.hz = (rising.size() - 1) * 48000.0 / (rising.back() - rising.front());
    if (all.size() >= 2) tone.seconds = (all.back() - all.front()) / 48000.0;
    return tone;
}

// The amplitude of the `hz` component of samples [from, to).
double Level(const std::vector<int16_t>& s, size_t from, size_t to, double hz) {
    double re = 0, im = 0;
    for (size_t i = from; i < to; ++i) {
        const double phase = 2 * 3.14159265358979 * hz * static_cast<double>(i) / 48000;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    return 2 * std::hypot(re, im) / static_cast<double>(to - from);
}

TEST(Sound, TheBeepServiceSoundsAtTheFrequencyAndForTheDurationAsked) {
    struct Case {
        int hz, ms;
    };
    for (const Case c : {Case{1000, 200}, Case{440, 500}, Case{3000, 100}}) {
        SCOPED_TRACE(c.hz);
        ScratchFolder scratch;
        // 4000: LDI XH / LDI XL / LDI YH / LDI YL / VEJ (CE) / RTN
        const std::string program = std::string("\x48") + char(c.hz >> 8) + "\x4A" + char(c.hz & 0xFF) + "\x58" +
                                    char(c.ms >> 8) + "\x5A" + char(c.ms & 0xFF) + "\xCE\x9A";
        scratch.Write("beep.bin", program);
        scratch.Write("go.txt", "G4000\n");
        const std::string wav = scratch.Path("beep.wav").string();
        const CliResult r = RunCli({"--wait", "300", "--load", "4000", scratch.Path("beep.bin").string(), "--type-file",
                                    scratch.Path("go.txt").string(), "--wait", std::to_string(c.ms + 300), "--wav", wav});
        ASSERT_EQ(r.status, 0) << r.err;
        const Tone tone = Measure(WavSamples(scratch.Read("beep.wav")));
        EXPECT_NEAR(tone.hz, c.hz, c.hz * 0.01);
        EXPECT_NEAR(tone.seconds, c.ms / 1000.0, 1.0 / c.hz);
    }
}

TEST(Sound, ASquareWaveIsBandLimitedAndCentred) {
    // 5 kHz, edges every 130 cycles, for a tenth of a second, then silence.
    BuzzerSound sound(0);
    std::vector<int16_t> samples;
    uint64_t cycle = 0;
    for (int i = 0; i < 1000; ++i, cycle += 130) sound.Change(cycle, static_cast<uint8_t>(~i & 1));
    sound.Render(cycle, samples);
    sound.Change(cycle, 0);
    sound.Finish(cycle + 1300000, samples);
    ASSERT_GT(samples.size(), 48000u);
    const Tone tone = Measure(samples);
    EXPECT_NEAR(tone.hz, 5000, 5);
    // No DC: the tone averages to nothing, and the silence after it is silence.
    double sum = 0;
    for (size_t i = 2400; i < 4800; ++i) sum += samples[i];
    EXPECT_LT(std::abs(sum / 2400), 100);
    for (size_t i = samples.size() - 1000; i < samples.size(); ++i) ASSERT_LT(std::abs(samples[i]), 50) << i;
    // Band-limited: the harmonics above 24 kHz do not fold back. A plain
    // square sampled at 48 kHz would put its 9th harmonic (45 kHz) at 3 kHz
    // and its 7th (35 kHz) at 13 kHz, a ninth and a seventh of the tone.
    const double tone5k = Level(samples, 2400, 4800, 5000);
    EXPECT_LT(Level(samples, 2400, 4800, 3000), tone5k / 300);
    EXPECT_LT(Level(samples, 2400, 4800, 13000), tone5k / 300);
}

TEST(Sound, TheKeyClickSoundsOnlyWhenSwitchedOn) {
    for (const bool on : {false, true}) {
        ScratchFolder scratch;
        scratch.Write("click.bin", on ? "\x01" : "\x00");
        scratch.Write("keys.txt", "M");
        const std::string wav = scratch.Path("click.wav").string();
        const CliResult r = RunCli({"--wait", "300", "--load", "769B", scratch.Path("click.bin").string(),
                                    "--type-file", scratch.Path("keys.txt").string(), "--wait", "100", "--wav", wav});
        ASSERT_EQ(r.status, 0) << r.err;
        const Tone tone = Measure(WavSamples(scratch.Read("click.wav")));
        if (on) EXPECT_NEAR(tone.hz, 2000, 100);
        else EXPECT_EQ(tone.edges, 0);
    }
}

// The header's sizes tell the samples kept; past the limit (the format's
// 32-bit sizes, small here) the samples are dropped and the cut is told.
TEST(Sound, AWavRecordingKeepsItsSizesAndIsCutAtItsLimit) {
    const int16_t chunk[7] = {1, -2, 3, -4, 5, -6, 32767};
    for (const uint64_t limit : {uint64_t{100}, uint64_t{10}, uint64_t{14}}) {
        SCOPED_TRACE(limit);
        WavRecording wav(48000, limit);
        for (int i = 0; i < 2; ++i) wav.Append(chunk, std::size(chunk));
        EXPECT_EQ(wav.Cut(), limit < 14);
        const std::string& bytes = wav.Bytes();
        const std::vector<int16_t> samples = WavSamples(bytes);
        ASSERT_EQ(samples.size(), std::min<uint64_t>(limit, 14));
        for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(samples[i], chunk[i % 7]);
        uint32_t riff = 0, data = 0;
        std::memcpy(&riff, bytes.data() + 4, 4);
        std::memcpy(&data, bytes.data() + 40, 4);
        EXPECT_EQ(data, samples.size() * 2);
        EXPECT_EQ(riff, 36 + data);
    }
    EXPECT_LE(WavRecording::kMaxSamples * 2 + 36, 0xFFFFFFFFull);
}

}  // namespace
