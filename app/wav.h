// A WAV file's bytes: 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string WavBytes(const std::vector<int16_t>& samples, int rate);
