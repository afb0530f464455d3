#pragma once
#include "Behaviour.h"
#include "Object.h"
#include "Random.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Engine;
class Renderable;
class Collider;
class RigidBody2D;

// Resolves object references in screen and template data once every object exists.
// A reference is a path of object names from the screen root ("Canvas/InfoBox") or,
// inside a template, from the template's root ("." is the root itself).
class LoadContext {
public:
    LoadContext(Engine& engine, GameObject* root, Scene* scene)
        : engine_(engine), root_(root), scene_(scene) {}
    template <class T> void ref(const Json& data, const char* key, Ref<T>& out) {
        auto it = data.find(key);
        if (it == data.end() || !it->is_string()) return;
        std::string path = *it;
        defer([this, path, &out] {
            GameObject* o = resolve(path);
            if (!o) return;
            if constexpr (std::is_same_v<T, GameObject>)
                out = o;
            else
                out = o->getComponent<T>();
        });
    }
    template <class T> void refs(const Json& data, const char* key, std::vector<Ref<T>>& out) {
        auto it = data.find(key);
        if (it == data.end() || !it->is_array()) return;
        for (auto& p : *it) {
            if (!p.is_string()) continue;
            out.emplace_back();
            size_t i = out.size() - 1;
            std::string path = p;
            defer([this, path, &out, i] {
                GameObject* o = resolve(path);
                if (!o) return;
                if constexpr (std::is_same_v<T, GameObject>)
                    out[i] = o;
                else
                    out[i] = o->getComponent<T>();
            });
        }
    }
    void defer(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
    GameObject* resolve(const std::string& path);
    void finish();
    Engine& engine() { return engine_; }
    GameObject* root() const { return root_; }
    void setRoot(GameObject* r) { root_ = r; }

private:
    Engine& engine_;
    GameObject* root_;
    Scene* scene_;
    std::vector<std::function<void()>> pending_;
};

// Reads plain fields of component data: `get(data, "speed", speed)` leaves the field as it is when the key is
// absent.
template <class T> void get(const Json& data, const char* key, T& out) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
    }
}
void get(const Json& data, const char* key, Vec3& out);
void get(const Json& data, const char* key, Vec2& out);
void get(const Json& data, const char* key, Color& out);

// One open screen: its root objects.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    void addRoot(std::shared_ptr<GameObject> o);
    std::shared_ptr<GameObject> removeRoot(GameObject* o);
    Vec2 designSize{1024, 768};

private:
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

// A part of the engine that runs in the frame loop (input, UI routing, tweens, audio, rendering).
class System {
public:
    virtual ~System() = default;
    virtual void beforeUpdate(Engine&) {}   // before behaviours' update: input, UI messages
    virtual void afterUpdate(Engine&) {}    // after update and steps: tweens, physics, audio
    virtual void render(Engine&) {}         // drawing
    virtual void screensCleared(Engine&) {} // every screen was replaced
};

// Steady time for the loop; tests and headless runs step it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual float tick() = 0;
};
class FixedClock : public Clock {
public:
    explicit FixedClock(float dt = 1.0f / 60) : dt_(dt) {}
    float tick() override { return dt_; }
    void setStep(float dt) { dt_ = dt; }

private:
    float dt_;
};
class RealClock : public Clock {
public:
    RealClock();
    float tick() override;

private:
    uint64_t last_;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running app (the last one constructed and not yet destroyed).
    static Engine& current();
    static Engine* currentOrNull();

    // Screens. A request is carried out at the end of the current frame, in request order.
    void loadScene(const std::string& name);
    void loadSceneAdditive(const std::string& name);
    // Opens a screen right now (start-up and tests).
    void openSceneNow(const std::string& name, bool additive = false);
    std::string activeSceneName() const;
    Scene* activeScene() const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // A screen made by code instead of a data file (tests, placeholders).
    void registerSceneBuilder(const std::string& name, std::function<void(Engine&, Scene&)> build);
    bool hasSceneBuilder(const std::string& name) const { return builders_.count(name) != 0; }
    Vec2 designSize() const;

    // Objects
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // Builds an object tree from data (the format of screen objects) under parent.
    GameObject* createFromData(const Json& data, GameObject* parent, LoadContext* ctx = nullptr);
    // Instantiates a template ("Prefabs/Viewer/StaticPrefab"); the copy is named "<name>(Clone)".
    GameObject* instantiate(const std::string& resourcePath, GameObject* parent = nullptr);
    GameObject* clone(const GameObject& original, GameObject* parent = nullptr);
    // First active object with this name (or path) in any open screen.
    GameObject* find(const std::string& nameOrPath) const;
    void destroy(GameObject* o);          // at the end of the frame
    void destroyImmediate(GameObject* o); // now; the memory lives until the frame ends
    // Components of the open screens whose objects are active in the hierarchy, in tree order (disabled
    // ones included). Rebuilt only after the trees changed: copy a list before changing the trees.
    const std::vector<Behaviour*>& activeBehaviours() const;
    const std::vector<Renderable*>& activeRenderables() const;
    const std::vector<Collider*>& activeColliders() const;
    const std::vector<RigidBody2D*>& activeRigidBodies() const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& s : scenes_)
            for (auto& r : s->roots())
                for (auto* c : r->getComponentsInChildren<T>(includeInactive))
                    out.push_back(c);
        return out;
    }

    // Component types known to screen data.
    using Factory = std::function<std::shared_ptr<Component>()>;
    void registerComponent(const std::string& typeName, Factory f);
    template <class T> void registerComponent(const std::string& typeName) {
        registerComponent(typeName, [] { return std::make_shared<T>(); });
    }

    // Systems
    template <class T> T* addSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T> T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // The frame loop
    void frame();
    void runFrames(int n);
    // Runs frames until `seconds` of game time have passed.
    void advance(float seconds);
    // True while frame() runs: a screen change now comes from the app itself.
    bool inFrame() const { return inFrame_; }
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    bool drawEnabled = true;

    // Time and randomness
    void setClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
    float time() const { return time_; }
    float deltaTime() const { return dt_; }
    uint64_t frameCount() const { return frameCount_; }
    Random& random() { return random_; }

    // Internal plumbing for objects, behaviours and steps.
    uint64_t nextSerial() { return ++serial_; }
    void behaviourStarted(Behaviour* b);
    void scheduleStep(std::shared_ptr<StepState> s);
    void stopStepsOf(const Behaviour* host);
    void keepUntilFrameEnd(std::shared_ptr<GameObject> o) { graveyard_.push_back(std::move(o)); }
    void keepUntilFrameEnd(std::shared_ptr<Component> c) { componentGraveyard_.push_back(std::move(c)); }
    int runningStepCount() const;
    // True while objects are built from data: behaviours wake only once references resolve.
    bool loading() const { return loadDepth_ > 0; }

    // Runs fn; an exception is logged as an error and the loop goes on.
    static bool guarded(const char* what, const std::function<void()>& fn);
    template <class F> static bool guarded(const char* what, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& ex) {
            logUnhandled(what, ex.what());
        } catch (...) {
            logUnhandled(what, nullptr);
        }
        return false;
    }

private:
    static void logUnhandled(const char* what, const char* message);
    void refreshActive() const;
    void collectActive(const GameObject& o) const;
    void runSceneRequests();
    void clearScenes();
    void buildScene(const std::string& name, bool additive);
    void resumeSteps(WaitKind phase);
    void flushDestroyed();
    GameObject* copyTree(const GameObject& src, GameObject* into, bool root, CloneMap& map,
                         std::vector<std::shared_ptr<Component>>& made);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::pair<std::string, bool>> sceneRequests_;
    std::map<std::string, std::function<void(Engine&, Scene&)>> builders_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, Json> templateCache_;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<std::shared_ptr<StepState>> steps_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::shared_ptr<Component>> componentGraveyard_;
    mutable uint64_t activeVersion_ = 0;
    mutable std::vector<Behaviour*> activeBehaviours_;
    mutable std::vector<Renderable*> activeRenderables_;
    mutable std::vector<Collider*> activeColliders_;
    mutable std::vector<RigidBody2D*> activeRigidBodies_;
    std::vector<Behaviour*> frameBehaviours_;
    std::unique_ptr<Clock> clock_;
    Random random_;
    float time_ = 0, dt_ = 0;
    uint64_t frameCount_ = 0;
    uint64_t serial_ = 0;
    bool quit_ = false;
    int loadDepth_ = 0;
    Scene* buildingScene_ = nullptr;
    LoadContext* buildCtx_ = nullptr;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

// Shorthands on the current engine.
inline Engine& engine() {
    return Engine::current();
}
inline float time() {
    return Engine::current().time();
}
inline float deltaTime() {
    return Engine::current().deltaTime();
}
inline Random& random() {
    return Engine::current().random();
}
inline GameObject* find(const std::string& name) {
    return Engine::current().find(name);
}
inline void loadScene(const std::string& name) {
    Engine::current().loadScene(name);
}
inline GameObject* instantiate(const std::string& path, GameObject* parent = nullptr) {
    return Engine::current().instantiate(path, parent);
}
inline void destroy(GameObject* o) {
    Engine::current().destroy(o);
}

} // namespace eng
