/*
 * Keeps the object tree: parents and children, world transforms, activity and components. World
 * values are worked out on each call by walking up the parents, so a local change needs no update
 * of the children. Changes of parents, activity or components raise one shared version counter,
 * while changes of effective activity travel down the tree as hooks. Destruction only marks
 * things; memory is freed when the last owner lets go.
 */
#include "Object.h"

#include "Behaviour.h"
#include "Collider.h"
#include "Engine.h"
#include "Log.h"
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace eng {

bool isAlive(const GameObject* o) {
    return o && !o->destroyed();
}
// A component that was never attached counts as not alive, so a Ref to it reads empty.
bool isAlive(const Component* c) {
    return c && !c->destroyed() && c->gameObject() && !c->gameObject()->destroyed();
}

namespace {
uint64_t gTreeVersion = 1;

// A type can belong to several families, so the bits are combined. The search compares type_info
// addresses; a type seen under two addresses would just be listed twice with the same bits.
uint8_t kindsOf(Component* c) {
    // Found once a component type: a card opening attaches thousands of a few types.
    static std::vector<std::pair<const std::type_info*, uint8_t>> known;
    const std::type_info* type = &typeid(*c);
    for (auto& [t, kinds] : known)
        if (t == type) return kinds;
    uint8_t k = 0;
    if (dynamic_cast<Behaviour*>(c)) k |= kBehaviourKind;
    if (dynamic_cast<Renderable*>(c)) k |= kRenderableKind;
    if (dynamic_cast<Collider*>(c)) k |= kColliderKind;
    if (dynamic_cast<RigidBody2D*>(c)) k |= kRigidBodyKind;
    known.emplace_back(type, k);
    return k;
}

constexpr float kDeg = 3.14159265358979f / 180.f;
// Positive degrees turn x towards y: (1, 0) by 90 gives about (0, 1).
Vec3 rotateZ(Vec3 v, float degrees) {
    float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

uint64_t treeVersion() {
    return gTreeVersion;
}
void treeChanged() {
    ++gTreeVersion;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto* e = Engine::currentOrNull();
    static uint64_t fallback = 0;
    serial_ = e ? e->nextSerial() : ++fallback;
}

GameObject::~GameObject() = default;

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[i].get();
}

// Matches the first part of the path, then searches the rest below that child. When siblings share
// a name, a miss under the first goes on to the next, so "a/b" can find the b of the second a.
GameObject* GameObject::findChild(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string head = nameOrPath.substr(0, slash);
    for (auto& c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        if (auto* r = c->findChild(nameOrPath.substr(slash + 1))) return r;
    }
    return nullptr;
}

// A child's whole subtree comes before its next sibling, so a deep match under the first child
// wins over a direct child further on.
GameObject* GameObject::findDescendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (auto* r = c->findDescendant(name)) return r;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    // Position and activity depend on the ancestors, so both are read before the link changes.
    Vec3 world = position();
    bool wasActive = activeInHierarchy();
    // Owns the object while it is in no list; erasing the old entry could otherwise free it in the
    // middle of this call.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it != sib.end()) {
            self = *it;
            sib.erase(it);
        }
    } else if (scene_) {
        self = scene_->removeRoot(this);
    }
    if (!self) self = shared_from_this();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(self);
        setSceneRecursive(parent->scene_);
    } else if (scene_) {
        scene_->addRoot(self);
    } else if (auto* e = Engine::currentOrNull(); e && e->activeScene()) {
        e->activeScene()->addRoot(self);
    }
    treeChanged();
    // Needs the new parent in place, since it converts into that parent's space. Only the position
    // is kept: world rotation and scale follow the new parent.
    if (keepWorldPosition) setPosition(world);
    propagateActive(wasActive);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_)
        c->setSceneRecursive(s);
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

// Multiplies the scales axis by axis and leaves out any rotation between the levels.
Vec3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

float GameObject::worldRotationZ() const {
    return (parent_ ? parent_->worldRotationZ() : 0.f) + localRotation_.z;
}

// Scales, turns, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (10, 0), local (1, 0) becomes (2, 0), (0, 2) and then (10, 2).
Vec3 GameObject::transformPoint(Vec3 local) const {
    Vec3 p = rotateZ(local.scaled(localScale_), localRotation_.z) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint from the root down, with the steps reversed. An axis scaled to nearly zero
// cannot be recovered and gives 0 instead of a division by zero.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = rotateZ(p - localPosition_, -localRotation_.z);
    auto inv = [](float s) { return std::abs(s) < 1e-12f ? 0.f : 1.f / s; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_ || !active_) return false;
    return parent_ ? parent_->activeInHierarchy() : true;
}

void GameObject::setActive(bool on) {
    if (active_ == on || destroyed_) return;
    // Taken before the flip, so hooks run only if the effective state changes. Under an inactive
    // parent only the flag and the tree version change.
    bool was = activeInHierarchy();
    active_ = on;
    treeChanged();
    propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    // Copy: a hook may add or remove components and children.
    auto comps = components_;
    for (auto& c : comps)
        if (!c->destroyed()) c->onActiveChanged(now);
    auto kids = children_;
    // Children switched off themselves were inactive before and still are. The others shared this
    // object's old state, so wasActive holds for them too.
    for (auto& k : kids)
        if (k->active_ && !k->destroyed_) k->propagateActive(wasActive);
}

Component* GameObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    c->kinds_ = kindsOf(c.get());
    components_.push_back(c);
    treeChanged();
    // Comes last so that the hook can already use gameObject() and find the component in the
    // object's list. onActiveChanged is not called here, even on an active object.
    c->onAttach();
    return c.get();
}

void GameObject::removeComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    auto keep = *it;
    if (!keep->destroyed_) {
        // Runs before the flag is set, so handles to the component still work inside the hook.
        keep->onDestroyed();
        keep->destroyed_ = true;
    }
    components_.erase(it);
    treeChanged();
    // Lists of this frame may still name it.
    if (auto* e = Engine::currentOrNull()) e->keepUntilFrameEnd(std::move(keep));
}

bool GameObject::sendMessage(const std::string& handler, GameObject* sender) {
    bool found = false;
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (b->invoke(handler, sender)) found = true;
    }
    if (!found) Log::warning("No handler \"" + handler + "\" on object \"" + name_ + "\"");
    return found;
}

// Children go first and the object's own flag is set last. Were it set at the start, the children
// would read as inactive and miss their onActiveChanged(false).
void GameObject::markDestroyed() {
    if (destroyed_) return;
    treeChanged();
    bool was = activeInHierarchy();
    auto kids = children_;
    for (auto& k : kids)
        k->markDestroyed();
    auto comps = components_;
    for (auto& c : comps) {
        if (c->destroyed()) continue;
        if (was) c->onActiveChanged(false);
        c->onDestroyed();
        c->destroyed_ = true;
    }
    destroyed_ = true;
}

} // namespace eng
