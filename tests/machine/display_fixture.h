// A machine with a minimal skin of plain-colour images (dots, annunciators,
// two keys), so that drawing can be checked pixel by pixel on the surface.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/image.h"
#include "host/frame.h"
#include "machine/display.h"
#include "machine/machine.h"

// Colours as 0xRRGGBB: the LCD background, the ink of dots and signs, and the key faces up and
// down.
constexpr uint32_t kLcd = 0xA7B39C;
constexpr uint32_t kInk = 0x1E2420;
constexpr uint32_t kKeyUp = 0x45484D;
constexpr uint32_t kKeyDown = 0x303236;
// Top-left of the dot grid on the frame, also written into the record, so the drawing code and
// DotPixel agree.
constexpr int kOriginX = 122, kOriginY = 75;

inline uint32_t PlainImage(int width, int height, uint32_t rgb) {
    // Splits 0xRRGGBB into bytes stored blue first, the BGR order ImageCreate takes.
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < bgr.size(); i += 3) {
        bgr[i] = static_cast<uint8_t>(rgb);
        bgr[i + 1] = static_cast<uint8_t>(rgb >> 8);
        bgr[i + 2] = static_cast<uint8_t>(rgb >> 16);
    }
    return ImageCreate(width, height, bgr.data(), width * 3);
}

// The small lit dot: top-left 2 x 2 dark.
inline uint32_t SmallDotImage() {
    // 3 x 3 pixels of 3 bytes each, 9 bytes per row.
    std::vector<uint8_t> bgr(27);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint32_t rgb = (x < 2 && y < 2) ? kInk : kLcd;
            uint8_t* p = &bgr[(y * 3 + x) * 3];
            p[0] = static_cast<uint8_t>(rgb);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb >> 16);
        }
    return ImageCreate(3, 3, bgr.data(), 9);
}

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() {
        m.LcdOriginX = kOriginX;
        m.LcdOriginY = kOriginY;
        // Full-size dots by default; a test switches PixelSize to see the small image.
        m.PixelSize = kSkinDotsFull;
        // For the dot entries imageA is plain LCD and imageB the dark dot, the reverse of the
        // annunciators below.
        SetEntry(kSkinDotsSmall, 122, 76, 468, 21, PlainImage(3, 3, kLcd), SmallDotImage());
        SetEntry(kSkinDotsFull, 122, 76, 468, 21, PlainImage(3, 3, kLcd), PlainImage(3, 3, kInk));
        for (int e = 67; e <= 81; ++e)  // lit = ink, unlit = LCD background
            SetEntry(e, 100 + 6 * (e - 67), 66, 5, 7, PlainImage(5, 7, kInk), PlainImage(5, 7, kLcd));
        // Keys 11 and 12 sit side by side, 54 pixels apart, with imageA up and imageB down.
        for (int e : {11, 12}) SetEntry(e, 36 + 54 * (e - 11), 201, 36, 25, PlainImage(36, 25, kKeyUp),
                                        PlainImage(36, 25, kKeyDown));
        // A black frame, so any pixel a test reads as LCD or ink was drawn by the display code.
        machine->host.frame.Fill(0);
    }

    ~DisplayTest() override {
        // Walks every skin entry; ImageDelete ignores handle 0 and handles already deleted.
        for (const SkinEntry& e : m.Skin) {
            ImageDelete(e.imageA);
            ImageDelete(e.imageB);
        }
    }

    void SetEntry(int index, int x, int y, int width, int height, uint32_t a, uint32_t b) {
        SkinEntry& e = m.Skin[index];
        e.x = x;
        e.y = y;
        e.width = width;
        e.height = height;
        e.imageA = a;
        e.imageB = b;
        // Each entry starts out showing imageA and marked dirty, so the first draw paints it.
        e.currentImage = a;
        e.dirty = 1;
    }

    // Frame pixel (dx, dy) within the cell of dot (row, column).
    uint32_t DotPixel(int row, int column, int dx = 0, int dy = 0) const {
        // Each dot takes a 3-pixel cell: dot (1, 0) at offset (2, 2) is frame pixel (124, 80).
        return Pixel(kOriginX + 3 * column + dx, kOriginY + 3 * row + dy);
    }

    uint32_t Pixel(int x, int y) const { return machine->host.frame.Pixel(x, y); }

    // Whether anything was drawn since the last call.
    bool TakeDirty() { return std::exchange(machine->host.frame.dirty, false); }

    // Declared before m, so the machine exists when the reference to its record is bound.
    std::unique_ptr<Machine> machine = NewMachine();
    LH5801& m = machine->record;
};
