/*
 * Turns touches and the mouse position into messages for UI items, movement of drag handles and
 * scrolling of scroll areas. In beforeUpdate() UISystem refreshes Input, drops inactive parts from
 * its presses, passes each touch to press(), follow() or release(), then updates the hover state.
 * A Press records what a finger hit and can change hands: a button dragged inside a scroll area
 * gives its press to that area. Areas register themselves in a shared list, which clipping()
 * searches for one whose content holds an object. Since handlers may destroy or disable things,
 * state is updated before messages go out.
 */
#include "UI.h"

#include "Collider.h"
#include "Log.h"
#include "Render.h"

#include <algorithm>

namespace eng {

// --- UIItem ---

UIItem::UIItem(const UIItem& o)
    : Component(o), target(o.target), onPress(o.onPress), onRelease(o.onRelease), onClick(o.onClick),
      onHoverOver(o.onHoverOver), onHoverOut(o.onHoverOut), enabled(o.enabled) {}

GameObject* UIItem::targetObject() const {
    if (GameObject* t = target.get()) return t;
    const auto& w = target.weak();
    // owner_before compares control blocks, not objects: a weak_ptr that was never set is
    // equivalent to a default one, while an expired one still has its own block. That tells "use
    // the own object" from "the target is gone".
    bool neverSet =
        !w.owner_before(std::weak_ptr<GameObject>{}) && !std::weak_ptr<GameObject>{}.owner_before(w);
    return neverSet ? gameObject() : nullptr;
}

bool UIItem::isActive() const {
    GameObject* o = gameObject();
    return enabled && o && !destroyed() && o->activeInHierarchy();
}

void UIItem::send(const std::string& handler) {
    if (handler.empty()) return;
    GameObject* t = targetObject();
    if (!t) {
        Log::warning("UIItem on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
                     "\": the target of \"" + handler + "\" is gone");
        return;
    }
    Ref<GameObject> sender(gameObject());
    Engine::guarded("UIItem", [&] { t->sendMessage(handler, sender.get()); });
}

void UIItem::load(const Json& data, LoadContext& ctx) {
    ctx.ref(data, "target", target);
    get(data, "onPress", onPress);
    get(data, "onRelease", onRelease);
    get(data, "onClick", onClick);
    get(data, "onHoverOver", onHoverOver);
    get(data, "onHoverOut", onHoverOut);
    get(data, "enabled", enabled);
}

// After cloning, a target inside the cloned tree is swapped for its copy; one that is not in the
// map stays shared with the original.
void UIItem::remap(const CloneMap& map) {
    if (GameObject* t = target.get())
        if (auto it = map.find(t); it != map.end()) target = it->second;
}

// --- DragHandle ---

void DragHandle::load(const Json& data, LoadContext&) {
    get(data, "enabled", enabled);
}

// --- ScrollArea ---

namespace {
// A function-local static is built on first use, so an area constructed during static
// initialisation finds it ready. The list does not own its pointers: both constructors add the
// area and the destructor must remove it.
std::vector<ScrollArea*>& scrollAreas() {
    static std::vector<ScrollArea*> areas;
    return areas;
}
} // namespace

ScrollArea::ScrollArea() {
    scrollAreas().push_back(this);
}

// The origin and offset are not copied: the copy starts at offset 0 and records the content's
// position on its own first scroll.
ScrollArea::ScrollArea(const ScrollArea& o)
    : Component(o), content(o.content), contentLength(o.contentLength), visibleLength(o.visibleLength),
      direction(o.direction), enabled(o.enabled) {
    scrollAreas().push_back(this);
}

ScrollArea::~ScrollArea() {
    std::erase(scrollAreas(), this);
}

const std::vector<ScrollArea*>& ScrollArea::all() {
    return scrollAreas();
}

bool ScrollArea::isActive() const {
    GameObject* o = gameObject();
    return enabled && o && !destroyed() && o->activeInHierarchy();
}

bool ScrollArea::holds(const GameObject& o) const {
    const GameObject* c = content.get();
    if (!c) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == c) return true;
    return false;
}

std::optional<Rect> ScrollArea::frame() const {
    if (!gameObject()) return std::nullopt;
    for (auto& part : gameObject()->components()) {
        auto* c = dynamic_cast<Collider*>(part.get());
        if (!c || !c->enabled || c->destroyed()) continue;
        // A strip's collider may be thinner than what it scrolls: only the scrolling axis clips.
        constexpr float kFar = 1e6f;
        Rect b = c->bounds();
        if (direction == Direction::Horizontal) return Rect{{b.min.x, -kFar}, {b.max.x, kFar}};
        return Rect{{-kFar, b.min.y}, {kFar, b.max.y}};
    }
    return std::nullopt;
}

// Areas are tried in the order they were created, so with nested areas the oldest match wins, not
// the innermost.
ScrollArea* ScrollArea::clipping(const GameObject& o) {
    for (ScrollArea* s : scrollAreas())
        if (s->content && s->isActive() && s->holds(o)) return s;
    return nullptr;
}

// A content length of 900 with 600 visible gives 300. overflow() can only turn that into 0, never
// shorten it, and when nothing is drawn the lengths alone decide.
float ScrollArea::range() const {
    float visible = visibleLength;
    if (visible <= 0 && gameObject())
        if (auto* c = gameObject()->getComponent<Collider>()) {
            Vec2 s = c->bounds().size();
            visible = direction == Direction::Horizontal ? s.x : s.y;
        }
    float r = std::max(0.0f, contentLength - visible);
    // Content drawn wholly inside its frame stays put, whatever its length says.
    if (r > 0)
        if (auto reach = overflow(); reach && *reach <= 0) return 0;
    return r;
}

// Finds the farthest edge among the renderables in the content's active tree; 0 or less means that
// none of them passes the far edge. With a frame ending at x = 500 and offset_ 200, a renderable
// now ending at 420 started at 620, so it reaches 120 past.
std::optional<float> ScrollArea::overflow() const {
    GameObject* c = content.get();
    auto f = frame();
    if (!c || !f) return std::nullopt;
    std::optional<float> far;
    auto reach = [&](const GameObject& o, auto& self) -> void {
        if (!o.activeSelf()) return;
        for (auto& part : o.components()) {
            auto* r = dynamic_cast<Renderable*>(part.get());
            if (!r || !r->rendererEnabled || r->destroyed()) continue;
            Rect b = r->bounds();
            // Where it lies with the content at its start.
            float past = direction == Direction::Horizontal ? b.max.x + offset_ - f->max.x
                                                            : f->min.y - (b.min.y - offset_);
            far = far ? std::max(*far, past) : past;
        }
        for (auto& child : o.childList())
            self(*child, self);
    };
    if (c->activeInHierarchy()) reach(*c, reach);
    return far;
}

float ScrollArea::value() const {
    float r = range();
    return r > 0 ? std::clamp(offset_ / r, 0.0f, 1.0f) : 0.0f;
}

// Must run before the content is first moved, otherwise an already scrolled position would be
// taken for the start.
void ScrollArea::ensureOrigin() {
    if (hasOrigin_ || !content) return;
    origin_ = content->localPosition();
    hasOrigin_ = true;
}

void ScrollArea::setValue(float v) {
    ensureOrigin();
    // A value of 0.5 over a range of 300 gives an offset of 150; the zero scroll that follows
    // moves the content.
    offset_ = std::clamp(v, 0.0f, 1.0f) * range();
    scrollBy(0);
}

void ScrollArea::scrollBy(float worldDelta) {
    ensureOrigin();
    GameObject* c = content.get();
    if (!c) return;
    // Dragging left shows what lies to the right; dragging up shows what lies below.
    offset_ += direction == Direction::Horizontal ? -worldDelta : worldDelta;
    // Movement beyond either end is discarded, not saved up, so the content responds at once when
    // the finger turns back. Placing it from the origin also keeps rounding errors from adding up.
    offset_ = std::clamp(offset_, 0.0f, range());
    Vec3 p = origin_;
    if (direction == Direction::Horizontal)
        p.x -= offset_;
    else
        p.y += offset_;
    c->setLocalPosition(p);
}

void ScrollArea::load(const Json& data, LoadContext& ctx) {
    ctx.ref(data, "content", content);
    get(data, "contentLength", contentLength);
    get(data, "visibleLength", visibleLength);
    get(data, "enabled", enabled);
    std::string dir;
    get(data, "direction", dir);
    if (dir == "horizontal")
        direction = Direction::Horizontal;
    else if (dir == "vertical")
        direction = Direction::Vertical;
    else if (!dir.empty())
        Log::warning("ScrollArea: unknown direction \"" + dir + "\"");
}

void ScrollArea::remap(const CloneMap& map) {
    if (GameObject* t = content.get())
        if (auto it = map.find(t); it != map.end()) content = it->second;
}

// --- UISystem ---

namespace {

bool active(const GameObject* o) {
    return o && !o->destroyed() && o->activeInHierarchy();
}

UIItem* activeItem(GameObject* o) {
    for (auto* i : o->getComponents<UIItem>())
        if (i->isActive()) return i;
    return nullptr;
}
DragHandle* activeDrag(GameObject* o) {
    for (auto* d : o->getComponents<DragHandle>())
        if (d->enabled) return d;
    return nullptr;
}
ScrollArea* activeScroll(GameObject* o) {
    for (auto* s : o->getComponents<ScrollArea>())
        if (s->enabled) return s;
    return nullptr;
}

// The front-most object under the point that takes the pointer.
GameObject* targetAt(Engine& e, Vec2 world) {
    for (auto& hit : Physics::raycastAll(e, world)) {
        GameObject* o = hit.collider->gameObject();
        // An object with a collider but none of these parts lets the pointer through to what lies
        // behind it.
        if (activeItem(o) || activeDrag(o) || activeScroll(o)) return o;
    }
    return nullptr;
}

// The scroll area a press on o would scroll once it is a drag: one whose content holds o, or
// one on an ancestor of o.
ScrollArea* enclosingScroll(GameObject* o) {
    if (ScrollArea* s = ScrollArea::clipping(*o)) return s;
    for (GameObject* p = o->parent(); p; p = p->parent())
        if (ScrollArea* s = activeScroll(p)) return s;
    return nullptr;
}

bool over(GameObject* o, Vec2 world) {
    for (auto* c : o->getComponents<Collider>())
        if (c->isActive() && c->contains(world)) return true;
    return false;
}

} // namespace

UIItem* UISystem::pressedItem(int fingerId) const {
    for (auto& p : presses_)
        if (p.finger == fingerId) return p.item.get();
    return nullptr;
}

void UISystem::screensCleared(Engine&) {
    presses_.clear();
    hovered_.reset();
    hoveredItem_.reset();
}

void UISystem::beforeUpdate(Engine& e) {
    Input* in = e.system<Input>();
    if (!in) return;
    in->update(e);

    // Presses whose object went away, or whose parts were switched off, lose them silently.
    std::erase_if(presses_, [](Press& p) {
        // Only the item is dropped here; the press stays, so a drag handle or scroll area on the
        // same object can keep following the finger.
        if (UIItem* item = p.item.get(); item && !item->isActive()) {
            item->pressed_ = false;
            p.item.reset();
        }
        if (DragHandle* d = p.drag.get(); d && !d->enabled) {
            d->dragging_ = false;
            p.drag.reset();
        }
        if (!active(p.object.get())) {
            if (UIItem* item = p.item.get()) item->pressed_ = false;
            if (DragHandle* d = p.drag.get()) d->dragging_ = false;
            return true;
        }
        return false;
    });

    const std::vector<Touch> touches = in->touches();
    for (const Touch& t : touches) {
        auto it =
            std::find_if(presses_.begin(), presses_.end(), [&](auto& p) { return p.finger == t.fingerId; });
        switch (t.phase) {
        case TouchPhase::Began:
            if (it == presses_.end()) press(e, t);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it != presses_.end()) follow(*it, t.worldPosition);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (it != presses_.end()) {
                // Copied and erased before release() runs handlers, because a handler that changes
                // presses_ would invalidate the iterator. The handlers also find no pressedItem()
                // for this finger any more.
                Press p = *it;
                presses_.erase(it);
                release(e, p, t);
            }
            break;
        }
    }
    hover(e, *in);
}

void UISystem::press(Engine& e, const Touch& t) {
    GameObject* o = targetAt(e, t.worldPosition);
    if (!o) return;
    UIItem* item = activeItem(o);
    if (item && item->pressed_) return; // held by another finger
    DragHandle* drag = activeDrag(o);
    ScrollArea* scroll = activeScroll(o);
    // An object at x = 100 grabbed at 90 stores a grabOffset of 10, which follow() adds back so
    // that the object does not jump to the pointer.
    Press p{
        t.fingerId,     o, item, drag, scroll, nullptr, o->position().xy() - t.worldPosition, t.worldPosition,
        t.worldPosition};
    // A button's drag scrolls; an item with a press handler, or none at all (code polls it), keeps it.
    bool button = item && item->onPress.empty() && (!item->onRelease.empty() || !item->onClick.empty());
    if (button && !drag && !scroll) p.enclosing = enclosingScroll(o);
    if (drag) drag->dragging_ = true;
    // The press is stored and pressed_ set before the handler runs, so the handler already sees
    // the item as held. Nothing after the call touches the item, which the handler may destroy.
    presses_.push_back(p);
    if (item) {
        item->pressed_ = true;
        item->send(item->onPress);
    }
}

void UISystem::follow(Press& p, Vec2 world) {
    // Once set, dragged stays set: moving back to the start does not turn the press into a tap
    // again.
    if (!p.dragged && (world - p.start).length() > kSlop) {
        p.dragged = true;
        if (ScrollArea* s = p.enclosing.get(); s && s->isActive()) {
            // The area takes the press over from where the finger first went down.
            if (UIItem* item = p.item.get()) item->pressed_ = false;
            p.item.reset();
            p.scroll = s;
            // Rewinding makes the first scroll include the distance covered within the slop: with
            // start 100, last 110 and the finger now at 120, the area scrolls by 20, not 10.
            p.last = p.start;
        }
    }
    GameObject* o = p.object.get();
    if (DragHandle* d = p.drag.get(); d && d->dragging_ && o) {
        Vec2 to = world + p.grabOffset;
        o->setPosition({to.x, to.y, o->position().z});
    }
    if (ScrollArea* s = p.scroll.get()) {
        Vec2 d = world - p.last;
        s->scrollBy(s->direction == ScrollArea::Direction::Horizontal ? d.x : d.y);
    }
    p.last = world;
}

void UISystem::release(Engine&, Press& p, const Touch& t) {
    // The object lands where the pointer went up before its release handler looks at it.
    follow(p, t.worldPosition);
    if (DragHandle* d = p.drag.get()) d->dragging_ = false;
    UIItem* item = p.item.get();
    if (!item || !item->pressed_) return;
    item->pressed_ = false;
    bool tap = t.phase == TouchPhase::Ended && !p.dragged && over(item->gameObject(), t.worldPosition);
    // An item with only onClick that was dragged gets no message at all. One with onPress that is
    // let go elsewhere gets onRelease but no onClick.
    bool paired = !item->onPress.empty() || p.drag;
    if (!tap && !paired) return;
    // The release handler may destroy or disable the item, so it is fetched through the Ref and
    // tested again before the click.
    Ref<UIItem> keep(item);
    item->send(item->onRelease);
    // A cancelled touch still answers an onPress with its onRelease, but never clicks.
    if (t.phase != TouchPhase::Ended) return;
    if (UIItem* still = keep.get(); still && still->isActive() && over(still->gameObject(), t.worldPosition))
        still->send(still->onClick);
}

void UISystem::hover(Engine& e, Input& in) {
    if (!in.pointerKnown()) return;
    Vec2 w = in.mouseWorldPosition();
    auto hits = Physics::raycastAll(e, w);
    GameObject* top = hits.empty() ? nullptr : hits.front().collider->gameObject();
    if (hovered_.get() != top) {
        // hovered_ changes before any handler runs, so hoveredObject() already names the new
        // object during onPointerLeave. The new object is then read back through the Ref, as a
        // leave handler may have destroyed it.
        Ref<GameObject> old = hovered_;
        hovered_ = top;
        if (GameObject* o = old.get())
            for (auto* b : o->getComponents<Behaviour>())
                if (b->isActiveAndEnabled()) Engine::guarded(b->typeName(), [b] { b->onPointerLeave(); });
        if (GameObject* o = hovered_.get())
            for (auto* b : o->getComponents<Behaviour>())
                if (b->isActiveAndEnabled()) Engine::guarded(b->typeName(), [b] { b->onPointerEnter(); });
    }
    UIItem* item = nullptr;
    for (auto& hit : hits) {
        GameObject* o = hit.collider->gameObject();
        if (activeItem(o) || activeDrag(o) || activeScroll(o)) {
            // The first object that takes the pointer decides: a drag handle or scroll area
            // without an active item gives null here, and items behind it are not hovered.
            item = activeItem(o);
            break;
        }
    }
    if (hoveredItem_.get() != item) {
        Ref<UIItem> old = hoveredItem_;
        hoveredItem_ = item;
        if (UIItem* i = old.get()) {
            i->hovered_ = false;
            i->send(i->onHoverOut);
        }
        if (UIItem* i = hoveredItem_.get()) {
            i->hovered_ = true;
            i->send(i->onHoverOver);
        }
    }
}

} // namespace eng
