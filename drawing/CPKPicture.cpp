/*
 * Runs a colouring picture as a stack of quads: two fill layers, a drawing layer above them and
 * the line art. Strokes and fills change pixel buffers in memory, which are then uploaded to the
 * layer textures. A fill goes into the rear fill layer, the front one fades out to reveal it, and
 * then the two change places. Most settings are plain fields: update compares them with the values
 * last built and rebuilds what differs, so a change shows on the next update. start must have
 * found the "Back" and "Lines" children, or update does nothing.
 */
#include "drawing/CPKPicture.h"

#include "drawing/PaintAssets.h"

#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Mesh.h>
#include <engine/Texture.h>

#include <algorithm>
#include <cstring>

namespace {

// Local z of the layers. The drawing comes before both fills, and the front fill hides the back
// one until it fades.
constexpr float kDrawDepth = 0.0005f, kFrontDepth = 0.001f, kBackDepth = 0.002f;

// The unit quad of every layer: pixel (0, 0) at its upper right corner.
eng::Mesh unitQuad() {
    eng::Mesh m;
    m.vertices = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    // On an object turned by half a turn, the corner (0.5, 0.5) with uv (0, 0) lands at (-0.5,
    // -0.5), the lower left, which is where toPixel counts from.
    m.uvs = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    m.triangles = {0, 1, 2, 2, 3, 0};
    return m;
}

// Null for a missing object, a missing renderer or a renderer without a texture; the setters below
// likewise do nothing when object or renderer is missing.
std::shared_ptr<eng::Texture> textureOf(eng::GameObject* o) {
    auto* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr;
    return r ? r->texture : nullptr;
}

void setTexture(eng::GameObject* o, std::shared_ptr<eng::Texture> t) {
    if (auto* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr) r->texture = std::move(t);
}

void setColour(eng::GameObject* o, eng::Color c) {
    if (auto* r = o ? o->getComponent<eng::MeshRenderer>() : nullptr) r->color = c;
}

void uploadTo(const paint::PixelBuffer& b, eng::GameObject* o) {
    if (auto t = textureOf(o)) paint::upload(b, *t);
}

// The background with the line pixels (alpha above one half) laid over it.
paint::PixelBuffer withLines(const paint::PixelBuffer& lines, paint::Pixel background) {
    paint::PixelBuffer b(lines.width, lines.height, background);
    // An alpha of 128 counts as line and 127 as background, so the faint rim of a smoothed line
    // takes the background colour. Both buffers have the same size, so one index serves both.
    for (size_t i = 0; i < b.px.size(); ++i)
        if (paint::alphaOf(lines.px[i]) > 127) b.px[i] = lines.px[i];
    return b;
}

} // namespace

eng::MeshRenderer* CPKPicture::quadOf(eng::GameObject* o) {
    auto* r = o->getComponent<eng::MeshRenderer>();
    // An existing renderer is reused with its texture and colour; only its mesh is replaced.
    if (!r) r = o->addComponent<eng::MeshRenderer>();
    r->mesh = unitQuad();
    return r;
}

void CPKPicture::load(const eng::Json& data, eng::LoadContext&) {
    if (auto it = data.find("picture"); it != data.end() && it->is_string())
        picture = paintassets::texture(*it);
    if (auto it = data.find("colouringType"); it != data.end()) {
        // Any string other than "FILL" means DRAW.
        if (it->is_string()) type = *it == "FILL" ? CPKColouringType::FILL : CPKColouringType::DRAW;
        // Clamped before the cast so that the enum stays valid: 7 becomes DRAW, -3 becomes FILL.
        if (it->is_number_integer()) type = CPKColouringType(std::clamp(it->get<int>(), 0, 1));
    }
    eng::get(data, "backgroundColor", backgroundColor);
    eng::get(data, "brushColor", brushColor);
    eng::get(data, "borderColor", borderColor);
    eng::get(data, "borderSize", borderSize);
    eng::get(data, "brushSize", brushSize);
    eng::get(data, "fillSpeed", fillSpeed);
    eng::get(data, "setLines", setLines);
}

void CPKPicture::start() {
    auto* o = gameObject();
    auto* back = o->findChild("Back");
    auto* lines = o->findChild("Lines");
    border_ = o->findChild("Border");
    // "Border" may be missing here, as update looks for it again; without the other two valid_
    // stays false.
    if (!back || !lines) {
        eng::Log::error("Colouring Picture [" + o->name() + "] has an invalid structure!");
        return;
    }
    valid_ = true;
    // Noted here so that the first update doesn't take the starting type and picture for a change
    // and rebuild everything.
    type_ = type;
    picture_ = picture;
    back_ = back;
    lines_ = lines;
    bb1_ = back;

    // Must come before the cloning: the copies take over the quad, and setTexture and setColour do
    // nothing on an object without a renderer.
    quadOf(back);
    auto* parent = back->parent();
    // A copy of Back also brings along its collider, which handleInput looks for on whichever
    // layer is current.
    auto* bd = eng::engine().clone(*back, parent);
    bd->setName("Draw Layer");
    setTexture(bd, nullptr);
    setColour(bd, {1, 1, 1, 1});
    bd->setLocalPosition({0, 0, kDrawDepth});
    bd_ = bd;
    auto* bb2 = eng::engine().clone(*back, parent);
    bb2->setName("Fill Layer 2");
    bb2->setLocalPosition({0, 0, kBackDepth});
    bb2_ = bb2;
    back->setName("Fill Layer 1");

    fillLayers();
    setBackBuffer();
    quadOf(lines)->texture = picture;
}

// Starts afresh from the current picture: new textures, an empty drawing and an unpainted fill.
// Without a picture nothing changes, and texWidth_ stays 0 if there never was one, which makes
// Fill and Draw skip their work.
void CPKPicture::fillLayers() {
    if (!picture) return;
    const int w = picture->width(), h = picture->height();
    // Each fill layer needs a texture of its own, because the two differ while a fill fades in.
    setTexture(bb1_.get(), std::make_shared<eng::Texture>(w, h));
    setTexture(bd_.get(), std::make_shared<eng::Texture>(w, h));
    setTexture(bb2_.get(), std::make_shared<eng::Texture>(w, h));
    texWidth_ = w;
    texHeight_ = h;

    // Alpha 0 leaves the drawing invisible, and texture() skips such pixels.
    draw_ = paint::PixelBuffer(w, h, paint::toPixel(backgroundColor, 0));
    uploadTo(draw_, bd_.get());

    // Blackens the lines and keeps their alpha, four bytes to a pixel. This edits the picture's
    // own texture, so every holder of it sees the change, and it must come before readTexture for
    // lineDrawing_ to get the black lines.
    if (setLines) {
        uint8_t* p = picture->data();
        for (size_t i = 0; i < picture->byteCount(); i += 4)
            p[i] = p[i + 1] = p[i + 2] = 0;
        picture->apply();
    }
    lineDrawing_ = paint::readTexture(*picture);
    // Needs the new lineDrawing_ and the new textures, hence its place after both.
    ClearFill();

    // Records what was built, so that update rebuilds only after a later change.
    backGroundColor_ = backgroundColor;
    stamp_ = paint::makeStamp(brushSize, brushColor);
    brushSizeBuilt_ = brushSize;
    brushColorBuilt_ = brushColor;
}

// Chooses cLayer_, the layer that input is tested against and that Fill uploads to. With
// backBuffer_ at 1, Fill Layer 2 is in front and Fill Layer 1 takes the next fill; with 2 it is
// the other way round.
void CPKPicture::setBackBuffer() {
    if (type == CPKColouringType::FILL) {
        if (auto* bb2 = bb2_.get()) bb2->setActive(true);
        eng::GameObject* front = (backBuffer_ == 1 ? bb2_ : bb1_).get();
        eng::GameObject* back = (backBuffer_ == 1 ? bb1_ : bb2_).get();
        if (!front || !back) return;
        front->setLocalPosition({0, 0, kFrontDepth});
        back->setLocalPosition({0, 0, kBackDepth});
        // Makes the layer that has just faded out opaque again.
        setColour(front, {1, 1, 1, 1});
        setColour(back, {1, 1, 1, 1});
        cLayer_ = back;
    } else if (type == CPKColouringType::DRAW) {
        cLayer_ = bd_;
    }
}

// Ends a fade. The new fill is copied from the rear layer to the faded front one first, so both
// show the same pixels and the change of places can't be seen.
void CPKPicture::swapBackBuffer() {
    eng::GameObject* front = (backBuffer_ == 1 ? bb2_ : bb1_).get();
    eng::GameObject* back = (backBuffer_ == 1 ? bb1_ : bb2_).get();
    auto from = textureOf(back), to = textureOf(front);
    // The equal sizes keep memcpy within both textures.
    if (from && to && from->byteCount() == to->byteCount()) {
        std::memcpy(to->data(), from->data(), from->byteCount());
        to->apply();
    }
    backBuffer_ = backBuffer_ == 1 ? 2 : 1;
    setBackBuffer();
}

void CPKPicture::LoadPicture(std::shared_ptr<eng::Texture> newPicture) {
    // A different picture is only stored here: update builds its layers later, and loaded() is
    // false until then. The same picture again is cleared at once.
    if (newPicture != picture) {
        picture = std::move(newPicture);
        loaded_ = false;
    } else {
        Clear();
    }
}

void CPKPicture::Clear() {
    fillLayers();
    backBuffer_ = 1;
    setBackBuffer();
}

void CPKPicture::ClearDraw() {
    // Wipes the strokes only; the fills stay.
    std::fill(draw_.px.begin(), draw_.px.end(), paint::toPixel(backgroundColor, 0));
    uploadTo(draw_, bd_.get());
}

void CPKPicture::ClearFill() {
    // Repaints the fill from the line art and leaves the strokes alone. Both layers get it, as
    // either may be in front.
    fill_ = withLines(lineDrawing_, paint::toPixel(backgroundColor));
    uploadTo(fill_, bb1_.get());
    uploadTo(fill_, bb2_.get());
}

std::shared_ptr<eng::Texture> CPKPicture::texture() const {
    // Without a picture the result is a blank texture of at least 1 x 1.
    auto out = std::make_shared<eng::Texture>(std::max(texWidth_, 1), std::max(texHeight_, 1));
    auto front = textureOf(bb1_.get());
    if (!front || texWidth_ == 0) return out;
    paint::PixelBuffer b = paint::readTexture(*front);
    // Strokes replace the fill instead of blending with it, even at a low alpha. The lines come
    // last so that no stroke covers them.
    for (size_t i = 0; i < b.px.size() && i < draw_.px.size(); ++i)
        if (paint::alphaOf(draw_.px[i]) > 0) b.px[i] = draw_.px[i];
    for (size_t i = 0; i < b.px.size() && i < lineDrawing_.px.size(); ++i)
        if (paint::alphaOf(lineDrawing_.px[i]) > 127) b.px[i] = lineDrawing_.px[i];
    paint::upload(b, *out);
    return out;
}

// Scales a point in world units to a pixel: with a scale of 4 and a width of 200, x = 1 gives 1 /
// 4 * 200 = 50. A scale of 0 gives pixel 0 instead of a division by zero, and negative values
// clamp to 0.
eng::Vec2 CPKPicture::toPixel(eng::Vec2 point) const {
    eng::Vec3 s = gameObject()->localScale();
    // A tap on the far edge maps to the last pixel, never one past it.
    auto at = [](float v, float size, int n) {
        if (size == 0 || n <= 0) return 0;
        return std::clamp(int(v / size * float(n)), 0, n - 1);
    };
    return {float(at(point.x, s.x, texWidth_)), float(at(point.y, s.y, texHeight_))};
}

bool CPKPicture::Fill(eng::Vec2 point) {
    // Starts the fade in update and keeps handleInput from taking another tap until it ends.
    inFill_ = true;
    if (texWidth_ == 0) return false;
    eng::Vec2 p = toPixel(point);
    // In FILL mode cLayer_ is the rear layer, so the new colour stays hidden until the front layer
    // fades.
    if (paint::floodFill(fill_, int(p.x), int(p.y), paint::toPixel(brushColor)))
        uploadTo(fill_, cLayer_.get());
    return false;
}

void CPKPicture::Draw(eng::Vec2 point) {
    if (texWidth_ == 0) return;
    eng::Vec2 t = toPixel(point);
    // The first dab has no earlier point, so the box below starts and ends at the dab itself.
    eng::Vec2 from = hasPrevious_ ? previousPoint_ : t;
    if (!hasPrevious_)
        paint::drawPoint(draw_, int(t.x), int(t.y), stamp_, backgroundColor);
    else
        paint::drawSegment(draw_, int(previousPoint_.x), int(previousPoint_.y), int(t.x), int(t.y), stamp_,
                           backgroundColor);
    // Half the brush plus two pixels of margin. With a brush of 4, r is 4, so a stroke from (10,
    // 10) to (20, 15) has its edges treated from (6, 6) to (24, 19).
    int r = brushSize / 2 + 2;
    paint::bleedEdges(draw_, int(std::min(from.x, t.x)) - r, int(std::min(from.y, t.y)) - r,
                      int(std::max(from.x, t.x)) + r, int(std::max(from.y, t.y)) + r);
    uploadTo(draw_, bd_.get());
    // The next call joins its dab to this one, so a fast pointer leaves no gaps; handleInput
    // breaks the chain on release.
    hasPrevious_ = true;
    previousPoint_ = t;
}

void CPKPicture::update() {
    if (!valid_) return;
    // Clamped before the stamp is rebuilt below, so its size stays within 1 to 250.
    brushSize = std::clamp(brushSize, 1, 250);
    borderSize = std::clamp(borderSize, 0.f, 1.f);
    if (!border_) border_ = gameObject()->findChild("Border");
    if (auto* border = border_.get()) {
        auto* r = border->getComponent<eng::MeshRenderer>();
        if (!r || r->mesh.vertices.empty()) r = quadOf(border);
        r->color = borderColor;
        // A borderSize of 0.2 scales the quad to 1.2, which shows a tenth of the picture's size
        // beyond each edge.
        border->setLocalScale({1 + borderSize, 1 + borderSize, 0.001f});
    }
    // A new background colour rebuilds all layers, so strokes and fills are lost.
    if (backgroundColor != backGroundColor_) {
        fillLayers();
        backBuffer_ = 1;
        setBackBuffer();
    }
    // Only later dabs use the new stamp; what is already drawn keeps its colour.
    if (brushSize != brushSizeBuilt_ || brushColor != brushColorBuilt_) {
        stamp_ = paint::makeStamp(brushSize, brushColor);
        brushSizeBuilt_ = brushSize;
        brushColorBuilt_ = brushColor;
    }
    // Switching the mode moves the input to another layer and keeps the pixels.
    if (type != type_) {
        backBuffer_ = 1;
        setBackBuffer();
        type_ = type;
    }
    if (picture != picture_) {
        if (auto* l = lines_.get()) setTexture(l, picture);
        fillLayers();
        backBuffer_ = 1;
        setBackBuffer();
        // Only now does loaded() report true again after LoadPicture.
        loaded_ = true;
        picture_ = picture;
    }
    if (inFill_) {
        fillTime_ += eng::deltaTime();
        bool ended = fillTime_ >= fillSpeed;
        if (ended) fillTime_ = fillSpeed;
        // fillSpeed is a duration, not a rate: at 0.5, after 0.125 the front layer's alpha is 1 -
        // 0.25 = 0.75. At 0 the fade ends in its first frame.
        float a = fillSpeed > 0 ? 1 - fillTime_ / fillSpeed : 0;
        setColour((backBuffer_ == 1 ? bb2_ : bb1_).get(), {1, 1, 1, a});
        if (ended) {
            inFill_ = false;
            swapBackBuffer();
            fillTime_ = 0;
        }
    }
    // Comes last, so input meets the layers and the mode as just updated, and a tap is possible in
    // the frame a fade ends.
    handleInput();
}

void CPKPicture::handleInput() {
    auto* in = eng::engine().system<eng::Input>();
    auto* layer = cLayer_.get();
    if (!in || !layer) return;
    auto hit = [&](eng::Vec2& out) {
        auto* c = layer->getComponent<eng::Collider>();
        eng::Vec2 w = in->mouseWorldPosition();
        if (!c || !c->isActive() || !c->contains(w)) return false;
        eng::Vec3 p = gameObject()->position(), s = gameObject()->localScale();
        // The position is the picture's centre, so half the scale is added to measure from the
        // lower left: a picture at x = 10 with scale 4 and a pointer at 9 gives 1.
        out = {w.x - p.x + s.x / 2, w.y - p.y + s.y / 2};
        return true;
    };
    eng::Vec2 point;
    if (type == CPKColouringType::DRAW) {
        // Only releasing the button breaks the stroke. A held pointer that leaves the picture and
        // returns is joined to its last dab by a straight line.
        if (!in->mouseButton(0))
            hasPrevious_ = false;
        else if (hit(point))
            Draw(point);
    } else if (type == CPKColouringType::FILL && !inFill_ && in->mouseButtonDown(0) && hit(point)) {
        // Reached only on the frame of the press, so holding the button fills once.
        Fill(point);
    }
}

void CPKPictureControls::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "picture", picture);
}

void CPKPictureControls::remap(const eng::CloneMap& map) {
    eng::remapRef(picture, map);
}

const eng::HandlerTable& CPKPictureControls::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("useFill", &CPKPictureControls::useFill)
                              .on("useDraw", &CPKPictureControls::useDraw)
                              .on("clearPicture", &CPKPictureControls::clearPicture)
                              .on("colorRed", &CPKPictureControls::colorRed)
                              .on("colorBlue", &CPKPictureControls::colorBlue)
                              .on("colorGreen", &CPKPictureControls::colorGreen)
                              .on("colorYellow", &CPKPictureControls::colorYellow)
                              .on("colorOrange", &CPKPictureControls::colorOrange)
                              .on("colorPink", &CPKPictureControls::colorPink);
    return t;
}

void CPKPictureControls::useFill() {
    // Only the setting changes here; the picture's update switches the layers.
    if (auto* p = picture.get()) p->type = CPKColouringType::FILL;
}

void CPKPictureControls::useDraw() {
    if (auto* p = picture.get()) p->type = CPKColouringType::DRAW;
}

void CPKPictureControls::clearPicture() {
    if (auto* p = picture.get()) p->Clear();
}

void CPKPictureControls::brush(uint32_t rgb) {
    // The casts keep the low byte of each shift: 0x0095DC gives red 0, green 149 and blue 220. A
    // fill uses the colour at the next tap, a stroke once update has rebuilt the stamp.
    if (auto* p = picture.get())
        p->brushColor = eng::Color::rgba8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
}

void CPKPictureControls::colorRed() {
    brush(0xFF0000);
}
void CPKPictureControls::colorBlue() {
    brush(0x0095DC);
}
void CPKPictureControls::colorGreen() {
    brush(0x12B23A);
}
void CPKPictureControls::colorYellow() {
    brush(0xF3C800);
}
void CPKPictureControls::colorOrange() {
    brush(0xF39400);
}
void CPKPictureControls::colorPink() {
    brush(0xF80174);
}
