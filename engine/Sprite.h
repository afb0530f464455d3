#pragma once
#include "Atlas.h"
#include "Render.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class SpriteMode { Simple, Sliced, Tiled, Clipped };

// Nine-slice borders as fractions of the picture's width (left, right) and height (bottom, top).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
};

// A picture from an atlas (or a texture made at run time) drawn at its object.
// Sizes: one picture pixel is 1 / pixelsPerUnit local units, times `scale`, times the object's scale.
class Sprite : public Renderable {
    ENG_COMPONENT(Sprite)
public:
    void setAtlas(std::shared_ptr<SpriteAtlas> atlas, int id = -1);
    const std::shared_ptr<SpriteAtlas>& atlas() const { return atlas_; }
    // false, keeping the current picture, when the atlas has no such picture.
    bool setSprite(std::string_view name);
    bool setSprite(int id);
    int spriteId() const { return texture_ ? -1 : id_; }
    std::string spriteName() const;
    // The picture being drawn, or nullptr.
    const SpriteFrame* frame() const;
    // Shows a whole texture; pivot 0..1 from its lower left.
    void setTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 1, Vec2 pivot = {0.5f, 0.5f});
    const std::shared_ptr<Texture>& runtimeTexture() const { return texture_; }

    Color color{1, 1, 1, 1};
    Vec2 scale{1, 1};
    SpriteMode mode = SpriteMode::Simple;
    SpriteBorder border;           // sliced
    Vec2 dimensions{0, 0};         // sliced and tiled: the area in picture pixels
    Rect clipRect{{0, 0}, {1, 1}}; // clipped: the part shown, 0..1 from the picture's lower left

    // World box of what is drawn (the trimmed picture, or the sliced / tiled / clipped area).
    Rect bounds() const override;
    // World box of the whole picture before trimming.
    Rect untrimmedBounds() const;
    // A pixel of the current picture, x right and y up from the lower left of its drawn (trimmed) part;
    // transparent outside it or without a picture.
    Color readPixel(int x, int y) const;

    // "atlas" (resource path), "sprite" (name or id), "color", "order", "enabled", "scale" (number or
    // vector), "mode" ("simple", "sliced", "tiled", "clipped"), "border" [l, b, r, t], "dimensions" [w, h],
    // "clip" [x, y, w, h].
    void load(const Json& data, LoadContext& ctx) override;
    void draw(Canvas& canvas) override;

private:
    struct Box {
        float l, b, r, t;
    };
    float ppu() const;
    Box localBox() const; // drawn area in local units
    Rect worldBox(Box box) const;
    Vec2 uvOf(const SpriteFrame& f, float u, float v) const;
    void drawPart(Canvas& c, const Affine2& m, const SpriteFrame& f, Box local, float u0, float v0, float u1,
                  float v1) const;

    std::shared_ptr<SpriteAtlas> atlas_;
    int id_ = -1;
    std::shared_ptr<Texture> texture_;
    SpriteFrame textureFrame_;
    float texturePpu_ = 1;
};

} // namespace eng
