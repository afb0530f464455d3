/*
 * Draws pictures in memory as RGBA bytes with straight alpha and saves them as PNG. Shapes work
 * out how much of each pixel they cover and hand that to blend, which clips at the border and
 * mixes colours; scaled drawing and cropping end there too. Emoji and text are rendered by
 * SDL_ttf, turned into an Image and drawn like any other picture. When a font or glyph is missing
 * the text methods give back an empty Image, and the emoji drawing falls back to a coloured disc
 * with a letter.
 */
#include "DemoImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace demo {
namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// The emoji font is a bitmap font: 109 is the size of its one strike.
constexpr int kEmojiSize = 109;
constexpr const char* kTextFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Signed distance from p to a rounded box (negative inside).
float roundBoxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // Measured from the inner box left after taking r off each side. With half sizes 10 and r = 2,
    // a point 12 right of the centre gives qx = 4 and qy = -8, so 4 + 0 - 2 = 2 outside.
    float qx = std::fabs(px - cx) - (hw - r);
    float qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Copies the pixels and leaves s to the caller, who must free it. A null surface, as from a failed
// render, gives an empty image.
Image fromSurface(SDL_Surface* s) {
    if (!s) return {};
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return {};
    Image img(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond four bytes a pixel.
        auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
        for (int x = 0; x < conv->w; ++x)
            img.blend(x, y, Rgba{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

// Halves an image (2x2 average, premultiplied) for clean downscaling.
Image halve(const Image& src) {
    int w = std::max(1, src.width() / 2), h = std::max(1, src.height() / 2);
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Colours are summed by weight of alpha, so clear pixels do not darken the edge. One
            // opaque red pixel and three clear ones give pure red with alpha 64, a quarter of 255.
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    Rgba p = src.at(x * 2 + dx, y * 2 + dy);
                    float pa = p.a / 255.f;
                    r += p.r * pa, g += p.g * pa, b += p.b * pa, a += pa;
                }
            if (a <= 0) continue;
            out.blend(x, y,
                      Rgba{std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a),
                           std::uint8_t(std::lround(a / 4 * 255))});
        }
    return out;
}

std::uint32_t firstCodepoint(std::string_view s) {
    if (s.empty()) return 0;
    auto c = static_cast<unsigned char>(s[0]);
    // The high bits of the first byte tell the length, and the mask keeps its payload bits. For C3
    // B1 (ñ) n is 2, C3 & 1F is 3, and 3 * 64 + 49 = 241. A string cut short ends the loop early.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    std::uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int i = 1; i < n && i < int(s.size()); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

// One cache for all Painter objects, keyed by pixel size. A Painter's destructor closes and clears
// it, and text opens fonts again as needed.
std::map<int, TTF_Font*>& textFonts() {
    static std::map<int, TTF_Font*> fonts;
    return fonts;
}

} // namespace

Image::Image(int width, int height, Rgba fill) : w_(width), h_(height), px_(std::size_t(width) * height * 4) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = fill.r, px_[i + 1] = fill.g, px_[i + 2] = fill.b, px_[i + 3] = fill.a;
    }
}

Rgba Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const auto* p = &px_[(std::size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Clamping here lets the shapes pass a raw 0.5 - distance. The early return below also keeps
    // oa above zero for the division in mix.
    float sa = c.a / 255.f * clamp01(coverage);
    if (sa <= 0) return;
    auto* p = &px_[(std::size_t(y) * w_ + x) * 4];
    float da = p[3] / 255.f;
    // Source over destination: white at half coverage on opaque black gives oa = 1 and a grey of
    // 128.
    float oa = sa + da * (1 - sa);
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    p[0] = mix(c.r, p[0]), p[1] = mix(c.g, p[1]), p[2] = mix(c.b, p[2]);
    p[3] = std::uint8_t(std::lround(oa * 255));
}

void Image::fillRoundRect(float x, float y, float w, float h, float radius, Rgba c) {
    float cx = x + w / 2, cy = y + h / 2;
    radius = std::min({radius, w / 2, h / 2});
    for (int py = int(std::floor(y)); py < int(std::ceil(y + h)); ++py)
        for (int px = int(std::floor(x)); px < int(std::ceil(x + w)); ++px) {
            // Taken at the pixel's centre. With the left edge at x = 10.25, pixel 10 has its
            // centre 0.25 inside, so coverage is 0.5 + 0.25 = 0.75, which smooths the edge.
            float d = roundBoxDistance(px + 0.5f, py + 0.5f, cx, cy, w / 2, h / 2, radius);
            blend(px, py, c, 0.5f - d);
        }
}

void Image::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Rgba c) {
    float cx = x + w / 2, cy = y + h / 2;
    radius = std::min({radius, w / 2, h / 2});
    for (int py = int(std::floor(y)); py < int(std::ceil(y + h)); ++py)
        for (int px = int(std::floor(x)); px < int(std::ceil(x + w)); ++px) {
            float d = roundBoxDistance(px + 0.5f, py + 0.5f, cx, cy, w / 2, h / 2, radius);
            // The band lies inside the outline, from d = -thickness to d = 0. With thickness 4, d
            // = -2 gives -2 (middle of the band), while d = 0 and d = -4 both give 0, its two
            // edges.
            float ring = std::fabs(d + thickness / 2) - thickness / 2;
            blend(px, py, c, 0.5f - ring);
        }
}

void Image::fillCircle(float cx, float cy, float radius, Rgba c) {
    fillEllipse(cx, cy, radius, radius, c);
}

void Image::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    for (int py = int(std::floor(cy - ry)); py < int(std::ceil(cy + ry)); ++py)
        for (int px = int(std::floor(cx - rx)); px < int(std::ceil(cx + rx)); ++px) {
            float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            // Exact for a circle, an estimate for an ellipse. With radii 20 and 10, a point 22
            // along the long axis gives 0.1 * 10 = 1 instead of 2, so that end is slightly softer.
            float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
            blend(px, py, c, 0.5f - d);
        }
}

// Blends over what is there, so a translucent gradient tints the picture instead of replacing it.
// A single row takes the top colour.
void Image::verticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < h_; ++y) {
        float t = h_ > 1 ? float(y) / (h_ - 1) : 0;
        Rgba c{std::uint8_t(top.r + (bottom.r - top.r) * t), std::uint8_t(top.g + (bottom.g - top.g) * t),
               std::uint8_t(top.b + (bottom.b - top.b) * t), std::uint8_t(top.a + (bottom.a - top.a) * t)};
        for (int x = 0; x < w_; ++x)
            blend(x, y, c);
    }
}

void Image::draw(const Image& source, float x, float y, float w, float h, float alpha) {
    if (source.empty() || w <= 0 || h <= 0) return;
    Image reduced;
    const Image* src = &source;
    // Bilinear sampling reads four pixels and would skip detail in a strong reduction, so the
    // source is halved first: 136 drawn at 30 goes to 68, then 34. halve finishes reading src
    // before reduced is replaced.
    while (src->width() > 2 * w && src->height() > 2 * h) {
        reduced = halve(*src);
        src = &reduced;
    }
    float sx = src->width() / w, sy = src->height() / h;
    for (int py = int(std::floor(y)); py < int(std::ceil(y + h)); ++py)
        for (int px = int(std::floor(x)); px < int(std::ceil(x + w)); ++px) {
            // Maps pixel centre to pixel centre. At the original size and a whole position u and v
            // are whole too, so a single source pixel gets all the weight and nothing blurs.
            float u = (px + 0.5f - x) * sx - 0.5f, v = (py + 0.5f - y) * sy - 0.5f;
            int u0 = int(std::floor(u)), v0 = int(std::floor(v));
            float fu = u - u0, fv = v - v0;
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                int dx = k & 1, dy = k >> 1;
                float wgt = (dx ? fu : 1 - fu) * (dy ? fv : 1 - fv);
                Rgba p = src->at(std::clamp(u0 + dx, 0, src->width() - 1),
                                 std::clamp(v0 + dy, 0, src->height() - 1));
                float pa = p.a / 255.f * wgt;
                r += p.r * pa, g += p.g * pa, b += p.b * pa, a += pa;
            }
            if (a <= 0) continue;
            // The averaged alpha goes in as coverage, not as a rounded byte, and the colour is
            // divided by it to undo the weighting.
            blend(px, py, Rgba{std::uint8_t(r / a), std::uint8_t(g / a), std::uint8_t(b / a), 255},
                  a * alpha);
        }
}

Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            out.blend(px, py, at(x + px, y + py));
    return out;
}

void Image::fade(float alpha) {
    for (std::size_t i = 3; i < px_.size(); i += 4)
        px_[i] = std::uint8_t(std::lround(px_[i] * clamp01(alpha)));
}

bool Image::savePNG(const std::string& path) const {
    // The surface borrows px_ without copying or owning it; rows are four bytes a pixel with no
    // padding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px_.data()), w_, h_, 32,
                                                        w_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Image::saveUnfilteredPNG(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool ok = false; // read after libpng's error jump
    // libpng reports errors by jumping back here with a nonzero value, which skips the block and
    // goes on to the cleanup with ok still false.
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, png_uint_32(w_), png_uint_32(h_), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < h_; ++y)
            png_write_row(png, px_.data() + std::size_t(y) * std::size_t(w_) * 4);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even when ok is false, and a failed final
    // flush counts as failure.
    return std::fclose(f) == 0 && ok;
}

// Missing fonts are reported but do not stop the tool: the path or the pointer stays empty, and
// text and emoji test for that.
Painter::Painter() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "demo: SDL_ttf does not start (%s); pictures use shapes only\n", TTF_GetError());
        return;
    }
    for (const char* f : kTextFonts)
        if (std::filesystem::exists(f)) {
            textFontPath_ = f;
            break;
        }
    if (textFontPath_.empty()) std::fprintf(stderr, "demo: no DejaVu Sans font; pictures carry no text\n");
    if (std::filesystem::exists(kEmojiFont)) emoji_ = TTF_OpenFont(kEmojiFont, kEmojiSize);
    if (!emoji_)
        std::fprintf(stderr,
                     "demo: colour emoji font not usable; pictures fall back to shapes and letters\n");
}

Painter::~Painter() {
    if (emoji_) TTF_CloseFont(static_cast<TTF_Font*>(emoji_));
    for (auto& [size, font] : textFonts())
        TTF_CloseFont(font);
    textFonts().clear();
}

Image Painter::emoji(std::string_view utf8) {
    if (!emoji_) return {};
    auto* font = static_cast<TTF_Font*>(emoji_);
    // Tests the first code point only; later ones, such as a variation selector, are left to the
    // renderer.
    if (!TTF_GlyphIsProvided32(font, firstCodepoint(utf8))) return {};
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    Image img = fromSurface(surf);
    if (surf) SDL_FreeSurface(surf);
    // A glyph drawn as nothing at all counts as missing.
    bool any = false;
    for (std::size_t i = 3; i < img.bytes().size() && !any; i += 4)
        any = img.bytes()[i] > 0;
    return any ? img : Image{};
}

Image Painter::text(std::string_view utf8, int px, Rgba colour, int outline, Rgba outlineColour) {
    if (textFontPath_.empty() || utf8.empty()) return {};
    TTF_Font*& font = textFonts()[px];
    if (!font) font = TTF_OpenFont(textFontPath_.c_str(), px);
    if (!font) return {};
    std::string s(utf8);
    // The outline is a setting kept on the cached font, so it is cleared before the fill and again
    // after the outline is rendered.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* inner =
        TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    Image fill = fromSurface(inner);
    if (inner) SDL_FreeSurface(inner);
    if (outline <= 0 || fill.empty()) return fill;
    TTF_SetFontOutline(font, outline);
    SDL_Surface* outer = TTF_RenderUTF8_Blended(
        font, s.c_str(), SDL_Color{outlineColour.r, outlineColour.g, outlineColour.b, outlineColour.a});
    TTF_SetFontOutline(font, 0);
    Image out = fromSurface(outer);
    if (outer) SDL_FreeSurface(outer);
    if (out.empty()) return fill;
    // The outlined rendering is wider by outline pixels on each side, so the fill is shifted by
    // that much to sit in its middle.
    out.draw(fill, float(outline), float(outline), float(fill.width()), float(fill.height()));
    return out;
}

void Painter::drawEmoji(Image& dst, std::string_view utf8, std::string_view fallbackWord, float cx, float cy,
                        float size) {
    Image e = emoji(utf8);
    if (!e.empty()) {
        // The longer side becomes size and the proportions stay: 136 x 128 at size 68 gives 68 x
        // 64.
        float k = size / std::max(e.width(), e.height());
        float w = e.width() * k, h = e.height() * k;
        dst.draw(e, cx - w / 2, cy - h / 2, w, h);
        return;
    }
    ++fallbacks_;
    int seed = fallbackWord.empty() ? 0 : static_cast<unsigned char>(fallbackWord[0]);
    dst.fillCircle(cx, cy, size * 0.46f, palette(seed));
    dst.fillCircle(cx - size * 0.12f, cy - size * 0.14f, size * 0.12f, lighter(palette(seed), 0.5f));
    std::string letter;
    if (!fallbackWord.empty()) {
        // A non-ASCII first letter takes two bytes, as Ñ does in UTF-8; one byte alone would not
        // be valid text.
        auto c = static_cast<unsigned char>(fallbackWord[0]);
        letter = std::string(fallbackWord.substr(0, c < 0x80 ? 1 : 2));
    }
    drawText(dst, letter, cx, cy, int(size * 0.55f), size, Rgba{255, 255, 255, 255}, 2,
             Rgba{60, 60, 60, 255});
}

void Painter::drawText(Image& dst, std::string_view utf8, float cx, float cy, int px, float maxWidth,
                       Rgba colour, int outline, Rgba outlineColour) {
    Image t = text(utf8, px, colour, outline, outlineColour);
    // Shrinks by a tenth in whole numbers, 40, 36, 32, 28, until the text fits or px is down to 8,
    // where it may still be too wide. Each size tried adds a font to the cache.
    while (!t.empty() && t.width() > maxWidth && px > 8) {
        px = px * 9 / 10;
        t = text(utf8, px, colour, outline, outlineColour);
    }
    if (t.empty()) return;
    // Rounded to whole pixels so that draw copies the letters without smearing them.
    dst.draw(t, std::round(cx - t.width() / 2.f), std::round(cy - t.height() / 2.f), float(t.width()),
             float(t.height()));
}

Rgba palette(int index) {
    static const Rgba colours[] = {
        {255, 99, 99, 255},  {255, 170, 51, 255},  {255, 214, 10, 255},  {92, 201, 96, 255},
        {64, 170, 255, 255}, {160, 110, 240, 255}, {255, 120, 190, 255}, {40, 200, 190, 255},
    };
    // Wraps both ways: 9 gives entry 1, and -1 gives entry 7.
    return colours[((index % 8) + 8) % 8];
}

Rgba lighter(Rgba c, float amount) {
    auto up = [&](std::uint8_t v) { return std::uint8_t(v + (255 - v) * clamp01(amount)); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

} // namespace demo
