/*
 * Shows one picture, taken either from an atlas frame or from a texture of its own, which wins
 * while it is set. frame() and ppu() hide that choice from the rest. localBox() turns the frame,
 * mode and scale into a box around the object's origin, which worldBox() measures and draw()
 * fills. draw() cuts the box into parts as the mode asks, and drawPart() pairs each part's world
 * corners with texture pixels. Boxes have y up, while picture rows count down from the top, hence
 * the many flips between the two.
 */
#include "Sprite.h"
#include "Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The id is checked against the new atlas, and one it lacks is stored as -1. The sprite's own
// texture is dropped, since it would otherwise hide the atlas picture.
void Sprite::setAtlas(std::shared_ptr<SpriteAtlas> atlas, int id) {
    atlas_ = std::move(atlas);
    texture_.reset();
    id_ = atlas_ && atlas_->frame(id) ? id : -1;
}

// On failure nothing changes: the former picture stays, even when it is a texture of the sprite's
// own.
bool Sprite::setSprite(std::string_view name) {
    if (!atlas_) return false;
    int id = atlas_->find(name);
    if (id < 0) return false;
    texture_.reset();
    id_ = id;
    return true;
}

bool Sprite::setSprite(int id) {
    if (!atlas_ || !atlas_->frame(id)) return false;
    texture_.reset();
    id_ = id;
    return true;
}

std::string Sprite::spriteName() const {
    const SpriteFrame* f = frame();
    return f && !texture_ ? f->name : std::string();
}

const SpriteFrame* Sprite::frame() const {
    if (texture_) return &textureFrame_;
    return atlas_ ? atlas_->frame(id_) : nullptr;
}

// A null texture brings back the atlas picture, whose id was kept.
void Sprite::setTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
    texture_ = std::move(texture);
    if (!texture_) return;
    // ppu() is used as a divisor, so zero and negative values become 1.
    texturePpu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    int w = texture_->width(), h = texture_->height();
    textureFrame_ = SpriteFrame{};
    textureFrame_.source = {0, 0, w, h};
    textureFrame_.trim = {0, 0, w, h};
    // The pivot is a fraction with y up, the anchor is in pixels from the top: pivot.y 0.25 on a
    // height of 100 gives anchor.y 75.
    textureFrame_.anchor = {w * pivot.x, h * (1 - pivot.y)};
}

float Sprite::ppu() const {
    if (texture_) return texturePpu_;
    return atlas_ ? atlas_->pixelsPerUnit() : 1;
}

Sprite::Box Sprite::localBox() const {
    const SpriteFrame* f = frame();
    if (!f) return {0, 0, 0, 0};
    float k = 1 / ppu();
    // Where the anchor lies in the untrimmed picture, as a fraction; the middle when that has no
    // size.
    float fx = f->trim.w > 0 ? f->anchor.x / f->trim.w : 0.5f;
    float fy = f->trim.h > 0 ? f->anchor.y / f->trim.h : 0.5f;
    Box b;
    if (mode == SpriteMode::Sliced || mode == SpriteMode::Tiled) {
        // Here dimensions set the size and the anchor keeps its fraction: 200 x 100 at 100 pixels
        // per unit with a centred anchor runs from -1 to 1 across and -0.5 to 0.5 up.
        float w = dimensions.x * k, h = dimensions.y * k;
        b = {-fx * w, (fy - 1) * h, (1 - fx) * w, fy * h};
    } else {
        // The trimmed part keeps its place in the whole picture: trim.x 10, anchor.x 50 and width
        // 60 at 100 pixels per unit give -0.4 to 0.2.
        b.l = (f->trim.x - f->anchor.x) * k;
        b.r = b.l + f->width() * k;
        b.t = (f->anchor.y - f->trim.y) * k;
        b.b = b.t - f->height() * k;
        if (mode == SpriteMode::Clipped) {
            float w = b.r - b.l, h = b.t - b.b;
            // clipRect holds fractions of the box, from its lower left. A second box is needed
            // because b's edges are still read while the new ones are worked out.
            Box c{b.l + w * clipRect.min.x, b.b + h * clipRect.min.y, b.l + w * clipRect.max.x,
                  b.b + h * clipRect.max.y};
            b = c;
        }
    }
    // A negative scale swaps the edges, which mirrors the picture; code that uses the box must not
    // assume l < r or b < t.
    return {b.l * scale.x, b.b * scale.y, b.r * scale.x, b.t * scale.y};
}

Rect Sprite::worldBox(Box box) const {
    if (!gameObject()) return {};
    Affine2 m = Affine2::of(*gameObject());
    Vec2 p[4] = {m.apply({box.l, box.b}), m.apply({box.r, box.b}), m.apply({box.r, box.t}),
                 m.apply({box.l, box.t})};
    // Takes the extremes of all four corners, so turned and mirrored boxes still give min below
    // max; a turned picture gets a box larger than itself.
    Rect r{p[0], p[0]};
    for (auto& q : p) {
        r.min = {std::min(r.min.x, q.x), std::min(r.min.y, q.y)};
        r.max = {std::max(r.max.x, q.x), std::max(r.max.y, q.y)};
    }
    return r;
}

Rect Sprite::bounds() const {
    if (!frame()) return Renderable::bounds();
    return worldBox(localBox());
}

// Includes the margins trimmed off the picture and ignores clipping. Sliced and tiled sprites take
// their size from dimensions, so for them it equals bounds().
Rect Sprite::untrimmedBounds() const {
    const SpriteFrame* f = frame();
    if (!f) return Renderable::bounds();
    if (mode == SpriteMode::Sliced || mode == SpriteMode::Tiled) return bounds();
    float k = 1 / ppu();
    Box b{-f->anchor.x * k, (f->anchor.y - f->trim.h) * k, (f->trim.w - f->anchor.x) * k, f->anchor.y * k};
    return worldBox({b.l * scale.x, b.b * scale.y, b.r * scale.x, b.t * scale.y});
}

Color Sprite::readPixel(int x, int y) const {
    // y counts from the bottom here: on a height of 64, y 0 reads row 63.
    if (texture_) return texture_->getPixel(x, texture_->height() - 1 - y);
    return atlas_ ? atlas_->readPixel(id_, x, y) : Color{0, 0, 0, 0};
}

// (u, v): a point of the picture as shown, in pixels from its top left; result in texture pixels.
Vec2 Sprite::uvOf(const SpriteFrame& f, float u, float v) const {
    // A rotated frame is stored turned a quarter clockwise, so going right in the picture goes
    // down in the texture. With source x 100, y 40, w 30, h 50, the picture's top left is at (130,
    // 40) and its lower right at (100, 90).
    if (f.rotated) return {f.source.x + f.source.w - v, f.source.y + u};
    return {f.source.x + u, f.source.y + v};
}

void Sprite::drawPart(Canvas& c, const Affine2& m, const SpriteFrame& f, Box local, float u0, float v0,
                      float u1, float v1) const {
    // Empty parts, such as the slices of a zero border, are skipped; mirrored ones have negative
    // sizes and must pass, so this tests for equality.
    if (local.r == local.l || local.t == local.b) return;
    const Texture* tex = texture_ ? texture_.get() : atlas_->texture().get();
    Vec2 corners[4] = {m.apply({local.l, local.b}), m.apply({local.r, local.b}), m.apply({local.r, local.t}),
                       m.apply({local.l, local.t})};
    // Same order as the corners, from the lower left; v1 is the lower row, so it comes first.
    Vec2 uvs[4] = {uvOf(f, u0, v1), uvOf(f, u1, v1), uvOf(f, u1, v0), uvOf(f, u0, v0)};
    if (!texture_)
        for (auto& uv : uvs)
            uv = {uv.x * atlas_->texelScale().x, uv.y * atlas_->texelScale().y};
    c.drawQuad(tex, corners, uvs, color);
}

void Sprite::draw(Canvas& canvas) {
    const SpriteFrame* f = frame();
    // With a frame but no texture of its own, the sprite must have an atlas, so the order of these
    // tests keeps the atlas access valid.
    if (!f || (!texture_ && !atlas_->texture()) || color.a <= 0) return;
    Affine2 m = Affine2::of(*gameObject());
    Box box = localBox();
    float fw = float(f->width()), fh = float(f->height());
    switch (mode) {
    case SpriteMode::Simple:
        drawPart(canvas, m, *f, box, 0, 0, fw, fh);
        break;
    case SpriteMode::Clipped:
        // The clip's y is turned over to count rows from the top: 0 to 0.25 on a height of 100
        // shows rows 75 to 100.
        drawPart(canvas, m, *f, box, fw * clipRect.min.x, fh * (1 - clipRect.max.y), fw * clipRect.max.x,
                 fh * (1 - clipRect.min.y));
        break;
    case SpriteMode::Sliced: {
        // Borders keep their picture size; they shrink together when the area is smaller than both.
        float k = scale.x / ppu(), kv = scale.y / ppu();
        // Borders end on whole picture pixels, so that every slice is a plain copy.
        float bl = std::round(border.left * fw), br = std::round(border.right * fw),
              bb = std::round(border.bottom * fh), bt = std::round(border.top * fh);
        float w = box.r - box.l, h = box.t - box.b;
        // Borders of 30 pixels each at 0.01 units need 0.6; in a width of 0.3 they are halved to
        // 0.15 each and leave no middle. Absolute values, because a mirrored sprite has negative
        // sizes.
        float sx = (bl + br) * std::abs(k) > std::abs(w) && bl + br > 0
                       ? std::abs(w) / ((bl + br) * std::abs(k))
                       : 1;
        float sy = (bb + bt) * std::abs(kv) > std::abs(h) && bb + bt > 0
                       ? std::abs(h) / ((bb + bt) * std::abs(kv))
                       : 1;
        // Four cuts each way bound nine slices. ys runs from the top down to match the rows in vs.
        // Only the drawn borders shrink, not us and vs, so a tight border is squeezed rather than
        // cut off.
        float xs[4] = {box.l, box.l + bl * k * sx, box.r - br * k * sx, box.r};
        float ys[4] = {box.t, box.t - bt * kv * sy, box.b + bb * kv * sy, box.b};
        float us[4] = {0, bl, fw - br, fw};
        float vs[4] = {0, bt, fh - bb, fh};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                drawPart(canvas, m, *f, {xs[i], ys[j + 1], xs[i + 1], ys[j]}, us[i], vs[j], us[i + 1],
                         vs[j + 1]);
        break;
    }
    case SpriteMode::Tiled: {
        float tw = fw / ppu() * scale.x, th = fh / ppu() * scale.y;
        // The tile's size is a divisor below.
        if (std::abs(tw) <= 1e-6f || std::abs(th) <= 1e-6f) break;
        // The small allowance keeps rounding from adding a sliver: 3.00005 tiles count as 3, while
        // 3.5 count as 4.
        int nx = int(std::ceil((box.r - box.l) / tw - 1e-4f)),
            ny = int(std::ceil((box.t - box.b) / th - 1e-4f));
        // Bounds the work for tiny tiles on a large area; what lies past 4096 tiles in a direction
        // stays bare.
        nx = std::clamp(nx, 0, 4096);
        ny = std::clamp(ny, 0, 4096);
        // A tile of one colour (a dim layer, a plain sky) is one fill over the whole area.
        const Texture* tex = texture_ ? texture_.get() : atlas_->texture().get();
        if (auto flat = canvas.flatColor(*tex, f->source.x, f->source.y, f->source.w, f->source.h, color)) {
            // See-through, the tile is stretched over the area, which the canvas draws from one copy.
            if (flat->a < 1) {
                drawPart(canvas, m, *f, box, 0, 0, fw, fh);
                break;
            }
            Vec2 corners[4] = {m.apply({box.l, box.b}), m.apply({box.r, box.b}), m.apply({box.r, box.t}),
                               m.apply({box.l, box.t})};
            Vec2 uvs[4] = {};
            // The flat colour already includes the sprite's tint, so it replaces it here.
            canvas.drawQuad(nullptr, corners, uvs, *flat);
            break;
        }
        // A GPU's smoothing samples past a tile's edge into its atlas neighbours, which shows as a grid
        // where tiles fall on fractional pixels: there the tile is sampled half a texel inside.
        float in = !canvas.software() && tex->filter == FilterMode::Bilinear && fw > 1 && fh > 1 ? 0.5f : 0;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                // Worked out from the index, so rounding errors do not add up along the row.
                float l = box.l + i * tw, b = box.b + j * th;
                float r = std::min(l + tw, box.r), t = std::min(b + th, box.t);
                // Picture pixels shown: a quarter of a 64-pixel tile shows 16.
                float cu = (r - l) / tw * fw, cv = (t - b) / th * fh; // a cut tile keeps its lower left
                // The maximum keeps the right edge from passing the left one in a very narrow cut:
                // with an inset of 0.5 and 0.6 pixels shown, both are 0.5.
                drawPart(canvas, m, *f, {l, b, r, t}, in, fh - cv + in, std::max(in, cu - in), fh - in);
            }
        break;
    }
    }
}

namespace {
// Checks all n values before writing, so a bad array leaves out untouched. Extra elements are
// ignored.
bool floats(const Json& data, const char* key, float* out, size_t n) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!(*it)[i].is_number()) return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = (*it)[i].get<float>();
    return true;
}
} // namespace

void Sprite::load(const Json& data, LoadContext& ctx) {
    loadRenderable(data);
    // Must come before "sprite", which is looked up in this atlas.
    if (auto it = data.find("atlas"); it != data.end() && it->is_string())
        setAtlas(SpriteAtlas::resource(*it));
    if (auto it = data.find("sprite"); it != data.end()) {
        bool ok = it->is_string() ? setSprite(it->get<std::string>())
                                  : it->is_number_integer() && setSprite(it->get<int>());
        if (!ok) Log::warning("Sprite: no picture " + it->dump() + " in the atlas");
    }
    get(data, "color", color);
    // A single number scales both axes alike.
    if (auto it = data.find("scale"); it != data.end() && it->is_number())
        scale = {it->get<float>(), it->get<float>()};
    else
        get(data, "scale", scale);
    if (auto it = data.find("mode"); it != data.end() && it->is_string()) {
        std::string m = *it;
        // An unknown name means Simple; without the key the mode stays as it is.
        mode = m == "sliced"    ? SpriteMode::Sliced
               : m == "tiled"   ? SpriteMode::Tiled
               : m == "clipped" ? SpriteMode::Clipped
                                : SpriteMode::Simple;
    }
    float v[4];
    if (floats(data, "border", v, 4)) border = {v[0], v[1], v[2], v[3]};
    if (floats(data, "dimensions", v, 2)) dimensions = {v[0], v[1]};
    // Given as x, y, width and height: 0.25, 0, 0.5, 1 becomes min (0.25, 0) and max (0.75, 1).
    if (floats(data, "clip", v, 4)) clipRect = {{v[0], v[1]}, {v[0] + v[2], v[1] + v[3]}};
}

} // namespace eng
