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

// A few boxes, none meeting another: a new one is joined with those it meets; past kBoxes, the two whose
// join adds least are joined.
constexpr size_t kBoxes = 4;
void normalize(std::vector<PixelBox>& boxes) {
    for (bool joined = true; joined;) {
        joined = false;
        size_t bi = 0, bj = 0;
        int64_t least = -1;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                int64_t added = area(join(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (area(meet(boxes[i], boxes[j])) > 0) {
                    bi = i, bj = j, joined = true;
                } else if (boxes.size() > kBoxes && (least < 0 || added < least)) {
                    least = added, bi = i, bj = j;
                }
            }
        if (!joined && least < 0) return;
        boxes[bi] = join(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
        joined = true;
    }
}

void add(std::vector<PixelBox>& boxes, PixelBox b) {
    if (area(b) == 0) return;
    boxes.push_back(b);
    normalize(boxes);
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

bool RenderSystem::damage() {
    const auto& was = shown_.commands();
    const auto& now = next_.commands();
    if (!(shown_.frame() == next_.frame())) return false;
    PixelBox all{int(std::lround(offset_.x)), int(std::lround(offset_.y)), 0, 0};
    all.x1 = all.x0 + int(std::lround(design_.x * scale_));
    all.y1 = all.y0 + int(std::lround(design_.y * scale_));
    all = meet(all, {0, 0, outputWidth(), outputHeight()});
    Canvas canvas(renderer_, owner_, view(), tints_.get());
    // Kept from frame to frame: the clip each command is drawn through, the new frame's boxes (each
    // within its clip), and whether each clips exactly (-1: not asked yet).
    static std::vector<PixelBox> clipWas, clipNow, boxes;
    static std::vector<int8_t> exact;
    auto clipsOf = [&](const std::vector<Command>& commands, std::vector<PixelBox>& out) {
        out.resize(commands.size());
        PixelBox clip = all;
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].kind == Kind::Clip) clip = meet(clipOf(commands[i]), all);
            out[i] = clip;
        }
    };
    clipsOf(was, clipWas);
    clipsOf(now, clipNow);
    boxes.resize(now.size());
    exact.assign(now.size(), -1);
    for (size_t i = 0; i < now.size(); ++i)
        boxes[i] = now[i].kind == Kind::Clip ? PixelBox{} : meet(canvas.reach(next_, now[i]), clipNow[i]);
    auto same = [&](size_t i, size_t j) {
        const PixelBox &a = clipWas[i], &b = clipNow[j];
        return was[i].kind == now[j].kind && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 &&
               sameDrawn(shown_, was[i], next_, now[j]);
    };
    // What an old command covered (a clip: all it let through).
    auto before = [&](size_t i) {
        return was[i].kind == Kind::Clip ? clipWas[i] : meet(canvas.reach(shown_, was[i]), clipWas[i]);
    };
    auto after = [&](size_t j) { return now[j].kind == Kind::Clip ? clipNow[j] : boxes[j]; };
    std::vector<PixelBox>& d = damage_;
    d.clear();
    // Commands alike in both, in order; what lies between them changed. Past a change the lists are
    // brought back in step by the fewest commands added or removed, looked for a few ahead.
    constexpr size_t kAhead = 8;
    size_t i = 0, j = 0;
    while (i < was.size() && j < now.size()) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        size_t skipWas = 1, skipNow = 1;
        for (size_t k = 1; k <= kAhead && skipWas + skipNow == 2; ++k)
            for (size_t a = 0; a <= k; ++a)
                if (i + a < was.size() && j + k - a < now.size() && same(i + a, j + k - a)) {
                    skipWas = a, skipNow = k - a;
                    break;
                }
        for (size_t e = i + skipWas; i < e; ++i)
            add(d, before(i));
        for (size_t e = j + skipNow; j < e; ++j)
            add(d, after(j));
    }
    for (; i < was.size(); ++i)
        add(d, before(i));
    for (; j < now.size(); ++j)
        add(d, after(j));
    // A command that cannot be drawn in part is drawn whole in every box it meets.
    for (bool grown = !d.empty(); grown;) {
        grown = false;
        for (size_t c = 0; c < now.size() && !grown; ++c) {
            if (now[c].kind == Kind::Clip) continue;
            for (PixelBox& b : d)
                if (area(meet(boxes[c], b)) > 0 && !within(boxes[c], b)) {
                    if (exact[c] < 0) exact[c] = clipsExactly(canvas, *tints_, now[c]);
                    if (exact[c]) break;
                    b = join(b, boxes[c]);
                    normalize(d);
                    grown = true;
                    break;
                }
        }
    }
    // Drawn in part, most of the output costs about what the whole does.
    int64_t total = 0;
    for (PixelBox& b : d) {
        b = meet(b, all);
        total += area(b);
    }
    return total * 10 <= area(all) * 7;
}

} // namespace eng
