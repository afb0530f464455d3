// The software renderer draws a frame only where it differs from the one on screen.
#include "CanvasDetail.h"
#include "TintCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
using namespace canvas;

namespace {
using Command = DrawList::Command;
using Kind = Command::Kind;

PixelBox join(PixelBox a, PixelBox b) {
    if (area(a) == 0) return b;
    if (area(b) == 0) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool within(PixelBox a, PixelBox b) {
    return area(a) == 0 || (a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1);
}

PixelBox clipOf(const Command& c) {
    return {c.clip[0], c.clip[1], c.clip[0] + c.clip[2], c.clip[1] + c.clip[3]};
}

// The same drawing: triangles are compared by their own vertices and indices, wherever the lists hold them.
bool sameDrawn(const DrawList& a, const Command& ca, const DrawList& b, const Command& cb) {
    if (ca.kind != Kind::Triangles) return ca.sameAs(cb);
    return ca.uid == cb.uid && ca.version == cb.version && ca.filter == cb.filter && ca.tint == cb.tint &&
           ca.count == cb.count && ca.indexCount == cb.indexCount &&
           std::equal(a.vertices(ca), a.vertices(ca) + ca.count, b.vertices(cb)) &&
           (ca.indexCount == 0 || std::equal(a.indices(ca), a.indices(ca) + ca.indexCount, b.indices(cb)));
}

// Whether the command drawn through a clip gives inside it the pixels it gives drawn whole. Scaled and
// flipped copies do not: the renderer samples them afresh from the clipped box; and it may turn triangles
// with a picture into such copies. Resized and tinted parts are copied at their drawn size (as blitQuad
// does) unless too large.
bool clipsExactly(Canvas& canvas, TintCache& tints, const Command& c) {
    if (c.kind != Kind::Quad || !c.texture) return !c.texture;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = canvas.toScreen(c.corners[i]);
    auto u = upright(p, c.uvs, true);
    if (!u || u->flip != SDL_FLIP_NONE) return false;
    const SDL_FRect& d = u->dst;
    const SDL_Rect& src = u->src;
    int dw = int(std::lround(d.w)), dh = int(std::lround(d.h));
    if (src.w == 0 || src.h == 0 || dw <= 0 || dh <= 0) return true; // draws nothing
    const auto& v = canvas.view();
    bool huge = dw > 4096 || dh > 4096 || double(dw) * dh > 4.0 * double(v.width) * v.height;
    bool resized = dw != src.w || dh != src.h;
    SDL_Color tint = sdlColor(c.tint);
    if (resized) {
        // A stretched part of one colour is a fill, or a copy of its drawn size.
        if (auto flat = canvas.flatColor(*c.texture, src.x, src.y, src.w, src.h, c.tint))
            return flat->a >= 1 || flat->a <= 0 || !huge;
    }
    if ((resized || isTinted(tint)) && !huge && tints.canCopy(*c.texture, src, tint, dw, dh)) return true;
    auto whole = [](float a) { return same(a, std::round(a)); };
    return !resized && whole(d.w) && whole(d.h) && int(d.w) == src.w && int(d.h) == src.h;
}
} // namespace

bool RenderSystem::keepsPixels() const {
    return tints_ && (surface_ || windowKeepsPixels_);
}

std::optional<Canvas::PixelBox> RenderSystem::damage() {
    const auto& was = shown_.commands();
    const auto& now = next_.commands();
    if (!(shown_.frame() == next_.frame()) || was.size() != now.size()) return std::nullopt;
    PixelBox all{int(std::lround(offset_.x)), int(std::lround(offset_.y)), 0, 0};
    all.x1 = all.x0 + int(std::lround(design_.x * scale_));
    all.y1 = all.y0 + int(std::lround(design_.y * scale_));
    all = meet(all, {0, 0, outputWidth(), outputHeight()});
    Canvas canvas(renderer_, owner_, view(), tints_.get());
    // The new frame's boxes, each within its clip; kept from frame to frame.
    static std::vector<PixelBox> boxes;
    static std::vector<int8_t> exact; // -1: not asked yet
    boxes.assign(now.size(), {});
    exact.assign(now.size(), -1);
    PixelBox d{}, clipWas = all, clipNow = all;
    for (size_t i = 0; i < now.size(); ++i) {
        if (was[i].kind != now[i].kind) return std::nullopt;
        if (now[i].kind == Kind::Clip) {
            // What follows shows through another area: both are drawn again.
            if (!now[i].sameAs(was[i]))
                d = join(d, join(meet(clipOf(was[i]), all), meet(clipOf(now[i]), all)));
            clipWas = meet(clipOf(was[i]), all);
            clipNow = meet(clipOf(now[i]), all);
            continue;
        }
        boxes[i] = meet(canvas.reach(next_, now[i]), clipNow);
        if (!sameDrawn(shown_, was[i], next_, now[i]))
            d = join(d, join(meet(canvas.reach(shown_, was[i]), clipWas), boxes[i]));
    }
    // A command that cannot be drawn in part is drawn whole where it meets the damage.
    for (bool grown = area(d) > 0; grown;) {
        grown = false;
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].kind == Kind::Clip || area(meet(boxes[i], d)) == 0 || within(boxes[i], d)) continue;
            if (exact[i] < 0) exact[i] = clipsExactly(canvas, *tints_, now[i]);
            if (!exact[i]) {
                d = join(d, boxes[i]);
                grown = true;
            }
        }
    }
    d = meet(d, all);
    // Drawn in part, most of the output costs about what the whole does.
    if (area(d) * 10 > area(all) * 7) return std::nullopt;
    return d;
}

} // namespace eng
