/*
 * Frame copies rows out of stored images and writes its pixels as PNG. FrameExchange passes frames
 * between threads by swapping three buffer indices. The writer's, the reader's and the middle
 * index always remain a permutation of 0, 1 and 2, because each side only swaps its own index with
 * the middle one.
 */
#include "host/frame.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "host/image_store.h"

void Frame::CopyImage(uint32_t image, int x, int y, int width, int height) {
    ImageWithPixels(image, [&](const HostImage& source) {
        const int w = std::min({width, source.width, kFrameWidth - x});
        const int h = std::min({height, source.height, kFrameHeight - y});
        // w and h count from the image's top-left, while left and top are what falls off the
        // frame's left or top edge. With x = -3 and an 8-wide image, 5 pixels a row are copied,
        // from source column 3 to frame column 0.
        const int left = std::max(0, -x), top = std::max(0, -y);
        if (w <= left || h <= top) return;
        for (int row = top; row < h; ++row)
            std::memcpy(&pixels[static_cast<size_t>(y + row) * kFrameWidth + x + left],
                        &source.pixels[static_cast<size_t>(row) * source.width + left],
                        sizeof(uint32_t) * (w - left));
        dirty = true;
    });
}

void Frame::Fill(uint32_t rgb) {
    std::fill(pixels.begin(), pixels.end(), rgb & 0xFFFFFF);
    dirty = true;
}

uint32_t Frame::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) return 0;
    return pixels[static_cast<size_t>(y) * kFrameWidth + x];
}

bool SaveFramePng(const std::vector<uint32_t>& pixels, const std::string& path, std::string* error) {
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kFrameWidth;
    image.height = kFrameHeight;
    image.format = PNG_FORMAT_RGB;
    // pixels must hold kFramePixels entries, and each row is kFrameWidth * 3 bytes.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), kFrameWidth * 3, nullptr)) return true;
    if (error) *error = image.message[0] ? image.message : "cannot write " + path;
    png_image_free(&image);
    return false;
}

FrameExchange::FrameExchange() {
    for (auto& buffer : buffers_) buffer.assign(kFramePixels, 0);
}

void FrameExchange::Publish(Frame& frame) {
    std::memcpy(buffers_[back_].data(), frame.pixels.data(), kFramePixels * sizeof(uint32_t));
    frame.dirty = false;
    // The release makes the copied pixels visible to the reader that takes this index. The old
    // middle, with its flag masked off, becomes the next back buffer.
    back_ = middle_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & 3;
}

bool FrameExchange::TakeLatest() {
    if (!(middle_.load(std::memory_order_relaxed) & kFresh)) return false;
    // Putting front_ back without kFresh clears the flag. A publish between the load and this
    // exchange still hands over its newer frame.
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
    return true;
}
