/*
 * Runs a tracing sheet: it builds the strokes from the sheet's data, fetches the picture and its
 * outline, and turns touches into traced strokes. In HandleTouch a press picks the strokes that
 * start there, moves and the lift test whether the painted line has reached an end, and a stroke
 * broken off waits at the point painted to. trazoId names the active stroke, -1 for none, and
 * finger_ the one finger listened to. The painter object does the painting, steered by commands,
 * and finished strokes are removed only after the loops over listaTrazos have ended.
 */
#include "drawing/TraceSheetViewer.h"

#include "drawing/CanvasPainter.h"
#include "drawing/PaintMenu.h"
#include "drawing/TracingSheet.h"

#include "core/ContentError.h"
#include "engine/Audio.h"
#include "engine/Collider.h"

#include "engine/Command.h"
#include "engine/DrawnPicture.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Tween.h"
#include "engine/Url.h"

#include <algorithm>

using eng::TouchPhase;

// Real fingers take precedence: the pointer's events are used only when no finger is among the
// touches.
std::vector<eng::Touch> polledTouches(const eng::Input& in) {
    std::vector<eng::Touch> fingers;
    for (const auto& t : in.touches())
        if (!t.mouse) fingers.push_back(t);
    if (!fingers.empty()) return fingers;
    return in.pointerEvents();
}

void TraceSheetViewer::loadViewer(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "mano", mano);
    ctx.ref(d, "exito", exito);
    ctx.ref(d, "acierto", acierto);
    ctx.ref(d, "menu", menu);
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "painter", painter);
    ctx.ref(d, "ultimoPunto", ultimoPunto);
}

void TraceSheetViewer::remapViewer(const eng::CloneMap& map) {
    for (auto* r : {&mano, &exito, &acierto, &menu, &placeholder, &painter, &ultimoPunto, &mygameobject})
        eng::remapRef(*r, map);
}

void TraceSheetViewer::send(const std::string& command) {
    eng::sendCommand(painter.get(), command);
}

ControllerPaintMenu* TraceSheetViewer::paintMenu() const {
    auto* o = menu.get();
    return o ? o->getComponent<ControllerPaintMenu>() : nullptr;
}

void TraceSheetViewer::openingCommands() {
    send("stopDrawing");
    send("SelectFuckingBigPen");
    if (auto* m = paintMenu())
        m->selectColor(kTracingBlue);
    else
        eng::Log::error("Trazos: no hay menu de pintura");
    ultimaPosValida = {0, 0, 0};
    trazoId = -1;
}

// All or nothing: any error in the sheet discards the strokes made so far, empties the list and
// sets failed_. Strokes are numbered from 1, which keeps -1 free to mean no active stroke in
// trazoId.
bool TraceSheetViewer::makeStrokes(const eng::plist::Dict& sheet) {
    listaTrazos.clear();
    try {
        const auto& count = sheet.at("numTrazos");
        auto n = count.asInt();
        if (n < 0 || n > kMaxStrokes)
            throw ContentError(count.source(), count.key(),
                               std::to_string(n) + " is outside 0 to " + std::to_string(kMaxStrokes));
        if (n == 0)
            eng::Log::warning("Trazos: " + eng::Files::shown(count.source()) + ": " + count.key() +
                              ": no strokes");
        for (int i = 1; i <= n; ++i) {
            auto t = std::make_shared<TrazoObjectScript>();
            // Added before init, so that a stroke whose init throws is in the list and gets
            // discarded with the others.
            listaTrazos.push_back(t);
            t->init(sheet.at("trazo" + std::to_string(i)).asDict(), i);
        }
        return true;
    } catch (const eng::plist::Error& e) {
        std::string what = e.what(), file = eng::Files::shown(sheet.source());
        if (what.find(file) == std::string::npos) what = file + ": " + what;
        eng::Log::error("Trazos: ficha de trazos erronea: " + what);
        for (auto& t : listaTrazos)
            t->discard();
        listaTrazos.clear();
        failed_ = true;
        return false;
    }
}

void TraceSheetViewer::pulseMarker() {
    if (auto* m = ultimoPunto.get()) {
        eng::TweenDef def;
        def.time = 1.0f;
        def.ease = eng::Ease::Linear;
        def.loop = eng::Loop::PingPong;
        eng::pingPongScale(m, {0.7f, 0.7f, 1.0f}, def);
    }
}

void TraceSheetViewer::pollTouches() {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    for (const auto& t : polledTouches(*in))
        HandleTouch(t.fingerId, {t.worldPosition.x, t.worldPosition.y, 0}, t.phase);
}

namespace {
// The sheet's picture decoded at the size it covers on the screen, drawn at its size in world units.
eng::DrawnPicture sheetPicture(const eng::UrlRequest& req) {
    if (!req.error.empty()) return {};
    eng::Texture::Source named(eng::Files::shown(req.url));
    return eng::decodeForDrawing(req.bytes());
}
} // namespace

// The strings are taken by value because the step reads them after its waits. The placeholder is
// looked up only once the picture has come, as it may be gone by then.
eng::Step TraceSheetViewer::loadPicture(std::string url, std::string what) {
    auto req = eng::fetch(url);
    while (!req->done)
        co_await eng::nextFrame();
    auto pic = sheetPicture(*req);
    auto tex = pic.texture;
    if (!tex) {
        eng::Log::error("URL ERROR********* " + (req->error.empty() ? "no es una imagen" : req->error) +
                        " (" + what + ")");
        co_return;
    }
    auto* p = placeholder.get();
    if (!p) co_return;
    auto* s = p->getComponent<eng::Sprite>();
    if (!s) s = p->addComponent<eng::Sprite>();
    s->setTexture(tex, pic.pixelsPerUnit, {0, 0});
    s->color = {1, 1, 1, 1};
    s->sortingOrder = 0;
    p->setPosition({kPictureX, 0, 0});
}

// Builds an invisible object whose collider is the shape of the outline picture. mygameobject is
// set last, so hasOutline stays false and HandleTouch ignores touches until the shape is ready,
// unless outlineTest is set.
eng::Step TraceSheetViewer::loadOutline(std::string url) {
    auto req = eng::fetch(url);
    while (!req->done)
        co_await eng::nextFrame();
    auto pic = sheetPicture(*req);
    auto tex = pic.texture;
    if (!tex) {
        eng::Log::error("URL ERROR********* " +
                        (req->error.empty() ? "no es una imagen: " + eng::Files::shown(url) : req->error) +
                        " (contorno)");
        co_return;
    }
    auto* o = eng::engine().createObject("MySprite");
    // The same position and corner pivot as in loadPicture, so that the outline lies exactly over
    // the picture the user sees.
    o->setPosition({kPictureX, 0, 0});
    auto* s = o->addComponent<eng::Sprite>();
    s->setTexture(tex, pic.pixelsPerUnit, {0, 0});
    s->color = {1, 1, 1, 0};
    auto* shape = o->addComponent<eng::PolygonCollider>();
    if (auto mask = eng::PolygonCollider::spriteMask(*o)) shape->fromAlphaMask(*mask, 128, 2);
    if (shape->paths.empty())
        eng::Log::warning("Trazos: " + eng::Files::shown(url) + ": the outline has no opaque pixels");
    mygameobject = o;
}

bool TraceSheetViewer::hasOutline() const {
    return outlineTest || mygameobject;
}

bool TraceSheetViewer::inside(eng::Vec2 p) const {
    if (outlineTest) return outlineTest(p);
    auto* o = mygameobject.get();
    auto* c = o ? o->getComponent<eng::PolygonCollider>() : nullptr;
    return c && c->contains(p);
}

void TraceSheetViewer::showAt(eng::GameObject* o, eng::Vec2 p, bool keepDepth) {
    if (!o) return;
    o->setPosition({p.x, p.y, keepDepth ? o->position().z : 0});
    o->setActive(true);
}

// Only marks the stroke as finished: callers are looping over listaTrazos, so dropCompleted has to
// remove it afterwards. Clearing trazoId lets showMarker choose another stroke.
void TraceSheetViewer::complete(TrazoObjectScript& t, eng::Vec2 p) {
    trazoId = -1;
    t.painting = false;
    t.elimiaEsteTrazo();
    t.finalizado = true;
    if (auto* a = acierto.get()) {
        showAt(a, p, true);
        if (auto* s = a->getComponentInChildren<eng::AudioSource>()) s->play();
        if (auto* fx = a->getComponentInChildren<eng::Particles>()) fx->play();
    }
}

void TraceSheetViewer::interrupt(TrazoObjectScript& t, std::optional<eng::Vec2> paintedTo) {
    t.painting = false;
    // Nothing painted on this press (a sticker held, a slide over a panel): the stroke waits where it did.
    if (paintedTo) t.moveInitPoint(*paintedTo);
}

void TraceSheetViewer::showMarker() {
    // The marker shows where the active stroke goes on; once that one is done, another stroke left half
    // way takes its place, so no stroke is left without a way on.
    TrazoObjectScript* at = nullptr;
    for (auto& t : listaTrazos)
        if (t->identificador == trazoId && t->resumable()) at = t.get();
    for (auto& t : listaTrazos)
        if (!at && t->resumable()) at = t.get();
    if (!at) {
        if (auto* m = ultimoPunto.get()) m->setActive(false);
        return;
    }
    // Making the marked stroke the active one means that a press on a shared start goes on with
    // it. If stroke 2 was just finished and 1 and 3 are half done, 1 is taken.
    trazoId = at->identificador;
    showAt(ultimoPunto.get(), at->initPoint(), false);
}

void TraceSheetViewer::dropCompleted() {
    std::erase_if(listaTrazos, [](const auto& t) { return t->finalizado; });
}

CanvasPainter* TraceSheetViewer::canvasPainter() const {
    auto* o = painter.get();
    return o ? o->getComponent<CanvasPainter>() : nullptr;
}

// An empty result means that this press painted nothing. With upToHere the painter first catches
// up to p, so the end returned includes the latest move; without it the line is taken as it
// stands.
std::optional<eng::Vec2> TraceSheetViewer::paintedTo(eng::Vec2 p, bool upToHere) const {
    auto* cp = canvasPainter();
    if (!cp) return p; // a painter that cannot be asked is taken at its word
    if (upToHere) cp->paintUpTo(p);
    return cp->strokeEnd();
}

TrazoObjectScript* TraceSheetViewer::activeStroke() const {
    for (auto& t : listaTrazos)
        if (t->identificador == trazoId && t->painting) return t.get();
    return nullptr;
}

// The active stroke wins a tie, because another replaces it only when strictly nearer: at distance
// 3 for the active one and 1 for another, the other is followed.
TrazoObjectScript* TraceSheetViewer::followedStroke(eng::Vec2 at) const {
    // A press on a start that strokes share (the top of an "A") follows the one its line went along.
    TrazoObjectScript* best = activeStroke();
    for (auto& t : listaTrazos)
        if (t->painting && (!best || t->distanceFromWay(at) < best->distanceFromWay(at))) best = t.get();
    return best;
}

// Only the stroke that was followed can have its starting point moved on. Others begun by the same
// press just stop painting and keep the start they had.
void TraceSheetViewer::stopAt(eng::Vec2 at, std::optional<eng::Vec2> paintedTo) {
    auto* t = followedStroke(paintedTo.value_or(at));
    if (!t) return;
    trazoId = t->identificador;
    interrupt(*t, paintedTo);
    for (auto& s : listaTrazos)
        s->painting = false;
}

// The finger is already outside, so the last position inside is used and the painter is not asked
// to paint further.
void TraceSheetViewer::leave() {
    if (!followedStroke(ultimaPosValida.xy())) return;
    stopAt(ultimaPosValida.xy(), paintedTo(ultimaPosValida.xy(), false));
}

void TraceSheetViewer::HandleTouch(int touchFingerId, eng::Vec3 touchPosition, eng::TouchPhase phase) {
    if (!hasOutline()) return;
    // One finger follows a stroke; another resting on the screen has no say until it lifts.
    if (finger_ != -1 && touchFingerId != finger_) return;
    eng::Vec2 p = touchPosition.xy();
    bool in = inside(p);
    switch (phase) {
    case TouchPhase::Began: {
        if (!in) {
            send("stopDrawing");
            return;
        }
        std::vector<TrazoObjectScript*> held;
        // The flag is cleared before checkInitPoint, not after, because nothing in this method
        // sets it and the later phases act only on strokes that have it.
        for (auto& t : listaTrazos) {
            t->painting = false;
            if (t->checkInitPoint(p) != -1) held.push_back(t.get());
        }
        if (held.empty()) return;
        // The active stroke goes on where it stopped; otherwise the later of strokes starting together.
        auto active =
            std::find_if(held.begin(), held.end(), [&](auto* t) { return t->identificador == trazoId; });
        // With strokes 1 and 2 both starting here, 1 goes on if it was active; otherwise 2 is
        // taken.
        trazoId = active != held.end() ? trazoId : held.back()->identificador;
        finger_ = touchFingerId;
        if (auto* cp = canvasPainter()) cp->followFinger(touchFingerId);
        if (auto* m = ultimoPunto.get()) m->setActive(false);
        ultimaPosValida = {p.x, p.y, 0};
        for (size_t i = 0; i < held.size(); ++i)
            send("canDrawDrawing");
        return;
    }
    case TouchPhase::Moved: {
        if (!in) {
            // The painted end is read before stopDrawing is sent. No stroke is painting after
            // this, so a finger that slides back in follows nothing until it lifts and presses
            // again.
            if (trazoId != -1) leave();
            send("stopDrawing");
            if (trazoId != -1 && !activeStroke()) showMarker();
            return;
        }
        ultimaPosValida = {p.x, p.y, 0};
        if (trazoId == -1) return;
        bool done = false;
        for (auto& t : listaTrazos) {
            // The finger is tested first, so the painter is made to catch up only when the finger
            // is at an end point.
            if (!t->painting || !t->checkEndPoint(p)) continue;
            // Judged on the line as painted: the last move is painted first, and a press that paints
            // nothing (a sticker, a panel) follows no stroke.
            auto to = paintedTo(p, true);
            if (!to || !t->checkEndPoint(*to)) continue;
            send("stopDrawing");
            complete(*t, p);
            done = true;
        }
        dropCompleted();
        if (!done) return;
        for (auto& t : listaTrazos)
            t->painting = false; // painting stopped with the stroke done
        showMarker();
        return;
    }
    case TouchPhase::Stationary:
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        // Released before any of the returns below, so that the next press is heard whichever way
        // this one ended.
        finger_ = -1;
        if (!in) {
            if (trazoId != -1) leave();
            send("stopDrawing");
            if (trazoId != -1) showMarker();
            return;
        }
        if (trazoId == -1) {
            send("stopDrawing");
            return;
        }
        // Stays empty when no stroke is painting or the press painted nothing; it has to be asked
        // for before stopDrawing.
        std::optional<eng::Vec2> to;
        if (std::any_of(listaTrazos.begin(), listaTrazos.end(), [](auto& t) { return t->painting; }))
            to = paintedTo(p, true);
        send("stopDrawing");
        bool done = false;
        // The finger and the painted line must both be at the end point, as in a move. A cancelled
        // touch is judged like a lift and can finish a stroke too.
        for (auto& t : listaTrazos)
            if (t->painting && t->checkEndPoint(p) && to && t->checkEndPoint(*to)) {
                complete(*t, p);
                done = true;
            }
        // An empty value from a real painter is passed on, so the stroke keeps its old start;
        // without one, the finger's position stands in for the painted end.
        if (!done) stopAt(p, canvasPainter() ? to : std::optional<eng::Vec2>(p));
        for (auto& t : listaTrazos)
            t->painting = false;
        dropCompleted();
        showMarker();
        return;
    }
    }
}
