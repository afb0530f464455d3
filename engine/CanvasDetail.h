#pragma once
// Helpers shared by the canvas's drawing and its replay; only those include this.
#include "Render.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace eng::canvas {

inline SDL_Color sdlColor(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline bool same(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

// An upright quad (output corners p) over whole texture pixels, as the renderer's copy or fill takes it.
struct Upright {
    SDL_FRect dst;
    SDL_Rect src;
    int flip = SDL_FLIP_NONE;
};
inline std::optional<Upright> upright(const Vec2 p[4], const Vec2 uvs[4], bool textured) {
    auto whole = [&](float a) { return same(a, std::round(a)); };
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x))
        return std::nullopt;
    Upright u;
    u.dst = {std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
             std::abs(p[0].y - p[3].y)};
    if (!textured) return u;
    if (!same(uvs[0].y, uvs[1].y) || !same(uvs[2].y, uvs[3].y) || !same(uvs[0].x, uvs[3].x) ||
        !same(uvs[1].x, uvs[2].x))
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (!whole(uvs[i].x) || !whole(uvs[i].y)) return std::nullopt;
    u.src = {int(std::lround(std::min(uvs[0].x, uvs[1].x))), int(std::lround(std::min(uvs[0].y, uvs[3].y))),
             int(std::lround(std::abs(uvs[1].x - uvs[0].x))),
             int(std::lround(std::abs(uvs[0].y - uvs[3].y)))};
    if ((p[1].x < p[0].x) != (uvs[1].x < uvs[0].x)) u.flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y > p[0].y) != (uvs[3].y > uvs[0].y)) u.flip |= SDL_FLIP_VERTICAL;
    return u;
}

using PixelBox = Canvas::PixelBox;
inline PixelBox meet(PixelBox a, PixelBox b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline int64_t area(PixelBox b) {
    return b.x1 > b.x0 && b.y1 > b.y0 ? int64_t(b.x1 - b.x0) * (b.y1 - b.y0) : 0;
}
// A whole pixel coordinate, kept in range however far off the output a point lies.
inline int pixelOf(float v) {
    return std::isnan(v) ? 0 : int(std::clamp(v, -1e8f, 1e8f));
}
// The box of a clip or read command.
inline PixelBox clipOf(const DrawList::Command& c) {
    return {c.clip[0], c.clip[1], c.clip[0] + c.clip[2], c.clip[1] + c.clip[3]};
}
inline SDL_Rect sdlRect(PixelBox b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}
// The parts of box outside hole (a part of box): above, below, left and right of it; returns how many.
inline int around(PixelBox box, PixelBox hole, PixelBox out[4]) {
    const PixelBox parts[4] = {{box.x0, box.y0, box.x1, hole.y0},
                               {box.x0, hole.y1, box.x1, box.y1},
                               {box.x0, hole.y0, hole.x0, hole.y1},
                               {hole.x1, hole.y0, box.x1, hole.y1}};
    int n = 0;
    for (PixelBox part : parts)
        if (area(part) > 0) out[n++] = part;
    return n;
}

} // namespace eng::canvas
