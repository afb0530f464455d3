#pragma once
#include "Engine.h"
#include "Math.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

namespace eng {

// Numbered as the polling code of the games expects: 0 began ... 4 cancelled.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;      // screen pixels, origin at the lower left of the window, y up
    Vec2 worldPosition; // design units
    Vec2 deltaPosition; // screen pixels since the previous frame
    bool mouse = false; // the mouse (or a scripted pointer) rather than a finger
};

// Touches, mouse and keys, sampled once a frame before the behaviours run.
// The mouse is a touch: while its left button is down it is one of touches(); mouse button 0
// and mousePosition follow the first touch, so code written for either works with both.
// Events that arrive faster than frames are spread over frames so that no phase is lost:
// a press and a release of the same finger never land in the same frame.
class Input : public System {
public:
    enum class Source { Scripted, Sdl };
    explicit Input(Source source = Source::Scripted) : source_(source) {}

    // A screen change takes every finger down off the screen until it lifts; a screen the app opens
    // (not start-up or a test) also refuses new presses for settleTime seconds, so a double tap opens
    // one screen.
    static constexpr float kSettleTime = 0.25f;
    void beforeUpdate(Engine& e) override;
    void screensCleared(Engine& e) override;
    // Samples this frame's input; a second call in the same frame does nothing.
    void update(Engine& e);

    // Touches of this frame, ordered by fingerId; ended and cancelled ones are listed for one frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(size_t(i)); }
    const Touch* findTouch(int fingerId) const;
    // The first touch as a poller of "touch 0, else the mouse" sees it: a mouse press gives
    // Began then Moved, a held mouse Moved, a release Ended; a finger gives its own phase.
    std::vector<Touch> pointerEvents() const;
    // Off: only the first finger down is seen until it lifts.
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }

    // Button 0 follows the first touch; 1 and 2 are the right and middle mouse buttons.
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    // The first touch while there is one, else where the mouse was last seen (screen pixels).
    Vec2 mousePosition() const { return pointer_; }
    Vec2 mouseWorldPosition() const { return toWorld(pointer_); }
    // False until the pointer has been seen at all (no hover before that).
    bool pointerKnown() const { return pointerKnown_; }

    // Keys by name, case-insensitive ("Escape", "Return", "Space", "A"); Escape stands for the Android back
    // key.
    bool key(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }

    // Window size in pixels; 0 x 0 (the default) means the design size. The design area is
    // letter-boxed into it.
    void setViewport(int width, int height);
    Vec2 viewport() const;
    Vec2 designSize() const { return design_; }
    Vec2 toWorld(Vec2 screen) const;
    Vec2 toScreen(Vec2 world) const;

    // Scripted input in design units, carried out from the next frame on. Finger 0 acts as the mouse.
    void scriptPress(Vec2 world, int finger = 0);
    void scriptMove(Vec2 world, int finger = 0);
    void scriptRelease(int finger = 0);
    void scriptRelease(Vec2 world, int finger = 0);
    void scriptCancel(int finger = 0);
    // Down in one frame, up in the next.
    void scriptKey(const std::string& name);
    void scriptKeyDown(const std::string& name);
    void scriptKeyUp(const std::string& name);
    // Moves the mouse without pressing (hover).
    void scriptHover(Vec2 world);

    // SDL source: events are pumped in update(); listeners see every event first (window resizes,
    // text input). Quit requests the engine to quit.
    int addEventListener(std::function<void(const SDL_Event&)> fn);
    void removeEventListener(int id);
    void handleSdlEvent(const SDL_Event& ev, Engine* e = nullptr);

private:
    enum class Kind { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp, CancelAll };
    struct Event {
        Kind kind;
        int64_t source = 0; // which finger or the mouse
        bool mouse = false;
        bool world = false; // pos in design units (scripted) rather than screen pixels
        Vec2 pos;
        std::string key;
        bool keepPos = false; // a release where the finger already is
    };
    struct Slot {
        int64_t source;
        int fingerId;
        bool mouse;
        Vec2 pos, prev;
        bool began = false, ended = false, cancelled = false;
    };
    static constexpr int64_t kMouseSource = -1;

    void push(Event ev) { queue_.push_back(std::move(ev)); }
    void apply(const Event& ev);
    Vec2 screenOf(const Event& ev) const { return ev.world ? toScreen(ev.pos) : ev.pos; }
    Slot* slot(int64_t source);
    int freeFingerId() const;
    void pumpSdl(Engine& e);

    Source source_;
    bool multiTouch_ = true;
    uint64_t sampledFrame_ = ~uint64_t(0);
    std::vector<Event> queue_;
    std::vector<Slot> slots_;
    std::set<int64_t> ignored_; // fingers refused (multi-touch off, a screen change) until they lift
    float now_ = 0, settleUntil_ = -1;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    bool pointerKnown_ = false;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    bool buttonHeld_[3] = {}, buttonDown_[3] = {}, buttonUp_[3] = {};
    int viewW_ = 0, viewH_ = 0;
    Vec2 design_{1024, 768};
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    int nextListener_ = 1;
};

// Makes "BoxCollider", "CircleCollider", "PolygonCollider", "UIItem", "DragHandle", "ScrollArea",
// "AudioSource", "RigidBody2D" and "TextField" known to screen data.
void registerInputComponents(Engine& engine);

} // namespace eng
