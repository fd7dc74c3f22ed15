// The buzzer's line (port C bit 6, BuzzerActif) as a stream of changes, each
// with the emulated cycle it happened at. The emulation thread writes them
// into a fixed ring while it steps (no allocation, no lock); one reader (the
// window's sound, the command line's WAV) takes them out, from any thread.
// When the reader falls a whole ring behind, the newest changes are dropped
// and counted.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct BuzzerChange {
    uint64_t cycle;  // emulated cycles since the machine was made (MachineHost::cycles)
    uint8_t level;   // 0 or 1
};

class BuzzerRing {
public:
    static constexpr size_t kCapacity = 16384;

    // The writer: one change.
    void Push(uint64_t cycle, uint8_t level) {
        const uint64_t w = written_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) >= kCapacity) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        changes_[w % kCapacity] = {cycle, level};
        written_.store(w + 1, std::memory_order_release);
    }

    // The reader: up to `max` changes, oldest first; returns how many.
    size_t Take(BuzzerChange* out, size_t max) {
        const uint64_t r = read_.load(std::memory_order_relaxed);
        const uint64_t w = written_.load(std::memory_order_acquire);
        size_t n = 0;
        for (; n < max && r + n < w; ++n) out[n] = changes_[(r + n) % kCapacity];
        read_.store(r + n, std::memory_order_release);
        return n;
    }

    // The reader: drops every change waiting.
    void Skip() { read_.store(written_.load(std::memory_order_acquire), std::memory_order_release); }

    // Changes waiting for the reader.
    size_t Waiting() const {
        return static_cast<size_t>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed));
    }

    uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

    // The emulated time the writer has reached, told now and then (so a
    // reader on another thread knows how far the line is known), and
    // whether the machine keeps the real machine's pace (else it is silent).
    void TellNow(uint64_t cycle, bool paced = true) {
        paced_.store(paced, std::memory_order_relaxed);
        now_.store(cycle, std::memory_order_release);
    }
    uint64_t Now() const { return now_.load(std::memory_order_acquire); }
    bool Paced() const { return paced_.load(std::memory_order_acquire); }

private:
    std::array<BuzzerChange, kCapacity> changes_{};
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> read_{0};
    std::atomic<uint64_t> dropped_{0};
    std::atomic<uint64_t> now_{0};
    std::atomic<bool> paced_{true};
};
