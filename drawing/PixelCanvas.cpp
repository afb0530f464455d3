/*
 * Paints into pixel buffers in memory: region fills, round dabs, straight strokes made of dabs,
 * and a pass that spreads colour into transparent edges. A picture is copied in with
 * readTexture(), changed in the buffer and copied back with upload(), both of which turn the row
 * order over. For strokes, makeStamp() prepares the disc once, segmentPoints() gives the path and
 * drawPoint() prints the disc at each of its points. Drawing is clipped to the buffer, so
 * coordinates outside it are harmless.
 */
#include "drawing/PixelCanvas.h"

#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

// The clamp comes first because converting a float beyond the byte's range is undefined.
// Truncation makes 0.5 into 127, not 128.
std::uint8_t channel(float v) {
    return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f);
}

// A recoloured run, inclusive, with the run of the row it was found from (dir -1 or +1 from it; 0 for
// the first run).
struct Span {
    int y, left, right;
    int dir, parentLeft, parentRight;
};

// Whether any of the 16 pixels from p has (p[k] == v) == equal.
template <bool equal> bool anyIn16(const Pixel* p, Pixel v) {
    // Gathers all 16 results without leaving early, a form that suits vector instructions. The
    // caller must make sure that 16 pixels can be read from p.
    unsigned hit = 0;
    for (int k = 0; k < 16; ++k)
        hit |= unsigned((p[k] == v) == equal);
    return hit != 0;
}

// First i in [from, end) where (row[i] == v) is `equal`, else end; 16 pixels at a time.
template <bool equal> int findFrom(const Pixel* row, int from, int end, Pixel v) {
    // From 5 to 45, blocks start at 5 and 21; a third from 37 would pass the end, so 37 to 44 go
    // singly. A start already beyond the end comes back unchanged, which scan() relies on to
    // finish.
    int i = from;
    while (i + 16 <= end && !anyIn16<equal>(row + i, v))
        i += 16;
    while (i < end && (row[i] == v) != equal)
        ++i;
    return i;
}

} // namespace

Pixel toPixel(eng::Color c) {
    return pixel(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

Pixel toPixel(eng::Color c, float alpha) {
    return toPixel({c.r, c.g, c.b, alpha});
}

PixelBuffer readTexture(const eng::Texture& t) {
    PixelBuffer b(t.width(), t.height());
    size_t row = size_t(t.width()) * 4;
    for (int y = 0; y < t.height(); ++y)
        std::memcpy(&b.px[size_t(y) * size_t(t.width())], t.data() + size_t(t.height() - 1 - y) * row, row);
    return b;
}

void upload(const PixelBuffer& b, eng::Texture& t) {
    // A buffer of another size is ignored without a message, since the row copies below would run
    // out of bounds.
    if (t.width() != b.width || t.height() != b.height) return;
    size_t row = size_t(b.width) * 4;
    for (int y = 0; y < b.height; ++y)
        std::memcpy(t.data() + size_t(b.height - 1 - y) * row, &b.px[size_t(y) * size_t(b.width)], row);
    t.apply();
}

bool floodFill(PixelBuffer& b, int x, int y, Pixel colour) {
    if (!b.inside(x, y)) return false;
    const Pixel org = b.at(x, y);
    // The fill knows a visited pixel by its no longer being org, so filling with the same colour
    // would never end.
    if (org == colour || org == kOpaqueBlack) return false;
    const int w = b.width;
    Pixel* base = b.px.data();
    std::vector<Span> stack;
    Pixel block[16];
    std::fill_n(block, 16, colour);
    // Widens the run of org through (sx, sy), recolours it and keeps it for its neighbour rows.
    auto take = [&](int sx, int sy, int dir, int pl, int pr) -> int {
        Pixel* row = base + size_t(sy) * size_t(w);
        // Recolours as it widens: one pass over the run, 16 pixels at a time where it can.
        int r = sx;
        while (r + 16 <= w && !anyIn16<false>(row + r, org)) {
            std::memcpy(row + r, block, sizeof block);
            r += 16;
        }
        while (r < w && row[r] == org)
            row[r++] = colour;
        // The pixel at sx was recoloured by the pass to the right, so this one looks only at
        // pixels left of l.
        int l = sx;
        while (l - 16 >= 0 && !anyIn16<false>(row + l - 16, org)) {
            l -= 16;
            std::memcpy(row + l, block, sizeof block);
        }
        while (l > 0 && row[l - 1] == org)
            row[--l] = colour;
        stack.push_back({sy, l, r - 1, dir, pl, pr});
        return r - 1;
    };
    // Takes every run of org in [from, to] of row ny.
    auto scan = [&](int ny, int from, int to, int dir, const Span& s) {
        if (ny < 0 || ny >= b.height || from > to) return;
        const Pixel* row = base + size_t(ny) * size_t(w);
        // A run may reach past `to`; the next start then lies beyond the range and the loop ends.
        for (int i = findFrom<true>(row, from, to + 1, org); i <= to; i = findFrom<true>(row, i, to + 1, org))
            i = take(i, ny, dir, s.left, s.right) + 2; // the pixel after a run is not org
    };
    // The first run has no parent; 0 and -1 are placeholders that are not read while dir is 0.
    take(x, y, 0, 0, -1);
    while (!stack.empty()) {
        // Copied, not referenced: the scans push onto the stack, which may move its storage.
        Span s = stack.back();
        stack.pop_back();
        if (s.dir == 0) {
            scan(s.y + 1, s.left, s.right, 1, s);
            scan(s.y - 1, s.left, s.right, -1, s);
            continue;
        }
        // Onwards the whole run; back towards the parent row only where the run reaches past the parent.
        scan(s.y + s.dir, s.left, s.right, s.dir, s);
        // The pixels next to the parent run are known not to be org, hence the 2. With a parent of
        // 10..20 and a run of 5..30, only 5..8 and 22..30 are searched.
        scan(s.y - s.dir, s.left, std::min(s.right, s.parentLeft - 2), -s.dir, s);
        scan(s.y - s.dir, std::max(s.left, s.parentRight + 2), s.right, -s.dir, s);
    }
    return true;
}

bool floodFill4(PixelBuffer& b, int x, int y, Pixel colour) {
    if (!b.inside(x, y)) return false;
    const Pixel org = b.at(x, y);
    if (org == colour || org == kOpaqueBlack) return false;
    struct Point {
        int x, y;
    };
    std::vector<Point> stack;
    b.set(x, y, colour);
    stack.push_back({x, y});
    while (!stack.empty()) {
        Point p = stack.back();
        stack.pop_back();
        for (Point n : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
            if (!b.inside(n.x, n.y) || b.at(n.x, n.y) != org) continue;
            // Recolouring before the push keeps a pixel from being pushed twice by different
            // neighbours.
            b.set(n.x, n.y, colour);
            stack.push_back(n);
        }
    }
    return true;
}

BrushStamp makeStamp(int size, eng::Color color) {
    BrushStamp s;
    s.size = std::max(size, 0);
    s.color = color;
    s.entries.assign(size_t(s.size) * size_t(s.size), eng::Color{0, 0, 0, 0});
    // The disc spans 2 * r columns around r. Size 4 gives r = 2 and fills 0, 2, 4 and 2 pixels in
    // columns 0 to 3; size 5 has the same disc, with its last row and column transparent.
    int r = s.size / 2;
    for (int a = -r; a < r; ++a) {
        int h = int(std::sqrt(float(r * r - a * a)));
        for (int e = r - h; e < r + h; ++e)
            if (e >= 0 && e < s.size) s.entries[size_t(r + a) + size_t(e) * size_t(s.size)] = color;
    }
    return s;
}

void drawPoint(PixelBuffer& b, int x, int y, const BrushStamp& stamp, eng::Color background) {
    const int size = stamp.size;
    if (size <= 0) return;
    // Here (x, y) is the block's lower left corner, not its centre: size 2 covers x to x + 1 and y
    // to y + 2.
    if (size <= 2) {
        Pixel c = toPixel(stamp.color);
        for (int i = 0; i < size; ++i)
            for (int j = 0; j <= size; ++j)
                if (b.inside(x + i, y + j)) b.set(x + i, y + j, c);
        return;
    }
    const int r = size / 2;
    // Erasing writes the background's channels with alpha 0, so the pixel turns transparent rather
    // than being painted over.
    const bool erase = stamp.color == background;
    const Pixel c = erase ? toPixel(background, 0) : toPixel(stamp.color);
    for (int k = 0; k < size && y - r + k <= y + r; ++k) {
        int py = y - r + k;
        if (py < 0 || py >= b.height) continue;
        for (int col = 0; col < size && x - r + col <= x + r; ++col) {
            int px = x - r + col;
            if (px < 0 || px >= b.width) continue;
            if (stamp.entries[size_t(col) + size_t(k) * size_t(size)] == stamp.color) b.set(px, py, c);
        }
    }
}

std::vector<std::pair<int, int>> segmentPoints(int x0, int y0, int x1, int y1, int brushSize) {
    std::vector<std::pair<int, int>> out;
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    // A brush of 50 steps by 5, so (0, 0) to (12, 0) gives x = 0, 5, 10 and 12.
    if (brushSize > 40) {
        sx *= brushSize / 10;
        sy *= brushSize / 10;
    }
    // Bresenham's line: err decides which axis moves. From (0, 0) to (3, 1) with a small brush it
    // yields (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx - dy;
    int x = x0, y = y0;
    for (;;) {
        out.emplace_back(x, y);
        if (x == x1 && y == y1) break;
        int e = 2 * err;
        if (e > -dy) {
            err -= dy;
            // Without the limit at x1 a wide step could jump over the end, and the loop leaves
            // only on an exact match.
            x = sx > 0 ? std::min(x + sx, x1) : std::max(x + sx, x1);
        }
        if (e < dx) {
            err += dx;
            y = sy > 0 ? std::min(y + sy, y1) : std::max(y + sy, y1);
        }
    }
    return out;
}

void drawSegment(PixelBuffer& b, int x0, int y0, int x1, int y1, const BrushStamp& stamp,
                 eng::Color background) {
    // Dabs overwrite instead of blending, so their overlap does not build up colour.
    for (auto [x, y] : segmentPoints(x0, y0, x1, y1, stamp.size))
        drawPoint(b, x, y, stamp, background);
}

void bleedEdges(PixelBuffer& b, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, b.width - 1), y1 = std::min(y1, b.height - 1);
    constexpr Pixel kRgb = 0x00FFFFFFu;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A pixel filled here keeps alpha 0 and so never serves as a source itself: the colour
            // spreads by one pixel, whatever the scan order. Sources may lie outside the
            // rectangle, but not outside the buffer.
            if (alphaOf(b.at(x, y)) != 0) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (b.inside(x + dx, y + dy))
                        if (Pixel n = b.at(x + dx, y + dy); alphaOf(n) != 0) {
                            b.set(x, y, n & kRgb);
                            dx = dy = 2; // the first painted neighbour gives its colour
                        }
        }
}

} // namespace paint
