/*
 * Splits and capitalises UTF-8 text, keeps a cache of open fonts, and lays out and draws
 * multi-line text. layout() turns the text into wrapped lines with pixel widths and caches the
 * result; measuring, bounds and drawing all start from it. draw() adds one texture per non-empty
 * line to that same record, so a rebuilt layout drops the old textures with it. Font pixels become
 * local units through size / px, since fonts open at whole pixel sizes only.
 */
#include "Text.h"
#include "Log.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace eng {

// ---- UTF-8

namespace {
// Length of the valid sequence at s[i], or 0.
size_t sequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0, as does a sequence cut off by
    // the end of the string.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (n == 2 && c < 0xC2) return 0; // overlong
    return n;
}
} // namespace

// Joining the pieces gives back the input exactly, because a byte that starts no valid sequence
// becomes a piece of its own.
std::vector<std::string> utf8Chars(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        if (n == 0) n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Steps exactly as utf8Chars() does, so the count equals the number of its pieces, without
// building them.
size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        size_t n = sequenceLength(text, i);
        i += n ? n : 1;
    }
    return count;
}

// Capitalises ASCII and the Latin-1 letters and copies everything else, invalid bytes included.
// The result has as many bytes as the input, which is why the reserve is exact.
std::string utf8Upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = sequenceLength(text, i);
        if (n == 1) {
            out += (c >= 'a' && c <= 'z') ? char(c - 32) : char(c);
        } else if (n == 2 && c == 0xC3) {
            // U+00E0..U+00FE but U+00F7 (÷): the capital is 0x20 below.
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            // The low six bits rebuild the code point: é is C3 A9, giving 0xE9, then 0xC9, written
            // back as C3 89. ß (0xDF) and ÿ (0xFF) fall outside the range and stay as they are.
            unsigned cp = 0xC0 | (d & 0x3F);
            if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
            out += char(0xC3);
            out += char(0x80 | (cp & 0x3F));
        } else {
            out.append(text, i, n ? n : 1);
        }
        i += n ? n : 1;
    }
    return out;
}

// ---- Fonts

namespace {
std::map<std::pair<int, bool>, TTF_Font*>& fontCache() {
    static std::map<std::pair<int, bool>, TTF_Font*> fonts;
    return fonts;
}
// Fonts have to be closed while the font library is still up, so TTF_Quit comes last.
void closeFonts() {
    for (auto& [key, font] : fontCache())
        TTF_CloseFont(font);
    fontCache().clear();
    TTF_Quit();
}
} // namespace

// Returns a font owned by the cache, which callers must not close, or nullptr on failure. A failed
// open is remembered for its weight, so a missing file is logged once and not tried again for
// every size; sizes already cached are still served.
TTF_Font* openFont(int pixelSize, bool bold) {
    auto& fonts = fontCache();
    static bool failed[2] = {false, false};
    // Clamped before the key is made, so that sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (failed[bold]) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error(std::string("Text: no font engine: ") + TTF_GetError());
        failed[0] = failed[1] = true;
        return nullptr;
    }
    // Registered once, and after fontCache() has built its map: exit work runs in reverse order,
    // so closeFonts() still finds the map alive.
    static const bool closing = (std::atexit(closeFonts), true);
    (void)closing;
    const char* env = std::getenv(bold ? "PUPITRE_FONT_BOLD" : "PUPITRE_FONT");
    // A variable that is set but empty counts as unset.
    std::string path = env && *env ? env
                       : bold      ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                   : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::error("Text: cannot open font " + path + ": " + TTF_GetError());
        failed[bold] = true;
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

// ---- TextMesh

namespace {
// Width in font pixels, not local units; 0 for a missing font, an empty string or a failed
// measurement.
float measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

// The pixels of a rendered line with any alpha, cut to their box in RGBA8 (nullptr when there are none);
// box gets where it lies in the line. Takes the line over.
SDL_Surface* inkedPart(SDL_Surface* line, SDL_Rect& box) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(line);
    if (!rgba) return nullptr;
    // The box starts inside out, so x1 is still -1 afterwards if no pixel had alpha. Ink in
    // columns 2 to 5 ends as x0 = 2, x1 = 5 and a width of 4.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x)
            if (row[size_t(x) * 4 + 3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = y;
            }
    }
    SDL_Surface* part = nullptr;
    if (x1 >= 0) {
        box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        part = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_RGBA32);
        // Copied row by row because the two surfaces can have different pitches; the loop is
        // skipped if the new surface could not be made.
        for (int y = 0; part && y < box.h; ++y)
            std::memcpy(static_cast<Uint8*>(part->pixels) + size_t(y) * size_t(part->pitch),
                        static_cast<const Uint8*>(rgba->pixels) + size_t(y0 + y) * size_t(rgba->pitch) +
                            size_t(x0) * 4,
                        size_t(box.w) * 4);
    }
    SDL_FreeSurface(rgba);
    return part;
}

TextAnchor anchorNamed(const std::string& name, TextAnchor fallback) {
    static const std::map<std::string, TextAnchor> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    auto it = names.find(name);
    if (it == names.end()) {
        Log::warning("TextMesh: unknown anchor " + name);
        return fallback;
    }
    return it->second;
}
} // namespace

// The cached layout is reused while pixel size, weight and maxWidth match. The text is not part of
// that test, so a change of text must reset layout_, as load() does.
const TextMesh::Layout& TextMesh::layout() const {
    int px = std::max(1, int(std::lround(size)));
    if (layout_ && layout_->px == px && layout_->bold == bold && layout_->maxWidth == maxWidth)
        return *layout_;
    auto l = std::make_shared<Layout>();
    l->px = px;
    l->bold = bold;
    l->maxWidth = maxWidth;
    TTF_Font* font = openFont(px, bold);
    // Without a font the line height falls back to the pixel size and every width is 0, so nothing
    // wraps.
    l->lineHeight = font ? float(TTF_FontLineSkip(font)) : float(px);
    size_t start = 0;
    // The <= lets an empty text give one empty line, and "a\n" give "a" followed by an empty line.
    while (start <= text_.size()) {
        size_t end = text_.find('\n', start);
        if (end == std::string::npos) end = text_.size();
        std::string para = text_.substr(start, end - start);
        // Drops the carriage return left by CRLF line ends.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            l->lines.push_back(para);
        } else {
            std::string cur;
            size_t p = 0;
            while (p <= para.size()) {
                size_t q = para.find(' ', p);
                if (q == std::string::npos) q = para.size();
                std::string word = para.substr(p, q - p);
                std::string candidate = cur.empty() ? word : cur + " " + word;
                // Greedy wrap: words join the line while it fits. The empty test puts a word wider
                // than maxWidth on a line of its own instead of breaking it. The width is compared
                // in local units before scale: at size 12.4 the font has 12 pixels, so 60 measured
                // pixels count as 62.
                if (cur.empty() || measure(font, candidate) * (size / px) <= maxWidth)
                    cur = candidate;
                else {
                    l->lines.push_back(cur);
                    cur = word;
                }
                // Skips one space, so doubled spaces inside a line yield empty words and survive,
                // while those at the start of a wrapped line vanish.
                p = q + 1;
            }
            l->lines.push_back(cur);
        }
        start = end + 1;
    }
    for (auto& line : l->lines)
        l->widths.push_back(measure(font, line));
    layout_ = l;
    return *layout_;
}

const std::vector<std::string>& TextMesh::lines() const {
    return layout().lines;
}

Vec2 TextMesh::measuredSize() const {
    const Layout& l = layout();
    float k = size / float(l.px);
    float w = 0;
    for (float x : l.widths)
        w = std::max(w, x);
    // Spacing applies between lines only: three lines of height 20 at lineSpacing 1.5 take 20 *
    // 1.5 * 2 + 20 = 80. The max keeps the unsigned subtraction from going below zero.
    float h = l.lineHeight * lineSpacing * float(std::max<size_t>(1, l.lines.size()) - 1) + l.lineHeight;
    return {w * k * std::abs(scale.x), h * k * std::abs(scale.y)};
}

float TextMesh::measuredWidth() const {
    return measuredSize().x;
}

TextMesh::Box TextMesh::localBox() const {
    Vec2 s = measuredSize();
    // Relies on the anchors being numbered row by row from the upper left. Value 5 gives column 2
    // and row 1, so the box ends at the origin on its right and is centred on it vertically.
    int a = int(anchor);
    int col = a % 3, row = a / 3;
    float l = col == 0 ? 0 : col == 1 ? -s.x / 2 : -s.x;
    float t = row == 0 ? 0 : row == 1 ? s.y / 2 : s.y;
    return {l, t - s.y, l + s.x, t};
}

Rect TextMesh::bounds() const {
    if (!gameObject()) return {};
    Box b = localBox();
    Affine2 m = Affine2::of(*gameObject());
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vec2 p[4] = {m.apply({b.l, b.b}), m.apply({b.r, b.b}), m.apply({b.r, b.t}), m.apply({b.l, b.t})};
    Rect r{p[0], p[0]};
    for (auto& q : p) {
        r.min = {std::min(r.min.x, q.x), std::min(r.min.y, q.y)};
        r.max = {std::max(r.max.x, q.x), std::max(r.max.y, q.y)};
    }
    return r;
}

void TextMesh::draw(Canvas& canvas) {
    if (text_.empty() || color.a <= 0) return;
    const Layout& cl = layout();
    Layout& l = const_cast<Layout&>(cl);
    Box box = localBox();
    Affine2 m = Affine2::of(*gameObject());
    // Text wholly off the output (a tile scrolled below the screen) is not rendered for it. The box is
    // widened by its own height, for glyphs that reach past it.
    float pad = box.t - box.b;
    Vec2 q[4] = {canvas.toScreen(m.apply({box.l - pad, box.b - pad})),
                 canvas.toScreen(m.apply({box.r + pad, box.b - pad})),
                 canvas.toScreen(m.apply({box.r + pad, box.t + pad})),
                 canvas.toScreen(m.apply({box.l - pad, box.t + pad}))};
    // Every corner must be past the same edge; corners past different edges can still span the
    // output.
    auto off = [&](auto side) { return side(q[0]) && side(q[1]) && side(q[2]) && side(q[3]); };
    int ow = canvas.view().width, oh = canvas.view().height;
    if (ow > 0 && oh > 0 &&
        (off([](Vec2 p) { return p.x <= 0; }) || off([](Vec2 p) { return p.y <= 0; }) ||
         off([&](Vec2 p) { return p.x >= float(ow); }) || off([&](Vec2 p) { return p.y >= float(oh); })))
        return;
    // The lines are rendered in the text's own colour and drawn tinted only by its alpha, so that the
    // software renderer keeps no tinted copy beside them.
    auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
    uint32_t inkKey = uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b;
    // A new layout has no textures yet and a new colour makes the old ones wrong, so both start
    // over. Alpha is left out of the key, so fading re-renders nothing.
    if (l.drawn.size() != l.lines.size() || l.ink != inkKey) {
        l.drawn.assign(l.lines.size(), {});
        l.ink = inkKey;
    }
    TTF_Font* font = openFont(l.px, l.bold);
    float kx = size / float(l.px) * scale.x, ky = size / float(l.px) * scale.y;
    int col = int(anchor) % 3;
    float w = box.r - box.l;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const std::string& text = l.lines[i];
        Layout::Drawn& d = l.drawn[i];
        if (!font || text.empty()) continue;
        SDL_Surface* fresh = nullptr; // the line rendered for its first texture
        // Rendered ahead of its texture because the placement below needs the line's pixel size.
        // The surface is then reused for the texture instead of being rendered twice.
        if (!d.made) {
            fresh = TTF_RenderUTF8_Blended(font, text.c_str(), ink);
            d.made = !fresh;
            if (!fresh) continue;
            d.width = fresh->w;
            d.height = fresh->h;
        }
        float lw = float(d.width) * std::abs(kx);
        float left = col == 0 ? box.l : col == 1 ? box.l + (w - lw) / 2 : box.r - lw;
        // Local y points up, so later lines are placed by subtracting.
        float top = box.t - float(i) * l.lineHeight * lineSpacing * std::abs(ky);
        float bottom = top - float(d.height) * std::abs(ky);
        Vec2 corners[4] = {m.apply({left, bottom}), m.apply({left + lw, bottom}), m.apply({left + lw, top}),
                           m.apply({left, top})};
        // Copied pixel for pixel, a line keeps only the box of its inked pixels, copied to where it lies in
        // the line; resampled (scaled, turned, on a GPU), it keeps the whole line, whose edges it samples.
        auto to = canvas.copiedTo(corners, d.width, d.height);
        // The texture is also rebuilt when drawing switches between copying and resampling,
        // because the two keep different pixels.
        if (!d.made || d.part != to.has_value()) {
            SDL_Surface* pixels = fresh ? fresh : TTF_RenderUTF8_Blended(font, text.c_str(), ink);
            d.made = true;
            d.part = to.has_value();
            SDL_Rect cut{0, 0, 0, 0};
            // Frees the full line and fills in cut; for a whole line the offset stays 0. A line of
            // spaces has no ink, so it ends without a texture and is skipped below.
            if (pixels && d.part) pixels = inkedPart(pixels, cut);
            d.x = cut.x;
            d.y = cut.y;
            // Lines are not read back: their pixels go once drawn and are rendered again if ever read. The
            // first are those just rendered.
            // Captured widest first, so that the closure keeps no padding.
            d.texture = pixels ? Texture::remakeable([first = pixels, text, ink, px = l.px, part = d.part,
                                                      bold = l.bold]() mutable -> SDL_Surface* {
                // The first call gives away the surface already rendered, exactly once; later
                // calls render anew from the captured values, which do not depend on this
                // TextMesh.
                if (first) return std::exchange(first, nullptr);
                TTF_Font* f = openFont(px, bold);
                SDL_Surface* again = f ? TTF_RenderUTF8_Blended(f, text.c_str(), ink) : nullptr;
                SDL_Rect same{};
                return again && part ? inkedPart(again, same) : again;
            })
                               : nullptr;
        }
        const Texture* tex = d.texture.get();
        if (!tex) continue;
        int tw = tex->width(), th = tex->height();
        // Moves the quad from the whole line to its inked box: with the line at x 100 and ink
        // starting at 3, a part 40 wide covers 103 to 143.
        if (d.part)
            canvas.cornersOf({to->x0 + d.x, to->y0 + d.y, to->x0 + d.x + tw, to->y0 + d.y + th}, corners);
        // In texture pixels, with v running down from the top row, so the two lower corners take v
        // = th.
        Vec2 uvs[4] = {{0, float(th)}, {float(tw), float(th)}, {float(tw), 0}, {0, 0}};
        canvas.drawQuad(tex, corners, uvs, {1, 1, 1, color.a});
    }
}

void TextMesh::load(const Json& data, LoadContext& ctx) {
    loadRenderable(data);
    get(data, "text", text_);
    // Needed because layout() would not notice the new text by itself.
    layout_.reset();
    // An unknown name leaves the present anchor in place.
    if (auto it = data.find("anchor"); it != data.end() && it->is_string()) anchor = anchorNamed(*it, anchor);
    get(data, "color", color);
    get(data, "size", size);
    get(data, "maxWidth", maxWidth);
    get(data, "lineSpacing", lineSpacing);
    get(data, "bold", bold);
    // A single number scales both axes, so 2 gives {2, 2}.
    if (auto it = data.find("scale"); it != data.end() && it->is_number())
        scale = {it->get<float>(), it->get<float>()};
    else
        get(data, "scale", scale);
}

} // namespace eng
