/*
 * Keeps a painting as a grid of RGBA tiles, whose pixels are allocated when first painted, and
 * blends strokes into them on the CPU. beginStroke opens a stroke, line and dab paint into it, and
 * endStroke moves it to the undo history. A stroke holds each touched tile as it was before, plus
 * a coverage map; pixels are computed from those two, so overlapping dabs of one stroke do not
 * build up. Undo puts the saved tiles back. uploadDirty must run before paintedTiles can show new
 * paint, as it creates and fills the textures.
 */
#include "drawing/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t kTileBytes = size_t(PaintCanvas::kTile) * PaintCanvas::kTile * 4;

// A fixed grain in canvas space, 0.35 to 1, so wax looks the same however it is moved.
float grainAt(int x, int y) {
    // Unsigned arithmetic wraps, so the same pixel gives the same grain on every call.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return 0.35f + 0.65f * float(h & 0xff) / 255.f;
}

} // namespace

// Tile counts round up, so a width of kTile + 1 gives two columns. In slot_, -1 marks a tile the
// current stroke has not touched.
PaintCanvas::PaintCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), tilesX_((width_ + kTile - 1) / kTile),
      tilesY_((height_ + kTile - 1) / kTile), tiles_(size_t(tilesX_) * tilesY_),
      slot_(size_t(tilesX_) * tilesY_, -1) {}

void PaintCanvas::beginStroke(const Brush& brush, eng::Color color) {
    // A stroke still open is finished first and so stays a separate undo step.
    if (active_) endStroke();
    brush_ = brush;
    color_[0] = color.r;
    color_[1] = color.g;
    color_[2] = color.b;
    color_[3] = color.a;
    current_ = Stroke{};
    active_ = true;
}

// Returns the tile's index in the current stroke, saving its pixels on first contact. Call it
// before writing to the tile, or the undo copy would already contain the new paint; an empty copy
// means the tile was blank.
int PaintCanvas::touch(int tile) {
    int& s = slot_[size_t(tile)];
    if (s >= 0) return s;
    s = int(current_.tiles.size());
    current_.tiles.push_back({tile, tiles_[size_t(tile)].px});
    current_.coverage.emplace_back(size_t(kTile) * kTile, uint8_t(0));
    return s;
}

void PaintCanvas::dab(eng::Vec2 p) {
    if (!active_) return;
    float r = std::max(0.5f, brush_.diameter * 0.5f);
    // Clipping to the canvas leaves an empty range when the dab lies wholly outside, so nothing is
    // painted.
    int x0 = std::max(0, int(std::floor(p.x - r - 1))),
        x1 = std::min(width_ - 1, int(std::ceil(p.x + r + 1)));
    int y0 = std::max(0, int(std::floor(p.y - r - 1))),
        y1 = std::min(height_ - 1, int(std::ceil(p.y + r + 1)));
    for (int y = y0; y <= y1; ++y) {
        float dy = float(y) + 0.5f - p.y;
        for (int x = x0; x <= x1; ++x) {
            float dx = float(x) + 0.5f - p.x;
            // The edge fades over one pixel: with r = 5, a distance of 4.5 gives 1, 5 gives 0.5
            // and 5.5 gives 0.
            float c = std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            if (c <= 0) continue;
            if (brush_.grain) c *= grainAt(x, y);
            auto cov = uint8_t(std::lround(c * 255));
            int tile = tileIndex(x, y);
            int s = touch(tile);
            // Rows inside a tile are stored in reverse, canvas row 0 in row kTile - 1; pixel and
            // toTexture rely on the same order.
            int lx = x % kTile, ly = kTile - 1 - y % kTile;
            size_t i = size_t(ly) * kTile + size_t(lx);
            uint8_t& have = current_.coverage[size_t(s)][i];
            // Only a higher coverage repaints the pixel, so a half-opaque stroke crossing itself
            // stays half opaque.
            if (cov <= have) continue;
            have = cov;
            Tile& t = tiles_[size_t(tile)];
            if (t.px.empty()) t.px.assign(kTileBytes, 0);
            const auto& before = current_.tiles[size_t(s)].before;
            float b[4] = {0, 0, 0, 0};
            if (!before.empty())
                for (int k = 0; k < 4; ++k)
                    b[k] = before[i * 4 + size_t(k)] / 255.f;
            float a = brush_.opacity * color_[3] * cov / 255.f;
            float out[4];
            if (brush_.erase) {
                // Erasing lowers the alpha and leaves the colour; the alpha of the stroke's colour
                // still scales the effect.
                out[0] = b[0], out[1] = b[1], out[2] = b[2], out[3] = b[3] * (1 - a);
            } else {
                // Colour is stored without alpha multiplied in, hence the division: a = 0.5 on a
                // blank pixel gives alpha 0.5 and the full brush colour.
                out[3] = a + b[3] * (1 - a);
                for (int k = 0; k < 3; ++k)
                    out[k] = out[3] > 0 ? (color_[k] * a + b[k] * b[3] * (1 - a)) / out[3] : 0;
            }
            for (int k = 0; k < 4; ++k)
                t.px[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(out[k], 0.f, 1.f) * 255));
            t.dirty = true;
        }
    }
}

void PaintCanvas::line(eng::Vec2 from, eng::Vec2 to) {
    if (!active_) return;
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Dabs lie at most a quarter diameter apart, or one pixel for thin brushes: diameter 12 and
    // length 10 give a step of 3 and four dabs. The start point is left out, so a stroke's first
    // point needs its own dab.
    float step = std::max(1.f, brush_.diameter * 0.25f);
    int n = std::max(1, int(std::ceil(len / step)));
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        dab({from.x + dx * t, from.y + dy * t});
    }
}

void PaintCanvas::endStroke() {
    if (!active_) return;
    active_ = false;
    for (auto& s : current_.tiles)
        slot_[size_t(s.tile)] = -1;
    // Coverage matters only while painting, so the history does not keep it.
    current_.coverage.clear();
    if (current_.tiles.empty()) return;
    history_.push_back(std::move(current_));
    // Past the limit the oldest stroke keeps its paint but can no longer be undone.
    if (int(history_.size()) > kUndoDepth) history_.erase(history_.begin());
    current_ = Stroke{};
}

// Moves the saved pixels out, so a stroke can be restored once. Strokes must be restored newest
// first, since each copy includes the paint of those before it.
void PaintCanvas::restore(Stroke& s) {
    for (auto& saved : s.tiles) {
        Tile& t = tiles_[size_t(saved.tile)];
        t.px = std::move(saved.before);
        t.dirty = true;
    }
}

bool PaintCanvas::undo() {
    // Undo during a stroke cancels that stroke; if it touched nothing, the last finished one is
    // undone instead.
    if (active_) {
        active_ = false;
        for (auto& s : current_.tiles)
            slot_[size_t(s.tile)] = -1;
        bool any = !current_.tiles.empty();
        restore(current_);
        current_ = Stroke{};
        if (any) return true;
    }
    if (history_.empty()) return false;
    restore(history_.back());
    history_.pop_back();
    return true;
}

void PaintCanvas::clear() {
    if (active_) {
        for (auto& s : current_.tiles)
            slot_[size_t(s.tile)] = -1;
        active_ = false;
    }
    current_ = Stroke{};
    // The saved tiles go too, so clearing cannot be undone.
    history_.clear();
    for (auto& t : tiles_) {
        if (t.px.empty()) continue;
        t.px.clear();
        t.dirty = true;
    }
}

eng::Color PaintCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Tile& t = tiles_[size_t(tileIndex(x, y))];
    if (t.px.empty()) return {0, 0, 0, 0};
    size_t i = (size_t(kTile - 1 - y % kTile) * kTile + size_t(x % kTile)) * 4;
    return eng::Color::rgba8(t.px[i], t.px[i + 1], t.px[i + 2], t.px[i + 3]);
}

// Returns how many tiles changed, including blank ones whose texture is released.
int PaintCanvas::uploadDirty() {
    int n = 0;
    for (auto& t : tiles_) {
        if (!t.dirty) continue;
        t.dirty = false;
        ++n;
        if (t.px.empty()) {
            t.texture.reset();
            continue;
        }
        if (!t.texture) {
            t.texture = std::make_shared<eng::Texture>(kTile, kTile);
            t.texture->filter = eng::FilterMode::Point;
        }
        if (uint8_t* d = t.texture->data()) std::memcpy(d, t.px.data(), kTileBytes);
        t.texture->apply();
    }
    return n;
}

std::vector<PaintCanvas::TileView> PaintCanvas::paintedTiles() const {
    std::vector<TileView> out;
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const Tile& t = tiles_[size_t(ty) * tilesX_ + tx];
            // The pointers remain owned by the tiles, and a later uploadDirty may release them.
            if (t.texture && !t.px.empty()) out.push_back({tx, ty, t.texture.get()});
        }
    return out;
}

std::shared_ptr<eng::Texture> PaintCanvas::toTexture() const {
    auto tex = std::make_shared<eng::Texture>(width_, height_);
    uint8_t* d = tex->data();
    if (!d) return tex;
    for (int y = 0; y < height_; ++y) {
        // Rows are flipped over the whole height: with a height of 100, canvas row 0 goes to
        // texture row 99. Pixels come straight from the tiles, so no upload is needed first.
        uint8_t* row = d + size_t(height_ - 1 - y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const Tile& t = tiles_[size_t(tileIndex(x, y))];
            if (t.px.empty()) continue;
            size_t i = (size_t(kTile - 1 - y % kTile) * kTile + size_t(x % kTile)) * 4;
            std::memcpy(row + size_t(x) * 4, &t.px[i], 4);
        }
    }
    tex->apply();
    return tex;
}
