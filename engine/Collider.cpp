/*
 * Answers which colliders lie under a world point, front-most first, and moves rigid bodies with
 * Box2D. Point tests take the world point back into the object's local plane through Frame, so
 * shapes stay in local units however the object is scaled or turned. Physics filters the engine's
 * active colliders by that test and by scroll areas, then sorts by drawing order, depth and
 * serial. Separately, PhysicsSystem copies object state into bodies, steps the world and writes
 * the result back, dividing by unitsPerMeter on the way in and multiplying on the way out.
 */
#include "Collider.h"

#include "Log.h"
#include "Render.h"
#include "Sprite.h"
#include "UI.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// The object's local plane in world space: world = o + ex * x + ey * y (x and y only).
struct Frame {
    Vec2 o, ex, ey;
    static Frame of(const GameObject& g) {
        // Up the parent chain, one sine and cosine per level.
        Frame f{{0, 0}, {1, 0}, {0, 1}};
        // Each level scales, then turns, then shifts; the axes take no shift. A child at (10, 0)
        // under a parent at (100, 0), scaled by 2 and turned 90 degrees, gets o = (100, 20), ex =
        // (0, 2) and ey = (-2, 0).
        for (const GameObject* o = &g; o; o = o->parent()) {
            Vec3 s = o->localScale(), t = o->localPosition();
            float a = o->localRotation().z * kPi / 180;
            float cs = a == 0 ? 1 : std::cos(a), sn = a == 0 ? 0 : std::sin(a);
            auto map = [&](Vec2 v) {
                v = {v.x * s.x, v.y * s.y};
                return Vec2{v.x * cs - v.y * sn, v.x * sn + v.y * cs};
            };
            f.o = map(f.o) + t.xy();
            f.ex = map(f.ex);
            f.ey = map(f.ey);
        }
        return f;
    }
    Vec2 apply(Vec2 p) const { return o + ex * p.x + ey * p.y; }
};

Rect boundsOf(const Frame& f, const std::vector<Vec2>& local) {
    // Starts inside out so that the first point sets both corners. An empty list would return it
    // that way, so callers must pass at least one point.
    Rect r{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 p : local) {
        Vec2 w = f.apply(p);
        r.min = {std::min(r.min.x, w.x), std::min(r.min.y, w.y)};
        r.max = {std::max(r.max.x, w.x), std::max(r.max.y, w.y)};
    }
    return r;
}

std::optional<Vec2> readPoint(const Json& j) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return Vec2{j[0].get<float>(), j[1].get<float>()};
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
        return Vec2{j["x"].get<float>(), j["y"].get<float>()};
    return std::nullopt;
}

// Crossing test; points on an edge count as inside.
bool insidePath(const std::vector<Vec2>& path, Vec2 p) {
    size_t n = path.size();
    if (n < 3) return false;
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = path[i], b = path[j];
        // Zero when p lies on the line through a and b; the range checks below then keep p within
        // the edge itself, give or take the tolerance.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-6f && p.x >= std::min(a.x, b.x) - 1e-6f &&
            p.x <= std::max(a.x, b.x) + 1e-6f && p.y >= std::min(a.y, b.y) - 1e-6f &&
            p.y <= std::max(a.y, b.y) + 1e-6f)
            return true;
        // One end must be above p and the other not, so a corner shared by two edges is not
        // counted twice, and a level edge is skipped before the division by its zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

} // namespace

// --- Collider ---

bool Collider::isActive() const {
    GameObject* o = gameObject();
    return enabled && o && !destroyed() && o->activeInHierarchy();
}

void Collider::loadCollider(const Json& data) {
    get(data, "enabled", enabled);
}

std::optional<Vec2> Collider::toLocal(Vec2 world) const {
    if (!gameObject()) return std::nullopt;
    Frame f = Frame::of(*gameObject());
    float det = f.ex.x * f.ey.y - f.ey.x * f.ex.y;
    // An object scaled to zero on one axis has no inverse: its plane is flattened to a line. The
    // box and polygon tests treat this as a miss.
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;
    Vec2 d = world - f.o;
    // Solves d = ex * x + ey * y by Cramer's rule. With o = (100, 20), ex = (0, 2), ey = (-2, 0)
    // and world (100, 24), d is (0, 4) and det is 4, which gives (2, 0).
    return Vec2{(d.x * f.ey.y - d.y * f.ey.x) / det, (f.ex.x * d.y - f.ex.y * d.x) / det};
}

Vec2 Collider::toWorld(Vec2 local) const {
    if (!gameObject()) return local;
    return Frame::of(*gameObject()).apply(local);
}

// --- BoxCollider ---

bool BoxCollider::contains(Vec2 world) const {
    auto p = toLocal(world);
    if (!p) return false;
    Vec2 d = *p - center;
    // The size may be negative, hence the absolute values. The edge counts as inside, with a small
    // margin in local units for rounding in toLocal.
    return std::abs(d.x) <= std::abs(size.x) * 0.5f + 1e-4f &&
           std::abs(d.y) <= std::abs(size.y) * 0.5f + 1e-4f;
}

Rect BoxCollider::bounds() const {
    if (!gameObject()) return Rect::fromCenter(center, size);
    Vec2 h = size * 0.5f;
    // All four corners are needed: once the object is turned, two opposite ones no longer span the
    // world box.
    return boundsOf(Frame::of(*gameObject()), {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y},
                                               center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}});
}

void BoxCollider::load(const Json& data, LoadContext&) {
    loadCollider(data);
    get(data, "size", size);
    get(data, "center", center);
}

// --- CircleCollider ---

float CircleCollider::worldRadius() const {
    if (!gameObject()) return radius;
    Frame f = Frame::of(*gameObject());
    // The longer axis wins, so under uneven scale the shape stays a circle instead of becoming an
    // ellipse: radius 10 with axes of length 2 and 3 gives 30.
    return radius * std::max(f.ex.length(), f.ey.length());
}

bool CircleCollider::contains(Vec2 world) const {
    Vec2 c = toWorld(center);
    return (world - c).length() <= worldRadius() + 1e-4f;
}

Rect CircleCollider::bounds() const {
    float r = worldRadius();
    return Rect::fromCenter(toWorld(center), {2 * r, 2 * r});
}

void CircleCollider::load(const Json& data, LoadContext&) {
    loadCollider(data);
    get(data, "radius", radius);
    get(data, "center", center);
}

// --- PolygonCollider ---

std::function<std::optional<AlphaMask>(const GameObject&)> PolygonCollider::maskSource;

// Covers the opaque part of the mask with rectangles, each a path of four local points. Cells are
// scanned row by row into runs, and equal runs on neighbouring rows are joined to keep the number
// of paths down. Earlier paths are dropped first, so an unusable mask leaves the collider without
// a shape.
void PolygonCollider::fromAlphaMask(const AlphaMask& mask, uint8_t threshold, int cell) {
    paths.clear();
    if (mask.width <= 0 || mask.height <= 0 || mask.alpha.size() < size_t(mask.width) * size_t(mask.height))
        return;
    cell = std::max(1, cell);
    // Rounded up so that a partial cell at the edge is kept: width 10 with cell 4 gives 3 columns,
    // the last covering pixels 8 and 9.
    int cols = (mask.width + cell - 1) / cell, rows = (mask.height + cell - 1) / cell;
    auto opaque = [&](int cx, int cy) {
        // A single pixel at or above the threshold fills its whole cell, so a larger cell makes
        // the shape coarser and wider, never narrower.
        for (int y = cy * cell; y < std::min(mask.height, (cy + 1) * cell); ++y)
            for (int x = cx * cell; x < std::min(mask.width, (cx + 1) * cell); ++x)
                if (mask.at(x, y) >= threshold) return true;
        return false;
    };
    Vec2 unit{mask.local.size().x / float(mask.width), mask.local.size().y / float(mask.height)};
    auto toLocalPx = [&](float px, float py) {
        return Vec2{mask.local.min.x + px * unit.x, mask.local.min.y + py * unit.y};
    };
    // Runs of opaque cells per row; a run repeated on the next row grows its rectangle upward.
    struct Open {
        int x0, x1, y0;
    };
    std::vector<Open> open;
    auto close = [&](const Open& r, int yEnd) {
        // The last cell may reach past the mask, so the far edges are cut back: with width 10 and
        // cell 4, column end 3 gives 10 and not 12.
        float x0 = float(r.x0 * cell), x1 = float(std::min(mask.width, r.x1 * cell));
        float y0 = float(r.y0 * cell), y1 = float(std::min(mask.height, yEnd * cell));
        paths.push_back({toLocalPx(x0, y0), toLocalPx(x1, y0), toLocalPx(x1, y1), toLocalPx(x0, y1)});
    };
    // Goes one row past the last with no runs, which closes every rectangle still open there.
    for (int cy = 0; cy <= rows; ++cy) {
        std::vector<std::pair<int, int>> runs;
        if (cy < rows)
            for (int cx = 0; cx < cols;) {
                if (!opaque(cx, cy)) {
                    ++cx;
                    continue;
                }
                int start = cx;
                while (cx < cols && opaque(cx, cy))
                    ++cx;
                runs.emplace_back(start, cx);
            }
        std::vector<Open> next;
        for (auto& r : open) {
            // Both ends must match. Runs 1 to 3 on rows 0 and 1, then 1 to 4 on row 2, close one
            // rectangle over rows 0 and 1 and open another at row 2.
            auto it = std::find(runs.begin(), runs.end(), std::pair{r.x0, r.x1});
            if (it != runs.end()) {
                next.push_back(r);
                // A matched run is taken out; what remains in runs after this loop starts new
                // rectangles.
                runs.erase(it);
            } else {
                close(r, cy);
            }
        }
        for (auto& [x0, x1] : runs)
            next.push_back({x0, x1, cy});
        open = std::move(next);
    }
}

std::optional<AlphaMask> PolygonCollider::spriteMask(const GameObject& o) {
    const Sprite* s = o.getComponent<Sprite>();
    const SpriteFrame* f = s ? s->frame() : nullptr;
    if (!f || f->width() <= 0 || f->height() <= 0) return std::nullopt;
    AlphaMask m;
    m.width = f->width();
    m.height = f->height();
    m.alpha.resize(size_t(m.width) * size_t(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.alpha[size_t(y) * size_t(m.width) + size_t(x)] =
                uint8_t(std::lround(s->readPixel(x, y).a * 255));
    if (s->atlas() && !s->runtimeTexture()) {
        // The drawn (trimmed) part in local units, as the sprite lays it out around its anchor.
        float k = 1 / s->atlas()->pixelsPerUnit();
        // The anchor and trim are in pixels with y going down, while local y goes up. With trim
        // (4, 6), anchor (20, 30) and k = 0.01, l is -0.16 and t is 0.24; a part 32 by 48 pixels
        // then gives r = 0.16 and b = -0.24.
        float l = (float(f->trim.x) - f->anchor.x) * k, t = (f->anchor.y - float(f->trim.y)) * k;
        float r = l + float(m.width) * k, b = t - float(m.height) * k;
        m.local = {{l * s->scale.x, b * s->scale.y}, {r * s->scale.x, t * s->scale.y}};
    } else {
        // A run-time texture: its world box taken back to local units (exact while the object is not turned).
        Rect w = s->bounds();
        auto* c = o.getComponent<PolygonCollider>();
        // The conversion goes through the object's polygon collider; without one, or with a
        // flattened object, there is no mask.
        auto a = c ? c->toLocal(w.min) : std::nullopt, z = c ? c->toLocal(w.max) : std::nullopt;
        if (!a || !z) return std::nullopt;
        // A negative scale swaps the corners on the way back, so they are put in order again.
        m.local = {{std::min(a->x, z->x), std::min(a->y, z->y)},
                   {std::max(a->x, z->x), std::max(a->y, z->y)}};
    }
    return m;
}

void PolygonCollider::ensureMask() const {
    if (!fromPicture_ || maskTried_ || !gameObject()) return;
    // Set before the attempt, so a missing picture is logged once and not on each query. It also
    // means that a picture arriving after a failed attempt is not picked up here.
    maskTried_ = true;
    // A maskSource, when set, replaces the sprite's own picture entirely; spriteMask is not a
    // fallback for an empty result from it.
    auto mask = maskSource ? maskSource(*gameObject()) : spriteMask(*gameObject());
    if (!mask) {
        Log::warning("PolygonCollider on \"" + gameObject()->name() + "\": no picture for the alpha mask");
        return;
    }
    // The shape is a cache of the picture, built on first use, once the sprite has its image.
    const_cast<PolygonCollider*>(this)->fromAlphaMask(*mask);
}

bool PolygonCollider::contains(Vec2 world) const {
    ensureMask();
    auto p = toLocal(world);
    if (!p) return false;
    // The shape is the union of its paths: one path inside another cuts no hole.
    return std::any_of(paths.begin(), paths.end(), [&](const auto& path) { return insidePath(path, *p); });
}

Rect PolygonCollider::bounds() const {
    ensureMask();
    std::vector<Vec2> all;
    for (auto& path : paths)
        all.insert(all.end(), path.begin(), path.end());
    // With no points there is nothing to span, so the result is an empty box at the object's
    // position, or at the origin without an object.
    if (all.empty() || !gameObject()) {
        Vec2 at = gameObject() ? gameObject()->position().xy() : Vec2{};
        return {at, at};
    }
    return boundsOf(Frame::of(*gameObject()), all);
}

// Entries that are not points are skipped and the rest keep their order. The alphaMask flag only
// asks for a shape from the picture; the mask is built on the first contains or bounds, and its
// rectangles then replace any points given here.
void PolygonCollider::load(const Json& data, LoadContext&) {
    loadCollider(data);
    if (auto it = data.find("points"); it != data.end() && it->is_array()) {
        std::vector<Vec2> pts;
        for (auto& p : *it)
            if (auto v = readPoint(p)) pts.push_back(*v);
        setPoints(std::move(pts));
    }
    get(data, "alphaMask", fromPicture_);
}

// --- queries ---

namespace {

// Marks "nothing drawn", so that 0 and negative sorting orders remain usable values.
constexpr int kNoOrder = std::numeric_limits<int>::min();

// A renderer that is switched off still counts here, unlike in lowestDrawnBelow, so hiding an
// object's picture does not change its place among the hits.
int ownOrder(const GameObject& o) {
    int best = kNoOrder;
    for (auto& part : o.components())
        if (auto* r = dynamic_cast<const Renderable*>(part.get()); r && !r->destroyed())
            best = std::max(best, r->sortingOrder);
    return best;
}

// The back-most of what is drawn under the object: a veil's own picture lies under its panel.
int lowestDrawnBelow(const GameObject& o) {
    int low = kNoOrder;
    auto keep = [&low](int v) {
        if (v != kNoOrder) low = low == kNoOrder ? v : std::min(low, v);
    };
    for (auto& c : o.childList()) {
        // An inactive child hides its whole branch, so the search does not go below it.
        if (!c->activeSelf()) continue;
        for (auto& part : c->components())
            if (auto* r = dynamic_cast<const Renderable*>(part.get());
                r && !r->destroyed() && r->rendererEnabled)
                keep(r->sortingOrder);
        keep(lowestDrawnBelow(*c));
    }
    return low;
}

} // namespace

int Physics::sortingOrderOf(const GameObject& o) {
    // The object's own order comes first even if its children are drawn elsewhere. With none of
    // its own and children at 7 and 3, the result is 3.
    if (int own = ownOrder(o); own != kNoOrder) return own;
    // Nothing drawn of its own (a full-screen tap-catcher): it lies where what it holds is drawn,
    // else where its parent is drawn.
    if (int below = lowestDrawnBelow(o); below != kNoOrder) return below;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (int own = ownOrder(*p); own != kNoOrder) return own;
    return 0;
}

// Higher order wins, then smaller z, then larger serial. The sort in raycastAll uses the same
// three keys, so change both together or the two will disagree on what is in front.
bool Physics::inFront(const GameObject& a, const GameObject& b) {
    int oa = sortingOrderOf(a), ob = sortingOrderOf(b);
    if (oa != ob) return oa > ob;
    float za = a.position().z, zb = b.position().z;
    if (za != zb) return za < zb;
    return a.serial() > b.serial();
}

std::vector<RaycastHit> Physics::raycastAll(Engine& e, Vec2 world) {
    struct Item {
        RaycastHit hit;
        int order;
        uint64_t serial;
    };
    std::vector<Item> items;
    // A copy: a shape built on first use may read the trees.
    thread_local std::vector<Collider*> colliders;
    const auto& active = e.activeColliders();
    colliders.assign(active.begin(), active.end());
    // Worked out once per query, so that without an active scroll area the search for a clipping
    // one is skipped for each hit.
    bool clips = std::any_of(ScrollArea::all().begin(), ScrollArea::all().end(),
                             [](const ScrollArea* s) { return s->content && s->isActive(); });
    for (Collider* c : colliders) {
        if (!c->isActive() || !c->contains(world)) continue;
        GameObject* o = c->gameObject();
        // Content scrolled out of its area is not drawn there, so it is not touched there.
        if (clips)
            if (ScrollArea* s = ScrollArea::clipping(*o))
                if (auto f = s->frame(); f && !f->contains(world)) continue;
        // The test uses x and y only; the hit takes its z from the object, and the sort below
        // relies on that as its depth key.
        items.push_back({{c, Vec3(world.x, world.y, o->position().z)}, sortingOrderOf(*o), o->serial()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order > b.order;
        if (a.hit.point.z != b.hit.point.z) return a.hit.point.z < b.hit.point.z;
        return a.serial > b.serial;
    });
    std::vector<RaycastHit> out;
    out.reserve(items.size());
    for (auto& i : items)
        out.push_back(i.hit);
    return out;
}

std::optional<RaycastHit> Physics::raycast(Engine& e, Vec2 world) {
    auto all = raycastAll(e, world);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<Collider*> Physics::overlapPoint(Engine& e, Vec2 world) {
    std::vector<Collider*> out;
    for (auto& h : raycastAll(e, world))
        out.push_back(h.collider);
    return out;
}

// --- RigidBody2D ---

RigidBody2D::RigidBody2D(const RigidBody2D& o)
    : Component(o), bodyType(o.bodyType), gravityScale(o.gravityScale), fixedRotation(o.fixedRotation) {}

RigidBody2D::~RigidBody2D() {
    destroyBody();
}

// Reached from both onDestroyed and the destructor, so the pointers are cleared to make a second
// call do nothing. If the physics system goes first, it clears them itself and the body is not
// freed twice.
void RigidBody2D::destroyBody() {
    if (body_ && world_) world_->DestroyBody(body_);
    body_ = nullptr;
    world_ = nullptr;
}

void RigidBody2D::onDestroyed() {
    destroyBody();
}

Vec2 RigidBody2D::velocity() const {
    // A velocity that has been set but not yet stepped is reported back as it was given, even
    // before a body exists.
    if (pendingVelocity_) return *pendingVelocity_;
    if (!body_) return {};
    auto* sys = Engine::currentOrNull() ? Engine::current().system<PhysicsSystem>() : nullptr;
    float upm = sys ? sys->unitsPerMeter : 100;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x * upm, v.y * upm};
}

void RigidBody2D::setVelocity(Vec2 v) {
    // Only stored here; the next afterUpdate hands it to the body, creating that body first if
    // need be.
    pendingVelocity_ = v;
}

void RigidBody2D::load(const Json& data, LoadContext&) {
    std::string type;
    get(data, "bodyType", type);
    if (type == "dynamic")
        bodyType = BodyType::Dynamic;
    else if (type == "kinematic")
        bodyType = BodyType::Kinematic;
    else if (type == "static")
        bodyType = BodyType::Static;
    else if (!type.empty())
        Log::warning("RigidBody2D: unknown bodyType \"" + type + "\"");
    get(data, "gravityScale", gravityScale);
    get(data, "fixedRotation", fixedRotation);
}

// --- PhysicsSystem ---

namespace {
b2BodyType b2Type(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

// Gravity is given in world units: 980 units at 100 units per metre becomes 9.8 for Box2D.
PhysicsSystem::PhysicsSystem(Vec2 gravity) : gravity_(gravity) {
    world_ = std::make_unique<b2World>(b2Vec2(gravity.x / unitsPerMeter, gravity.y / unitsPerMeter));
}

PhysicsSystem::~PhysicsSystem() {
    // The world takes its bodies with it; the components must not touch them afterwards.
    for (auto& w : bodies_)
        if (auto c = w.lock()) {
            auto* rb = static_cast<RigidBody2D*>(c.get());
            rb->body_ = nullptr;
            rb->world_ = nullptr;
        }
}

void PhysicsSystem::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x / unitsPerMeter, g.y / unitsPerMeter));
}

int PhysicsSystem::bodyCount() const {
    return world_->GetBodyCount();
}

// Builds the body at the object's current place and scale. A box collider is preferred to a
// circle, and other collider kinds add no fixture. Fixtures are made only here, so a later change
// of collider size or object scale does not reach an existing body.
void PhysicsSystem::createBody(RigidBody2D& rb) {
    GameObject* o = rb.gameObject();
    Vec3 pos = o->position();
    float rot = o->worldRotationZ();
    b2BodyDef def;
    def.type = b2Type(rb.bodyType);
    def.position.Set(pos.x / unitsPerMeter, pos.y / unitsPerMeter);
    def.angle = rot * kPi / 180;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.fixedRotation;
    b2Body* body = world_->CreateBody(&def);
    Vec3 s = o->lossyScale();
    if (auto* box = o->getComponent<BoxCollider>()) {
        b2PolygonShape shape;
        // Box2D takes half extents in metres: size 200 at scale 1 and 100 units per metre gives 1.
        // The floor keeps a zero size from making a degenerate polygon.
        float hx = std::max(1e-3f, std::abs(box->size.x * s.x) * 0.5f / unitsPerMeter);
        float hy = std::max(1e-3f, std::abs(box->size.y * s.y) * 0.5f / unitsPerMeter);
        shape.SetAsBox(hx, hy,
                       b2Vec2(box->center.x * s.x / unitsPerMeter, box->center.y * s.y / unitsPerMeter), 0);
        body->CreateFixture(&shape, 1.0f);
    } else if (auto* circle = o->getComponent<CircleCollider>()) {
        b2CircleShape shape;
        shape.m_radius = std::max(1e-3f, circle->worldRadius() / unitsPerMeter);
        shape.m_p.Set(circle->center.x * s.x / unitsPerMeter, circle->center.y * s.y / unitsPerMeter);
        body->CreateFixture(&shape, 1.0f);
    }
    if (!body->GetFixtureList() && rb.bodyType == BodyType::Dynamic) {
        // A body without a shape still gets a unit mass, so it falls.
        b2MassData md;
        md.mass = 1;
        md.center.SetZero();
        md.I = 1;
        body->SetMassData(&md);
    }
    rb.body_ = body;
    rb.world_ = world_.get();
    // Recorded now so that the comparison in afterUpdate does not take a new body for a moved one.
    rb.lastPosition_ = pos;
    rb.lastRotation_ = rot;
    bodies_.push_back(rb.weak_from_this());
}

// Runs in three passes: switch off the bodies of inactive objects, bring the active bodies in line
// with their components, then step the world and copy the results back.
void PhysicsSystem::afterUpdate(Engine& e) {
    std::erase_if(bodies_, [](auto& w) { return w.expired(); });
    // Bodies of objects gone inactive stop; the active ones are in the engine's list.
    for (auto& w : bodies_) {
        auto* rb = static_cast<RigidBody2D*>(w.lock().get());
        if (!rb || !rb->body_ || rb->destroyed() || !rb->gameObject()) continue;
        bool active = rb->gameObject()->activeInHierarchy();
        if (!active && rb->body_->IsEnabled()) rb->body_->SetEnabled(false);
    }
    const auto& all = e.activeRigidBodies();
    live_.assign(all.begin(), all.end());
    // Skipped entries are squeezed out of live_, so each one left has an object and a body and the
    // loop after the step needs no checks.
    size_t kept = 0;
    for (RigidBody2D* rb : live_) {
        GameObject* o = rb->gameObject();
        if (!o || rb->destroyed()) continue;
        if (!rb->body_) createBody(*rb);
        b2Body* body = rb->body_;
        if (!body->IsEnabled()) body->SetEnabled(true);
        if (body->GetType() != b2Type(rb->bodyType)) body->SetType(b2Type(rb->bodyType));
        body->SetGravityScale(rb->gravityScale);
        body->SetFixedRotation(rb->fixedRotation);
        // Code or a tween moved the object since the last step: the body follows.
        Vec3 pos = o->position();
        float rot = o->worldRotationZ();
        // An exact comparison works because the last values were read back from the object itself,
        // so an untouched object compares equal and its body is not moved needlessly.
        if (!(pos == rb->lastPosition_) || rot != rb->lastRotation_)
            body->SetTransform(b2Vec2(pos.x / unitsPerMeter, pos.y / unitsPerMeter), rot * kPi / 180);
        if (rb->pendingVelocity_) {
            body->SetLinearVelocity(
                b2Vec2(rb->pendingVelocity_->x / unitsPerMeter, rb->pendingVelocity_->y / unitsPerMeter));
            // A sleeping body is not simulated, so it is woken for the new velocity.
            body->SetAwake(true);
            rb->pendingVelocity_.reset();
        }
        live_[kept++] = rb;
    }
    live_.resize(kept);
    // A negative frame time counts as zero. The 8 and 3 are Box2D's velocity and position
    // iterations.
    world_->Step(std::max(0.0f, e.deltaTime()), 8, 3);
    for (RigidBody2D* rb : live_) {
        GameObject* o = rb->gameObject();
        if (rb->bodyType != BodyType::Static) {
            b2Vec2 p = rb->body_->GetPosition();
            Vec3 old = o->position();
            // Box2D has no depth, so the object keeps its own z.
            o->setPosition({p.x * unitsPerMeter, p.y * unitsPerMeter, old.z});
            float deg = rb->body_->GetAngle() * 180 / kPi;
            Vec3 r = o->localRotation();
            // The body's angle is a world angle, so only the difference is added to the local one.
            // Local 10 under a parent turned by 30 is 40 in the world; a body at 45 gives 10 + 45
            // - 40 = 15.
            o->setLocalRotation({r.x, r.y, r.z + deg - o->worldRotationZ()});
        }
        // Read back from the object and not taken from the body, since the trip through the
        // parents may round. Static bodies are recorded too, though the step does not move their
        // objects.
        rb->lastPosition_ = o->position();
        rb->lastRotation_ = o->worldRotationZ();
    }
}

} // namespace eng
