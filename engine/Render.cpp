#include "Render.h"
#include "Line.h"
#include "Log.h"
#include "Mesh.h"
#include "Particles.h"
#include "PixelScale.h"
#include "Sprite.h"
#include "SpriteAnimation.h"
#include "Text.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace eng {
namespace {
SDL_Color sdlColor(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool isTinted(SDL_Color c) {
    return c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
}

// A tint as four channel tables: a pixel times the colour, as the renderer's colour modulation gives it.
struct TintTable {
    uint8_t lut[4][256];
    explicit TintTable(SDL_Color c) {
        const uint32_t mod[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k)
            for (uint32_t v = 0; v < 256; ++v)
                lut[k][v] = uint8_t(v * mod[k] / 255);
    }
    uint32_t operator()(uint32_t v) const {
        return uint32_t(lut[0][v & 255]) | uint32_t(lut[1][v >> 8 & 255]) << 8 |
               uint32_t(lut[2][v >> 16 & 255]) << 16 | uint32_t(lut[3][v >> 24]) << 24;
    }
};
} // namespace

// The pixels of a picture to make copies from, opened on first use: its CPU pixels, or else the software
// renderer's own copy (a streaming texture), locked while read.
class SourcePixels {
public:
    SourcePixels(const Texture& t, SDL_Texture* tex) : t_(t), tex_(tex) {}
    ~SourcePixels() {
        if (locked_) SDL_UnlockTexture(tex_);
    }
    SourcePixels(const SourcePixels&) = delete;
    SourcePixels& operator=(const SourcePixels&) = delete;
    // Pixel (x, y) of the texture's rows; nullptr when there are no pixels to read.
    const uint8_t* at(int x, int y) {
        if (!base_ && !open()) return nullptr;
        return base_ + size_t(y) * pitch_ + size_t(x) * 4;
    }
    size_t pitch() const { return pitch_; } // bytes a row, once opened

private:
    bool open() {
        if (const uint8_t* p = t_.cpuPixels()) {
            base_ = p;
            pitch_ = size_t(t_.width()) * 4;
            return true;
        }
        void* p = nullptr;
        int pitch = 0;
        if (!tex_ || SDL_LockTexture(tex_, nullptr, &p, &pitch) != 0) return false;
        locked_ = true;
        base_ = static_cast<const uint8_t*>(p);
        pitch_ = size_t(pitch);
        return true;
    }
    const Texture& t_;
    SDL_Texture* tex_;
    const uint8_t* base_ = nullptr;
    size_t pitch_ = 0;
    bool locked_ = false;
};

// Tinted and resized copies of picture parts for the software renderer, whose colour-modulated and scaled
// blits are several times slower than plain ones. An entry not used for a few frames is dropped. A part
// whose drawn size keeps changing (a scale tween) gets no resized copies until its size holds still: the
// renderer scales it meanwhile.
class TintCache {
public:
    ~TintCache() { clear(); }
    void clear() {
        for (auto& [k, e] : entries_)
            if (!owner_.expired()) SDL_DestroyTexture(e.tex);
        for (auto& [k, sl] : slots_)
            if (!owner_.expired() && sl.tex) SDL_DestroyTexture(sl.tex);
        slots_.clear();
        entries_.clear();
        misses_.clear();
        bytes_ = 0;
    }
    // False while the part's drawn size is changing: draw it through the renderer's scaling instead of a
    // copy of that size. A size gets its copy when asked for on a few frames running, or at once when the
    // part was not missing any other size lately.
    bool settled(const std::shared_ptr<void>& owner, const Texture& t, SDL_Rect src, SDL_Color c, int dw,
                 int dh) {
        Key k = keyOf(t, src, c, dw, dh);
        if (owner_.lock() == owner && entries_.count(k)) return true;
        auto [part, fresh] = misses_.try_emplace(keyOf(t, src, c, 0, 0), Streak{frame_, frame_});
        bool quiet = fresh || frame_ - part->second.last > kSettle;
        part->second.last = frame_;
        auto [size, added] = misses_.try_emplace(k, Streak{frame_, frame_});
        Streak& st = size->second;
        if (!added && frame_ - st.last > 1) st.first = frame_;
        st.last = frame_;
        return quiet || frame_ - st.first >= kSettle;
    }
    SDL_Texture* get(SDL_Renderer* r, const std::shared_ptr<void>& owner, const Texture& t, SourcePixels& in,
                     SDL_Rect src, SDL_Color c, int dw, int dh) {
        if (owner_.lock() != owner) {
            clear();
            owner_ = owner;
        }
        Key k = keyOf(t, src, c, dw, dh);
        if (auto it = entries_.find(k); it != entries_.end()) {
            it->second.frame = frame_;
            return it->second.tex;
        }
        // A part blown up far past its own size is left to the renderer's scaling: its copy would cost
        // more memory than it saves time.
        size_t size = size_t(dw) * dh * 4;
        if (size > std::max(kUpscaleBytes, size_t(src.w) * src.h * 4 * 4)) return nullptr;
        if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096 || bytes_ + size > kBudget || src.x < 0 ||
            src.y < 0 || src.x + src.w > t.width() || src.y + src.h > t.height())
            return nullptr;
        if (!in.at(src.x, src.y)) return nullptr;
        SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, dw, dh);
        void* out = nullptr;
        int pitch = 0;
        if (!tex) return nullptr;
        if (SDL_LockTexture(tex, nullptr, &out, &pitch) != 0) {
            SDL_DestroyTexture(tex);
            return nullptr;
        }
        auto at = [&](int x, int y) {
            return in.at(src.x + std::clamp(x, 0, src.w - 1), src.y + std::clamp(y, 0, src.h - 1));
        };
        auto* rows = static_cast<uint8_t*>(out);
        bool bilinear = t.filter == FilterMode::Bilinear && (dw != src.w || dh != src.h);
        if (bilinear) {
            struct Rows {
                SourcePixels* in;
                SDL_Rect src;
                static const uint8_t* row(void* ctx, int y) {
                    auto* r = static_cast<Rows*>(ctx);
                    return r->in->at(r->src.x, r->src.y + y);
                }
            } source{&in, src};
            scratch_.resize(scaleScratchBytes(src.w, dw) / sizeof(int) + 1);
            scaleRows(src.w, src.h, dw, dh, Rows::row, &source, rows, pitch, scratch_.data());
        } else {
            float sx = float(src.w) / dw, sy = float(src.h) / dh;
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                    std::memcpy(rows + size_t(y) * size_t(pitch) + size_t(x) * 4,
                                at(int((x + 0.5f) * sx), int((y + 0.5f) * sy)), 4);
        }
        if (isTinted(c)) {
            TintTable tint(c);
            for (int y = 0; y < dh; ++y) {
                auto* q = reinterpret_cast<uint32_t*>(rows + size_t(y) * size_t(pitch));
                for (int x = 0; x < dw; ++x)
                    q[x] = tint(q[x]);
            }
        }
        // A copy with no see-through pixel (a card's thumbnail, a photo) is copied rather than blended.
        bool solid = true;
        for (int y = 0; y < dh && solid; ++y) {
            const uint8_t* q = rows + size_t(y) * size_t(pitch);
            for (int x = 0; x < dw; ++x)
                solid &= q[size_t(x) * 4 + 3] == 255;
        }
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        entries_[k] = {tex, frame_, size};
        bytes_ += size;
        return tex;
    }
    // The part at dw x dh (nearest pixels, tinted) in the upper left of a texture kept for the part while
    // its size changes; written in place, so a frame of a scale tween allocates nothing.
    SDL_Texture* scaled(SDL_Renderer* r, const std::shared_ptr<void>& owner, const Texture& t,
                        SourcePixels& source, SDL_Rect src, SDL_Color c, int dw, int dh) {
        if (owner_.lock() != owner) {
            clear();
            owner_ = owner;
        }
        if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096 || src.x < 0 || src.y < 0 || src.w <= 0 ||
            src.h <= 0 || src.x + src.w > t.width() || src.y + src.h > t.height() || !source.at(src.x, src.y))
            return nullptr;
        Slot& slot = slots_[keyOf(t, src, c, 0, 0)];
        slot.frame = frame_;
        if (!slot.tex || slot.w < dw || slot.h < dh) {
            if (slot.tex) SDL_DestroyTexture(slot.tex);
            slot.w = std::max(slot.w, dw + dw / 4);
            slot.h = std::max(slot.h, dh + dh / 4);
            slot.tex =
                SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, slot.w, slot.h);
            if (!slot.tex) {
                slot.w = slot.h = 0;
                return nullptr;
            }
            SDL_SetTextureBlendMode(slot.tex, SDL_BLENDMODE_BLEND);
        }
        SDL_Rect area{0, 0, dw, dh};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot.tex, &area, &pixels, &pitch) != 0) return nullptr;
        // The source rows: the texture's, or the part tinted once for the slot.
        const uint32_t* in = reinterpret_cast<const uint32_t*>(source.at(src.x, src.y));
        size_t stride = source.pitch() / 4;
        if (isTinted(c)) {
            if (slot.tinted.empty()) {
                slot.tinted.resize(size_t(src.w) * size_t(src.h));
                TintTable tint(c);
                for (int y = 0; y < src.h; ++y)
                    for (int x = 0; x < src.w; ++x)
                        slot.tinted[size_t(y) * size_t(src.w) + size_t(x)] =
                            tint(in[size_t(y) * stride + size_t(x)]);
            }
            in = slot.tinted.data();
            stride = size_t(src.w);
        }
        xs_.resize(size_t(dw));
        for (int x = 0; x < dw; ++x)
            xs_[size_t(x)] = std::min(src.w - 1, int((int64_t(x) * src.w + src.w / 2) / dw));
        int lastRow = -1;
        for (int y = 0; y < dh; ++y) {
            int sy = std::min(src.h - 1, int((int64_t(y) * src.h + src.h / 2) / dh));
            uint32_t* out =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch));
            if (sy == lastRow) {
                std::memcpy(out, reinterpret_cast<uint8_t*>(out) - pitch, size_t(dw) * 4);
                continue;
            }
            lastRow = sy;
            const uint32_t* row = in + size_t(sy) * stride;
            for (int x = 0; x < dw; ++x)
                out[x] = row[xs_[size_t(x)]];
        }
        SDL_UnlockTexture(slot.tex);
        return slot.tex;
    }
    void endFrame() {
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (frame_ - it->second.frame > kSettle) {
                SDL_DestroyTexture(it->second.tex);
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.frame > 2) {
                SDL_DestroyTexture(it->second.tex);
                bytes_ -= it->second.bytes;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        if (frame_ % 64 == 0)
            std::erase_if(misses_, [this](auto& m) { return frame_ - m.second.last > kSettle; });
        ++frame_;
    }

private:
    static constexpr size_t kBudget = 64u << 20;
    static constexpr size_t kUpscaleBytes = 256u << 10;
    static constexpr uint64_t kSettle = 20; // frames
    struct Key {
        uint64_t uid, version;
        int x, y, w, h, dw, dh;
        uint32_t color;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<uint64_t>()(k.uid * 31 + k.version);
            for (uint64_t v : {uint64_t(k.x), uint64_t(k.y), uint64_t(k.w), uint64_t(k.h), uint64_t(k.dw),
                               uint64_t(k.dh), uint64_t(k.color)})
                h = h * 1000003u ^ std::hash<uint64_t>()(v);
            return h;
        }
    };
    struct Entry {
        SDL_Texture* tex;
        uint64_t frame;
        size_t bytes;
    };
    static Key keyOf(const Texture& t, SDL_Rect src, SDL_Color c, int dw, int dh) {
        return {t.uid(), t.version(), src.x,
                src.y,   src.w,       src.h,
                dw,      dh,          uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a};
    }
    std::unordered_map<Key, Entry, Hash> entries_;
    struct Slot {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t frame = 0;
        std::vector<uint32_t> tinted;
    };
    std::unordered_map<Key, Slot, Hash> slots_;
    std::vector<int> xs_;
    std::vector<int> scratch_;
    struct Streak {
        uint64_t first, last; // frames of a run of misses
    };
    std::unordered_map<Key, Streak, Hash> misses_; // of a part (size 0 x 0) or of a part at a size
    std::weak_ptr<void> owner_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

Affine2 Affine2::of(const GameObject& o) {
    Vec2 origin = o.transformPoint({0, 0, 0}).xy();
    return {origin, o.transformPoint({1, 0, 0}).xy() - origin, o.transformPoint({0, 1, 0}).xy() - origin};
}

// ---- Canvas

void Canvas::drawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color tint) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = toScreen(corners[i]);
    // A quad wholly off the output is not drawn, and its picture is not decoded for it.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0) {
        auto off = [&](auto side) { return side(p[0]) && side(p[1]) && side(p[2]) && side(p[3]); };
        if (off([](Vec2 q) { return q.x <= 0; }) || off([](Vec2 q) { return q.y <= 0; }) ||
            off([&](Vec2 q) { return q.x >= float(ow); }) || off([&](Vec2 q) { return q.y >= float(oh); }))
            return;
    }
    SDL_Texture* tex = texture ? texture->gpu(renderer_, owner_) : nullptr;
    if (texture && !tex) return;
    SDL_Color c = sdlColor(tint);
    // Opaque pictures are copied rather than blended, unless they fade.
    if (tex)
        SDL_SetTextureBlendMode(tex,
                                texture->opaque() && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (blitQuad(texture, tex, p, uvs, c)) return;
    float iw = texture ? 1.f / texture->width() : 0, ih = texture ? 1.f / texture->height() : 0;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[i].x, p[i].y};
        v[i].color = c;
        v[i].tex_coord = {uvs[i].x * iw, uvs[i].y * ih};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

// Upright quads over whole texture pixels go through the renderer's copy, far faster in software than
// triangles.
bool Canvas::blitQuad(const Texture* texture, SDL_Texture* tex, const Vec2 p[4], const Vec2 uvs[4],
                      SDL_Color c) {
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    auto whole = [&](float a) { return same(a, std::round(a)); };
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) || !same(p[1].x, p[2].x))
        return false;
    SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::abs(p[1].x - p[0].x),
                  std::abs(p[0].y - p[3].y)};
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    if (!same(uvs[0].y, uvs[1].y) || !same(uvs[2].y, uvs[3].y) || !same(uvs[0].x, uvs[3].x) ||
        !same(uvs[1].x, uvs[2].x))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!whole(uvs[i].x) || !whole(uvs[i].y)) return false;
    SDL_Rect src{
        int(std::lround(std::min(uvs[0].x, uvs[1].x))), int(std::lround(std::min(uvs[0].y, uvs[3].y))),
        int(std::lround(std::abs(uvs[1].x - uvs[0].x))), int(std::lround(std::abs(uvs[0].y - uvs[3].y)))};
    if (src.w == 0 || src.h == 0 || dst.w <= 0 || dst.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if ((p[1].x < p[0].x) != (uvs[1].x < uvs[0].x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y > p[0].y) != (uvs[3].y > uvs[0].y)) flip |= SDL_FLIP_VERTICAL;
    bool tinted = isTinted(c);
    int dw = int(std::lround(dst.w)), dh = int(std::lround(dst.h));
    bool resized = dw != src.w || dh != src.h;
    if ((tinted || resized) && tints_) {
        // A part changing size is scaled each frame into a texture of its own, kept while it changes.
        bool still = !resized || tints_->settled(owner_, *texture, src, c, dw, dh);
        SourcePixels pixels(*texture, tex);
        SDL_Texture* copy = still ? tints_->get(renderer_, owner_, *texture, pixels, src, c, dw, dh)
                                  : tints_->scaled(renderer_, owner_, *texture, pixels, src, c, dw, dh);
        if (copy) {
            SDL_Rect part{0, 0, dw, dh};
            dst.w = float(dw);
            dst.h = float(dh);
            if (flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, copy, &part, &dst);
            else
                SDL_RenderCopyExF(renderer_, copy, &part, &dst, 0, nullptr, SDL_RendererFlip(flip));
            return true;
        }
    }
    if (tinted) {
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));

    if (tinted) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return true;
}

void Canvas::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) {
    if (vertices.empty()) return;
    SDL_Texture* tex = texture ? texture->gpu(renderer_, owner_) : nullptr;
    if (texture && !tex) return;
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = toScreen(vertices[i].pos);
        v[i].position = {p.x, p.y};
        v[i].color = sdlColor(vertices[i].color);
        v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    // Triangles naming a missing vertex are dropped rather than handed to SDL.
    std::vector<int> safe;
    safe.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        bool ok = true;
        for (size_t k = 0; k < 3; ++k)
            ok = ok && indices[i + k] >= 0 && size_t(indices[i + k]) < v.size();
        if (ok) safe.insert(safe.end(), indices.begin() + long(i), indices.begin() + long(i) + 3);
    }
    if (indices.empty() && v.size() % 3 == 0)
        SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), nullptr, 0);
    else if (!safe.empty())
        SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), safe.data(), int(safe.size()));
}

void Canvas::drawLineStrip(const std::vector<Vec2>& points, float width, Color color, bool loop) {
    if (points.size() < 2 || width <= 0) return;
    std::vector<Vertex> v;
    std::vector<int> idx;
    float h = width * 0.5f;
    auto quad = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
        int base = int(v.size());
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
        int centre = int(v.size());
        v.push_back({points[i], {0, 0}, color});
        for (int k = 0; k < 8; ++k) {
            float a = float(k) * 3.14159265f / 4;
            v.push_back({points[i] + Vec2{std::cos(a), std::sin(a)} * h, {0, 0}, color});
        }
        for (int k = 0; k < 8; ++k)
            idx.insert(idx.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % 8});
    }
    drawTriangles(nullptr, v, idx);
}

void Canvas::fillRect(Rect r, Color color) {
    Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Vec2 uvs[4] = {};
    drawQuad(nullptr, corners, uvs, color);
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
    rs->owner_ = std::make_shared<int>(0);
    return rs;
}

RenderSystem::~RenderSystem() {
    tints_.reset();
    owner_.reset(); // textures stop using the renderer's copies before they go with it
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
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
        if (r->rendererEnabled && !r->destroyed())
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
    drawFrame(engine);
}

void RenderSystem::drawFrame(Engine& engine) {
    lastEngine_ = &engine;
    // Pictures decoded in slices get 2 MiB of rows a frame, about half a frame's time at 60 a second.
    Texture::setDecodeBudget(2u << 20);
    Vec2 design = engine.designSize();
    if (followDesign_) ensureSurface(design);
    if (!renderer_) return;
    layout(design);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect area{int(std::lround(offset_.x)), int(std::lround(offset_.y)),
                  int(std::lround(design_.x * scale_)), int(std::lround(design_.y * scale_))};
    // Black bars only where the design does not cover the output (each clear is a full pass in software).
    if (area.x > 0 || area.y > 0 || area.w < outputWidth() || area.h < outputHeight()) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Color bg = sdlColor(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderFillRect(renderer_, &area);
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software && !tints_) tints_ = std::make_unique<TintCache>();
    Canvas canvas(renderer_, owner_, scale_, offset_, design_.y, software ? tints_.get() : nullptr);
    drawn_ = 0;
    sortDrawn(engine, items_);
    for (const DrawItem& item : items_) {
        Renderable* r = item.r;
        try {
            r->draw(canvas);
            ++drawn_;
        } catch (const std::exception& e) {
            Log::error(std::string("draw ") + r->typeName() + ": " + e.what());
        }
    }
    if (tints_) tints_->endFrame();
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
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
