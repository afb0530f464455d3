#pragma once
#include "Engine.h"
#include "Input.h"
#include "Object.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

// A touchable item: sends its messages by handler name to `target` (its own object when unset),
// with its own object as the sender. Hit through a collider on the same object.
class UIItem : public Component {
    ENG_COMPONENT(UIItem)
public:
    UIItem() = default;
    UIItem(const UIItem& o);

    Ref<GameObject> target; // may be re-pointed at any time
    std::string onPress, onRelease, onClick, onHoverOver, onHoverOut;
    bool enabled = true;

    // The object messages go to: target, or the own object when no target was ever set;
    // nullptr when the set target is gone.
    GameObject* targetObject() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // Enabled and its object active in the hierarchy.
    bool isActive() const;

    // "target" (object path), "onPress", "onRelease", "onClick", "onHoverOver", "onHoverOut", "enabled"
    void load(const Json& data, LoadContext& ctx) override;
    void remap(const CloneMap& map) override;

private:
    friend class UISystem;
    void send(const std::string& handler);
    bool pressed_ = false;
    bool hovered_ = false;
};

// Moves its object with the pointer while the object is pressed, keeping where it was grabbed.
// Switched off, the object stays where it is until it is pressed again.
class DragHandle : public Component {
    ENG_COMPONENT(DragHandle)
public:
    DragHandle() = default;
    DragHandle(const DragHandle& o) : Component(o), enabled(o.enabled) {}
    bool enabled = true;
    bool isDragging() const { return dragging_; }
    void load(const Json& data, LoadContext& ctx) override; // "enabled"

private:
    friend class UISystem;
    bool dragging_ = false;
};

// Drag-scrolls a content object along one axis within [0, contentLength - visibleLength].
// Value 0 shows the start (the content where it was first seen); 1 the end.
// Its content is drawn and touched only inside the area's collider.
class ScrollArea : public Component {
    ENG_COMPONENT(ScrollArea)
public:
    enum class Direction { Vertical, Horizontal };
    ScrollArea();
    ScrollArea(const ScrollArea& o);
    ~ScrollArea() override;

    Ref<GameObject> content;
    float contentLength = 0;
    float visibleLength = 0; // 0: the size of this object's collider along the axis
    Direction direction = Direction::Vertical;
    bool enabled = true;

    // Enabled and its object active in the hierarchy.
    bool isActive() const;
    // o is the content or lies inside it.
    bool holds(const GameObject& o) const;
    // The world box the content shows through: the collider's extent along the scrolling axis,
    // unbounded across it; nullopt without a collider.
    std::optional<Rect> frame() const;
    // Every scroll area alive, of any screen.
    static const std::vector<ScrollArea*>& all();
    // The first active area whose content holds o; nullptr when none.
    static ScrollArea* clipping(const GameObject& o);

    float range() const;
    float value() const;
    void setValue(float v);
    // Scrolls by a pointer movement in world units (the content follows the finger).
    void scrollBy(float worldDelta);

    // "content" (object path), "contentLength", "visibleLength", "direction": "vertical" | "horizontal",
    // "enabled"
    void load(const Json& data, LoadContext& ctx) override;
    void remap(const CloneMap& map) override;

private:
    // How far the drawn content reaches past the frame's far edge at the start; nullopt when
    // nothing of it is drawn.
    std::optional<float> overflow() const;
    void ensureOrigin();
    bool hasOrigin_ = false;
    Vec3 origin_;
    float offset_ = 0; // 0 .. range()
};

// Routes the pointer to UI items, drag handles and scroll areas before the behaviours run.
// A press goes to the front-most collider (Physics order) whose object has an enabled UI item,
// drag handle or scroll area. A press that moves farther than kSlop is a drag, not a tap.
// An item that only listens for its release is a button: it hears onRelease and onClick for a
// tap lifted over it, nothing otherwise. An item with a press handler or a drag handle builds a
// drag on the pair: its release goes to it wherever the pointer is then, followed by the click
// when the pointer is still over it. A drag that starts on a button inside a scroll area scrolls
// the area instead, and the button hears no more of it. An item disabled or
// deactivated while held loses its press without a release. Hover sends onPointerEnter /
// onPointerLeave to the behaviours of the front-most collider's object, and onHoverOver /
// onHoverOut of UI items.
class UISystem : public System {
public:
    static constexpr float kSlop = 16; // world units
    void beforeUpdate(Engine& e) override;
    void screensCleared(Engine& e) override;

    UIItem* pressedItem(int fingerId = 0) const;
    GameObject* hoveredObject() const { return hovered_.get(); }

private:
    struct Press {
        int finger;
        Ref<GameObject> object;
        Ref<UIItem> item;
        Ref<DragHandle> drag;
        Ref<ScrollArea> scroll;
        Ref<ScrollArea> enclosing; // takes the press over once it is a drag
        Vec2 grabOffset;
        Vec2 start, last;
        bool dragged = false;
    };
    void press(Engine& e, const Touch& t);
    void follow(Press& p, Vec2 world);
    void release(Engine& e, Press& p, const Touch& t);
    void hover(Engine& e, Input& in);

    std::vector<Press> presses_;
    Ref<GameObject> hovered_;
    Ref<UIItem> hoveredItem_;
};

} // namespace eng
