/*
 * Checks the host layer's image handles, the frame they are drawn into, the hand-over of finished
 * frames from a writer to a reader, and PNG export. Images are made from tightly packed BGR rows
 * and read back as 0xRRGGBB words. Frame::CopyImage clips an image into the fixed kFrameWidth x
 * kFrameHeight surface and sets dirty. FrameExchange::Publish keeps what the frame held at that
 * moment and clears the flag. SaveFramePng writes the frame's pixels, which libpng then reads
 * back.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/image.h"
#include "host/library.h"
#include "host/frame.h"
#include "tests/common/scratch_folder.h"

namespace {

// A width x height image whose pixel (x, y) is 0x00xxyy (x, y < 256).
uint32_t GradientImage(int width, int height) {
    // Three bytes per pixel in blue, green, red order with no row padding, so the stride given to
    // ImageCreate is width * 3; the size_t cast keeps the product out of int arithmetic.
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<uint8_t>(y);  // blue
            p[1] = static_cast<uint8_t>(x);  // green
            p[2] = 0;
        }
    return ImageCreate(width, height, bgr.data(), width * 3);
}

TEST(Image, CreateDescribeDelete) {
    const int before = ImageCount();
    const uint32_t h = GradientImage(5, 3);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ImageCount(), before + 1);
    // Pixel (4, 2) has green 4 and blue 2, so it reads as 0x000402. In a 5-wide image x = 5 is one
    // past the last column, and that read yields -1.
    EXPECT_EQ(ImagePixel(h, 4, 2), 0x000402);
    EXPECT_EQ(ImagePixel(h, 5, 0), -1);

    BitmapInfo info;
    ASSERT_TRUE(ImageDescribe(h, &info));
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.widthBytes, 16);  // 15 bytes padded to even
    EXPECT_EQ(info.bitsPixel, 24);
    EXPECT_EQ(info.planes, 1);

    ImageDelete(h);
    EXPECT_EQ(ImageCount(), before);
    // Describing a deleted handle fails and clears the width, which the earlier call had set to 5.
    EXPECT_FALSE(ImageDescribe(h, &info));
    EXPECT_EQ(info.width, 0);
    ImageDelete(h);  // stale: ignored
    ImageDelete(0);
    EXPECT_EQ(ImageCount(), before);
}

TEST(Image, RefusesBadArguments) {
    const uint8_t pixel[3] = {};
    EXPECT_EQ(ImageCreate(0, 1, pixel, 3), 0u);
    EXPECT_EQ(ImageCreate(1, 1, nullptr, 3), 0u);
    // A 2-pixel row needs 6 bytes, so a stride of 3 is refused.
    EXPECT_EQ(ImageCreate(2, 1, pixel, 3), 0u);  // stride shorter than a row
}

TEST(Frame, CopiesClippedAndMarksDirty) {
    const uint32_t h = GradientImage(10, 10);
    Frame frame;
    frame.Fill(0x123456);
    frame.dirty = false;
    // Frame (102, 52) is image (2, 2), which reads as 0x000202; (103, 52) lies outside the copied
    // square and keeps the fill.
    frame.CopyImage(h, 100, 50, 3, 3);  // only 3 x 3 of the 10 x 10 image
    EXPECT_TRUE(frame.dirty);
    EXPECT_EQ(frame.Pixel(102, 52), 0x000202u);
    EXPECT_EQ(frame.Pixel(103, 52), 0x123456u);

    frame.CopyImage(h, kFrameWidth - 2, -4, 10, 10);  // off the top-right corner
    // Placed at x = kFrameWidth - 2 and y = -4, frame pixel (kFrameWidth - 1, 0) is image (1, 4),
    // so it reads 0x000104; the parts past the right and top edges are clipped.
    EXPECT_EQ(frame.Pixel(kFrameWidth - 1, 0), 0x000104u);
    frame.dirty = false;
    frame.CopyImage(0, 0, 0, 10, 10);  // no image: nothing drawn
    EXPECT_FALSE(frame.dirty);
    EXPECT_EQ(frame.Pixel(0, 0), 0x123456u);
    ImageDelete(h);
}

// The reader sees each published frame whole and only once, and the latest
// one when several came between two looks.
TEST(FrameExchange, HandsOverTheLatestPublishedFrame) {
    FrameExchange exchange;
    Frame frame;
    EXPECT_FALSE(exchange.TakeLatest()) << "nothing published yet";
    for (uint32_t colour : {1u, 2u, 3u}) {
        frame.Fill(colour);
        exchange.Publish(frame);
        // Publishing clears the writer's dirty flag.
        EXPECT_FALSE(frame.dirty);
    }
    ASSERT_TRUE(exchange.TakeLatest());
    // Only the third publish is seen, and its first and last pixels both hold 3, so the whole
    // frame came over.
    EXPECT_EQ(exchange.Front().front(), 3u);
    EXPECT_EQ(exchange.Front().back(), 3u);
    // A second take with no new publish in between reports nothing.
    EXPECT_FALSE(exchange.TakeLatest());
    frame.Fill(4);
    exchange.Publish(frame);
    frame.Fill(5);  // drawn after publishing: not seen until published
    ASSERT_TRUE(exchange.TakeLatest());
    EXPECT_EQ(exchange.Front().front(), 4u);
}

TEST(Frame, SavesPngThatReadsBack) {
    Frame frame;
    frame.Fill(0xA7B39C);
    const uint32_t h = GradientImage(2, 2);
    frame.CopyImage(h, 7, 9, 2, 2);
    ImageDelete(h);
    const ScratchFolder folder;
    const std::string path = folder.Path("zelkor_frame_test.png").string();
    std::string error;
    // The gradient's pixel (1, 1) lands at frame (8, 10) and is checked after reading back as
    // 0x000101.
    ASSERT_TRUE(SaveFramePng(frame.pixels, path, &error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // 8-bit RGB output, together with the row stride of 0 below, gives tightly packed rows that
    // match the indexing in at.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, uint32_t(kFrameWidth));
    EXPECT_EQ(image.height, uint32_t(kFrameHeight));
    auto at = [&](int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * kFrameWidth + x) * 3];
        // Packs red, green and blue into 0xRRGGBB, the form the frame was filled with.
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    };
    EXPECT_EQ(at(0, 0), 0xA7B39Cu);
    EXPECT_EQ(at(8, 10), 0x000101u);
}

TEST(Frame, SavePngReportsFailure) {
    std::string error;
    // A file in a folder that does not exist cannot be written, so the call returns false and
    // fills the error text.
    EXPECT_FALSE(SaveFramePng(Frame().pixels, "/nonexistent-folder/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
