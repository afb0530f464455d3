#pragma once
// Picture parts for the software renderer: the pixels to copy from, tinted and resized copies, and the
// parts of one colour. Only the renderer's drawing code includes this.
#include "PixelScale.h"
#include "Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace eng {
inline bool isTinted(SDL_Color c) {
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
        // A part of one colour looks the same at any size: its copy is made at once.
        if (auto f = flats_.find(keyOf(t, src, {0, 0, 0, 0}, 0, 0)); f != flats_.end() && f->second)
            return true;
        auto [part, fresh] = misses_.try_emplace(keyOf(t, src, c, 0, 0), Streak{frame_, frame_});
        bool quiet = fresh || frame_ - part->second.last > kSettle;
        part->second.last = frame_;
        auto [size, added] = misses_.try_emplace(k, Streak{frame_, frame_});
        Streak& st = size->second;
        if (!added && frame_ - st.last > 1) st.first = frame_;
        st.last = frame_;
        return quiet || frame_ - st.first >= kSettle;
    }
    // Whether get() holds or can make a (not flat) copy of the part at dw x dh, short of the renderer
    // refusing a texture.
    bool canCopy(const Texture& t, SDL_Rect src, SDL_Color c, int dw, int dh) const {
        return entries_.count(keyOf(t, src, c, dw, dh)) || fits(t, src, dw, dh, false);
    }
    // `flat`: the part is all of this (tinted) colour, and its copy is that colour at any size. A large one
    // is kept as a strip of its full width and fewer rows: the caller draws the strip down the part's
    // height (the texture's own height tells).
    SDL_Texture* get(SDL_Renderer* r, const std::shared_ptr<void>& owner, const Texture& t, SourcePixels& in,
                     SDL_Rect src, SDL_Color c, int dw, int dh, std::optional<uint32_t> flat = std::nullopt) {
        if (owner_.lock() != owner) {
            clear();
            owner_ = owner;
        }
        Key k = keyOf(t, src, c, dw, dh);
        if (auto it = entries_.find(k); it != entries_.end()) {
            it->second.frame = frame_;
            return it->second.tex;
        }
        if (!fits(t, src, dw, dh, flat.has_value()) || !in.at(src.x, src.y)) return nullptr;
        int kept = rowsKept(dw, dh, flat.has_value());
        size_t size = size_t(dw) * size_t(kept) * 4;
        // A see-through part of one colour (a dim layer) is an opaque copy faded by the alpha modulation,
        // which the software renderer blends about three times as fast as a copy with see-through pixels.
        bool fade = flat && *flat >> 24 < 255 && fadesAlike(*flat);
        SDL_Texture* tex = SDL_CreateTexture(r, fade ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, dw, kept);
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
        if (flat) {
            for (int y = 0; y < kept; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(rows + size_t(y) * size_t(pitch)), dw,
                            fade ? *flat | 0xff000000u : *flat);
        } else if (bilinear) {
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
        if (isTinted(c) && !flat) {
            TintTable tint(c);
            for (int y = 0; y < dh; ++y) {
                auto* q = reinterpret_cast<uint32_t*>(rows + size_t(y) * size_t(pitch));
                for (int x = 0; x < dw; ++x)
                    q[x] = tint(q[x]);
            }
        }
        // A copy with no see-through pixel (a card's thumbnail, a photo) is copied rather than blended.
        bool solid = !fade;
        for (int y = 0; y < kept && solid; ++y) {
            const uint8_t* q = rows + size_t(y) * size_t(pitch);
            for (int x = 0; x < dw; ++x)
                solid &= q[size_t(x) * 4 + 3] == 255;
        }
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (fade) SDL_SetTextureAlphaMod(tex, Uint8(*flat >> 24));
        entries_[k] = {tex, frame_, size};
        bytes_ += size;
        // The texture the part was scaled into while its size changed is not drawn again.
        if (auto sl = slots_.find(keyOf(t, src, c, 0, 0)); sl != slots_.end()) {
            if (sl->second.tex) SDL_DestroyTexture(sl->second.tex);
            slots_.erase(sl);
        }
        return tex;
    }
    // The format of the surface the renderer draws onto; fading is checked against it.
    void setTarget(uint32_t format) {
        if (format != target_) fades_.clear();
        target_ = format;
    }
    // Whether a colour (RGBA bytes) faded by the alpha modulation lands within 1 of the colour blended
    // by its own alpha on every value beneath, tried once on a strip of all 256 greys: the two blends
    // round differently, and for some colours by 2.
    bool fadesAlike(uint32_t rgba) {
        if (auto it = fades_.find(rgba); it != fades_.end()) return it->second;
        bool alike = false;
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, target_);
        SDL_Renderer* r = strip ? SDL_CreateSoftwareRenderer(strip) : nullptr;
        SDL_Texture* own =
            r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 1) : nullptr;
        SDL_Texture* faded =
            r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STATIC, 256, 1) : nullptr;
        if (own && faded && strip->format->BytesPerPixel == 4) {
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 256; ++x)
                    putPixel(strip, x, y, SDL_MapRGBA(strip->format, Uint8(x), Uint8(x), Uint8(x), 255));
            std::vector<uint32_t> row(256, rgba);
            SDL_UpdateTexture(own, nullptr, row.data(), 256 * 4);
            std::fill(row.begin(), row.end(), rgba | 0xff000000u);
            SDL_UpdateTexture(faded, nullptr, row.data(), 256 * 4);
            SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(faded, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(faded, Uint8(rgba >> 24));
            SDL_Rect first{0, 0, 256, 1}, second{0, 1, 256, 1};
            SDL_RenderCopy(r, own, nullptr, &first);
            SDL_RenderCopy(r, faded, nullptr, &second);
            SDL_RenderFlush(r);
            alike = true;
            for (int x = 0; x < 256 && alike; ++x) {
                Uint8 a[4], b[4];
                SDL_GetRGBA(pixelAt(strip, x, 0), strip->format, &a[0], &a[1], &a[2], &a[3]);
                SDL_GetRGBA(pixelAt(strip, x, 1), strip->format, &b[0], &b[1], &b[2], &b[3]);
                for (int k = 0; k < 3; ++k)
                    alike &= std::abs(int(a[k]) - int(b[k])) <= 1;
            }
        }
        if (own) SDL_DestroyTexture(own);
        if (faded) SDL_DestroyTexture(faded);
        if (r) SDL_DestroyRenderer(r);
        if (strip) SDL_FreeSurface(strip);
        fades_[rgba] = alike;
        return alike;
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
    // The one colour (RGBA bytes) of a part whose pixels are all alike: a flat tile, a panel's plain
    // centre. Found once per part and picture version.
    std::optional<uint32_t> flat(const Texture& t, SourcePixels& in, SDL_Rect src) {
        Key k = keyOf(t, src, {0, 0, 0, 0}, 0, 0);
        if (auto it = flats_.find(k); it != flats_.end()) return it->second;
        if (flats_.size() > 4096) flats_.clear();
        std::optional<uint32_t> found;
        if (src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && src.x + src.w <= t.width() &&
            src.y + src.h <= t.height() && in.at(src.x, src.y)) {
            uint32_t first;
            std::memcpy(&first, in.at(src.x, src.y), 4);
            bool same = true;
            for (int y = 0; y < src.h && same; ++y) {
                const uint8_t* row = in.at(src.x, src.y + y);
                for (int x = 0; x < src.w && same; ++x)
                    same = std::memcmp(row + size_t(x) * 4, &first, 4) == 0;
            }
            if (same) found = first;
        }
        flats_[k] = found;
        return found;
    }
    // Whether every pixel of the picture is opaque; found once per picture version.
    bool opaque(const Texture& t, SourcePixels& in) {
        auto key = std::pair(t.uid(), t.version());
        if (auto it = opaque_.find(key); it != opaque_.end()) return it->second;
        if (opaque_.size() > 4096) opaque_.clear();
        bool all = t.width() > 0 && t.height() > 0 && in.at(0, 0);
        for (int y = 0; y < t.height() && all; ++y) {
            const uint8_t* row = in.at(0, y);
            for (int x = 0; x < t.width() && all; ++x)
                all = row[size_t(x) * 4 + 3] == 255;
        }
        opaque_[key] = all;
        return all;
    }
    // A picture (uid, version) and its tint (as keyOf packs it) shown by the frame.
    struct Shown {
        uint64_t uid, version;
        uint32_t color;
        auto operator<=>(const Shown&) const = default;
    };
    static uint32_t colorKey(SDL_Color c) {
        return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    }
    // `kept` (sorted): parts still on screen though a frame drawn in part did not draw them; their
    // copies stay, so they look the same when drawn again.
    void endFrame(const std::vector<Shown>* kept = nullptr) {
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (frame_ - it->second.frame > kSettle) {
                SDL_DestroyTexture(it->second.tex);
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = entries_.begin(); it != entries_.end();) {
            const Key& k = it->first;
            if (frame_ - it->second.frame > 2 && kept &&
                std::binary_search(kept->begin(), kept->end(), Shown{k.uid, k.version, k.color}))
                it->second.frame = frame_;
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
    static constexpr size_t kStripBytes = 64u << 10;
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
    static uint32_t pixelAt(SDL_Surface* s, int x, int y) {
        uint32_t v;
        std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        return v;
    }
    static void putPixel(SDL_Surface* s, int x, int y, uint32_t v) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
    }
    // Rows a copy at dw x dh keeps: a flat one only a strip of them.
    static int rowsKept(int dw, int dh, bool flat) {
        return flat ? std::clamp(int(kStripBytes / (size_t(dw) * 4)), 1, dh) : dh;
    }
    // Whether a new copy of the part at dw x dh is within the cache's limits.
    bool fits(const Texture& t, SDL_Rect src, int dw, int dh, bool flat) const {
        if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096) return false;
        size_t size = size_t(dw) * size_t(rowsKept(dw, dh, flat)) * 4;
        // A part blown up far past its own size is left to the renderer's scaling: its copy would cost
        // more memory than it saves time.
        if (!flat && size > std::max(kUpscaleBytes, size_t(src.w) * src.h * 4 * 4)) return false;
        return bytes_ + size <= kBudget && src.x >= 0 && src.y >= 0 && src.x + src.w <= t.width() &&
               src.y + src.h <= t.height();
    }
    static Key keyOf(const Texture& t, SDL_Rect src, SDL_Color c, int dw, int dh) {
        return {t.uid(), t.version(), src.x, src.y, src.w, src.h, dw, dh, colorKey(c)};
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
    std::unordered_map<Key, std::optional<uint32_t>, Hash> flats_;
    std::map<std::pair<uint64_t, uint64_t>, bool> opaque_;
    std::unordered_map<uint32_t, bool> fades_; // colours that fade alike, for target_
    uint32_t target_ = SDL_PIXELFORMAT_RGBA32;
    std::weak_ptr<void> owner_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

} // namespace eng
