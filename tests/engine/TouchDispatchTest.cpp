/*
 * Plays scripted touches against small scenes and checks which object hears which message. A rig
 * owns the engine with its input and UI systems; each touch step is scripted and then carried out
 * by a frame, and the items' handlers append "what:object" to a shared log that the tests compare.
 * The cases cover which of several overlapping items takes a touch, when a press counts as a tap,
 * how a scroll area takes over a drag, and what becomes of a touch when the scene changes.
 */
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The methods are reached by name through handlers(), from the strings that item() puts on the
// UIItem. A null `out` drops the message.
struct Recorder : eng::Behaviour {
    ENG_COMPONENT(Recorder)
    std::vector<std::string>* out = nullptr;
    void note(const char* what) {
        if (out) out->push_back(std::string(what) + ":" + gameObject()->name());
    }
    void down(eng::GameObject*) { note("down"); }
    void up(eng::GameObject*) { note("up"); }
    void click(eng::GameObject*) { note("click"); }
    const eng::HandlerTable& handlers() const override {
        // The table is built once and extends the base class's, so names handled there stay
        // available.
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                                  .on("down", &Recorder::down)
                                  .on("up", &Recorder::up)
                                  .on("click", &Recorder::click);
        return t;
    }
};

// Draws nothing but gives its object a sorting order, which the ranking of touches goes by.
struct Order : eng::Renderable {
    ENG_COMPONENT(Order)
    void draw(eng::Canvas&) override {}
};

struct Rig {
    Rig() {
        eng::Log::setEcho(false);
        in = e.addSystem(std::make_unique<eng::Input>());
        e.addSystem(std::make_unique<eng::UISystem>());
        eng::registerInputComponents(e);
    }
    // Has an order but no collider, so it can lend its rank to relatives without taking a touch
    // itself.
    eng::GameObject* drawn(const std::string& name, eng::GameObject* parent, int order) {
        auto* o = e.createObject(name, parent);
        o->addComponent<Order>()->sortingOrder = order;
        return o;
    }
    // A touchable box; `order` < 0 draws nothing of its own. Only a release handler unless `pressToo`.
    eng::GameObject* item(const std::string& name, eng::Vec2 at, eng::Vec2 size, int order,
                          eng::GameObject* parent = nullptr, bool pressToo = false) {
        auto* o = e.createObject(name, parent);
        // A place in the world, whatever the parent: Strip's tile is touched at the very point
        // given here.
        o->setPosition({at.x, at.y, 0});
        o->addComponent<eng::BoxCollider>()->size = size;
        if (order >= 0) o->addComponent<Order>()->sortingOrder = order;
        o->addComponent<Recorder>()->out = &log;
        auto* i = o->addComponent<eng::UIItem>();
        if (pressToo) i->onPress = "down";
        i->onRelease = "up";
        i->onClick = "click";
        return o;
    }
    // Presses at the first point, moves through the others and lifts at the last, with a frame
    // after each step so that no two reach the systems together. Needs at least one point.
    void path(std::initializer_list<eng::Vec2> pts) {
        auto it = pts.begin();
        in->scriptPress(*it);
        e.frame();
        for (++it; it != pts.end(); ++it) {
            in->scriptMove(*it);
            e.frame();
        }
        in->scriptRelease();
        e.frame();
    }
    eng::Engine e;
    eng::Input* in = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(TouchRank, WhatDrawsNothingRanksByWhatItHolds) {
    enum Shape { VeilOver, VeilUnder, EmptyCatcher, ChildOfDrawn, ButtonOnPanel };
    struct Case {
        const char* name;
        Shape shape;
        const char* expected;
    };
    const std::array<Case, 5> cases{{
        {"a veil drawn at 40 covers a button at 10", VeilOver, "Veil"},
        {"a catcher holding pictures at 5 lies under a button at 10", VeilUnder, "Button"},
        {"a catcher holding nothing ranks at 0", EmptyCatcher, "Button"},
        {"a bare child ranks at its drawn parent's order", ChildOfDrawn, "Zone"},
        {"a button on a veil's panel stays in front of the veil", ButtonOnPanel, "Close"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig f;
        f.item("Button", {100, 100}, {100, 100}, 10);
        if (c.shape == VeilOver || c.shape == VeilUnder || c.shape == ButtonOnPanel) {
            auto* veil = f.item("Veil", {512, 384}, {1024, 768}, -1);
            f.drawn("Picture", veil, c.shape == VeilUnder ? 5 : 40);
            f.drawn("Panel", veil, c.shape == VeilUnder ? 6 : 41);
            // Its 43 is held by the veil as well, yet must not raise the veil above its own
            // button.
            if (c.shape == ButtonOnPanel) f.item("Close", {100, 100}, {50, 50}, 43, veil);
        } else if (c.shape == EmptyCatcher) {
            f.item("Catcher", {512, 384}, {1024, 768}, -1); // newer than the button
        } else {
            // The card cannot be touched itself; the zone draws nothing and so takes the card's
            // 20, which beats the button's 10.
            auto* parent = f.drawn("Card", nullptr, 20);
            f.item("Zone", {100, 100}, {40, 40}, -1, parent);
        }
        f.path({{100, 100}});
        // No press handler is bound here, so a tap logs only the release and the click.
        EXPECT_EQ(f.log, (Log{std::string("up:") + c.expected, std::string("click:") + c.expected}));
    }
}

TEST(TouchTap, ADragOrAReleaseOffTheItemIsNoTap) {
    struct Case {
        const char* name;
        bool pressToo;
        std::vector<eng::Vec2> path;
        Log expected;
    };
    const float s = eng::UISystem::kSlop;
    // The button spans 50 to 150, so x = 300 is off it. Without a press handler, going past the
    // slop cancels both messages even if the finger comes back; with one, the release comes in any
    // case and the click depends on where the finger lifts.
    const std::array<Case, 6> cases{{
        {"a still tap", false, {{100, 100}}, {"up:B", "click:B"}},
        {"a wobble within the slop", false, {{100, 100}, {100 + s * 0.8f, 100}}, {"up:B", "click:B"}},
        {"past the slop and back is a drag", false, {{100, 100}, {100 + s * 2, 100}, {100, 100}}, {}},
        {"a release off the button", false, {{100, 100}, {300, 100}}, {}},
        // An item that hears its press builds a drag on it: the release follows wherever it lifts.
        {"press and release pair off the item", true, {{100, 100}, {300, 100}}, {"down:B", "up:B"}},
        {"press and release pair on a drag",
         true,
         {{100, 100}, {100 + s * 2, 100}, {100, 100}},
         {"down:B", "up:B", "click:B"}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig f;
        f.item("B", {100, 100}, {100, 100}, 0, nullptr, c.pressToo);
        // Rig::path takes an initializer_list, which a stored vector cannot become, so the steps
        // are written out.
        auto it = c.path.begin();
        f.in->scriptPress(*it);
        f.e.frame();
        for (++it; it != c.path.end(); ++it) {
            f.in->scriptMove(*it);
            f.e.frame();
        }
        f.in->scriptRelease();
        f.e.frame();
        EXPECT_EQ(f.log, c.expected);
    }
}

// A frame from x = 100 to 300 over content that starts unscrolled; with a length of 400 it can
// move by 400 - 200 = 200.
struct Strip {
    Strip(Rig& f, float contentLength, float farX = 550) {
        area = f.e.createObject("Area");
        area->setPosition({200, 100});
        area->addComponent<eng::BoxCollider>()->size = {200, 100};
        content = f.e.createObject("Content", area);
        scroll = area->addComponent<eng::ScrollArea>();
        scroll->content = content;
        scroll->contentLength = contentLength;
        scroll->direction = eng::ScrollArea::Direction::Horizontal;
        tile = f.item("Tile", {150, 100}, {80, 80}, 5, content);
        far = f.item("Far", {farX, 100}, {80, 80}, 5, content); // beyond the area's right edge (300)
    }
    eng::GameObject *area, *content, *tile, *far;
    eng::ScrollArea* scroll;
};

TEST(TouchScroll, ADragFromATileScrollsTheAreaAndClicksNothing) {
    Rig f;
    Strip st(f, 400);
    f.path({{150, 100}});
    EXPECT_EQ(f.log, (Log{"up:Tile", "click:Tile"}));

    f.log.clear();
    f.path({{150, 100}, {140, 100}, {110, 100}, {90, 100}});
    // The scroll takes the touch away from the tile, so not even its release is heard.
    EXPECT_TRUE(f.log.empty());
    EXPECT_FLOAT_EQ(st.content->localPosition().x, -60); // the whole way from the press
}

TEST(TouchScroll, ContentOutsideTheFrameIsNotTouchedAndFittingContentStays) {
    // Its length says it fits, or what it draws does.
    for (auto [length, farX] : std::array<std::pair<float, float>, 2>{{{150, 350}, {400, 290}}}) {
        Rig f;
        Strip st(f, length, farX);
        // With farX at 350 the item spans 310 to 390 and lies under this touch, but outside the
        // frame, which ends at 300.
        f.path({{350, 100}});
        EXPECT_TRUE(f.log.empty());
        f.path({{150, 100}, {100, 100}, {50, 100}});
        // The second pair claims a length of 400 in a frame of 200, and still nothing may move.
        EXPECT_FLOAT_EQ(st.content->localPosition().x, 0);
        EXPECT_TRUE(f.log.empty());
    }
}

TEST(TouchScreenChange, NoTouchCrossesToTheNextScreen) {
    Rig f;
    f.e.registerSceneBuilder("Old", [&](eng::Engine&, eng::Scene&) {
        f.item("Go", {100, 100}, {100, 100}, 0, nullptr, true);
    });
    f.e.registerSceneBuilder("New", [&](eng::Engine&, eng::Scene&) {
        f.item("There", {100, 100}, {100, 100}, 0, nullptr, true);
    });
    f.e.openSceneNow("Old");
    f.in->scriptPress({100, 100});
    f.e.frame();
    // Only asks for the change; the next frame carries it out.
    f.e.loadScene("New");
    f.e.frame(); // the change, with the finger still down
    f.in->scriptMove({110, 100});
    f.e.frame();
    f.in->scriptRelease();
    f.e.frame();
    // A second tap during the settling time is refused; one after it is taken.
    f.in->scriptPress({100, 100});
    f.e.frame();
    f.in->scriptRelease();
    f.e.frame();
    // The old item gets no release after the change, and the new one at the same point hears
    // neither the rest of the old touch nor the early tap.
    EXPECT_EQ(f.log, (Log{"down:Go"}));
    f.e.advance(eng::Input::kSettleTime);
    f.path({{100, 100}});
    EXPECT_EQ(f.log, (Log{"down:Go", "down:There", "up:There", "click:There"}));

    // A screen opened from outside the frame loop (start-up, tests) takes a tap at once.
    f.log.clear();
    f.e.openSceneNow("Old");
    f.path({{100, 100}});
    EXPECT_EQ(f.log, (Log{"down:Go", "up:Go", "click:Go"}));
}

} // namespace
