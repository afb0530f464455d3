/*
 * Owns the screens with their object trees, the systems and the timed steps, and drives them one
 * frame at a time. Trees come from JSON, from registered builders or from copies of other trees;
 * in each case references are settled first and activation is passed down the new tree afterwards.
 * Changes to a tree raise a version number, and the lists of active components are rebuilt only
 * when it has moved. Destroyed objects are marked and unlinked first and wait in a graveyard,
 * which is emptied at the end of the frame.
 */
#include "Engine.h"

#include "Collider.h"
#include "Files.h"
#include "Log.h"
#include "Render.h"
#include "StepState.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
// The engine in charge. Each new engine remembers the one before it and puts it back when
// destroyed.
Engine* gCurrent = nullptr;
}

RealClock::RealClock() : last_(SDL_GetPerformanceCounter()) {}
float RealClock::tick() {
    uint64_t now = SDL_GetPerformanceCounter();
    // Subtracts as integers before converting, which keeps small differences exact: 500,000 ticks
    // at 10,000,000 a second give 0.05 s.
    float dt = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
    last_ = now;
    return std::min(dt, 0.1f); // a stall must not jump every timer at once
}

// An element that is missing or no number keeps the caller's value: [5] read over (1, 2, 3) gives
// (5, 2, 3). Anything but an array changes nothing.
void get(const Json& data, const char* key, Vec3& out) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_array()) return;
    auto& a = *it;
    auto num = [&](size_t i, float d) { return i < a.size() && a[i].is_number() ? a[i].get<float>() : d; };
    out = {num(0, out.x), num(1, out.y), num(2, out.z)};
}
void get(const Json& data, const char* key, Vec2& out) {
    Vec3 v{out.x, out.y, 0};
    get(data, key, v);
    out = {v.x, v.y};
}
// Takes [r, g, b, a] or hex text such as "#FF8000" or "FF8000CC". Without an alpha both forms give
// an opaque colour, whatever `out` held, while a missing r, g or b in an array keeps its old
// value.
void get(const Json& data, const char* key, Color& out) {
    auto it = data.find(key);
    if (it == data.end()) return;
    if (it->is_array()) {
        auto& a = *it;
        auto num = [&](size_t i, float d) {
            return i < a.size() && a[i].is_number() ? a[i].get<float>() : d;
        };
        out = {num(0, out.r), num(1, out.g), num(2, out.b), num(3, 1.f)};
    } else if (it->is_string()) {
        std::string s = *it;
        if (!s.empty() && s[0] == '#') s = s.substr(1);
        auto hex = [&](size_t i) { return i + 2 <= s.size() ? std::stoi(s.substr(i, 2), nullptr, 16) : 255; };
        // Text that stoi cannot read, such as "zz", throws before the assignment, so the colour
        // stays as it was.
        try {
            if (s.size() >= 6) out = Color::rgba8(hex(0), hex(2), hex(4), s.size() >= 8 ? hex(6) : 255);
        } catch (const std::exception&) {
        }
    }
}

// --- LoadContext ---

GameObject* LoadContext::resolve(const std::string& path) {
    // The search goes from near to far and the first match wins: below the root, in this context's
    // screen, the root's own name, then the engine's open screens.
    if (path.empty()) return nullptr;
    if (path == ".") return root_;
    if (root_) {
        if (auto* o = root_->findChild(path)) return o;
    }
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    // "Panel/Title" needs a root called Panel with Title below it; if one such root lacks the
    // child, the next root of that name is tried.
    auto search = [&](Scene* s) -> GameObject* {
        if (!s) return nullptr;
        for (auto& r : s->roots()) {
            if (r->destroyed() || r->name() != head) continue;
            if (slash == std::string::npos) return r.get();
            if (auto* o = r->findChild(path.substr(slash + 1))) return o;
        }
        // A plain name anywhere in the screen.
        if (slash == std::string::npos)
            for (auto& r : s->roots())
                if (auto* o = r->findDescendant(path)) return o;
        return nullptr;
    };
    if (auto* o = search(scene_)) return o;
    if (root_ && root_->name() == head && slash == std::string::npos) return root_;
    for (auto& s : engine_.scenes())
        if (auto* o = search(s.get())) return o;
    Log::warning("Reference not found in screen data: \"" + path + "\"");
    return nullptr;
}

void LoadContext::finish() {
    // Resolving may queue more work (templates placed inside templates).
    while (!pending_.empty()) {
        // The batch is taken out before it runs, so a callback can add to pending_ without
        // disturbing the loop over the batch.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& fn : batch)
            Engine::guarded("resolve reference", fn);
    }
}

// --- Scene ---

void Scene::addRoot(std::shared_ptr<GameObject> o) {
    treeChanged();
    o->parent_ = nullptr;
    o->setSceneRecursive(this);
    roots_.push_back(std::move(o));
}

// Hands the ownership back so that the object outlives its removal; null when it is not a root of
// this scene.
std::shared_ptr<GameObject> Scene::removeRoot(GameObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& p) { return p.get() == o; });
    if (it == roots_.end()) return nullptr;
    treeChanged();
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

// --- Engine ---

Engine::Engine() : clock_(std::make_unique<FixedClock>()) {
    previous_ = gCurrent;
    gCurrent = this;
}

Engine::~Engine() {
    // Out of memory while the screens go must not end the process: what is left is let go below.
    guarded("closing the screens", [&] { clearScenes(); });
    // clearScenes stops the steps as well, but an error may have cut it short.
    guarded("closing the timed steps", [&] {
        for (auto& s : steps_) {
            s->stopped = true;
            s->finish();
        }
    });
    // Objects and components go before the systems they may point into, as a rigid body points to
    // its physics world.
    steps_.clear();
    graveyard_.clear();
    componentGraveyard_.clear();
    systems_.clear();
    // An engine destroyed out of order leaves the newer one in charge.
    if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::current() {
    if (!gCurrent) throw std::logic_error("no engine is running");
    return *gCurrent;
}
Engine* Engine::currentOrNull() {
    return gCurrent;
}

bool Engine::guarded(const char* what, const std::function<void()>& fn) {
    // Naming the template argument selects the template overload; a plain call would pick this
    // function again and never end.
    return guarded<const std::function<void()>&>(what, fn);
}

void Engine::logUnhandled(const char* what, const char* message) {
    try {
        if (message)
            Log::error(std::string("Unhandled error in ") + what + ": " + message);
        else
            Log::error(std::string("Unhandled error in ") + what);
    } catch (...) {
        // No memory left even for the line: say it without allocating.
        std::fputs("Unhandled error (and no memory to log it) in ", stderr);
        std::fputs(what, stderr);
        std::fputc('\n', stderr);
    }
}

// --- Active components ---

void Engine::collectActive(const GameObject& o) const {
    // Ends the walk here, so nothing below an inactive or destroyed object is collected. Otherwise
    // parents come before their children.
    if (o.destroyed_ || !o.active_) return;
    for (auto& c : o.components_) {
        // A set of bits, so one component can enter several lists. The casts below are unchecked
        // and rely on these bits matching the component's real type.
        uint8_t k = c->kinds_;
        if (!k || c->destroyed_) continue;
        if (k & kBehaviourKind) activeBehaviours_.push_back(static_cast<Behaviour*>(c.get()));
        if (k & kRenderableKind) activeRenderables_.push_back(static_cast<Renderable*>(c.get()));
        if (k & kColliderKind) activeColliders_.push_back(static_cast<Collider*>(c.get()));
        if (k & kRigidBodyKind) activeRigidBodies_.push_back(static_cast<RigidBody2D*>(c.get()));
    }
    for (auto& ch : o.children_)
        collectActive(*ch);
}

// The lists hold raw pointers that are good only while the tree version stands still, so code that
// changes a tree or an active flag must call treeChanged. Whether a component itself is enabled is
// not looked at here; users of the lists must check that.
void Engine::refreshActive() const {
    if (activeVersion_ == treeVersion()) return;
    activeVersion_ = treeVersion();
    activeBehaviours_.clear();
    activeRenderables_.clear();
    activeColliders_.clear();
    activeRigidBodies_.clear();
    for (auto& s : scenes_)
        for (auto& r : s->roots())
            collectActive(*r);
}

// Returns the cached list itself, which a later call refills after a tree change. Copy it before
// running code that may change a tree, as frame() does.
const std::vector<Behaviour*>& Engine::activeBehaviours() const {
    refreshActive();
    return activeBehaviours_;
}
const std::vector<Renderable*>& Engine::activeRenderables() const {
    refreshActive();
    return activeRenderables_;
}
const std::vector<Collider*>& Engine::activeColliders() const {
    refreshActive();
    return activeColliders_;
}
const std::vector<RigidBody2D*>& Engine::activeRigidBodies() const {
    refreshActive();
    return activeRigidBodies_;
}

// Only queues the request. frame() opens the screen after all hooks have run, so a behaviour can
// ask for a new screen without its own being closed under it.
void Engine::loadScene(const std::string& name) {
    sceneRequests_.emplace_back(name, false);
}
void Engine::loadSceneAdditive(const std::string& name) {
    sceneRequests_.emplace_back(name, true);
}
// Builds at once, even in mid-frame; unless additive, the open screens are closed on the spot.
void Engine::openSceneNow(const std::string& name, bool additive) {
    buildScene(name, additive);
}

// The first screen in the list is the active one. Additive screens are appended behind it and so
// change neither this name nor the design size.
std::string Engine::activeSceneName() const {
    return scenes_.empty() ? std::string() : scenes_.front()->name();
}
Scene* Engine::activeScene() const {
    return scenes_.empty() ? nullptr : scenes_.front().get();
}
Vec2 Engine::designSize() const {
    return scenes_.empty() ? Vec2{1024, 768} : scenes_.front()->designSize;
}

void Engine::registerSceneBuilder(const std::string& name, std::function<void(Engine&, Scene&)> build) {
    builders_[name] = std::move(build);
}

void Engine::registerComponent(const std::string& typeName, Factory f) {
    factories_[typeName] = std::move(f);
}

void Engine::clearScenes() {
    // The list is emptied first, so code that runs while the objects are marked finds no open
    // screens; `old` keeps the scenes alive until the end.
    auto old = std::move(scenes_);
    scenes_.clear();
    treeChanged();
    for (auto& s : old) {
        // A copy, so the loop holds even if marking an object changes its scene's roots.
        auto roots = s->roots();
        for (auto& r : roots) {
            r->markDestroyed();
            // Kept rather than freed, since the call may come from a behaviour of one of these
            // very objects.
            graveyard_.push_back(r);
        }
    }
    for (auto& st : steps_) {
        st->stopped = true;
        st->finish();
    }
    for (auto& sys : systems_)
        sys->screensCleared(*this);
    // These raw pointers lead into the trees just closed, so nothing is left to destroy.
    pendingDestroy_.clear();
}

// A registered builder takes precedence over a JSON file of the same name.
void Engine::buildScene(const std::string& name, bool additive) {
    Json data;
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        std::string path = Files::join(Files::join(Files::assetsDir(), "scenes"), name + ".json");
        auto text = Files::readText(path);
        if (!text) {
            Log::error("Screen not found: \"" + name + "\" (" + path + ")");
            return;
        }
        try {
            data = Json::parse(*text);
        } catch (const std::exception& ex) {
            Log::error("Screen data of \"" + name + "\" is malformed: " + ex.what());
            return;
        }
    }
    // Comes after reading and parsing, so a missing or malformed file leaves the present screens
    // open.
    if (!additive) clearScenes();
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    // While this is set, createObject puts objects without a parent into this scene instead of the
    // first one.
    buildingScene_ = &scene;
    if (builder != builders_.end()) {
        LoadContext ctx(*this, nullptr, &scene);
        // Lets createFromData calls inside the builder share this context, so their references are
        // resolved together once the whole screen exists.
        buildCtx_ = &ctx;
        ++loadDepth_;
        guarded("screen builder", [&] { builder->second(*this, scene); });
        ctx.finish();
        --loadDepth_;
        buildCtx_ = nullptr;
        buildingScene_ = nullptr;
        // Walks a copy, as activation may run code that adds or removes roots.
        for (auto& r : std::vector(scene.roots()))
            if (r->activeInHierarchy()) r->propagateActive(false);
        return;
    }
    get(data, "design", scene.designSize);
    LoadContext ctx(*this, nullptr, &scene);
    std::vector<GameObject*> made;
    ++loadDepth_;
    if (auto it = data.find("objects"); it != data.end() && it->is_array())
        for (auto& od : *it)
            if (auto* o = createFromData(od, nullptr, &ctx)) made.push_back(o);
    ctx.finish();
    --loadDepth_;
    buildingScene_ = nullptr;
    for (auto* o : made) {
        // Activating an earlier object may have destroyed this one or switched it off.
        if (!isAlive(o) || !o->activeInHierarchy()) continue;
        o->propagateActive(false);
    }
    Log::info("Screen opened: " + name);
}

namespace {
// A template file holds either the object itself or a wrapper with the object under "object".
Json templateObject(const Json& t) {
    return t.contains("object") ? t["object"] : t;
}
} // namespace

// Builds an object, its components and its children from data. Given an outer context, or inside a
// screen builder, it leaves references queued there and activation to whoever opened that context.
// Otherwise it opens its own context, finishes it and activates the tree itself. Returns null when
// the data is no object or its prefab cannot be made.
GameObject* Engine::createFromData(const Json& data, GameObject* parent, LoadContext* outer) {
    if (!data.is_object()) return nullptr;
    if (!outer) outer = buildCtx_;
    std::optional<LoadContext> own;
    if (!outer) own.emplace(*this, nullptr, activeScene());
    bool topLevel = !outer;
    LoadContext& ctx = outer ? *outer : *own;
    if (topLevel) ++loadDepth_;

    GameObject* o = nullptr;
    if (auto p = data.find("prefab"); p != data.end() && p->is_string()) {
        // The instance comes first and the keys below are laid over it: name, transform and active
        // flag replace the prefab's, while components and children are added to its own.
        o = instantiate(*p, parent);
        if (!o) {
            if (topLevel) --loadDepth_;
            return nullptr;
        }
        if (data.contains("name")) o->setName(data.value("name", o->name()));
    } else {
        o = createObject(data.value("name", std::string("GameObject")), parent);
        if (!parent) o->parent_ = nullptr;
    }
    // Starts from the present value, so what the data leaves out is kept: "position": [5] moves a
    // prefab along x only.
    Vec3 v = o->localPosition();
    get(data, "position", v);
    o->setLocalPosition(v);
    v = o->localScale();
    get(data, "scale", v);
    o->setLocalScale(v);
    v = o->localRotation();
    get(data, "rotation", v);
    o->setLocalRotation(v);
    if (auto a = data.find("active"); a != data.end() && a->is_boolean()) {
        o->active_ = a->get<bool>();
        // The flag was written directly, so the tree version has to be raised here.
        treeChanged();
    }

    if (auto cs = data.find("components"); cs != data.end() && cs->is_array()) {
        for (auto& cd : *cs) {
            std::string type = cd.value("type", std::string());
            auto f = factories_.find(type);
            if (f == factories_.end()) {
                // An unknown type costs only that component; the rest of the object still loads.
                Log::error("Unknown component type \"" + type + "\" on \"" + o->name() + "\"");
                continue;
            }
            auto c = f->second();
            // Set before load, so that the component can already reach its object while reading
            // its settings.
            c->object_ = o;
            // An error in load stops here, and the component is attached all the same with
            // whatever it had read.
            guarded("component settings", [&] { c->load(cd, ctx); });
            o->attach(c);
        }
    }
    if (auto ch = data.find("children"); ch != data.end() && ch->is_array())
        for (auto& cd : *ch)
            createFromData(cd, o, &ctx);

    if (topLevel) {
        // References are settled while the load still counts as under way, and only then is the
        // tree activated.
        ctx.finish();
        --loadDepth_;
        if (o->activeInHierarchy() && !loading()) o->propagateActive(false);
    }
    return o;
}

// A child joins its parent's list and scene. An object without a parent goes to the scene being
// built, else to the first open one; with no screen open, a nameless one is made to hold it.
GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(name);
    GameObject* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(o));
        treeChanged();
    } else {
        if (buildingScene_) {
            buildingScene_->addRoot(std::move(o));
        } else {
            if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>(""));
            scenes_.front()->addRoot(std::move(o));
        }
    }
    return raw;
}

GameObject* Engine::instantiate(const std::string& resourcePath, GameObject* parent) {
    // Each template is parsed once and kept by path. Failures are not kept, so a later call tries
    // the file again.
    auto it = templateCache_.find(resourcePath);
    if (it == templateCache_.end()) {
        std::string path = Files::join(Files::assetsDir(), resourcePath + ".json");
        auto text = Files::readText(path);
        if (!text) {
            Log::error("Template not found: \"" + resourcePath + "\"");
            return nullptr;
        }
        try {
            it = templateCache_.emplace(resourcePath, templateObject(Json::parse(*text))).first;
        } catch (const std::exception& ex) {
            Log::error("Template \"" + resourcePath + "\" is malformed: " + ex.what());
            return nullptr;
        }
    }
    // A copy, because the name is changed below and the cached template must stay as it was read.
    Json data = it->second;
    // Without a "name" the last part of the path serves: "ui/Button" gives "Button(Clone)". With
    // no slash, npos + 1 wraps to 0 and the whole path is used.
    std::string base = data.value("name", resourcePath.substr(resourcePath.rfind('/') + 1));
    data["name"] = base + "(Clone)";
    ++loadDepth_;
    LoadContext ctx(*this, nullptr, parent ? parent->scene() : activeScene());
    GameObject* o = createFromData(data, parent, &ctx);
    // References inside a template are relative to its root.
    ctx.setRoot(o);
    // Must follow setRoot, so that the look-ups queued during the load start from the new object.
    ctx.finish();
    --loadDepth_;
    // Inside a larger load this is skipped, and the outermost load activates the tree.
    if (o && !loading() && o->activeInHierarchy()) o->propagateActive(false);
    return o;
}

namespace {
// Counts the objects that copyTree will make, leaving out destroyed branches, so the map can
// reserve its room once.
size_t treeSize(const GameObject& o) {
    size_t n = 1;
    for (auto& ch : o.childList())
        if (!ch->destroyed()) n += treeSize(*ch);
    return n;
}
} // namespace

// Copies one object with its transform, active flag and components, then its children, and notes
// each original with its copy in `map`. The new components are gathered in `made`, because their
// references can be redirected only when the whole tree exists.
GameObject* Engine::copyTree(const GameObject& src, GameObject* into, bool root, CloneMap& map,
                             std::vector<std::shared_ptr<Component>>& made) {
    GameObject* o = createObject(root ? src.name() + "(Clone)" : src.name(), into);
    map.add(&src, o);
    o->localPosition_ = src.localPosition_;
    o->localScale_ = src.localScale_;
    o->localRotation_ = src.localRotation_;
    o->active_ = src.active_;
    treeChanged();
    o->components_.reserve(src.components_.size());
    for (auto& c : src.components_) {
        if (c->destroyed()) continue;
        auto cc = c->clone();
        // A component that gives no copy is left out with a warning; the object is still copied.
        if (!cc) {
            Log::warning(std::string("Component not copied: ") + c->typeName());
            continue;
        }
        made.push_back(cc);
        o->attach(std::move(cc));
    }
    o->children_.reserve(src.children_.size());
    for (auto& ch : src.children_)
        if (!ch->destroyed_) copyTree(*ch, o, false, map, made);
    return o;
}

// Works in two passes: the whole tree is copied first, then each new component swaps its
// references through the map. A reference to an object copied later than its holder is thus
// redirected too.
GameObject* Engine::clone(const GameObject& original, GameObject* parent) {
    CloneMap map;
    map.reserve(treeSize(original));
    std::vector<std::shared_ptr<Component>> made;
    ++loadDepth_;
    GameObject* o = copyTree(original, parent, true, map, made);
    // Pairs were added in copying order; they are sorted once, before the look-ups in remap.
    map.sort();
    for (auto& c : made)
        guarded("clone references", [&] { c->remap(map); });
    --loadDepth_;
    if (!loading() && o->activeInHierarchy()) o->propagateActive(false);
    return o;
}

// Finds active objects only. The roots of all screens are checked before any tree is searched, so
// a root wins over a deeper object of the same name. In a path the first part must name a root.
GameObject* Engine::find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    for (auto& s : scenes_) {
        for (auto& r : s->roots()) {
            if (!r->activeInHierarchy()) continue;
            if (slash != std::string::npos) {
                if (r->name() != nameOrPath.substr(0, slash)) continue;
                auto* o = r->findChild(nameOrPath.substr(slash + 1));
                if (o && o->activeInHierarchy()) return o;
                // Another root of the same name may still hold the rest of the path.
                continue;
            }
            if (r->name() == nameOrPath) return r.get();
        }
    }
    if (slash != std::string::npos) return nullptr;
    // Goes depth first: a child's whole subtree is searched before its next sibling.
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
        for (auto& c : o->childList()) {
            if (!c->activeInHierarchy()) continue;
            if (c->name() == nameOrPath) return c.get();
            if (auto* r = walk(c.get())) return r;
        }
        return nullptr;
    };
    for (auto& s : scenes_)
        for (auto& r : s->roots())
            if (r->activeInHierarchy())
                if (auto* f = walk(r.get())) return f;
    return nullptr;
}

// Only queues the object, which stays in its tree until flushDestroyed at the end of the frame;
// asking twice queues it once.
void Engine::destroy(GameObject* o) {
    if (!isAlive(o)) return;
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), o) == pendingDestroy_.end())
        pendingDestroy_.push_back(o);
}

// Marks and unlinks the object at once, but its memory stays in the graveyard, so code still
// running on it this frame can finish.
void Engine::destroyImmediate(GameObject* o) {
    if (!isAlive(o)) return;
    o->markDestroyed();
    std::shared_ptr<GameObject> keep;
    if (auto* p = o->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [o](auto& c) { return c.get() == o; });
        if (it != sib.end()) {
            // Takes a share of the ownership before the erase, which could otherwise free the
            // object.
            keep = *it;
            sib.erase(it);
        }
    } else if (o->scene_) {
        keep = o->scene_->removeRoot(o);
    }
    if (keep) graveyard_.push_back(std::move(keep));
    treeChanged();
}

void Engine::flushDestroyed() {
    // Destroying one object may queue others, so this repeats until nothing is left.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto* o : batch)
            destroyImmediate(o);
    }
}

void Engine::behaviourStarted(Behaviour*) {}

void Engine::scheduleStep(std::shared_ptr<StepState> s) {
    steps_.push_back(std::move(s));
}

// Removes nothing from steps_, since a step being resumed may call this in the middle of that
// loop; resumeSteps drops finished entries at its end.
void Engine::stopStepsOf(const Behaviour* host) {
    for (auto& s : steps_)
        if (s->host == host && !s->done) {
            s->stopped = true;
            s->finish();
        }
}

int Engine::runningStepCount() const {
    int n = 0;
    for (auto& s : steps_)
        if (!s->done) ++n;
    return n;
}

// Runs twice a frame: with Frame after the updates, for every kind of wait except EndOfFrame, and
// with EndOfFrame after drawing, for that kind alone.
void Engine::resumeSteps(WaitKind phase) {
    // Steps started while resuming wait for the next pass.
    size_t count = steps_.size();
    // The second bound guards against a list that became shorter while a step ran.
    for (size_t i = 0; i < count && i < steps_.size(); ++i) {
        // Holds its own share of the step, because steps_ may grow and move its elements during
        // resume.
        auto st = steps_[i];
        // A step in the middle of running must not be entered again by a nested call.
        if (st->done || st->executing) continue;
        // The host is gone, so the step is ended instead of running on without it.
        if (st->hostRef.expired()) {
            st->stopped = true;
            st->finish();
            continue;
        }
        bool ready = false;
        const Wait& w = st->wait;
        if (phase == WaitKind::EndOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else {
            switch (w.kind) {
            case WaitKind::Frame:
                ready = frameCount_ >= st->readyFrame;
                break;
            case WaitKind::Seconds:
                // The small margin absorbs rounding in the summed time, which could otherwise cost
                // one more frame.
                ready = time_ >= st->resumeAt - 1e-6f;
                break;
            case WaitKind::Condition:
                if (frameCount_ >= st->readyFrame) {
                    // Stays true if the condition throws, so a failing condition lets the step go
                    // on instead of failing again each frame.
                    bool ok = true;
                    guarded("step condition", [&] { ok = !w.condition || w.condition(); });
                    ready = ok;
                }
                break;
            case WaitKind::Step:
                // A step waiting for one earlier in the list can go on in the same pass; if the
                // other comes later, it waits for the next pass.
                ready = !w.step || w.step->done;
                break;
            case WaitKind::None:
                ready = true;
                break;
            default:
                break;
            }
        }
        if (ready) st->resume();
    }
    std::erase_if(steps_, [](auto& s) { return s->done && !s->executing; });
}

void Engine::runSceneRequests() {
    while (!sceneRequests_.empty()) {
        // Requests run in the order they were made. Opening a screen may add more, which the outer
        // loop then picks up.
        auto reqs = std::move(sceneRequests_);
        sceneRequests_.clear();
        for (auto& [name, additive] : reqs)
            buildScene(name, additive);
    }
}

// Destruction and screen changes come after the last hook and the last step, so trees are not
// taken down by the queue while behaviours are being run. The graveyards are emptied after both,
// which keeps pointers to objects destroyed during the frame readable until then.
void Engine::frame() {
    inFrame_ = true;
    dt_ = clock_->tick();
    time_ += dt_;
    ++frameCount_;

    for (auto& sys : systems_)
        guarded("input", [&] { sys->beforeUpdate(*this); });

    // The behaviours active as the frame starts; while the trees stay as they were, each is still active.
    const auto& active = activeBehaviours();
    // A copy, since activeBehaviours() refills its own list when a hook changes a tree; as a
    // member it keeps its capacity between frames.
    frameBehaviours_.assign(active.begin(), active.end());
    const uint64_t version = treeVersion();
    auto live = [version](Behaviour* b) {
        return version == treeVersion() ? b->enabled() && !b->destroyed() : b->isActiveAndEnabled();
    };
    // By index: a behaviour's hook may start the next frame's list, never this one.
    const size_t count = frameBehaviours_.size();
    // All starts come before the first update, so an update can rely on the other behaviours of
    // this list that were live having been started.
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = frameBehaviours_[i]; live(b) && !b->started()) b->runStart();
    // A behaviour that was off during the loop above and switched on since is not started yet, so
    // its updates wait for the next frame.
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = frameBehaviours_[i]; live(b) && b->started())
            guarded(b->typeName(), [b] { b->update(); });

    resumeSteps(WaitKind::Frame);
    for (auto& sys : systems_)
        guarded("systems", [&] { sys->afterUpdate(*this); });

    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = frameBehaviours_[i]; live(b) && b->started())
            guarded(b->typeName(), [b] { b->lateUpdate(); });
    for (size_t i = 0; i < count; ++i)
        if (Behaviour* b = frameBehaviours_[i]; live(b) && b->started())
            guarded(b->typeName(), [b] { b->onGUI(); });

    // With drawing off, steps waiting for the end of the frame still go on.
    if (drawEnabled)
        for (auto& sys : systems_)
            guarded("render", [&] { sys->render(*this); });

    resumeSteps(WaitKind::EndOfFrame);
    guarded("destroying objects", [&] { flushDestroyed(); });
    guarded("opening screens", [&] { runSceneRequests(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    inFrame_ = false;
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i)
        frame();
}

// Runs whole frames until the time has passed or the engine quits. The margin keeps a sum that
// falls just short from costing another frame: from time 0, advance(1) stops at 0.999995.
void Engine::advance(float seconds) {
    float end = time_ + seconds - 1e-5f;
    while (time_ < end && !quit_)
        frame();
}

} // namespace eng
