// Whole files read and written with a reason on failure, for the files the
// user hands the emulator (texts to type, memory images, programs, sound)
// and for the state file.
#pragma once

#include <cstddef>
#include <string>

// The whole file into `bytes`. False, with `why`, when it cannot be read or
// is longer than `limit` bytes.
bool ReadWholeFile(const std::string& path, std::string* bytes, size_t limit, std::string* why);

// Writes the bytes to a new temporary file beside `path`, flushed to the
// disk and renamed over `path` once complete, so a failed write leaves what
// was there and no other file beside it is touched. False, with the
// system's reason in `why`; `created`, when given, tells whether the
// temporary file could be made at all.
bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* why,
                    bool* created = nullptr);
