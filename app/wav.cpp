/*
 * Builds a WAV file in memory. The constructor writes a 44-byte header with zero sizes, Append
 * adds little-endian 16-bit samples up to the limit, and Bytes patches both sizes before handing
 * out the string.
 */
#include "app/wav.h"

#include <algorithm>

namespace {

void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Patch32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i) & 0xFF);
}

}  // namespace

WavRecording::WavRecording(int rate, uint64_t limit) : limit_(std::min(limit, kMaxSamples)) {
    bytes_ = "RIFF";
    Put32(bytes_, 36);
    bytes_ += "WAVEfmt ";
    Put32(bytes_, 16);
    Put16(bytes_, 1);  // PCM
    Put16(bytes_, 1);  // mono
    Put32(bytes_, static_cast<uint32_t>(rate));
    Put32(bytes_, static_cast<uint32_t>(rate) * 2);
    Put16(bytes_, 2);
    Put16(bytes_, 16);
    bytes_ += "data";
    Put32(bytes_, 0);
}

void WavRecording::Append(const int16_t* samples, size_t count) {
    // Room is what the limit leaves: with a limit of 10 and 8 samples kept, a count of 5 is cut to
    // 2 and the recording is marked cut.
    const uint64_t room = limit_ - Samples();
    if (count > room) {
        count = static_cast<size_t>(room);
        cut_ = true;
    }
    for (size_t i = 0; i < count; ++i) Put16(bytes_, static_cast<uint16_t>(samples[i]));
}

const std::string& WavRecording::Bytes() {
    const uint32_t data = static_cast<uint32_t>(bytes_.size() - kHeaderBytes);
    // The RIFF size counts everything after its own 8 bytes, which is 36 header bytes plus the
    // data; offset 40 holds the data size alone.
    Patch32(bytes_, 4, 36 + data);
    Patch32(bytes_, 40, data);
    return bytes_;
}
