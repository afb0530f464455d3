#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Pictures for the demo content: a small RGBA canvas with anti-aliased shapes, colour emoji and
// large text drawn through SDL_ttf, and PNG output.
namespace demo {

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Straight-alpha RGBA pixels, row 0 at the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    Rgba at(int x, int y) const;
    const std::vector<std::uint8_t>& bytes() const { return px_; }

    // Blends one pixel over the canvas with the given coverage (0..1).
    void blend(int x, int y, Rgba c, float coverage = 1.f);
    void fillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness, Rgba c);
    void fillCircle(float cx, float cy, float radius, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void verticalGradient(Rgba top, Rgba bottom);
    // Draws src scaled into the box (bilinear, alpha over), keeping nothing of the old pixels' alpha.
    void draw(const Image& src, float x, float y, float w, float h, float alpha = 1.f);
    // A copy of a block of this image.
    Image crop(int x, int y, int w, int h) const;
    // Every pixel's alpha multiplied (for faint outlines).
    void fade(float alpha);

    bool savePNG(const std::string& path) const;
    // Rows stored without PNG filters: for flat-coloured art, a smaller file that decodes over twice
    // as fast (the menus' atlases, decoded while the app starts).
    bool saveUnfilteredPNG(const std::string& path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

// Font access; every call works without fonts too (emoji fall back to shapes and letters).
class Painter {
public:
    Painter();
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool colourEmoji() const { return emoji_ != nullptr; }
    // The emoji (UTF-8) as a bitmap, or an empty image when the font lacks it.
    Image emoji(std::string_view utf8);
    // Text in the bold text font, pixel size px, with an outline when outline > 0.
    Image text(std::string_view utf8, int px, Rgba colour, int outline = 0, Rgba outlineColour = {});

    // Draws the emoji centred in the box, as large as fits; falls back to a round badge with the
    // first letter of `fallbackWord` when the emoji font is missing or lacks the glyph.
    void drawEmoji(Image& dst, std::string_view utf8, std::string_view fallbackWord, float cx, float cy,
                   float size);
    // Text centred on (cx, cy), shrunk to fit maxWidth.
    void drawText(Image& dst, std::string_view utf8, float cx, float cy, int px, float maxWidth, Rgba colour,
                  int outline = 0, Rgba outlineColour = {});

    int fallbacks() const { return fallbacks_; }

private:
    void* emoji_ = nullptr; // TTF_Font*
    std::string textFontPath_;
    int fallbacks_ = 0;
};

// A bright colour of a small cheerful palette, by index.
Rgba palette(int index);
Rgba lighter(Rgba c, float amount);

} // namespace demo
