/*
 * Turns pointer events into freehand strokes: a press creates an object with a line renderer,
 * moves append the pointer's world position to its points, and the lift puts the object in
 * lineList. Pen width and colour are copied when a stroke begins, so changing them affects later
 * strokes only. update ignores pointer events until paintToolActive is set, which picking a colour
 * does. Undo and redo delete nothing: they switch the listed objects off and on around the shared
 * index indiceRehacer, which each finished stroke moves to the end of the list.
 */
#include "drawing/DrawLine.h"

#include <engine/Engine.h>
#include <engine/Line.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

#include <algorithm>

namespace {

// Does nothing for a null object or one without a sprite, so the pen width still changes when a
// button is absent.
void showSprite(eng::GameObject* o, int id) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->setSprite(id);
}

} // namespace

void DrawLine::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "smallPenButton", smallPenButton);
    ctx.ref(data, "bigPenButton", bigPenButton);
    ctx.ref(data, "parent", parent);
}

void DrawLine::remap(const eng::CloneMap& map) {
    eng::remapRef(smallPenButton, map);
    eng::remapRef(bigPenButton, map);
    eng::remapRef(parent, map);
}

const eng::HandlerTable& DrawLine::handlers() const {
    // Built once, on the first call, and shared by all instances; it extends the Behaviour table,
    // so inherited handlers stay reachable.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("smallPen", &DrawLine::smallPen)
                              .on("bigPen", &DrawLine::bigPen)
                              .on("colorRed", &DrawLine::colorRed)
                              .on("colorGreen", &DrawLine::colorGreen)
                              .on("colorBlue", &DrawLine::colorBlue)
                              .on("colorBlack", &DrawLine::colorBlack)
                              .on("colorGray", &DrawLine::colorGray)
                              .on("colorOrange", &DrawLine::colorOrange)
                              .on("colorYellow", &DrawLine::colorYellow)
                              .on("colorPink", &DrawLine::colorPink)
                              .on("colorPurple", &DrawLine::colorPurple)
                              .on("deshacer", &DrawLine::deshacer)
                              .on("rehacer", &DrawLine::rehacer);
    return t;
}

void DrawLine::start() {
    fullscreen = false;
}

void DrawLine::smallPen() {
    pen = 12;
    showSprite(smallPenButton.get(), 31);
    showSprite(bigPenButton.get(), 28);
}

void DrawLine::bigPen() {
    pen = 22;
    showSprite(smallPenButton.get(), 36);
    showSprite(bigPenButton.get(), 33);
}

// Components must lie in 0 to 255: the casts keep only the low eight bits, so 256 would become 0.
void DrawLine::pick(int r, int g, int b) {
    color = eng::Color::rgba8(uint8_t(r), uint8_t(g), uint8_t(b));
    paintToolActive = true;
}

void DrawLine::colorRed() {
    pick(245, 0, 0);
}
void DrawLine::colorGreen() {
    pick(17, 154, 36);
}
void DrawLine::colorBlue() {
    pick(0, 116, 203);
}
void DrawLine::colorBlack() {
    pick(0, 0, 0);
}
void DrawLine::colorGray() {
    pick(148, 148, 148);
}
void DrawLine::colorOrange() {
    pick(238, 115, 0);
}
void DrawLine::colorYellow() {
    pick(255, 202, 0);
}
void DrawLine::colorPink() {
    pick(224, 91, 183);
}
void DrawLine::colorPurple() {
    pick(180, 90, 226);
}

// Hides the stroke at the index, then steps back, stopping at 0. With three strokes the index goes
// 2, 1, 0 and stays at 0 after the third undo, which is why redo has to check whether stroke 0 is
// hidden.
void DrawLine::deshacer() {
    if (lineList.empty() || indiceRehacer < 0) return;
    if (indiceRehacer < int(lineList.size()))
        if (auto* o = lineList[size_t(indiceRehacer)].get()) o->setActive(false);
    indiceRehacer = std::max(0, indiceRehacer - 1);
}

void DrawLine::rehacer() {
    eng::Log::info("rehacer lineList: " + std::to_string(lineList.size()) +
                   ", indiceRehacer: " + std::to_string(indiceRehacer));
    if (lineList.empty() || indiceRehacer == -1 || indiceRehacer >= int(lineList.size())) return;
    // The index names the stroke undo hides next: redo shows the hidden stroke after it, or that stroke
    // itself when undo hid it, so every redo brings back one stroke and the next undo takes it again.
    auto* at = lineList[size_t(indiceRehacer)].get();
    // With three strokes and two undone, the index is 0 and stroke 0 is visible, so redo moves to
    // 1 and shows that one. With all three undone, stroke 0 is itself hidden, so it is shown and
    // the index stays.
    if ((!at || at->activeSelf()) && indiceRehacer + 1 < int(lineList.size())) {
        eng::Log::info("rehacer 2");
        ++indiceRehacer;
    } else {
        eng::Log::info("rehacer 1");
    }
    if (auto* o = lineList[size_t(indiceRehacer)].get()) o->setActive(true);
}

void DrawLine::createNewLine(eng::GameObject* gameobj) {
    auto* l = gameobj->getComponent<eng::LineRenderer>();
    if (!l) l = gameobj->addComponent<eng::LineRenderer>();
    l->points.clear();
    l->width = pen;
    l->color = color;
    l->useWorldSpace = true;
    line = l;
}

void DrawLine::update() {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    mousePos = eng::Vec3(in->mouseWorldPosition());
    if (!paintToolActive) return;
    // One test of the pointer's world position decides for all of this frame's events; the borders
    // count as inside, so x = 158 still paints. A move outside matches no branch below, so the
    // stroke pauses and goes on when the pointer returns.
    bool inside = fullscreen || (mousePos.x >= kLeft && mousePos.x <= kRight && mousePos.y >= kBottom &&
                                 mousePos.y <= kTop);
    for (const eng::Touch& t : in->pointerEvents()) {
        if (inside)
            HandleTouch(t.fingerId, t.position, t.phase);
        else if (t.phase == eng::TouchPhase::Began)
            stroking_ = false; // a press outside is no stroke
        else if (t.phase == eng::TouchPhase::Ended && stroking_)
            HandleTouch(t.fingerId, t.position, t.phase); // lifted outside: it still ends, so undo takes it
    }
}

// The finger id and position are not used: points come from the pointer's world position, and all
// events feed the one stroke under way.
void DrawLine::HandleTouch(int, eng::Vec2, eng::TouchPhase touchPhase) {
    switch (touchPhase) {
    case eng::TouchPhase::Began: {
        auto* o = eng::engine().createObject("Line");
        createNewLine(o);
        lineObject = o;
        pointsList.clear();
        stroking_ = true;
        isMousePressed = true;
        return;
    }
    case eng::TouchPhase::Moved: {
        auto* l = line.get();
        if (!stroking_ || !l) return;
        // The depth depends on finished strokes only, so it stays constant during a stroke: -4 for
        // the first, -4.1 once ten are listed.
        float depth = -4 - 0.01f * float(lineList.size());
        auto* in = eng::engine().system<eng::Input>();
        mousePos = eng::Vec3(in ? in->mouseWorldPosition() : mousePos.xy());
        mousePos.z = depth;
        // A point equal to one already in the stroke is dropped, so a resting pointer does not
        // make the list grow.
        if (std::find(pointsList.begin(), pointsList.end(), mousePos) != pointsList.end()) return;
        pointsList.push_back(mousePos);
        l->points = pointsList;
        // Later strokes lie nearer the camera.
        if (auto* o = lineObject.get()) o->setLocalPosition({0, 0, depth});
        return;
    }
    case eng::TouchPhase::Ended:
        if (!stroking_) return;
        stroking_ = false;
        lineList.push_back(lineObject);
        isMousePressed = false;
        // Undo starts again from the newest stroke: after the third one is listed the index is 2.
        indiceRehacer = int(lineList.size()) - 1;
        return;
    default:
        return;
    }
}
