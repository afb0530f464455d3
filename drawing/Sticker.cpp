/*
 * Puts picture stickers on the painting, lets one finger or the mouse drag them and two fingers
 * scale and turn them, and fills menu cells with thumbnails. A menu cell clones its template,
 * gives the copy its path and waits for updateImage, which fetches the picture and adds a collider
 * where there is none. Touches in update and mouse events in onGUI share the touching flag, so a
 * press taken by one is not taken again by the other. Taking hold sends SelectNone to the painter
 * and letting go sends SelectBrush, so the two must stay paired.
 */
#include "drawing/Sticker.h"

#include "drawing/PaintMenu.h"

#include <engine/Atlas.h>
#include <engine/Collider.h>
#include <engine/Command.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>
#include <engine/UI.h>
#include <engine/Url.h>

#include <algorithm>
#include <cmath>

namespace {

eng::Input* input() {
    return eng::engine().system<eng::Input>();
}

std::string point(eng::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

// The picture's size in the sprite's local units, before any scale.
eng::Vec2 pictureSize(const eng::Sprite& s) {
    const eng::SpriteFrame* f = s.frame();
    if (!f) return {0, 0};
    // A runtime texture counts one pixel as one unit; an atlas frame is divided by the atlas's
    // value, so 200 pixels at 2 per unit give 100 units.
    float ppu = s.runtimeTexture() ? 1.f : s.atlas() ? s.atlas()->pixelsPerUnit() : 1.f;
    if (ppu <= 0) ppu = 1;
    return {float(f->trim.w) / ppu, float(f->trim.h) / ppu};
}

} // namespace

// ---- Sticker

void Sticker::load(const eng::Json& data, eng::LoadContext& ctx) {
    eng::get(data, "imagePath", imagePath);
    ctx.ref(data, "ImageSprite", ImageSprite);
    ctx.ref(data, "Painter", Painter);
}

void Sticker::remap(const eng::CloneMap& map) {
    eng::remapRef(ImageSprite, map);
    eng::remapRef(newCollider, map);
    eng::remapRef(Painter, map);
}

const eng::HandlerTable& Sticker::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("DeleteSticker", &Sticker::DeleteSticker)
                              .on("updateImage", &Sticker::updateImage);
    return t;
}

eng::GameObject* Sticker::deleteButton() const {
    return gameObject()->findChild("Delete");
}

void Sticker::start() {
    touching = false;
    DeleteTimer = 3;
    lockedTimer = false;
}

// deleted_ is set first, so update, lateUpdate and onGUI return at once should they still run
// before the object is gone.
void Sticker::DeleteSticker() {
    deleted_ = true;
    // Its delete button lies on it: a sticker deleted while held gives the painter its brush back.
    if (touching) {
        touching = false;
        eng::sendCommand(Painter.get(), "SelectBrush");
    }
    eng::destroy(gameObject());
}

// "cat.png" becomes "cat-ipadhd.png". The extension has to be a dot and three letters, because the
// cut is made at a fixed four characters.
std::string Sticker::HDfilename(const std::string& FileName) {
    if (FileName.size() < 4) return FileName;
    return FileName.substr(0, FileName.size() - 4) + "-ipadhd" + FileName.substr(FileName.size() - 4);
}

// acos only covers 0 to 180, so a downward step is mirrored: (0, 0) to (0, -5) gives 90 and then
// 270. The clamp keeps rounding from pushing the ratio outside acos's domain, and equal points
// give 0 instead of a division by zero.
float Sticker::Angle(eng::Vec2 pos1, eng::Vec2 pos2) {
    eng::Vec2 d = pos2 - pos1;
    float len = d.length();
    float a = len > 0 ? std::acos(std::clamp(d.x / len, -1.f, 1.f)) * 180.f / 3.14159265f : 0;
    return d.y < 0 ? 360 - a : a;
}

// All four results stay zero unless exactly two touches are present, at least one has moved and
// the first lies on the sticker. The earlier positions are rebuilt by subtracting each touch's
// delta, so nothing has to be remembered between calls.
void Sticker::Calculate() {
    turnAngleDelta = turnAngle = pinchDistanceDelta = pinchDistance = 0;
    auto* in = input();
    if (!in || in->touchCount() != 2) return;
    const eng::Touch &t1 = in->touch(0), &t2 = in->touch(1);
    if (t1.phase != eng::TouchPhase::Moved && t2.phase != eng::TouchPhase::Moved) return;
    if (!hits(t1.worldPosition)) return;
    eng::Vec2 p1 = t1.position, p2 = t2.position, d1 = t1.deltaPosition, d2 = t2.deltaPosition;
    pinchDistance = (p1 - p2).length();
    pinchDistanceDelta = pinchDistance - ((p1 - d1) - (p2 - d2)).length();
    if (pinchDistanceDelta == 0) pinchDistance = 0;
    turnAngle = Angle(p1, p2);
    float before = Angle(p1 - d1, p2 - d2);
    // The remainder takes the short way round: from 359 to 1 degree is -358, which becomes 2
    // rather than nearly a full turn back.
    turnAngleDelta = std::remainder(turnAngle - before, 360.f);
    if (turnAngleDelta == 0)
        turnAngle = 0;
    else
        turnAngleDelta *= pinchTurnRatio;
}

void Sticker::pinchAndTurn() {
    Calculate();
    auto* o = gameObject();
    if (turnAngleDelta != 0) {
        eng::Vec3 r = o->localRotation();
        r.z += turnAngleDelta;
        o->setLocalRotation(r);
    }
    eng::Vec3 s = o->localScale();
    // Fingers that move 20 apart add 0.2 to the scale. The limits are tested on x alone but set
    // both axes, so x and y are made equal there.
    s = s + eng::Vec3{0.01f * pinchDistanceDelta, 0.01f * pinchDistanceDelta, 0};
    if (s.x >= 2)
        s = {2, 2, 1};
    else if (s.x <= 0.5f)
        s = {0.5f, 0.5f, 1};
    o->setLocalScale(s);
}

// Without an active collider nothing is hit, so a sticker that has none cannot be grabbed until
// updateImage adds one.
bool Sticker::hits(eng::Vec2 world) const {
    for (auto* c : gameObject()->getComponents<eng::Collider>())
        if (c->isActive() && c->contains(world)) return true;
    return false;
}

void Sticker::follow(eng::Vec2 world) {
    eng::Vec3 p = gameObject()->position();
    gameObject()->setPosition({world.x, world.y, p.z});
}

void Sticker::letGo() {
    startStep(HandleSlideTouchEnd(0));
    touching = false;
}

void Sticker::update() {
    if (deleted_) return;
    startStep(CounterDown());
    pinchAndTurn();
    if (DeleteTimer <= 0)
        if (auto* d = deleteButton()) d->setActive(false);
    auto* in = input();
    if (!in) return;
    // Fingers lifted together (or gone) while it is held: let go as on a lift, so painting goes on.
    bool anyDown = std::any_of(in->touches().begin(), in->touches().end(), [](const eng::Touch& t) {
        return t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Cancelled;
    });
    if (touching && !anyDown && in->touchCount() != 1) {
        letGo();
        return;
    }
    // Dragging needs a single touch; with two, follow would pull the sticker to the first finger
    // while pinchAndTurn is shaping it.
    if (in->touchCount() != 1) return;
    const eng::Touch& t = in->touch(0);
    if (in->multiTouchEnabled()) {
        switch (t.phase) {
        case eng::TouchPhase::Began:
            if (!touching && hits(t.worldPosition)) {
                touching = true;
                startStep(HandleSlideTouchBegin(t.fingerId));
            }
            break;
        case eng::TouchPhase::Moved:
            if (touching) follow(t.worldPosition);
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            // A cancelled touch lets go as a lift does, so the painter gets its brush back.
            if (touching) {
                letGo();
                eng::Log::info("Sticker levantado en " + point(t.worldPosition));
            }
            break;
        default:
            break;
        }
        return;
    }
    if (in->mouseButtonDown(0) && !touching && hits(in->mouseWorldPosition())) {
        eng::Log::info("CLICK....");
        touching = true;
        startStep(HandleSlideTouchBegin(0));
    }
    if (touching) follow(in->mouseWorldPosition());
    if (in->mouseButtonUp(0) && touching) letGo();
}

void Sticker::lateUpdate() {
    if (deleted_) return;
    pinchAndTurn();
}

namespace {

// Touches made by the mouse are left out, so the mouse does not switch off its own GUI events.
bool fingerDown(const eng::Input& in) {
    return std::any_of(in.touches().begin(), in.touches().end(),
                       [](const eng::Touch& t) { return !t.mouse; });
}

} // namespace

void Sticker::onGUI() {
    if (deleted_) return;
    auto* in = input();
    if (!in || fingerDown(*in)) return;
    eng::Vec2 p = in->mousePosition();
    // Turned to a top left origin, which handleGuiEvent turns back: in a window 768 high, y 100
    // becomes 668 and then 100 again.
    eng::Vec2 windowPoint{p.x, in->viewport().y - p.y};
    if (in->mouseButtonDown(0))
        handleGuiEvent(GuiEvent::MouseDown, windowPoint);
    else if (in->mouseButtonUp(0))
        handleGuiEvent(GuiEvent::MouseUp, windowPoint);
    else if (in->mouseButton(0))
        handleGuiEvent(GuiEvent::MouseDrag, windowPoint);
}

void Sticker::handleGuiEvent(GuiEvent kind, eng::Vec2 windowPoint) {
    auto* in = input();
    if (!in || fingerDown(*in)) return;
    // The real window height, whatever size the window has.
    eng::Vec2 screen{windowPoint.x, in->viewport().y - windowPoint.y};
    eng::Vec2 world = in->toWorld(screen);
    switch (kind) {
    case GuiEvent::MouseDown:
        if (!touching && hits(world)) {
            touching = true;
            startStep(HandleSlideTouchBegin(0));
        }
        break;
    case GuiEvent::MouseUp:
        if (touching) letGo();
        break;
    case GuiEvent::MouseDrag:
        if (touching) follow(world);
        break;
    }
}

// update starts this every frame, but lockedTimer turns further starts away until the second has
// passed, so DeleteTimer drops by about one a second. It goes on below zero, which update treats
// like zero.
eng::Step Sticker::CounterDown() {
    if (lockedTimer) co_return;
    lockedTimer = true;
    co_await eng::seconds(1);
    --DeleteTimer;
    lockedTimer = false;
}

// A wait already running is not restarted and takes the first unit off early, so the button stays
// for roughly two to three seconds.
void Sticker::StartCounterDelete() {
    DeleteTimer = 3;
    if (auto* d = deleteButton()) d->setActive(true);
}

eng::Step Sticker::HandleSlideTouchBegin(int) {
    eng::Log::info("Sticker TOCADO!!! ");
    eng::sendCommand(Painter.get(), "SelectNone");
    StartCounterDelete();
    co_await eng::nextFrame();
}

eng::Step Sticker::HandleSlideTouchEnd(int) {
    eng::sendCommand(Painter.get(), "SelectBrush");
    eng::Log::info("Sticker LIBERADO!!! ");
    co_await eng::nextFrame();
}

eng::Step Sticker::HandleSlideTouchMove(int) {
    co_await eng::nextFrame();
}

// On the "2x" platform the "-ipadhd" picture is shown at half scale, so 400 x 200 pixels cover 200
// x 100 units. The longer name is stored back in imagePath, so the plain name has to be set again
// before another call.
eng::Step Sticker::updateImage() {
    float sx = 1, sy = 1;
    if (eng::SpriteAtlas::platform() == "2x") {
        imagePath = HDfilename(imagePath);
        sx = sy = 0.5f;
    }
    auto request = eng::fetch(imagePath);
    while (!request->done)
        co_await eng::nextFrame();
    if (!request->error.empty()) {
        eng::Log::info("URL ERROR*********" + request->error);
        co_return;
    }
    auto* o = gameObject();
    o->setActive(true);
    auto tex = request->texture();
    if (!tex) {
        eng::Log::info("imagen vacia");
        co_return;
    }
    tex->filter = eng::FilterMode::Point;
    if (auto* s = ImageSprite.get()) {
        s->setTexture(tex, 1, {0.5f, 0.5f});
        s->scale = {sx, sy};
    }
    float w = float(tex->width()), h = float(tex->height());
    if (!o->getComponent<eng::Collider>()) {
        auto* c = o->addComponent<eng::BoxCollider>();
        c->size = {w * sx, h * sy};
        newCollider = c;
    }
    if (auto* d = deleteButton()) {
        d->setActive(false);
        // Half the scaled picture to the left and up: a 200 x 100 picture at scale 1 moves the
        // button by (-100, 50), from the centre to the top left corner.
        d->setLocalPosition(d->localPosition() + eng::Vec3{-sx * w / 2, sy * h / 2, 0});
    }
}

// ---- Sticker_MenuItem

std::shared_ptr<eng::Texture> panelPicture(const eng::UrlRequest& request, const std::string& emptyMessage) {
    if (!request.error.empty()) {
        eng::Log::info("URL ERROR*********" + request.error);
        return nullptr;
    }
    auto tex = request.texture();
    if (!tex) eng::Log::info(emptyMessage);
    return tex;
}

void Sticker_MenuItem::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "ItemSprite", ItemSprite);
    ctx.ref(data, "Sticker", Sticker);
    ctx.ref(data, "CPMenu", CPMenu);
    eng::get(data, "Path", Path);
}

void Sticker_MenuItem::remap(const eng::CloneMap& map) {
    eng::remapRef(ItemSprite, map);
    eng::remapRef(Sticker, map);
    eng::remapRef(CPMenu, map);
    eng::remapRef(button, map);
}

const eng::HandlerTable& Sticker_MenuItem::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("CreateNewSticker", &Sticker_MenuItem::CreateNewSticker)
                              .on("ButtonPressed", &Sticker_MenuItem::ButtonPressed);
    return t;
}

void Sticker_MenuItem::start() {
    auto* b = gameObject()->getComponent<eng::UIItem>();
    button = b;
    // The press is the screen's to bind; an unbound one goes to the empty handler.
    if (b && b->onPress.empty()) b->onPress = "ButtonPressed";
    if (!Path.empty()) startStep(createStickerItem(Path));
}

void Sticker_MenuItem::ButtonPressed(eng::GameObject*) {}

// In a 130 x 130 box, 100 x 200 gives (130 - 10) / 200 = 0.6. A portrait picture that already fits
// stays at 1, while a wide or square one is fitted to the width even if that enlarges it: 60 x 40
// gives 2. A zero size gives 1.
float Sticker_MenuItem::obtenerFactorEscalado(eng::Vec2 size, eng::Vec2 box) {
    if (size.y > size.x) return size.y <= box.y ? 1.f : (box.y - 10) / size.y;
    return size.x > 0 ? (box.x - 10) / size.x : 1.f;
}

float Sticker_MenuItem::obtenerFactorEscalado(const eng::Sprite& sprite, eng::Vec2 box) {
    return obtenerFactorEscalado(pictureSize(sprite), box);
}

// path is taken by value because the step goes on after the call that started it. It is kept in
// Path, which CreateNewSticker hands to each new sticker.
eng::Step Sticker_MenuItem::createStickerItem(std::string path) {
    eng::Log::info("create stickermenuitem :" + path);
    Path = path;
    auto request = eng::fetch(path);
    while (!request->done)
        co_await eng::nextFrame();
    auto tex = panelPicture(*request, "Imagen del componente de avatar vacia");
    if (!tex) co_return;
    if (auto* s = ItemSprite.get()) showThumbnail(*s, tex);
}

void Sticker_MenuItem::showThumbnail(eng::Sprite& s, std::shared_ptr<eng::Texture> tex) {
    tex->filter = eng::FilterMode::Point;
    // The picture has to be set before the factor is worked out, which reads the size from the
    // sprite's current frame.
    s.setTexture(std::move(tex), 1, {0.5f, 0.5f});
    float f = obtenerFactorEscalado(s, {130, 130});
    s.scale = {f, f};
}

// The copy gets its own imagePath before updateImage reads it; the template is left unchanged for
// the next sticker. A missing template ends the step quietly.
eng::Step Sticker_MenuItem::CreateNewSticker() {
    auto* original = Sticker.get();
    if (!original) co_return;
    auto* copy = eng::engine().clone(*original, original->parent());
    copy->setPosition({512, 400, 8});
    copy->setLocalRotation({0, 0, 0});
    // The leading :: is needed, since inside this class Sticker names the member reference and not
    // the component type.
    auto* sticker = copy->getComponent<::Sticker>();
    if (!sticker) co_return;
    sticker->imagePath = Path;
    co_await sticker->updateImage();
}

// ---- StickersScroll, Paint_Sticker_item_Script

void StickersScroll::CreateStickerMenuItem(Sticker_MenuItem*, const std::string&) {}

void Paint_Sticker_item_Script::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "painToolBox", painToolBox);
}

const eng::HandlerTable& Paint_Sticker_item_Script::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("click", &Paint_Sticker_item_Script::click);
    return t;
}

void Paint_Sticker_item_Script::click() {
    eng::Log::info("Click en sticker...");
}
