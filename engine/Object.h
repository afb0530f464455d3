#pragma once
#include "Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {

using Json = nlohmann::json;

class GameObject;
class Component;
class Engine;
class Scene;
class LoadContext;

// True while the thing is part of a live screen (not destroyed).
bool isAlive(const GameObject* o);
bool isAlive(const Component* c);

// Counts changes of the object trees: parents, activity, components, creation and destruction. Lists
// of active components are rebuilt only when it moved.
uint64_t treeVersion();
void treeChanged();

// The families of components the frame loop walks, found once when a component is attached.
enum ComponentKind : uint8_t {
    kBehaviourKind = 1,
    kRenderableKind = 2,
    kColliderKind = 4,
    kRigidBodyKind = 8
};

// Weak handle: reads empty once its object or component is gone.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* t) {
        if (t) ptr_ = std::static_pointer_cast<T>(t->shared_from_this());
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : ptr_(o.weak()) {}

    T* get() const {
        auto s = ptr_.lock();
        if (!s || !isAlive(s.get())) return nullptr;
        return s.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

// Maps objects of an original tree to their copies while cloning: a sorted flat list, built once per
// clone and then only searched.
class CloneMap {
public:
    using value_type = std::pair<const GameObject*, GameObject*>;
    using const_iterator = const value_type*;

    void reserve(size_t n) { entries_.reserve(n); }
    void add(const GameObject* original, GameObject* copy) { entries_.emplace_back(original, copy); }
    // Once every pair is added, before any search.
    void sort() { std::sort(entries_.begin(), entries_.end(), less); }
    const_iterator find(const GameObject* original) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), value_type{original, nullptr}, less);
        return it != entries_.end() && it->first == original ? &*it : end();
    }
    const_iterator begin() const { return entries_.data(); }
    const_iterator end() const { return entries_.data() + entries_.size(); }
    size_t size() const { return entries_.size(); }

private:
    static bool less(const value_type& a, const value_type& b) { return std::less<>()(a.first, b.first); }
    std::vector<value_type> entries_;
};

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) : std::enable_shared_from_this<Component>() {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return object_; }
    virtual const char* typeName() const = 0;
    // Copy for cloning an object; nullptr when the component cannot be copied.
    virtual std::shared_ptr<Component> clone() const = 0;
    // Settings from screen or template data; object references resolve through ctx.
    virtual void load(const Json& data, LoadContext& ctx) {}
    // After a clone: re-point references into the copied tree.
    virtual void remap(const CloneMap& map) {}

    // Lifecycle called by the object; overridden by behaviours and systems' components.
    virtual void onAttach() {}
    virtual void onActiveChanged(bool activeInHierarchy) {}
    virtual void onDestroyed() {}

    bool destroyed() const { return destroyed_; }
    uint8_t kinds() const { return kinds_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool destroyed_ = false;
    uint8_t kinds_ = 0;
};

// Put in every concrete component class.
#define ENG_COMPONENT(T)                                                                                     \
public:                                                                                                      \
    const char* typeName() const override {                                                                  \
        return #T;                                                                                           \
    }                                                                                                        \
    std::shared_ptr<eng::Component> clone() const override {                                                 \
        return std::make_shared<T>(*this);                                                                   \
    }

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Scene* scene() const { return scene_; }

    // Hierarchy
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    const std::vector<std::shared_ptr<GameObject>>& childList() const { return children_; }
    std::vector<GameObject*> children() const;
    int childCount() const { return int(children_.size()); }
    GameObject* child(int i) const;
    // Direct child by name, or a path "a/b/c" of children.
    GameObject* findChild(const std::string& nameOrPath) const;
    // Depth-first search of the whole subtree (including inactive objects).
    GameObject* findDescendant(const std::string& name) const;
    std::string path() const;

    // Transform (2D: rotation is euler degrees; z rotation turns the object in the plane)
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localRotation() const { return localRotation_; }
    void setLocalRotation(Vec3 r) { localRotation_ = r; }
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 lossyScale() const;
    float worldRotationZ() const;
    // Local point to world point and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Components
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::shared_ptr<Component> c);
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
        return out;
    }
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* c);

    // Calls the named handler on every behaviour of this object; false (and a log line) when none has it.
    bool sendMessage(const std::string& handler, GameObject* sender = nullptr);

    bool destroyed() const { return destroyed_; }
    // Creation order across the run, for stable sorting.
    uint64_t serial() const { return serial_; }

private:
    friend class Engine;
    friend class Scene;
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            ch->collect<T>(out, includeInactive);
    }
    void propagateActive(bool wasActive);
    void markDestroyed();
    void setSceneRecursive(Scene* s);

    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_{0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Vec3 localRotation_{0, 0, 0};
    bool active_ = true;
    bool destroyed_ = false;
    uint64_t serial_;
};

// Re-points a handle into a copied tree after a clone: an object to its copy, a component to the
// component of the same type on the copied object. Handles to outside objects stay as they are.
template <class T> void remapRef(Ref<T>& r, const CloneMap& map) {
    T* t = r.get();
    if (!t) return;
    const GameObject* o;
    if constexpr (std::is_same_v<T, GameObject>)
        o = t;
    else
        o = t->gameObject();
    auto it = map.find(o);
    if (it == map.end()) return;
    if constexpr (std::is_same_v<T, GameObject>)
        r = it->second;
    else
        r = it->second->template getComponent<T>();
}

} // namespace eng
