#include "Render.h"
#include "CanvasDetail.h"
#include "Line.h"
#include "Log.h"
#include "Mesh.h"
#include "Particles.h"
#include "PixelScale.h"
#include "Sprite.h"
#include "SpriteAnimation.h"
#include "Text.h"
#include "TintCache.h"
#include "UI.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>

namespace eng {
using namespace canvas;

template <class Draw> void Canvas::around(bool exact, Draw&& draw) {
    if (pieceCount_ < 0 || !exact) {
        draw();
        return;
    }
    for (int k = 0; k < pieceCount_; ++k) {
        SDL_Rect r = sdlRect(pieces_[k]);
        SDL_RenderSetClipRect(renderer_, &r);
        draw();
    }
    SDL_Rect r = sdlRect(clip_);
    SDL_RenderSetClipRect(renderer_, &r);
}

Affine2 Affine2::of(const GameObject& o) {
    Vec2 origin = o.transformPoint({0, 0, 0}).xy();
    return {origin, o.transformPoint({1, 0, 0}).xy() - origin, o.transformPoint({0, 1, 0}).xy() - origin};
}

// ---- Canvas

void Canvas::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint,
                      bool solid) {
    // A quad wholly off the output is not drawn, and its picture is not decoded for it.
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toScreen(corners[i]);
    int ow = view_.width, oh = view_.height;
    if (ow > 0 && oh > 0) {
        auto off = [&](auto side) { return side(p[0]) && side(p[1]) && side(p[2]) && side(p[3]); };
        if (off([](Vec2 q) { return q.x <= 0; }) || off([](Vec2 q) { return q.y <= 0; }) ||
            off([&](Vec2 q) { return q.x >= float(ow); }) || off([&](Vec2 q) { return q.y >= float(oh); }))
            return;
    }
    if (list_) {
        list_->quad(texture, corners, uvs, tint, solid);
        provisional_ |= texture && texture->decoding();
    } else
        sendQuad(texture, corners, uvs, tint, solid);
}

void Canvas::fill(const SDL_FRect& dst, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    around(true, [&] { SDL_RenderFillRectF(renderer_, &dst); });
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::optional<Color> Canvas::flatColor(const Texture& texture, int x, int y, int w, int h, Color tint) {
    if (!tints_) return std::nullopt;
    SDL_Texture* tex = texture.gpu(renderer_, owner_);
    if (!tex) return std::nullopt;
    SourcePixels pixels(texture, tex);
    auto flat = tints_->flat(texture, pixels, {x, y, w, h});
    if (!flat) return std::nullopt;
    SDL_Color c = sdlColor(tint);
    uint32_t v = isTinted(c) ? TintTable(c)(*flat) : *flat;
    return Color::rgba8(Uint8(v), Uint8(v >> 8), Uint8(v >> 16), Uint8(v >> 24));
}

void Canvas::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) {
    if (vertices.empty()) return;
    if (list_)
        list_->triangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
    else
        sendTriangles(texture, vertices.data(), vertices.size(), indices.data(), indices.size());
}

void Canvas::sendQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint,
                      bool solid) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toScreen(corners[i]);
    SDL_Texture* tex = texture ? texture->gpu(renderer_, owner_) : nullptr;
    if (texture && !tex) return;
    SDL_Color c = sdlColor(tint);
    // Opaque pictures (a JPEG, a PNG without a see-through pixel) are copied rather than blended, unless
    // they fade.
    if (tex) {
        bool opaque = solid || texture->opaque();
        if (!opaque && c.a == 255 && tints_) {
            SourcePixels pixels(*texture, tex);
            opaque = tints_->opaque(*texture, pixels);
        }
        SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (blitQuad(texture, tex, p, uvs, c)) return;
    float iw = texture ? 1.f / texture->width() : 0, ih = texture ? 1.f / texture->height() : 0;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[i].x, p[i].y};
        v[i].color = c;
        v[i].tex_coord = {uvs[i].x * iw, uvs[i].y * ih};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    around(true, [&] { SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6); });
}

// Upright quads over whole texture pixels go through the renderer's copy, far faster in software than
// triangles.
bool Canvas::blitQuad(const Texture* texture, SDL_Texture* tex, const Vec2 p[4], const Vec2 uvs[4],
                      SDL_Color c) {
    auto u = upright(p, uvs, tex != nullptr);
    if (!u) return false;
    SDL_FRect dst = u->dst;
    if (!tex) {
        fill(dst, c);
        return true;
    }
    SDL_Rect src = u->src;
    if (src.w == 0 || src.h == 0 || dst.w <= 0 || dst.h <= 0) return true;
    int flip = u->flip;
    bool tinted = isTinted(c);
    int dw = int(std::lround(dst.w)), dh = int(std::lround(dst.h));
    bool resized = dw != src.w || dh != src.h;
    // A part drawn far larger than the screen is scaled by the renderer's copy, which draws only what
    // shows, rather than into a copy of its whole drawn size.
    int ow = view_.width, oh = view_.height;
    bool oversized = ow > 0 && oh > 0 && double(dw) * double(dh) > 4.0 * double(ow) * double(oh);
    // A stretched part of one colour (a panel's plain centre, a dim layer) is never rescaled: opaque, it is
    // a fill; see-through, a copy of its drawn size made once (blended as the picture itself would be).
    std::optional<uint32_t> flat;
    if (resized && tints_) {
        SourcePixels pixels(*texture, tex);
        flat = tints_->flat(*texture, pixels, src);
        if (flat && tinted) flat = TintTable(c)(*flat);
        // Wholly see-through, it leaves the frame as it is.
        if (flat && *flat >> 24 == 0) return true;
        if (flat && *flat >> 24 == 255) {
            dst.w = float(dw);
            dst.h = float(dh);
            fill(dst, {Uint8(*flat), Uint8(*flat >> 8), Uint8(*flat >> 16), 255});
            return true;
        }
    }
    if ((tinted || resized) && tints_ && !oversized) {
        // A part changing size is scaled each frame into a texture of its own, kept while it changes.
        bool still = !resized || tints_->settled(owner_, *texture, src, c, dw, dh);
        provisional_ |= !still;
        SourcePixels pixels(*texture, tex);
        SDL_Texture* copy = still ? tints_->get(renderer_, owner_, *texture, pixels, src, c, dw, dh, flat)
                                  : tints_->scaled(renderer_, owner_, *texture, pixels, src, c, dw, dh);
        if (copy) {
            SDL_Rect part{0, 0, dw, dh};
            dst.w = float(dw);
            dst.h = float(dh);
            int rows = dh; // fewer for a part of one colour, kept as a strip: copied down in bands
            SDL_QueryTexture(copy, nullptr, nullptr, nullptr, &rows);
            for (int y = 0; rows < dh && y < dh; y += rows) {
                SDL_Rect band{0, 0, dw, std::min(rows, dh - y)};
                SDL_FRect to{dst.x, std::trunc(dst.y) + float(y), dst.w, float(band.h)};
                around(true, [&] { SDL_RenderCopyF(renderer_, copy, &band, &to); });
            }
            if (rows < dh) return true;
            if (flip == SDL_FLIP_NONE)
                around(true, [&] { SDL_RenderCopyF(renderer_, copy, &part, &dst); });
            else
                SDL_RenderCopyExF(renderer_, copy, &part, &dst, 0, nullptr, SDL_RendererFlip(flip));
            return true;
        }
    }
    if (oversized && flip == SDL_FLIP_NONE) {
        // Only the texture pixels that reach the screen, with their place on it.
        float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
        float x1 = std::min(dst.x + dst.w, float(ow)), y1 = std::min(dst.y + dst.h, float(oh));
        if (x1 <= x0 || y1 <= y0) return true;
        float sx = float(src.w) / dst.w, sy = float(src.h) / dst.h;
        int px0 = int(std::floor((x0 - dst.x) * sx)), py0 = int(std::floor((y0 - dst.y) * sy));
        int px1 = std::min(src.w, int(std::ceil((x1 - dst.x) * sx)));
        int py1 = std::min(src.h, int(std::ceil((y1 - dst.y) * sy)));
        SDL_Rect part{src.x + px0, src.y + py0, std::max(1, px1 - px0), std::max(1, py1 - py0)};
        dst = {dst.x + float(px0) / sx, dst.y + float(py0) / sy, float(part.w) / sx, float(part.h) / sy};
        src = part;
    }
    if (tinted) {
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
    }
    // A copy pixel for pixel clips exactly; a scaled one would sample its clipped parts afresh.
    auto whole = [](float a) { return same(a, std::round(a)); };
    bool plain =
        whole(dst.w) && whole(dst.h) && int(std::lround(dst.w)) == src.w && int(std::lround(dst.h)) == src.h;
    if (flip == SDL_FLIP_NONE)
        around(plain, [&] { SDL_RenderCopyF(renderer_, tex, &src, &dst); });
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));

    if (tinted) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return true;
}

namespace {
// A drawn size that both rounds and cuts toward zero to n pixels.
bool copiedSize(float v, int n) {
    return v >= float(n) && v < float(n) + 0.5f;
}
} // namespace

std::optional<PixelBox> Canvas::copiedTo(const Vec2 corners[4], int w, int h) const {
    if (!tints_ || w <= 0 || h <= 0) return std::nullopt;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toScreen(corners[i]);
    const Vec2 uvs[4] = {{0, float(h)}, {float(w), float(h)}, {float(w), 0}, {0, 0}};
    auto u = upright(p, uvs, true);
    if (!u || u->flip != SDL_FLIP_NONE) return std::nullopt;
    // As blitQuad goes: at its own size (rounded), and not copied in part for being oversized; the
    // renderer then cuts the place and size it is given toward zero.
    const SDL_FRect& d = u->dst;
    if (!copiedSize(d.w, w) || !copiedSize(d.h, h)) return std::nullopt;
    if (view_.width > 0 && view_.height > 0 && double(w) * h > 4.0 * view_.width * view_.height)
        return std::nullopt;
    int x = pixelOf(d.x), y = pixelOf(d.y);
    return PixelBox{x, y, x + w, y + h};
}

void Canvas::cornersOf(PixelBox box, Vec2 corners[4]) const {
    // A quarter pixel into the first pixel, so that the renderer's cut toward zero lands on it whatever the
    // float error. The size stays whole (a copy that clips exactly) where the way to the world and back
    // keeps it, as at scale 1; elsewhere it is a quarter pixel more.
    auto place = [](int v) { return float(v) + (v >= 0 ? 0.25f : -0.5f); };
    float x0 = place(box.x0), y0 = place(box.y0);
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    for (float more : {0.f, 0.25f}) {
        float x1 = x0 + float(w) + more, y1 = y0 + float(h) + more;
        corners[0] = toWorld({x0, y1});
        corners[1] = toWorld({x1, y1});
        corners[2] = toWorld({x1, y0});
        corners[3] = toWorld({x0, y0});
        Vec2 lo = toScreen(corners[0]), right = toScreen(corners[1]), up = toScreen(corners[3]);
        if (copiedSize(right.x - lo.x, w) && copiedSize(lo.y - up.y, h)) return;
    }
}

void Canvas::sendTriangles(const Texture* texture, const Vertex* vertices, size_t count, const int* indices,
                           size_t indexCount) {
    if (count == 0) return;
    SDL_Texture* tex = texture ? texture->gpu(renderer_, owner_) : nullptr;
    if (texture && !tex) return;
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Kept from call to call, so a steady frame allocates nothing.
    static std::vector<SDL_Vertex> v;
    static std::vector<int> safe;
    v.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Vec2 p = toScreen(vertices[i].pos);
        v[i].position = {p.x, p.y};
        v[i].color = sdlColor(vertices[i].color);
        v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    // Triangles naming a missing vertex are dropped rather than handed to SDL.
    safe.clear();
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && indices[i + k] >= 0 && size_t(indices[i + k]) < count;
        if (ok) safe.insert(safe.end(), indices + i, indices + i + 3);
    }
    if (indexCount == 0 && count % 3 == 0)
        around(true, [&] { SDL_RenderGeometry(renderer_, tex, v.data(), int(count), nullptr, 0); });
    else if (!safe.empty())
        around(true, [&] {
            SDL_RenderGeometry(renderer_, tex, v.data(), int(count), safe.data(), int(safe.size()));
        });
}

void Canvas::drawLineStrip(const std::vector<Vec2>& points, float width, Color color, bool loop) {
    if (points.size() < 2 || width <= 0) return;
    // Written straight into the list when recording.
    static std::vector<Vertex> ownVertices;
    static std::vector<int> ownIndices;
    std::vector<Vertex>& v = list_ ? list_->vertexBuffer() : ownVertices;
    std::vector<int>& idx = list_ ? list_->indexBuffer() : ownIndices;
    if (!list_) {
        v.clear();
        idx.clear();
    }
    size_t v0 = v.size(), i0 = idx.size();
    float h = width * 0.5f;
    auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        int base = int(v.size() - v0);
        for (Vec2 p : {a, b, c, d})
            v.push_back({p, {0, 0}, color});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    size_t n = points.size();
    size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        Vec2 d = b - a;
        float len = d.length();
        if (len <= 0) continue;
        Vec2 nrm{-d.y / len * h, d.x / len * h};
        quad(a - nrm, b - nrm, b + nrm, a + nrm);
    }
    // Joints: a small octagon fills the notch between two segments.
    for (size_t i = loop ? 0 : 1; i < (loop ? n : n - 1); ++i) {
        int centre = int(v.size() - v0);
        v.push_back({points[i], {0, 0}, color});
        for (int k = 0; k < 8; ++k) {
            float a = float(k) * 3.14159265f / 4;
            v.push_back({points[i] + Vec2{std::cos(a), std::sin(a)} * h, {0, 0}, color});
        }
        for (int k = 0; k < 8; ++k)
            idx.insert(idx.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % 8});
    }
    if (list_)
        list_->endTriangles(nullptr, v0, i0);
    else
        sendTriangles(nullptr, v.data(), v.size(), idx.data(), idx.size());
}

void Canvas::fillRect(Rect r, Color color) {
    Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Vec2 uvs[4] = {};
    drawQuad(nullptr, corners, uvs, color);
}

void Canvas::readBack(Texture& into, PixelBox box) {
    box = meet(box, {0, 0, std::min(into.width(), view_.width), std::min(into.height(), view_.height)});
    if (area(box) == 0) return;
    if (list_) {
        list_->read(&into, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        return;
    }
    uint8_t* px = provisional_ ? nullptr : into.data();
    if (!px) return;
    SDL_Rect r = sdlRect(box);
    uint8_t* at = px + (size_t(box.y0) * size_t(into.width()) + size_t(box.x0)) * 4;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, at, into.width() * 4) == 0) into.apply();
}

// ---- Renderable

Rect Renderable::bounds() const {
    Vec2 p = gameObject() ? gameObject()->position().xy() : Vec2{};
    return {p, p};
}

bool Renderable::visible() const {
    return rendererEnabled && !destroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Renderable::loadRenderable(const Json& data) {
    get(data, "order", sortingOrder);
    get(data, "enabled", rendererEnabled);
}

// ---- RenderSystem

std::unique_ptr<RenderSystem> RenderSystem::headless(int width, int height) {
    std::unique_ptr<RenderSystem> rs(new RenderSystem());
    if (width <= 0 || height <= 0)
        rs->followDesign_ = true;
    else
        rs->ensureSurface({float(width), float(height)});
    return rs;
}

std::unique_ptr<RenderSystem> RenderSystem::window(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("RenderSystem: no video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<RenderSystem> rs(new RenderSystem());
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        std::tie(width, height) = fitWindow({width, height}, {usable.w, usable.h});
    rs->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE);
    if (!rs->window_) {
        Log::error(std::string("RenderSystem: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    rs->renderer_ = SDL_CreateRenderer(rs->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!rs->renderer_) rs->renderer_ = SDL_CreateRenderer(rs->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!rs->renderer_) {
        Log::error(std::string("RenderSystem: no renderer: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into the window's own surface, which keeps its pixels from frame to
    // frame (a resize, which makes a new one, draws whole).
    SDL_RendererInfo info{};
    rs->windowKeepsPixels_ =
        SDL_GetRendererInfo(rs->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    rs->owner_ = std::make_shared<int>(0);
    SDL_AddEventWatch(&RenderSystem::watchWindow, rs.get());
    return rs;
}

std::pair<int, int> RenderSystem::fitWindow(std::pair<int, int> want, std::pair<int, int> usable) {
    auto [w, h] = want;
    if (w <= 0 || h <= 0) return want;
    double room =
        std::min(double(usable.first - kBorderWidth) / w, double(usable.second - kBorderHeight) / h);
    if (room >= 1) return want;
    // Never so small that nothing can be read.
    room = std::max(room, 0.25);
    int fw = int(std::floor(w * room));
    return {fw, int(std::floor(double(fw) * h / w))};
}

RenderSystem::~RenderSystem() {
    tints_.reset();
    owner_.reset(); // textures stop using the renderer's copies before they go with it
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DelEventWatch(&RenderSystem::watchWindow, this);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void RenderSystem::ensureSurface(Vec2 size) {
    int w = std::max(1, int(std::lround(size.x))), h = std::max(1, int(std::lround(size.y)));
    if (surface_ && surface_->w == w && surface_->h == h) return;
    owner_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::error(std::string("RenderSystem: no software renderer: ") + SDL_GetError());
    owner_ = std::make_shared<int>(0);
    stale_ = true;
}

int RenderSystem::outputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderSystem::outputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderSystem::layout(Vec2 design) {
    design_ = {std::max(1.f, design.x), std::max(1.f, design.y)};
    float w = float(outputWidth()), h = float(outputHeight());
    scale_ = std::min(w / design_.x, h / design_.y);
    if (scale_ <= 0) scale_ = 1;
    offset_ = {(w - design_.x * scale_) * 0.5f, (h - design_.y * scale_) * 0.5f};
}

Vec2 RenderSystem::screenToWorld(Vec2 p) const {
    return {(p.x - offset_.x) / scale_, design_.y - (p.y - offset_.y) / scale_};
}

Vec2 RenderSystem::worldToScreen(Vec2 w) const {
    return {offset_.x + w.x * scale_, offset_.y + (design_.y - w.y) * scale_};
}

namespace {
// Fills area but for what an opaque picture covers.
void fillAround(SDL_Renderer* renderer, const SDL_Rect& area, const std::optional<DrawList::Cover>& cover) {
    canvas::PixelBox box{area.x, area.y, area.x + area.w, area.y + area.h};
    canvas::PixelBox hole =
        cover ? canvas::meet(box, {cover->x, cover->y, cover->x + cover->w, cover->y + cover->h})
              : canvas::PixelBox{};
    if (canvas::area(hole) == 0) {
        SDL_RenderFillRect(renderer, &area);
        return;
    }
    canvas::PixelBox parts[4];
    for (int i = 0, n = canvas::around(box, hole, parts); i < n; ++i) {
        SDL_Rect r = canvas::sdlRect(parts[i]);
        SDL_RenderFillRect(renderer, &r);
    }
}

// Lower order first; at equal order the deeper (larger z) first, then the older object.
bool drawnBefore(const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.serial < b.serial;
}
} // namespace

void RenderSystem::sortDrawn(Engine& engine, std::vector<DrawItem>& items) {
    items.clear();
    for (Renderable* r : engine.activeRenderables())
        if (r->rendererEnabled && !r->drawnElsewhere && !r->destroyed())
            items.push_back({r, r->sortingOrder, r->gameObject()->position().z, r->gameObject()->serial()});
    // Still screens keep their order from frame to frame.
    if (!std::is_sorted(items.begin(), items.end(), drawnBefore))
        std::sort(items.begin(), items.end(), drawnBefore);
}

std::vector<Renderable*> RenderSystem::collect(Engine& engine) {
    std::vector<DrawItem> items;
    sortDrawn(engine, items);
    std::vector<Renderable*> out;
    out.reserve(items.size());
    for (auto& i : items)
        out.push_back(i.r);
    return out;
}

void RenderSystem::render(Engine& engine) {
    if (!engine.drawEnabled) return;
    if (!record(engine)) return;
    if (!stale_ && next_.sameAs(shown_)) {
        ++framesSkipped_;
        return;
    }
    bool part = !stale_ && keepsPixels() && damage();
    draw(part ? &damage_ : nullptr);
    ++framesDrawn_;
    framesDamaged_ += part ? 1 : 0;
}

void RenderSystem::drawFrame(Engine& engine) {
    if (record(engine)) draw();
}

bool RenderSystem::record(Engine& engine) {
    lastEngine_ = &engine;
    // Pictures decoded in slices get 2 MiB of rows a frame, about half a frame's time at 60 a second.
    Texture::setDecodeBudget(2u << 20);
    Vec2 design = engine.designSize();
    if (followDesign_) ensureSurface(design);
    if (!renderer_) return false;
    layout(design);
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software && !tints_) tints_ = std::make_unique<TintCache>();
    if (tints_) tints_->setTarget(surface_ ? surface_->format->format : SDL_GetWindowPixelFormat(window_));
    next_.clear({outputWidth(), outputHeight(), scale_, offset_, design_, background});
    Canvas canvas(renderer_, owner_, view(), software ? tints_.get() : nullptr, &next_);
    drawn_ = 0;
    sortDrawn(engine, items_);
    SDL_Rect area{int(std::lround(offset_.x)), int(std::lround(offset_.y)),
                  int(std::lround(design_.x * scale_)), int(std::lround(design_.y * scale_))};
    bool clips = std::any_of(ScrollArea::all().begin(), ScrollArea::all().end(),
                             [](const ScrollArea* s) { return s->content && s->isActive(); });
    const ScrollArea* clipped = nullptr;
    bool shut = false; // the area lies off the output
    for (const DrawItem& item : items_) {
        Renderable* r = item.r;
        // Scrolled content shows only through its area.
        if (const ScrollArea* s = clips ? ScrollArea::clipping(*r->gameObject()) : nullptr; s != clipped) {
            clipped = s;
            shut = false;
            SDL_Rect clip = area;
            if (auto f = s ? s->frame() : std::nullopt) {
                Vec2 a = canvas.toScreen({f->min.x, f->max.y}), b = canvas.toScreen({f->max.x, f->min.y});
                SDL_Rect box{int(std::floor(a.x)), int(std::floor(a.y)),
                             int(std::ceil(b.x) - std::floor(a.x)), int(std::ceil(b.y) - std::floor(a.y))};
                shut = !SDL_IntersectRect(&area, &box, &clip);
            }
            if (!shut) next_.clip(clip.x, clip.y, clip.w, clip.h);
        }
        if (shut) continue;
        try {
            r->draw(canvas);
            ++drawn_;
        } catch (const std::exception& e) {
            Log::error(std::string("draw ") + r->typeName() + ": " + e.what());
        }
    }
    // A picture still decoding in slices is drawn again until it is whole.
    stale_ |= canvas.provisional();
    return true;
}

void RenderSystem::draw(const std::vector<Canvas::PixelBox>* damage) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect area{int(std::lround(offset_.x)), int(std::lround(offset_.y)),
                  int(std::lround(design_.x * scale_)), int(std::lround(design_.y * scale_))};
    // Black bars only where the design does not cover the output (each clear is a full pass in software).
    if (!damage && (area.x > 0 || area.y > 0 || area.w < outputWidth() || area.h < outputHeight())) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Drawn in part, only the damage's boxes are filled and drawn over.
    canvas::PixelBox whole{area.x, area.y, area.x + area.w, area.y + area.h};
    SDL_Color bg = sdlColor(background);
    auto cover = next_.opaqueCover();
    if (cover && !cover->texture->gpu(renderer_, owner_)) cover.reset();
    Canvas canvas(renderer_, owner_, view(), tints_.get());
    for (size_t k = 0, n = damage ? damage->size() : 1; k < n; ++k) {
        canvas::PixelBox part = damage ? canvas::meet((*damage)[k], whole) : whole;
        if (canvas::area(part) == 0) continue;
        SDL_Rect fill = canvas::sdlRect(part);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        fillAround(renderer_, fill, cover);
        SDL_RenderSetClipRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        canvas.replay(next_, damage ? &part : nullptr);
    }
    if (tints_) {
        // Copies of what stays on screen undrawn are kept for when it is drawn again.
        static std::vector<TintCache::Shown> kept;
        kept.clear();
        if (damage)
            for (const DrawList::Command& c : next_.commands())
                if (c.kind == DrawList::Command::Kind::Quad && c.texture)
                    kept.push_back({c.uid, c.version, TintCache::colorKey(sdlColor(c.tint))});
        std::sort(kept.begin(), kept.end());
        tints_->endFrame(damage ? &kept : nullptr);
    }
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
    std::swap(shown_, next_);
    // A part drawn at a size still settling is drawn again until it gets its smooth copy.
    stale_ = canvas.provisional();
}

int RenderSystem::watchWindow(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) static_cast<RenderSystem*>(self)->invalidate();
    return 0;
}

std::shared_ptr<Texture> RenderSystem::lastFrame() {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return Texture::fromSurface(surface_);
    }
    if (!renderer_ || !lastEngine_) return nullptr;
    // A window's back buffer is gone after presenting: draw the frame again and read it before presenting.
    int w = outputWidth(), h = outputHeight();
    auto frame = std::make_shared<Texture>(w, h);
    SDL_Window* keep = window_;
    window_ = nullptr;
    drawFrame(*lastEngine_);
    window_ = keep;
    if (frame->data()) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->data(), w * 4);
    frame->apply();
    return frame;
}

Color RenderSystem::readPixel(int x, int y) {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return Color::rgba8(p[0], p[1], p[2], p[3]);
    }
    auto frame = lastFrame();
    return frame ? frame->getPixel(x, y) : Color{0, 0, 0, 0};
}

bool RenderSystem::screenshot(const std::string& path) {
    auto frame = lastFrame();
    if (!frame) {
        Log::error("screenshot: nothing drawn yet for " + path);
        return false;
    }
    return frame->savePNG(path);
}

void registerGraphicsComponents(Engine& engine) {
    engine.registerComponent<Sprite>("Sprite");
    engine.registerComponent<TextMesh>("TextMesh");
    engine.registerComponent<LineRenderer>("LineRenderer");
    engine.registerComponent<MeshRenderer>("MeshRenderer");
    engine.registerComponent<Particles>("Particles");
    engine.registerComponent<SpriteAnimation>("SpriteAnimation");
}

} // namespace eng
