#include "DrawList.h"

#include <algorithm>

namespace eng {

bool DrawList::Command::sameAs(const Command& o) const {
    if (kind != o.kind || uid != o.uid || version != o.version || filter != o.filter || !(tint == o.tint) ||
        solid != o.solid)
        return false;
    if (kind == Kind::Clip) return std::equal(clip, clip + 4, o.clip);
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
    size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    endTriangles(texture, v0, i0);
}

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

bool DrawList::sameAs(const DrawList& o) const {
    return frame_ == o.frame_ && vertices_ == o.vertices_ && indices_ == o.indices_ &&
           std::equal(commands_.begin(), commands_.end(), o.commands_.begin(), o.commands_.end(),
                      [](const Command& a, const Command& b) { return a.sameAs(b); });
}

} // namespace eng
