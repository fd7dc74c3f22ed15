// Whole files read and written with a reason on failure, for the files the
// user hands the emulator (texts to type, memory images, programs, sound).
#pragma once

#include <cstddef>
#include <string>

// The whole file into `bytes`. False, with `why`, when it cannot be read or
// is longer than `limit` bytes.
bool ReadWholeFile(const std::string& path, std::string* bytes, size_t limit, std::string* why);

// Writes the bytes to the file through a temporary file beside it renamed
// over it, so a failed write leaves what was there. False, with `why`.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why);
