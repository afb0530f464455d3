#include "Layer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Grows the box x0, y0, x1, y1 (empty while x1 <= x0 or y1 <= y0) to hold the box b.
void grow(int& x0, int& y0, int& x1, int& y1, int bx0, int by0, int bx1, int by1) {
    if (bx1 <= bx0 || by1 <= by0) return;
    if (x1 <= x0 || y1 <= y0) {
        x0 = bx0, y0 = by0, x1 = bx1, y1 = by1;
        return;
    }
    x0 = std::min(x0, bx0), y0 = std::min(y0, by0), x1 = std::max(x1, bx1), y1 = std::max(y1, by1);
}
} // namespace

Layer::~Layer() {
    release();
}

void Layer::release() {
    canvas_.reset();
    owner_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    texture_.reset();
    cols_ = rows_ = 0;
    tiles_.clear();
    runs_.clear();
    if (overSurface_) SDL_FreeSurface(overSurface_);
    overSurface_ = nullptr;
    over_.reset();
    under_.reset();
    below_ = DrawList();
    asked_ = 0;
    underRead_ = false;
    cx0_ = cy0_ = cx1_ = cy1_ = 0;
}

bool Layer::fit(const Canvas& screen) {
    const Canvas::View& v = screen.view();
    if (texture_ && v == view_) return false;
    release();
    view_ = v;
    x0_ = y0_ = x1_ = y1_ = 0;
    dx0_ = dy0_ = dx1_ = dy1_ = 0;
    if (v.width <= 0 || v.height <= 0) return true;
    texture_ = std::make_shared<Texture>(v.width, v.height);
    texture_->filter = FilterMode::Point;
    if (!texture_->data()) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(texture_->data(), v.width, v.height, 32, v.width * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return true;
    // As the screen is drawn: inside the design area, blending.
    SDL_Rect area{int(std::lround(v.offset.x)), int(std::lround(v.offset.y)),
                  int(std::lround(v.design.x * v.scale)), int(std::lround(v.design.y * v.scale))};
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ax0_ = std::clamp(area.x, 0, v.width), ay0_ = std::clamp(area.y, 0, v.height);
    ax1_ = std::clamp(area.x + area.w, 0, v.width), ay1_ = std::clamp(area.y + area.h, 0, v.height);
    owner_ = std::make_shared<int>(0);
    canvas_ = std::make_unique<Canvas>(renderer_, owner_, v);
    changed_ = true;
    cols_ = (v.width + kTile - 1) / kTile;
    rows_ = (v.height + kTile - 1) / kTile;
    tiles_.assign(size_t(cols_) * size_t(rows_), Fill::Empty);
    // A tile edge that moves by a rounding error on its way to world units and back would leave a seam.
    auto exactX = [&](int x) { return canvas_->toScreen(canvas_->toWorld({float(x), 0})).x == float(x); };
    auto exactY = [&](int y) { return canvas_->toScreen(canvas_->toWorld({0, float(y)})).y == float(y); };
    exact_ = exactX(v.width) && exactY(v.height);
    for (int x = 0; x < v.width; x += kTile)
        exact_ = exact_ && exactX(x);
    for (int y = 0; y < v.height; y += kTile)
        exact_ = exact_ && exactY(y);
    return true;
}

void Layer::clear() {
    if (!texture_ || !texture_->data()) return;
    std::memset(texture_->data(), 0, texture_->byteCount());
    grow(cx0_, cy0_, cx1_, cy1_, x0_, y0_, x1_, y1_);
    x0_ = y0_ = x1_ = y1_ = 0;
    dx0_ = dy0_ = dx1_ = dy1_ = 0;
    std::fill(tiles_.begin(), tiles_.end(), Fill::Empty);
    runs_.clear();
    changed_ = true;
}

void Layer::drew(Rect box) {
    if (!canvas_) return;
    SDL_RenderFlush(renderer_);
    Vec2 a = canvas_->toScreen(box.min), b = canvas_->toScreen(box.max);
    // A pixel more each side: rasterised edges reach into the pixels they touch.
    int x0 = std::max(0, int(std::floor(std::min(a.x, b.x))) - 1);
    int y0 = std::max(0, int(std::floor(std::min(a.y, b.y))) - 1);
    int x1 = std::min(view_.width, int(std::ceil(std::max(a.x, b.x))) + 1);
    int y1 = std::min(view_.height, int(std::ceil(std::max(a.y, b.y))) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    grow(x0_, y0_, x1_, y1_, x0, y0, x1, y1);
    grow(dx0_, dy0_, dx1_, dy1_, x0, y0, x1, y1);
    grow(cx0_, cy0_, cx1_, cy1_, x0, y0, x1, y1);
    changed_ = true;
}

Layer::Fill Layer::fillOf(int col, int row) const {
    const uint8_t* px = texture_->cpuPixels();
    if (!px) return Fill::Mixed;
    int x0 = col * kTile, x1 = std::min(view_.width, x0 + kTile);
    int y0 = row * kTile, y1 = std::min(view_.height, y0 + kTile);
    bool any = false, all = true;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* a = px + (size_t(y) * size_t(view_.width) + size_t(x0)) * 4 + 3;
        for (int x = x0; x < x1; ++x, a += 4) {
            any = any || *a != 0;
            all = all && *a == 255;
        }
        if (any && !all) return Fill::Mixed;
    }
    return all ? Fill::Solid : any ? Fill::Mixed : Fill::Empty;
}

void Layer::sortTiles() {
    if (dx1_ <= dx0_ || dy1_ <= dy0_) return;
    for (int r = dy0_ / kTile; r <= (dy1_ - 1) / kTile && r < rows_; ++r)
        for (int c = dx0_ / kTile; c <= (dx1_ - 1) / kTile && c < cols_; ++c)
            tiles_[size_t(r) * size_t(cols_) + size_t(c)] = fillOf(c, r);
    dx0_ = dy0_ = dx1_ = dy1_ = 0;
    // Each row of tiles is cut into runs skipped, copied or blended at the least cost, as a software copy
    // costs (a run's start, then its pixels, in tenths of a nanosecond): copying a few solid tiles or
    // skipping a few empty ones inside a blended run costs more than blending them with it. Runs alike in
    // consecutive rows are one run.
    enum Way : uint8_t { Skip, Copy, Blend };
    constexpr int kStart = 8000, kNever = 1 << 28, kPixels = kTile * kTile;
    auto cost = [](int w, Fill f) {
        if (w == Skip) return f == Fill::Empty ? 0 : kNever;
        if (w == Copy) return f == Fill::Solid ? 4 * kPixels : kNever;
        return (f == Fill::Empty ? 16 : f == Fill::Solid ? 25 : 40) * kPixels;
    };
    std::vector<std::array<uint8_t, 3>> from(static_cast<size_t>(cols_));
    std::vector<uint8_t> way(static_cast<size_t>(cols_));
    std::vector<Run> open, next;
    runs_.clear();
    for (int r = 0; r < rows_; ++r) {
        const Fill* row = tiles_.data() + size_t(r) * size_t(cols_);
        std::array<int, 3> best{};
        for (int c = 0; c < cols_; ++c) {
            std::array<int, 3> here{};
            for (int w = Skip; w <= Blend; ++w) {
                int start = w == Skip ? 0 : kStart, least = c == 0 ? start : kNever;
                for (int p = Skip; c > 0 && p <= Blend; ++p)
                    if (int v = best[size_t(p)] + (p == w ? 0 : start); v < least) {
                        least = v;
                        from[size_t(c)][size_t(w)] = uint8_t(p);
                    }
                here[size_t(w)] = std::min(kNever, least + cost(w, row[c]));
            }
            best = here;
        }
        int w = int(std::min_element(best.begin(), best.end()) - best.begin());
        for (int c = cols_ - 1; c >= 0; --c) {
            way[size_t(c)] = uint8_t(w);
            w = from[size_t(c)][size_t(w)];
        }
        next.clear();
        for (int c = 0; c < cols_;) {
            int c0 = c;
            while (c < cols_ && way[size_t(c)] == way[size_t(c0)])
                ++c;
            if (way[size_t(c0)] == Skip) continue;
            Run run{c0 * kTile, r * kTile, std::min(view_.width, c * kTile),
                    std::min(view_.height, (r + 1) * kTile), way[size_t(c0)] == Copy};
            auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
                return o.x0 == run.x0 && o.x1 == run.x1 && o.solid == run.solid && o.y1 == run.y0;
            });
            if (above != open.end()) {
                run.y0 = above->y0;
                above->y1 = -1; // grown into this row
            }
            next.push_back(run);
        }
        for (const Run& o : open)
            if (o.y1 >= 0) runs_.push_back(o);
        open.swap(next);
    }
    runs_.insert(runs_.end(), open.begin(), open.end());
    // Copies first, then blends: the renderer's copy changes its way of drawing twice a frame at most.
    std::stable_partition(runs_.begin(), runs_.end(), [](const Run& run) { return run.solid; });
}

bool Layer::composed(Canvas& screen) {
    const DrawList* below = screen.recording();
    if (!below || !canvas_ || !screen.software() || !exact_ || !(screen.view() == view_) || ax1_ <= ax0_ ||
        ay1_ <= ay0_) {
        asked_ = 0;
        underRead_ = false;
        return false;
    }
    // What is drawn beneath changed since the last frame, or is not final yet.
    bool same = below->sameAs(below_);
    if (!same || screen.provisional()) {
        if (!same) below_ = *below;
        asked_ = 0;
        underRead_ = false;
        return false;
    }
    if (!under_) under_ = std::make_shared<Texture>(view_.width, view_.height);
    if (!under_->cpuPixels()) return false;
    if (!underRead_ && asked_ != 0 && under_->version() != asked_) {
        underRead_ = true;
        grow(cx0_, cy0_, cx1_, cy1_, ax0_, ay0_, ax1_, ay1_); // all of it lies on a new copy
    }
    if (underRead_) {
        compose();
        return overSurface_ != nullptr;
    }
    if (x1_ > x0_ && y1_ > y0_) {
        asked_ = under_->version();
        screen.readBack(*under_, {ax0_, ay0_, ax1_, ay1_});
    }
    return false;
}

void Layer::compose() {
    if (!over_) {
        over_ = std::make_shared<Texture>(view_.width, view_.height);
        over_->filter = FilterMode::Point;
        if (over_->cpuPixels())
            overSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(over_->data(), view_.width, view_.height, 32,
                                                              view_.width * 4, SDL_PIXELFORMAT_RGBA32);
        grow(cx0_, cy0_, cx1_, cy1_, ax0_, ay0_, ax1_, ay1_);
    }
    if (!overSurface_) return;
    int x0 = std::max(cx0_, ax0_), y0 = std::max(cy0_, ay0_), x1 = std::min(cx1_, ax1_),
        y1 = std::min(cy1_, ay1_);
    cx0_ = cy0_ = cx1_ = cy1_ = 0;
    if (x1 <= x0 || y1 <= y0) return;
    const uint8_t* from = under_->cpuPixels();
    uint8_t* to = over_->data();
    size_t pitch = size_t(view_.width) * 4, at = size_t(x0) * 4, row = size_t(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y)
        std::memcpy(to + size_t(y) * pitch + at, from + size_t(y) * pitch + at, row);
    // Blended as the renderer's copy blends the layer over the output.
    SDL_Rect part{x0, y0, x1 - x0, y1 - y0}, into = part;
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(surface_, &part, overSurface_, &into);
    over_->apply();
}

void Layer::show(Canvas& screen) {
    if (!texture_) return;
    if (changed_) {
        texture_->apply();
        changed_ = false;
    }
    bool over = composed(screen);
    if (x1_ <= x0_ || y1_ <= y0_) return;
    auto copy = [&](const Texture* t, int x0, int y0, int x1, int y1, bool solid) {
        Vec2 px[4] = {
            {float(x0), float(y1)}, {float(x1), float(y1)}, {float(x1), float(y0)}, {float(x0), float(y0)}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = screen.toWorld(px[i]);
        screen.drawQuad(t, corners, px, {1, 1, 1, 1}, solid);
    };
    if (over) {
        // In one piece, which hides what lies beneath it.
        int x0 = std::max(x0_, ax0_), y0 = std::max(y0_, ay0_), x1 = std::min(x1_, ax1_),
            y1 = std::min(y1_, ay1_);
        if (x1 > x0 && y1 > y0) copy(over_.get(), x0, y0, x1, y1, true);
        return;
    }
    // A GPU blends at one cost whatever the pixels; so does a copy not on whole pixels, in one piece.
    if (!screen.software() || !exact_ || !(screen.view() == view_)) {
        copy(texture_.get(), x0_, y0_, x1_, y1_, false);
        return;
    }
    sortTiles();
    for (const Run& r : runs_)
        copy(texture_.get(), r.x0, r.y0, r.x1, r.y1, r.solid);
}

} // namespace eng
