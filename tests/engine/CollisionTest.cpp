/*
 * Tests collider shapes, point queries and falling bodies in a small engine scene. Colliders take
 * their place, turn and scale from their object and its parents, and contains() answers in world
 * coordinates with y up. Polygon shapes come from an alpha mask, given directly or taken from the
 * object's sprite. Physics queries then choose among the colliders of a whole engine, while
 * gravity needs a PhysicsSystem added and time advanced.
 */
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Collide : ::testing::Test {
    Collide() { eng::Log::setEcho(false); }
    eng::Engine e;
};

TEST_F(Collide, OrientedBoxFollowsRotationScaleAndParent) {
    // A 10 x 4 box, scaled 2 along its own x and turned a quarter: 4 wide and 20 tall on screen.
    auto* parent = e.createObject("p");
    parent->setPosition({100, 100});
    auto* o = e.createObject("o", parent);
    o->setLocalScale({2, 1, 1});
    o->setLocalRotation({0, 0, 90});
    auto* box = o->addComponent<eng::BoxCollider>();
    box->size = {10, 4};
    struct Case {
        eng::Vec2 p;
        bool in;
    };
    // Around the parent's position (100, 100) the turned box spans x 98 to 102 and y 90 to 110,
    // and the points lie just inside or outside those edges.
    const std::array<Case, 6> cases{{
        {{100, 100}, true},
        {{100, 109.9f}, true},
        {{101.9f, 90.1f}, true},
        {{100, 110.5f}, false},
        {{102.5f, 100}, false},
        {{104, 104}, false}, // inside the unturned box, outside the turned one
    }};
    for (auto [p, in] : cases) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(box->contains(p), in);
    }
    eng::Rect b = box->bounds();
    EXPECT_NEAR(b.min.x, 98, 1e-3);
    EXPECT_NEAR(b.max.y, 110, 1e-3);

    // Squashed to nothing (a hidden element): nothing is inside.
    o->setLocalScale({0, 0, 1});
    EXPECT_FALSE(box->contains({100, 100}));
}

TEST_F(Collide, CircleStaysRoundUnderUnevenScale) {
    auto* o = e.createObject("o");
    o->setLocalScale({2, 1, 1});
    auto* c = o->addComponent<eng::CircleCollider>();
    c->radius = 10;
    // The larger scale sets the radius: 10 x 2 = 20 in all directions, though y itself is not
    // scaled. The point (-14, 14) is about 19.8 away and so still inside.
    EXPECT_TRUE(c->contains({0, 19.5f}));
    EXPECT_FALSE(c->contains({0, 20.5f}));
    EXPECT_TRUE(c->contains({-14, 14}));
}

TEST_F(Collide, AlphaMaskShapeCoversTheOpaquePixels) {
    // 4 x 3 picture over a 40 x 30 local box, row 0 at the bottom:
    //   . . . X
    //   X X . X
    //   X X . X
    eng::AlphaMask m;
    m.width = 4;
    m.height = 3;
    // Listed from the bottom row up, the reverse of the drawing above. Each pixel covers 10 x 10
    // of the local box, so (25, 5) falls in the clear third column and (35, 25) in the opaque top
    // right pixel.
    m.alpha = {255, 255, 0, 255, 255, 255, 0, 255, 0, 0, 0, 255};
    m.local = {{0, 0}, {40, 30}};
    auto* o = e.createObject("o");
    auto* poly = o->addComponent<eng::PolygonCollider>();
    poly->fromAlphaMask(m);
    EXPECT_EQ(poly->paths.size(), 2u); // the two-row block and the right column
    struct Case {
        eng::Vec2 p;
        bool in;
    };
    for (auto [p, in] : std::array<Case, 5>{
             {{{5, 5}, true}, {{15, 15}, true}, {{25, 5}, false}, {{5, 25}, false}, {{35, 25}, true}}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(poly->contains(p), in);
    }
}

TEST_F(Collide, AlphaMaskFromDataFollowsTheSpritePicture) {
    e.registerComponent<eng::PolygonCollider>("PolygonCollider");
    e.registerComponent<eng::Sprite>("Sprite");
    auto* o = e.createFromData(eng::Json::parse(R"({"name": "shape", "position": [50, 50, 0],
        "components": [{"type": "Sprite"}, {"type": "PolygonCollider", "alphaMask": true}]})"),
                               nullptr);
    ASSERT_NE(o, nullptr);
    auto tex = std::make_shared<eng::Texture>(2, 2);
    tex->setPixel(0, 0, {1, 0, 0, 1}); // the top left pixel (rows run from the top)
    // The texture arrives after the collider was created, so the shape has to follow the sprite's
    // present picture. With the object at (50, 50), the top left pixel holds (49.5, 50.5), as
    // world y runs up while texture rows run down.
    o->getComponent<eng::Sprite>()->setTexture(tex, 1);
    auto* poly = o->getComponent<eng::PolygonCollider>();
    EXPECT_TRUE(poly->contains({49.5f, 50.5f}));
    EXPECT_FALSE(poly->contains({50.5f, 50.5f}));
    EXPECT_FALSE(poly->contains({49.5f, 49.5f}));
}

TEST_F(Collide, RaycastSkipsSwitchedOffCollidersAndGivesTheHitPoint) {
    // All three boxes share one centre and differ in z, where the lower value is hit first. With
    // near's collider disabled, mid at -1 wins over far at 0.
    auto make = [&](const char* name, float z) {
        auto* o = e.createObject(name);
        o->setPosition({0, 0, z});
        o->addComponent<eng::BoxCollider>()->size = {10, 10};
        return o;
    };
    auto* near = make("near", -2);
    auto* mid = make("mid", -1);
    auto* far = make("far", 0);
    near->getComponent<eng::Collider>()->enabled = false;
    auto hit = eng::Physics::raycast(e, {1, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), mid);
    EXPECT_EQ(hit->point, (eng::Vec3{1, 1, -1}));
    mid->setActive(false);
    auto all = eng::Physics::overlapPoint(e, {1, 1});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->gameObject(), far);
    // The boxes reach 5 from the centre, so x 6 misses them.
    EXPECT_FALSE(eng::Physics::raycast(e, {6, 0}));
}

TEST_F(Collide, RigidBodyFallsByItsGravityScale) {
    e.addSystem(std::make_unique<eng::PhysicsSystem>(eng::Vec2{0, -100}));
    struct Case {
        eng::BodyType type;
        float scale;
        float expectedDrop; // after 1 s
    };
    std::vector<std::pair<eng::GameObject*, float>> objects;
    // From rest the drop is half of gravity x scale x time squared: 100 x 1 / 2 = 50 after one
    // second, and 100 with scale 2. A kinematic body stays put even with scale 1.
    for (auto [type, scale, drop] : std::array<Case, 4>{{{eng::BodyType::Dynamic, 1, 50},
                                                         {eng::BodyType::Dynamic, 2, 100},
                                                         {eng::BodyType::Dynamic, 0, 0},
                                                         {eng::BodyType::Kinematic, 1, 0}}}) {
        auto* o = e.createObject("body");
        o->setPosition({float(objects.size()) * 100, 500});
        auto* rb = o->addComponent<eng::RigidBody2D>();
        rb->bodyType = type;
        rb->gravityScale = scale;
        objects.emplace_back(o, drop);
    }
    e.advance(1.0f);
    for (auto [o, drop] : objects) {
        SCOPED_TRACE(drop);
        // The 5 percent leaves room for movement in time steps, and the fixed 0.5 keeps a
        // tolerance for bodies whose expected drop is 0.
        EXPECT_NEAR(500 - o->position().y, drop, drop * 0.05f + 0.5f);
    }
}

} // namespace
