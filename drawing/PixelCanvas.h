#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace eng {
class Texture;
}

// Pixel work of the colouring picture and the paint prototypes, on buffers kept in memory:
// a pixel (x, y) lies at x + y * width, row 0 being the bottom row of the picture.
namespace paint {

// RGBA bytes in memory order, read as one word.
using Pixel = std::uint32_t;

constexpr Pixel pixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return Pixel(r) | Pixel(g) << 8 | Pixel(b) << 16 | Pixel(a) << 24;
}
constexpr std::uint8_t alphaOf(Pixel p) {
    return std::uint8_t(p >> 24);
}
constexpr Pixel kOpaqueBlack = pixel(0, 0, 0, 255);
// Channels clamped to 0..1, times 255, truncated.
Pixel toPixel(eng::Color c);
// The colour's channels with the alpha given.
Pixel toPixel(eng::Color c, float alpha);

struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<Pixel> px;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Pixel fill = 0) : width(w), height(h), px(size_t(w) * size_t(h), fill) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel at(int x, int y) const { return px[size_t(x) + size_t(y) * size_t(width)]; }
    void set(int x, int y, Pixel p) { px[size_t(x) + size_t(y) * size_t(width)] = p; }
    bool operator==(const PixelBuffer&) const = default;
};

// The texture's pixels with its bottom row first, and back (the texture's rows run from the top).
PixelBuffer readTexture(const eng::Texture& t);
void upload(const PixelBuffer& b, eng::Texture& t);

// Recolours the 4-connected region of the colour at (x, y) with `colour`, span by span; each pixel is
// recoloured once and each span held once. Stops without a change when (x, y) is outside, already has
// the colour or is opaque black (the lines). Returns whether it painted.
bool floodFill(PixelBuffer& b, int x, int y, Pixel colour);
// The same region pixel by pixel with an explicit stack, recolouring as it pushes.
bool floodFill4(PixelBuffer& b, int x, int y, Pixel colour);

// A round brush: size x size entries, the disc in `color`, the rest transparent.
struct BrushStamp {
    int size = 0;
    eng::Color color{0, 0, 0, 0};
    std::vector<eng::Color> entries;
};
BrushStamp makeStamp(int size, eng::Color color);

// One dab at (x, y). Sizes 1 and 2 paint a size x (size + 1) block; bigger ones copy the stamp's disc,
// and with the background colour as brush they clear the pixels to transparent.
void drawPoint(PixelBuffer& b, int x, int y, const BrushStamp& stamp, eng::Color background);
// The dab points of the straight path from (x0, y0) to (x1, y1), both ends included; brushes wider
// than 40 step by a tenth of their width.
std::vector<std::pair<int, int>> segmentPoints(int x0, int y0, int x1, int y1, int brushSize);
// A dab at each of those points.
void drawSegment(PixelBuffer& b, int x0, int y0, int x1, int y1, const BrushStamp& stamp,
                 eng::Color background);

// Within the rectangle (clamped to the buffer), every transparent pixel beside a painted one takes that
// pixel's colour and stays transparent, so an edge drawn scaled blends towards the paint, not a light
// fringe.
void bleedEdges(PixelBuffer& b, int x0, int y0, int x1, int y1);

} // namespace paint
