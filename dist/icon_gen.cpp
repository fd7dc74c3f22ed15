// Draws the icons of the two programs from a list of rounded rectangles, the
// same list for every size: PNGs (RGBA, 4 x 4 samples a pixel for smooth
// edges) and a scalable SVG. Integer arithmetic only, so every build writes
// the same bytes. The colours are those of the emulator's display and of
// Sifter's face.
//
//   zelkor-icon-gen DIR     DIR/<id>-<size>.png for each size, DIR/<id>.svg
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "models/skin/palette.h"
#include "workbench/art/face_colours.h"

namespace {

constexpr int kGrid = 256;   // shapes are laid out on a 256 x 256 grid
constexpr int kSamples = 4;  // per pixel and axis
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct Shape {
    int x, y, width, height, radius;
    uint32_t rgb;
};

struct Icon {
    const char* id;
    std::vector<Shape> shapes;  // later shapes cover earlier ones
};

constexpr uint32_t kCase = 0x34383E;
constexpr uint32_t kCaseEdge = 0x202226;
constexpr uint32_t kKey = 0x5A5F66;
constexpr uint32_t kRedKey = 0xB8402E;

// A landscape pocket computer: the case, the display with a prompt and a
// cursor in dark dots, two rows of keys and a red one.
Icon EmulatorIcon() {
    Icon icon{"org.zelkor.Zelkor", {}};
    auto& s = icon.shapes;
    s.push_back({8, 52, 240, 152, 26, kCaseEdge});
    s.push_back({14, 58, 228, 140, 22, kCase});
    s.push_back({28, 72, 200, 56, 8, kCaseEdge});
    s.push_back({34, 78, 188, 44, 4, kLcdBackground});
    // ">" and a block cursor, drawn in dots.
    const int dots[][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}};
    for (const auto& d : dots) s.push_back({48 + 7 * d[0], 86 + 6 * d[1], 6, 5, 0, kLcdInk});
    s.push_back({80, 86, 16, 29, 0, kLcdInk});
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            s.push_back({30 + 34 * col, 140 + 26 * row, 26, 18, 5, row == 0 && col == 5 ? kRedKey : kKey});
    return icon;
}

// Sifter: its dark face with the display strip and a listing on the glass.
Icon WorkbenchIcon() {
    Icon icon{"org.zelkor.Sifter", {}};
    auto& s = icon.shapes;
    s.push_back({20, 16, 216, 224, 28, face::kBodyLow});
    s.push_back({26, 22, 204, 212, 24, face::kBody});
    s.push_back({44, 40, 168, 24, 6, face::kStripColour});
    s.push_back({52, 48, 36, 8, 2, face::kStripText});
    s.push_back({172, 48, 32, 8, 2, face::kBusyText});
    s.push_back({44, 72, 168, 144, 8, face::kGlassColour});
    const int lengths[] = {112, 80, 132, 64, 100, 92};
    for (int line = 0; line < 6; ++line) {
        s.push_back({56, 86 + 21 * line, 28, 10, 2, face::kCaption});
        s.push_back({92, 86 + 21 * line, lengths[line] - 28, 10, 2, face::kFieldText});
    }
    return icon;
}

// Whether grid point (x, y), in 1/`scale` units, lies inside `shape`.
bool Covers(const Shape& shape, int64_t x, int64_t y, int64_t scale) {
    const int64_t left = shape.x * scale, top = shape.y * scale;
    const int64_t right = left + shape.width * scale, bottom = top + shape.height * scale;
    if (x < left || x >= right || y < top || y >= bottom) return false;
    const int64_t r = shape.radius * scale;
    const int64_t cx = x < left + r ? left + r : (x >= right - r ? right - r : x);
    const int64_t cy = y < top + r ? top + r : (y >= bottom - r ? bottom - r : y);
    const int64_t dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

// RGBA rows of the icon at `size` pixels.
std::vector<uint8_t> Render(const Icon& icon, int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const int64_t scale = static_cast<int64_t>(size) * kSamples;  // grid unit = scale / kGrid sub-samples
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            uint32_t sum[3] = {0, 0, 0}, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The sample's centre, in grid units times `scale`.
                    const int64_t gx = (2 * (px * kSamples + sx) + 1) * kGrid, gy = (2 * (py * kSamples + sy) + 1) * kGrid;
                    const Shape* top = nullptr;
                    for (const Shape& shape : icon.shapes)
                        if (Covers(shape, gx, gy, 2 * scale)) top = &shape;
                    if (!top) continue;
                    ++covered;
                    for (int c = 0; c < 3; ++c) sum[c] += (top->rgb >> (16 - 8 * c)) & 0xFF;
                }
            uint8_t* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(covered ? (sum[c] + covered / 2) / covered : 0);
            p[3] = static_cast<uint8_t>(covered * 255 / (kSamples * kSamples));
        }
    return pixels;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int size) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
    return text;
}

bool WriteSvg(const std::string& path, const Icon& icon) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kGrid << "\" height=\"" << kGrid
        << "\" viewBox=\"0 0 " << kGrid << ' ' << kGrid << "\">\n";
    for (const Shape& s : icon.shapes)
        out << "  <rect x=\"" << s.x << "\" y=\"" << s.y << "\" width=\"" << s.width << "\" height=\"" << s.height
            << "\" rx=\"" << s.radius << "\" fill=\"" << Hex(s.rgb) << "\"/>\n";
    out << "</svg>\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelkor-icon-gen DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (const Icon& icon : {EmulatorIcon(), WorkbenchIcon()}) {
        bool ok = WriteSvg(dir + "/" + icon.id + ".svg", icon);
        for (int size : kSizes) ok = ok && WritePng(dir + "/" + icon.id + "-" + std::to_string(size) + ".png", Render(icon, size), size);
        if (!ok) {
            std::fprintf(stderr, "zelkor-icon-gen: cannot write the icons of %s to %s\n", icon.id, dir.c_str());
            return 1;
        }
    }
    return 0;
}
