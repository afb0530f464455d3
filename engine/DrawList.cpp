/*
 * Records a frame's drawing as a flat list of commands in drawing order, with triangle vertices
 * and indices gathered in two shared arrays that commands refer to by offset and count. A frame
 * begins with clear, and each drawing call then appends one command. The finished list can be
 * compared by content with another, or searched for a large opaque picture that hides what lies
 * beneath it.
 */
#include "DrawList.h"
#include "CanvasDetail.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool DrawList::Command::sameAs(const Command& o) const {
    if (kind != o.kind || uid != o.uid || version != o.version || filter != o.filter || !(tint == o.tint) ||
        solid != o.solid)
        return false;
    if (kind == Kind::Clip || kind == Kind::Read) return std::equal(clip, clip + 4, o.clip);
    // Offsets and counts are enough here, because DrawList::sameAs compares the vertex and index
    // arrays whole.
    if (kind == Kind::Triangles)
        return first == o.first && count == o.count && firstIndex == o.firstIndex &&
               indexCount == o.indexCount;
    return std::equal(corners, corners + 4, o.corners) && std::equal(uvs, uvs + 4, o.uvs);
}

void DrawList::clear(const Frame& frame) {
    frame_ = frame;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

namespace {
// Copies uid, version and filter now, so a later comparison sees the texture as it was when
// recorded, even if it has changed since.
DrawList::Command commandFor(const Texture* texture, DrawList::Command::Kind kind, Color tint) {
    DrawList::Command c;
    c.kind = kind;
    c.texture = texture;
    if (texture) {
        c.uid = texture->uid();
        c.version = texture->version();
        c.filter = texture->filter;
    }
    c.tint = tint;
    return c;
}
} // namespace

void DrawList::quad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint,
                    bool solid) {
    Command c = commandFor(texture, Command::Kind::Quad, tint);
    c.solid = solid;
    std::copy(corners, corners + 4, c.corners);
    std::copy(uvs, uvs + 4, c.uvs);
    commands_.push_back(c);
}

void DrawList::triangles(const Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                         size_t indexCount) {
    // Both starts are noted before appending. Indices are copied unshifted, so they count from the
    // command's own first vertex, where vertices(c) begins.
    size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    endTriangles(texture, v0, i0);
}

// Claims everything appended since the two starts, so the caller must note both buffer sizes
// before writing and record no other triangles in between.
void DrawList::endTriangles(const Texture* texture, size_t firstVertex, size_t firstIndex) {
    Command c = commandFor(texture, Command::Kind::Triangles, {});
    c.first = uint32_t(firstVertex);
    c.count = uint32_t(vertices_.size() - firstVertex);
    c.firstIndex = uint32_t(firstIndex);
    c.indexCount = uint32_t(indices_.size() - firstIndex);
    commands_.push_back(c);
}

void DrawList::clip(int x, int y, int w, int h) {
    Command c;
    c.kind = Command::Kind::Clip;
    c.clip[0] = x;
    c.clip[1] = y;
    c.clip[2] = w;
    c.clip[3] = h;
    commands_.push_back(c);
}

void DrawList::read(Texture* into, int x, int y, int w, int h) {
    Command c = commandFor(into, Command::Kind::Read, {});
    // The target is kept in `into` alone, but its uid and version still take part in the
    // comparison.
    c.texture = nullptr;
    c.into = into;
    c.clip[0] = x;
    c.clip[1] = y;
    c.clip[2] = w;
    c.clip[3] = h;
    commands_.push_back(c);
}

std::optional<DrawList::Cover> DrawList::opaqueCover() const {
    std::optional<Cover> best;
    // World y grows upward and output y downward, hence the flip: with a design height of 768,
    // scale 1 and no offset, world y 700 lands at 68.
    auto screen = [&](Vec2 w) {
        return Vec2{frame_.offset.x + w.x * frame_.scale,
                    frame_.offset.y + (frame_.design.y - w.y) * frame_.scale};
    };
    for (const Command& c : commands_) {
        // What a read takes must have been drawn.
        if (c.kind == Command::Kind::Clip || c.kind == Command::Kind::Read) break;
        if (c.kind != Command::Kind::Quad || !c.texture || !c.texture->opaque() ||
            !(c.tint == Color{1, 1, 1, 1}))
            continue;
        Vec2 p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = screen(c.corners[i]);
        // At its own size: the renderer copies it pixel for pixel.
        auto u = canvas::upright(p, c.uvs, true);
        // Sizes are compared after rounding: a source 200 wide passes when drawn 200.4 wide, but
        // not at 200.6.
        if (!u || std::lround(u->dst.w) != u->src.w || std::lround(u->dst.h) != u->src.h) continue;
        // Two pixels in from each edge, whatever the copy's rounding.
        const SDL_FRect& d = u->dst;
        // For example, d.x = 10.3 and d.w = 100 give x0 = 11 + 2 = 13 and x1 = 110 - 2 = 108, a
        // cover 95 wide if the output reaches that far.
        int x0 = std::max(canvas::pixelOf(std::ceil(d.x)) + 2, 0),
            y0 = std::max(canvas::pixelOf(std::ceil(d.y)) + 2, 0);
        int x1 = std::min(canvas::pixelOf(std::floor(d.x + d.w)) - 2, frame_.width),
            y1 = std::min(canvas::pixelOf(std::floor(d.y + d.h)) - 2, frame_.height);
        if (x1 <= x0 || y1 <= y0) continue;
        // Areas are multiplied in 64 bits so that they cannot overflow an int; on a tie the
        // earlier quad stays.
        if (!best || int64_t(x1 - x0) * (y1 - y0) > int64_t(best->w) * best->h)
            best = Cover{x0, y0, x1 - x0, y1 - y0, c.texture};
    }
    return best;
}

bool DrawList::sameAs(const DrawList& o) const {
    return frame_ == o.frame_ && vertices_ == o.vertices_ && indices_ == o.indices_ &&
           std::equal(commands_.begin(), commands_.end(), o.commands_.begin(), o.commands_.end(),
                      [](const Command& a, const Command& b) { return a.sameAs(b); });
}

} // namespace eng
