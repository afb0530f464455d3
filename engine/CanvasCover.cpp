#include "CanvasDetail.h"
#include "TintCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
using namespace canvas;

namespace {
// The output pixels that points drawn between the least and the most of them can touch.
struct Reach {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    void add(Vec2 q) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    PixelBox pixels() const {
        return {pixelOf(std::floor(lo.x)) - 1, pixelOf(std::floor(lo.y)) - 1, pixelOf(std::ceil(hi.x)) + 1,
                pixelOf(std::ceil(hi.y)) + 1};
    }
};
} // namespace

std::optional<PixelBox> Canvas::coverOf(const DrawList::Command& c) {
    if (c.kind != DrawList::Command::Kind::Quad) return std::nullopt;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toScreen(c.corners[i]);
    auto u = upright(p, c.uvs, c.texture != nullptr);
    if (!u) return std::nullopt;
    SDL_Color tint = sdlColor(c.tint);
    SDL_FRect dst = u->dst;
    if (c.texture) {
        int dw = int(std::lround(dst.w)), dh = int(std::lround(dst.h));
        if (u->src.w == 0 || u->src.h == 0 || dw <= 0 || dh <= 0) return std::nullopt;
        // A solid part copied pixel for pixel and untinted writes every pixel under it; a stretched part
        // covers when it is of one opaque colour, which the copy fills (as blitQuad does).
        bool own = dw == u->src.w && dh == u->src.h;
        if (own && (!c.solid || !(c.tint == Color{1, 1, 1, 1}))) return std::nullopt;
        SDL_Texture* tex = c.texture->gpu(renderer_, owner_);
        if (!tex) return std::nullopt;
        if (!own) {
            SourcePixels pixels(*c.texture, tex);
            auto flat = tints_->flat(*c.texture, pixels, u->src);
            if (flat && isTinted(tint)) flat = TintTable(tint)(*flat);
            if (!flat || *flat >> 24 != 255) return std::nullopt;
            dst.w = float(dw);
            dst.h = float(dh);
        }
    } else if (tint.a != 255) {
        return std::nullopt;
    }
    // Only the pixels the fill writes however the renderer rounds its edges (it cuts to whole pixels).
    PixelBox b{pixelOf(std::ceil(dst.x)), pixelOf(std::ceil(dst.y)), pixelOf(std::floor(dst.x + dst.w)) - 1,
               pixelOf(std::floor(dst.y + dst.h)) - 1};
    b = meet(b, clip_);
    if (area(b) == 0) return std::nullopt;
    return b;
}

bool Canvas::shows(size_t index, PixelBox box) {
    pieceCount_ = -1;
    box = meet(box, clip_);
    int64_t all = area(box);
    if (all == 0) return false;
    // The later cover that hides most of it.
    const PixelBox* hider = nullptr;
    int64_t most = 0;
    for (auto it = covers_->rbegin(); it != covers_->rend() && it->index > index; ++it)
        if (int64_t a = area(meet(box, it->box)); it->index < coversBefore_ && a > most) {
            most = a;
            hider = &it->box;
        }
    if (most == all) return false;
    // Hidden in a small part, it is not worth drawing in pieces.
    if (!hider || most * 4 < all) return true;
    pieceCount_ = canvas::around(box, meet(box, *hider), pieces_);
    return true;
}

void Canvas::replay(const DrawList& list, const PixelBox* damage) {
    using Kind = DrawList::Command::Kind;
    const auto& commands = list.commands();
    SDL_Rect start{};
    SDL_RenderGetClipRect(renderer_, &start);
    PixelBox whole = start.w > 0 && start.h > 0
                         ? PixelBox{start.x, start.y, start.x + start.w, start.y + start.h}
                         : PixelBox{0, 0, view_.width, view_.height};
    // Kept from frame to frame, so a steady frame allocates nothing.
    static std::vector<Cover> covers;
    covers.clear();
    if (tints_) {
        clip_ = whole;
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].kind == Kind::Clip)
                clip_ = clipOf(commands[i]);
            else if (auto b = coverOf(commands[i]))
                covers.push_back({i, *b});
    }
    covers_ = &covers;
    // Drawn in part, every clip meets the damage; what lies wholly outside it is not sent.
    auto setClip = [&](PixelBox clip) {
        clip_ = damage ? meet(clip, *damage) : clip;
        SDL_Rect r = sdlRect(clip_);
        if (area(clip_) > 0) SDL_RenderSetClipRect(renderer_, &r);
    };
    setClip(whole);
    // What a read takes is drawn whole: covers after it hide nothing before it.
    auto readFrom = [&](size_t i) {
        while (i < commands.size() && commands[i].kind != Kind::Read)
            ++i;
        return i;
    };
    coversBefore_ = readFrom(0);
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawList::Command& c = commands[i];
        if (c.kind == Kind::Clip) {
            setClip(clipOf(c));
            continue;
        }
        if (c.kind == Kind::Read) {
            // Drawn in part, only what was drawn again is read (the damage holds all a read takes).
            PixelBox box = clipOf(c);
            if (c.into) readBack(*c.into, damage ? meet(box, *damage) : box);
            coversBefore_ = readFrom(i + 1);
            continue;
        }
        // An empty clip would turn clipping off.
        if (damage && area(clip_) == 0) continue;
        bool hiddenLater = !covers.empty() && covers.back().index > i;
        bool quad = c.kind == Kind::Quad;
        if ((hiddenLater || damage) && (quad || c.count > 0)) {
            PixelBox box = reach(list, c);
            if (hiddenLater ? !shows(i, box) : area(meet(box, clip_)) == 0) continue;
        }
        if (quad)
            sendQuad(c.texture, c.corners, c.uvs, c.tint, c.solid);
        else
            sendTriangles(c.texture, list.vertices(c), c.count, list.indices(c), c.indexCount);
        pieceCount_ = -1;
    }
    covers_ = nullptr;
    coversBefore_ = 0;
}

PixelBox Canvas::reach(const DrawList& list, const DrawList::Command& c) const {
    Reach r;
    if (c.kind == DrawList::Command::Kind::Quad)
        for (const Vec2& corner : c.corners)
            r.add(toScreen(corner));
    else if (c.kind == DrawList::Command::Kind::Triangles)
        for (uint32_t k = 0; k < c.count; ++k)
            r.add(toScreen(list.vertices(c)[k].pos));
    else if (c.kind == DrawList::Command::Kind::Read)
        return clipOf(c);
    return r.pixels();
}

} // namespace eng
