#pragma once
#include "Engine.h"
#include "Math.h"
#include "Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class b2World;
class b2Body;

namespace eng {

// A 2D hit shape in its object's local plane; it turns, scales and moves with the object.
class Collider : public Component {
public:
    bool enabled = true;

    // Whether the world point lies on the shape (edges included).
    virtual bool contains(Vec2 world) const = 0;
    // World axis-aligned box around the shape.
    virtual Rect bounds() const = 0;
    // Switched on and its object active in the hierarchy.
    bool isActive() const;

protected:
    // "enabled"; "center" for the shapes that have one.
    void loadCollider(const Json& data);
    // World point to the object's local plane; nullopt when the object is squashed flat.
    std::optional<Vec2> toLocal(Vec2 world) const;
    Vec2 toWorld(Vec2 local) const;
};

// A rectangle of `size` around `center` (local units, before the object's scale).
class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    Vec2 center;
    bool contains(Vec2 world) const override;
    Rect bounds() const override;
    void load(const Json& data, LoadContext& ctx) override; // "size", "center", "enabled"
};

// A circle that stays round: its radius grows with the larger of the object's x and y scales.
class CircleCollider : public Collider {
    ENG_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;
    Vec2 center;
    bool contains(Vec2 world) const override;
    Rect bounds() const override;
    float worldRadius() const;
    void load(const Json& data, LoadContext& ctx) override; // "radius", "center", "enabled"
};

// Alpha values of a picture laid over a local rectangle; row 0 is the bottom row.
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha; // width * height
    Rect local;                 // where the picture lies in its object's local units
    uint8_t at(int x, int y) const { return alpha[size_t(y) * size_t(width) + size_t(x)]; }
};

// One or more closed outlines in local units; a point inside any of them is inside the shape.
class PolygonCollider : public Collider {
    ENG_COMPONENT(PolygonCollider)
public:
    std::vector<std::vector<Vec2>> paths;

    void setPoints(std::vector<Vec2> points) { paths = {std::move(points)}; }
    // The opaque pixels (alpha >= threshold) as rectangles of merged runs; cell > 1 samples
    // blocks of cell x cell pixels (a block counts when any of its pixels is opaque).
    void fromAlphaMask(const AlphaMask& mask, uint8_t threshold = 128, int cell = 1);

    bool contains(Vec2 world) const override;
    Rect bounds() const override;
    // "points": [[x, y], ...], "enabled"; "alphaMask": true builds the shape from the object's
    // sprite on first use.
    void load(const Json& data, LoadContext& ctx) override;

    // The opaque shape of the object's sprite (its current picture, as drawn in simple mode).
    static std::optional<AlphaMask> spriteMask(const GameObject& o);
    // Replaces spriteMask for "alphaMask" shapes when set.
    static std::function<std::optional<AlphaMask>(const GameObject&)> maskSource;

private:
    void ensureMask() const;
    bool fromPicture_ = false;
    mutable bool maskTried_ = false;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point; // on the collider's plane (the object's depth)
};

// Queries over the colliders of the open screens. Disabled colliders and inactive objects are skipped.
// Results are front-most first, in the reverse of drawing order: the higher sorting order of the
// collider object's renderables, then the nearer object (lower z: the camera looks toward +z from
// in front), then the newer object. An object that draws nothing itself ranks at the lowest order
// drawn beneath it (a veil under its panel), else at its nearest drawn ancestor's.
class Physics {
public:
    static std::vector<Collider*> overlapPoint(Engine& e, Vec2 world);
    // The camera's ray through a world point, straight into the screen.
    static std::optional<RaycastHit> raycast(Engine& e, Vec2 world);
    static std::vector<RaycastHit> raycastAll(Engine& e, Vec2 world);
    // True when a lies in front of b.
    static bool inFront(const GameObject& a, const GameObject& b);
    static int sortingOrderOf(const GameObject& o);
};

enum class BodyType { Dynamic, Kinematic, Static };

// A Box2D body following its object; shaped by the box or circle collider of the same object.
class RigidBody2D : public Component {
    ENG_COMPONENT(RigidBody2D)
public:
    RigidBody2D() = default;
    RigidBody2D(const RigidBody2D& o);
    ~RigidBody2D() override;

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    bool fixedRotation = false;

    Vec2 velocity() const; // world units a second
    void setVelocity(Vec2 v);
    bool hasBody() const { return body_ != nullptr; }

    // "bodyType": "dynamic" | "kinematic" | "static", "gravityScale", "fixedRotation"
    void load(const Json& data, LoadContext& ctx) override;
    void onDestroyed() override;

private:
    friend class PhysicsSystem;
    void destroyBody();
    b2Body* body_ = nullptr;
    b2World* world_ = nullptr;
    std::optional<Vec2> pendingVelocity_;
    Vec3 lastPosition_;
    float lastRotation_ = 0;
};

// Steps the rigid bodies after the behaviours' update. Units: world units; `unitsPerMeter` maps them
// to Box2D's metres.
class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(Vec2 gravity = {0, -9.81f * 100});
    ~PhysicsSystem() override;
    void afterUpdate(Engine& e) override;
    void setGravity(Vec2 g);
    Vec2 gravity() const { return gravity_; }
    int bodyCount() const;
    float unitsPerMeter = 100;

private:
    void createBody(RigidBody2D& rb);
    Vec2 gravity_;
    std::unique_ptr<b2World> world_;
    std::vector<std::weak_ptr<Component>> bodies_;
    std::vector<RigidBody2D*> live_;
};

} // namespace eng
