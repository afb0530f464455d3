/*
 * Turns mouse, finger and key events, from SDL or from scripts, into one steady picture per frame.
 * Events wait in queue_; update applies them to the slots, one per finger or mouse press, and to
 * the key sets, then rebuilds touches_ from the slots for the queries to read. Right and middle
 * mouse buttons skip the queue and are set while SDL is pumped. Positions are kept in viewport
 * pixels with y upwards; toWorld and toScreen convert to and from design units.
 */
#include "Input.h"
#include "TextField.h"

#include "Audio.h"
#include "Collider.h"
#include "UI.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::string keyName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

void Input::beforeUpdate(Engine& e) {
    update(e);
}

// Fingers still down when the screens are cleared must not act on what comes next, so their
// sources are ignored until they lift. Presses that begin before settleUntil_ are ignored in the
// same way.
void Input::screensCleared(Engine& e) {
    for (auto& s : slots_)
        if (!s.ended && !s.cancelled) ignored_.insert(s.source);
    slots_.clear();
    touches_.clear();
    settleUntil_ = e.inFrame() ? e.time() + kSettleTime : -1;
}

void Input::update(Engine& e) {
    // A second call in the same frame must change nothing, or presses and releases would be
    // cleared before everyone had read them.
    if (sampledFrame_ == e.frameCount()) return;
    sampledFrame_ = e.frameCount();
    design_ = e.designSize();
    now_ = e.time();

    // Ended and cancelled slots last through the frame that reported them and go here, which also
    // frees their finger ids.
    std::erase_if(slots_, [](const Slot& s) { return s.ended || s.cancelled; });
    for (auto& s : slots_) {
        s.prev = s.pos;
        s.began = false;
    }
    keysDown_.clear();
    keysUp_.clear();
    // Button 0 is worked out from the touches, so only 1 and 2 need clearing. It must happen
    // before pumpSdl, which sets these flags directly.
    for (int b = 1; b < 3; ++b)
        buttonDown_[b] = buttonUp_[b] = false;

    if (source_ == Source::Sdl) pumpSdl(e);

    // One transition per finger and per key a frame; the rest waits for the next frame.
    std::set<int64_t> moved;
    std::set<std::string> keyed;
    bool hovered = false;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& ev = queue_[used];
        bool transition = ev.kind == Kind::Down || ev.kind == Kind::Up || ev.kind == Kind::Cancel;
        // With Down, Move, Up queued from one finger, this frame applies Down and Move, and Up
        // waits for the next; otherwise the press would never show. Stopping here, not skipping
        // the event, keeps the queue in order.
        if (transition && moved.count(ev.source)) break;
        if ((ev.kind == Kind::KeyDown || ev.kind == Kind::KeyUp) && keyed.count(ev.key)) break;
        if (ev.kind == Kind::CancelAll && !moved.empty()) break;
        apply(ev);
        if (transition) moved.insert(ev.source);
        if (ev.kind == Kind::KeyDown || ev.kind == Kind::KeyUp) keyed.insert(ev.key);
        if (ev.mouse) hovered = true;
    }
    queue_.erase(queue_.begin(), queue_.begin() + std::ptrdiff_t(used));

    touches_.clear();
    for (auto& s : slots_) {
        Touch t;
        t.fingerId = s.fingerId;
        t.mouse = s.mouse;
        t.position = s.pos;
        t.worldPosition = toWorld(s.pos);
        // Down and Move in the same frame leave pos away from prev; a new touch still reports no
        // movement.
        t.deltaPosition = s.began ? Vec2{} : s.pos - s.prev;
        if (s.began)
            t.phase = TouchPhase::Began;
        else if (s.cancelled)
            t.phase = TouchPhase::Cancelled;
        else if (s.ended)
            t.phase = TouchPhase::Ended;
        else
            t.phase = s.pos == s.prev ? TouchPhase::Stationary : TouchPhase::Moved;
        touches_.push_back(t);
    }
    // The pointer and button 0 follow the first touch, so the lowest finger id leads.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    if (!touches_.empty()) {
        pointer_ = touches_.front().position;
        pointerKnown_ = true;
    } else if (hovered) {
        pointerKnown_ = true;
    }
}

void Input::apply(const Event& ev) {
    Slot* existing = slot(ev.source);
    // A release without a position of its own ends where the finger was last.
    Vec2 p = ev.keepPos && existing ? existing->pos : screenOf(ev);
    if (ev.mouse && !ev.keepPos && ev.kind != Kind::KeyDown && ev.kind != Kind::KeyUp &&
        ev.kind != Kind::CancelAll)
        pointer_ = p;
    switch (ev.kind) {
    case Kind::Down: {
        if (Slot* s = slot(ev.source)) {
            if (!s->ended && !s->cancelled) s->pos = p;
            return;
        }
        if (ignored_.count(ev.source)) return;
        if (now_ < settleUntil_) {
            ignored_.insert(ev.source);
            return;
        }
        // With multi-touch off, a second finger is ignored until it lifts; it does not take over
        // when the first goes up.
        if (!multiTouch_) {
            bool busy = std::any_of(slots_.begin(), slots_.end(),
                                    [](const Slot& s) { return !s.ended && !s.cancelled; });
            if (busy) {
                ignored_.insert(ev.source);
                return;
            }
        }
        Slot s{ev.source, freeFingerId(), ev.mouse, p, p};
        s.began = true;
        slots_.push_back(s);
        return;
    }
    case Kind::Move:
        if (Slot* s = slot(ev.source); s && !s->ended && !s->cancelled) s->pos = p;
        return;
    case Kind::Up:
    case Kind::Cancel:
        // The lift of an ignored finger is swallowed and makes its source usable again.
        if (ignored_.erase(ev.source)) return;
        if (Slot* s = slot(ev.source); s && !s->ended && !s->cancelled) {
            s->pos = p;
            if (ev.kind == Kind::Up)
                s->ended = true;
            else
                s->cancelled = true;
        }
        return;
    case Kind::CancelAll:
        for (auto& s : slots_)
            if (!s.ended) s.cancelled = true;
        ignored_.clear();
        return;
    case Kind::Hover:
        return;
    case Kind::KeyDown:
        // insert tells whether the key was new, so a second KeyDown for a held key does not count
        // as another press.
        if (keysHeld_.insert(ev.key).second) keysDown_.insert(ev.key);
        return;
    case Kind::KeyUp:
        if (keysHeld_.erase(ev.key)) keysUp_.insert(ev.key);
        return;
    }
}

Input::Slot* Input::slot(int64_t source) {
    for (auto& s : slots_)
        if (s.source == source) return &s;
    return nullptr;
}

// Gives the lowest id that no slot uses. With 0 and 1 down and 0 just lifted, a press in the same
// frame gets 2, as the ended slot still holds 0; a frame later it would get 0.
int Input::freeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.fingerId == id; }))
            return id;
}

const Touch* Input::findTouch(int fingerId) const {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Gives the first touch as a list of events. A mouse press gives Began and then Moved, and a held
// mouse gives Moved even when still; a finger's touch is passed on unchanged.
std::vector<Touch> Input::pointerEvents() const {
    if (touches_.empty()) return {};
    Touch t = touches_.front();
    if (!t.mouse) return {t};
    switch (t.phase) {
    case TouchPhase::Began: {
        Touch moved = t;
        moved.phase = TouchPhase::Moved;
        return {t, moved};
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        return {t};
    default:
        t.phase = TouchPhase::Moved;
        return {t};
    }
}

bool Input::mouseButton(int button) const {
    if (button == 0)
        return !touches_.empty() && touches_.front().phase != TouchPhase::Ended &&
               touches_.front().phase != TouchPhase::Cancelled;
    return button > 0 && button < 3 && buttonHeld_[button];
}

bool Input::mouseButtonDown(int button) const {
    if (button == 0) return !touches_.empty() && touches_.front().phase == TouchPhase::Began;
    return button > 0 && button < 3 && buttonDown_[button];
}

bool Input::mouseButtonUp(int button) const {
    if (button == 0)
        return !touches_.empty() && (touches_.front().phase == TouchPhase::Ended ||
                                     touches_.front().phase == TouchPhase::Cancelled);
    return button > 0 && button < 3 && buttonUp_[button];
}

bool Input::key(const std::string& name) const {
    return keysHeld_.count(keyName(name)) > 0;
}
bool Input::keyDown(const std::string& name) const {
    return keysDown_.count(keyName(name)) > 0;
}
bool Input::keyUp(const std::string& name) const {
    return keysUp_.count(keyName(name)) > 0;
}

void Input::setViewport(int width, int height) {
    viewW_ = std::max(0, width);
    viewH_ = std::max(0, height);
}

Vec2 Input::viewport() const {
    if (viewW_ <= 0 || viewH_ <= 0) return design_;
    return {float(viewW_), float(viewH_)};
}

// The design area is scaled to fit the viewport and centred, with equal bars on the sides left
// over. Design 1000 by 500 in a viewport of 2000 by 1200 gives s = min(2, 2.4) = 2 and offset (0,
// 100), so screen (600, 300) becomes (300, 100). toScreen does the reverse and must keep the same
// scale and offset.
Vec2 Input::toWorld(Vec2 screen) const {
    Vec2 v = viewport();
    if (design_.x <= 0 || design_.y <= 0) return screen;
    float s = std::min(v.x / design_.x, v.y / design_.y);
    if (s <= 0) return screen;
    Vec2 offset{(v.x - design_.x * s) * 0.5f, (v.y - design_.y * s) * 0.5f};
    return {(screen.x - offset.x) / s, (screen.y - offset.y) / s};
}

Vec2 Input::toScreen(Vec2 world) const {
    Vec2 v = viewport();
    if (design_.x <= 0 || design_.y <= 0) return world;
    float s = std::min(v.x / design_.x, v.y / design_.y);
    Vec2 offset{(v.x - design_.x * s) * 0.5f, (v.y - design_.y * s) * 0.5f};
    return {offset.x + world.x * s, offset.y + world.y * s};
}

// --- scripted input ---

namespace {
// Finger 0 gets -1, the mouse's source; finger 1 gets -2 and finger 2 gets -3. SDL fingers are
// masked to zero or above, so they never clash with these.
int64_t scriptedSource(int finger) {
    return finger == 0 ? -1 : -1 - int64_t(finger);
}
} // namespace

void Input::scriptPress(Vec2 world, int finger) {
    push({Kind::Down, scriptedSource(finger), finger == 0, true, world, {}});
}
void Input::scriptMove(Vec2 world, int finger) {
    push({Kind::Move, scriptedSource(finger), finger == 0, true, world, {}});
}
void Input::scriptRelease(int finger) {
    push({Kind::Up, scriptedSource(finger), finger == 0, false, {}, {}, true});
}
void Input::scriptRelease(Vec2 world, int finger) {
    push({Kind::Up, scriptedSource(finger), finger == 0, true, world, {}});
}
void Input::scriptCancel(int finger) {
    push({Kind::Cancel, scriptedSource(finger), finger == 0, false, {}, {}, true});
}
// Both are queued at once, but update takes one change per key a frame, so keyDown holds in one
// frame and keyUp in a later one.
void Input::scriptKey(const std::string& name) {
    scriptKeyDown(name);
    scriptKeyUp(name);
}
void Input::scriptKeyDown(const std::string& name) {
    push({Kind::KeyDown, 0, false, false, {}, keyName(name)});
}
void Input::scriptKeyUp(const std::string& name) {
    push({Kind::KeyUp, 0, false, false, {}, keyName(name)});
}
void Input::scriptHover(Vec2 world) {
    push({Kind::Hover, kMouseSource, true, true, world, {}});
}

// --- SDL ---

int Input::addEventListener(std::function<void(const SDL_Event&)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void Input::removeEventListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Input::pumpSdl(Engine& e) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
        handleSdlEvent(ev, &e);
}

void Input::handleSdlEvent(const SDL_Event& ev, Engine* e) {
    // A copy, so that a listener may add or remove listeners while the loop runs; one removed
    // meanwhile still gets this event.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        Engine::guarded("input listener", [&] { fn(ev); });
    Vec2 v = viewport();
    // SDL counts y down from the top, while here it runs up from the bottom. In a viewport 600
    // high, y 100 becomes 500.
    auto mouseAt = [&](int x, int y) { return Vec2{float(x), v.y - float(y)}; };
    auto button = [](uint8_t b) { return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (ev.type) {
    case SDL_QUIT:
        if (e) e->requestQuit();
        break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            setViewport(ev.window.data1, ev.window.data2);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases made while another window has the focus may not arrive here, so touches are
            // cancelled and held keys let go.
            push({Kind::CancelAll, 0, false, false, {}, {}});
            for (auto& k : keysHeld_)
                push({Kind::KeyUp, 0, false, false, {}, k});
        }
        break;
    case SDL_MOUSEMOTION:
        // SDL can also make mouse events out of touches; those are dropped, since the finger
        // events below already report them.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        push({Kind::Move, kMouseSource, true, false, mouseAt(ev.motion.x, ev.motion.y), {}});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        if (ev.button.button == SDL_BUTTON_LEFT) {
            push({down ? Kind::Down : Kind::Up,
                  kMouseSource,
                  true,
                  false,
                  mouseAt(ev.button.x, ev.button.y),
                  {}});
        } else if (int b = button(ev.button.button); b > 0) {
            // The flags are set only when the held state changes. As these buttons bypass the
            // queue, a quick press and release can set both flags in one frame.
            if (down && !buttonHeld_[b]) buttonDown_[b] = true;
            if (!down && buttonHeld_[b]) buttonUp_[b] = true;
            buttonHeld_[b] = down;
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Kind k = ev.type == SDL_FINGERDOWN ? Kind::Down : ev.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
        int64_t src = int64_t(ev.tfinger.fingerId) & 0x3fffffffffffffffLL; // never the mouse's -1
        // SDL gives finger positions as fractions of the window: in an 800 by 600 viewport, (0.25,
        // 0.75) becomes (200, 150).
        push({k, src, false, false, Vec2{ev.tfinger.x * v.x, (1 - ev.tfinger.y) * v.y}, {}});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (ev.key.repeat) break;
        // The Android back key goes by the same name as Escape, so one check covers both.
        std::string name =
            ev.key.keysym.sym == SDLK_AC_BACK ? "escape" : keyName(SDL_GetKeyName(ev.key.keysym.sym));
        if (name.empty()) break;
        push({ev.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, false, false, {}, name});
        break;
    }
    default:
        break;
    }
}

void registerInputComponents(Engine& engine) {
    engine.registerComponent<BoxCollider>("BoxCollider");
    engine.registerComponent<CircleCollider>("CircleCollider");
    engine.registerComponent<PolygonCollider>("PolygonCollider");
    engine.registerComponent<UIItem>("UIItem");
    engine.registerComponent<TextField>("TextField");
    engine.registerComponent<DragHandle>("DragHandle");
    engine.registerComponent<ScrollArea>("ScrollArea");
    engine.registerComponent<AudioSource>("AudioSource");
    engine.registerComponent<RigidBody2D>("RigidBody2D");
}

} // namespace eng
