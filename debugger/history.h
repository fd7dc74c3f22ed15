// The history of the last instructions: where each was, its bytes and the
// registers before it, in a ring that keeps the newest kHistorySize.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cpu/record.h"

constexpr size_t kHistorySize = 100000;

struct HistoryEntry {
    uint16_t p;
    uint16_t x, y, u, s;
    uint8_t a;
    uint8_t flags;      // bit 0 C, 1 Z, 2 V, 3 H, 4 IE
    uint8_t bytes[5];   // the instruction's bytes (length from the opcode facts)
    uint8_t length;
    uint64_t step;      // the debugger's step count before it
};

class History {
public:
    History() : ring_(kHistorySize) {}

    void Record(const LH5801* m, uint64_t step);
    // The i-th newest entry (0 = the last instruction recorded), i < size().
    const HistoryEntry& Newest(size_t i) const { return ring_[(next_ + kHistorySize - 1 - i) % kHistorySize]; }
    size_t size() const { return count_; }
    void Clear() { count_ = next_ = 0; }
    // Drops the entries from step `step` on (after a step back).
    void DropFrom(uint64_t step);

private:
    std::vector<HistoryEntry> ring_;
    size_t next_ = 0;
    size_t count_ = 0;
};
