// A WAV file's bytes, 16-bit mono PCM, built as a recording's samples come.
// The format's sizes are 32-bit: a file holds a little under 4 GiB of
// samples (about 12 h at 48 kHz); the samples past that are dropped and the
// recording says it was cut.
//
//   WavRecording wav(kSoundRate);
//   wav.Append(samples, count); ...
//   WriteWholeFile(path, wav.Bytes().data(), wav.Bytes().size(), &why);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class WavRecording {
public:
    static constexpr uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;  // the RIFF size stays 32-bit

    // `limit`: the samples kept at most (a test takes a small one).
    explicit WavRecording(int rate, uint64_t limit = kMaxSamples);

    void Append(const int16_t* samples, size_t count);

    // Whether samples were dropped at the limit.
    bool Cut() const { return cut_; }

    // The samples kept.
    uint64_t Samples() const { return (bytes_.size() - kHeaderBytes) / 2; }

    // The whole file, its header brought up to date.
    const std::string& Bytes();

private:
    static constexpr size_t kHeaderBytes = 44;

    std::string bytes_;
    uint64_t limit_;
    bool cut_ = false;
};
