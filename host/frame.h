// Frames of the window: 864 x 383 pixels into which the owner of the machine
// draws skin images, and the exchange that hands finished frames to the
// thread that shows them without either ever waiting on the other.
//
//   the drawing thread:  frame.CopyImage(...); ... exchange.Publish(frame);
//   the showing thread:  if (exchange.TakeLatest()) paint exchange.Front();
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kFrameWidth = 864;
constexpr int kFrameHeight = 383;
constexpr size_t kFramePixels = size_t{kFrameWidth} * kFrameHeight;

// Pixels row-major, 0xRRGGBB each. Owned by one thread at a time.
struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kFramePixels);
    bool dirty = false;  // drawn since last published

    // Copies width x height pixels of the image (from its top-left) to (x, y),
    // clipped to both the image and the frame, and marks the frame dirty.
    // A handle of 0 or a stale one draws nothing.
    void CopyImage(uint32_t image, int x, int y, int width, int height);

    // Fills the whole frame with one colour (0xRRGGBB) and marks it dirty.
    void Fill(uint32_t rgb);

    // Pixel (x, y); 0 outside the frame.
    uint32_t Pixel(int x, int y) const;
};

// Writes pixels of a frame as a PNG file. On failure returns false with a message.
bool SaveFramePng(const std::vector<uint32_t>& pixels, const std::string& path, std::string* error);

// Three buffers: the writer fills its own and swaps it with the middle one,
// the reader swaps its own with the middle one when that holds a newer
// frame. One writer thread and one reader thread at a time; neither blocks.
class FrameExchange {
public:
    FrameExchange();

    // Writer: copies the frame's pixels out, makes them the latest frame, and
    // clears the frame's dirty mark.
    void Publish(Frame& frame);

    // Reader: true when a frame newer than Front() was published; it is then
    // Front().
    bool TakeLatest();
    const std::vector<uint32_t>& Front() const { return buffers_[front_]; }

private:
    static constexpr uint8_t kFresh = 4;  // beside the index of the middle buffer
    std::array<std::vector<uint32_t>, 3> buffers_;
    uint8_t back_ = 0;   // the writer's
    uint8_t front_ = 1;  // the reader's
    std::atomic<uint8_t> middle_{2};
};
