/*
 * Checks how the UI system turns pointer input into messages on items, and how dragging, hovering
 * and scrolling move or notify objects. A rig owns the engine with its input and UI systems, and
 * makes buttons whose recorder writes each message with receiver and sender into one list and
 * hover events into another. A press, move or release is scripted first and takes effect in the
 * frame that follows, so tests can check state between the steps.
 */
#include "engine/UI.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Writes every message it gets as "handler:object<-sender".
struct Recorder : eng::Behaviour {
    ENG_COMPONENT(Recorder)
    std::vector<std::string>* out = nullptr;
    // Kept apart so that hover events cannot disturb the comparisons of the message log.
    std::vector<std::string>* hovers = nullptr;
    void note(const char* what, eng::GameObject* sender, std::vector<std::string>* to) {
        // A null list means the event is dropped. A missing sender is written as "-", so hover
        // lines read "enter:A<--".
        if (to)
            to->push_back(std::string(what) + ":" + gameObject()->name() + "<-" +
                          (sender ? sender->name() : "-"));
    }
    void down(eng::GameObject* s) { note("down", s, out); }
    void up(eng::GameObject* s) { note("up", s, out); }
    void click(eng::GameObject* s) { note("click", s, out); }
    void onPointerEnter() override { note("enter", nullptr, hovers); }
    void onPointerLeave() override { note("leave", nullptr, hovers); }
    const eng::HandlerTable& handlers() const override {
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                                  .on("down", &Recorder::down)
                                  .on("up", &Recorder::up)
                                  .on("click", &Recorder::click);
        return t;
    }
};

// Gives an object a sorting order without drawing anything.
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
        // Lets scene data create a recorder by its type name, which the test that builds from JSON
        // needs.
        e.registerComponent<Recorder>("Recorder");
    }
    // A 100 x 100 button at `at` with the item's messages bound to the recorder.
    eng::GameObject* button(const std::string& name, eng::Vec3 at, int order = 0) {
        auto* o = e.createObject(name);
        o->setPosition(at);
        o->addComponent<eng::BoxCollider>()->size = {100, 100};
        o->addComponent<Order>()->sortingOrder = order;
        auto* rec = o->addComponent<Recorder>();
        rec->out = &log;
        rec->hovers = &hovers;
        auto* item = o->addComponent<eng::UIItem>();
        item->onPress = "down";
        item->onRelease = "up";
        item->onClick = "click";
        return o;
    }
    void press(eng::Vec2 p) {
        in->scriptPress(p);
        e.frame();
    }
    void move(eng::Vec2 p) {
        in->scriptMove(p);
        e.frame();
    }
    // Lifts at p without a move before it, so a jump of the pointer arrives together with the
    // release.
    void release(eng::Vec2 p) {
        in->scriptRelease(p);
        e.frame();
    }
    eng::Engine e;
    eng::Input* in = nullptr;
    std::vector<std::string> log, hovers;
};

// Gives each TEST_F its own rig; the table test below makes one per case instead.
struct UIFixture : ::testing::Test, Rig {};

TEST(UIRouting, PressGoesToTheFrontMostEnabledItem) {
    enum Off { None, ItemDisabled, ObjectInactive, ColliderDisabled };
    struct Case {
        const char* name;
        int orderA, orderB;
        float zA, zB;
        Off off; // what is switched off on B
        const char* expected;
    };
    // A spans 50 to 150 and B 70 to 170, so the touch at x = 110 hits both. Sorting order decides
    // first, then lower z, then which was made later.
    const std::array<Case, 7> cases{{
        {"higher sorting order wins", 0, 1, 0, 0, None, "B"},
        {"sorting order beats depth", 1, 0, 0, -5, None, "A"},
        {"same order: nearer (lower z) wins", 0, 0, 0, -1, None, "B"},
        {"same order and depth: newer wins", 0, 0, 0, 0, None, "B"},
        {"disabled item is skipped", 0, 1, 0, 0, ItemDisabled, "A"},
        {"inactive object is skipped", 0, 1, 0, 0, ObjectInactive, "A"},
        {"disabled collider is skipped", 0, 1, 0, 0, ColliderDisabled, "A"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig f;
        f.button("A", {100, 100, c.zA}, c.orderA);
        auto* b = f.button("B", {120, 100, c.zB}, c.orderB);
        if (c.off == ItemDisabled) b->getComponent<eng::UIItem>()->enabled = false;
        if (c.off == ObjectInactive) b->setActive(false);
        if (c.off == ColliderDisabled) b->getComponent<eng::Collider>()->enabled = false;
        f.press({110, 100});
        f.release({110, 100});
        std::string who = c.expected;
        EXPECT_EQ(f.log, (std::vector<std::string>{"down:" + who + "<-" + who, "up:" + who + "<-" + who,
                                                   "click:" + who + "<-" + who}));
    }
}

TEST_F(UIFixture, ReleaseGoesToThePressedItemWhereverThePointerGoesUp) {
    auto* a = button("A", {100, 100});
    button("B", {300, 100});
    press({100, 100});
    EXPECT_TRUE(a->getComponent<eng::UIItem>()->isPressed());
    move({300, 100});
    release({300, 100});
    // No click: the pointer went up over B, not A; B hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"down:A<-A", "up:A<-A"}));
    EXPECT_FALSE(a->getComponent<eng::UIItem>()->isPressed());

    log.clear();
    // A press on nothing claims no item, so lifting over A afterwards is neither a release nor a
    // click for it.
    press({400, 400}); // nothing there
    release({100, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(UIFixture, TargetCanBeRepointedWhileHeldAndTheSenderIsTheItem) {
    auto* a = button("A", {100, 100});
    auto* ctrl = e.createObject("Ctrl");
    ctrl->addComponent<Recorder>()->out = &log;
    press({100, 100});
    // The target counts at the time a message is sent, not when the press began: the press went to
    // A, the rest goes to Ctrl. The sender stays the item.
    a->getComponent<eng::UIItem>()->target = ctrl;
    release({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down:A<-A", "up:Ctrl<-A", "click:Ctrl<-A"}));

    // A target that is gone gets nothing (and the own object does not stand in for it).
    log.clear();
    // A target that was destroyed differs from one that was never set: without a target an item
    // sends to its own object, as in the tests above.
    e.destroyImmediate(ctrl);
    press({100, 100});
    release({100, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(UIFixture, ItemSwitchedOffWhileHeldLosesItsPressWithoutARelease) {
    auto* a = button("A", {100, 100});
    press({100, 100});
    a->getComponent<eng::UIItem>()->enabled = false;
    // The item loses its press during this frame, so the later release finds nothing to notify.
    e.frame();
    EXPECT_FALSE(a->getComponent<eng::UIItem>()->isPressed());
    release({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down:A<-A"}));
}

TEST_F(UIFixture, ItemFromDataSendsToTheReferencedObject) {
    // Ctrl stands after Btn in the data, so the reference names an object listed later. Only
    // onRelease is given, hence neither a press nor a click message.
    eng::Json data = eng::Json::parse(R"({"name": "Panel", "children": [
        {"name": "Btn", "position": [100, 100, 0], "components": [
            {"type": "BoxCollider", "size": [50, 50]},
            {"type": "UIItem", "target": "Panel/Ctrl", "onRelease": "up"}]},
        {"name": "Ctrl", "components": [{"type": "Recorder"}]}]})");
    auto* panel = e.createFromData(data, nullptr);
    ASSERT_NE(panel, nullptr);
    // The data cannot carry this pointer, so it is set by hand once the tree exists.
    panel->findChild("Ctrl")->getComponent<Recorder>()->out = &log;
    press({110, 110});
    release({110, 110});
    EXPECT_EQ(log, (std::vector<std::string>{"up:Ctrl<-Btn"}));
}

TEST_F(UIFixture, DragHandleFollowsThePointerKeepingTheGrabOffsetAndCanBeSwitchedOff) {
    auto* a = button("A", {100, 100, 3});
    auto* handle = a->addComponent<eng::DragHandle>();
    // The grab is 10 right of and 10 below the object's middle, so the pointer at (210, 190) puts
    // it at (200, 200); z stays 3.
    press({110, 90});
    move({210, 190});
    EXPECT_EQ(a->position(), (eng::Vec3{200, 200, 3}));
    EXPECT_TRUE(handle->isDragging());
    // The release brings a position of its own, which still moves the object by 50.
    release({260, 190});
    EXPECT_EQ(a->position(), (eng::Vec3{250, 200, 3}));
    EXPECT_FALSE(handle->isDragging());

    handle->enabled = false;
    press({250, 200});
    move({400, 400});
    release({400, 400});
    EXPECT_EQ(a->position(), (eng::Vec3{250, 200, 3}));
    // The item still gets its press and release.
    EXPECT_EQ(log.back(), "up:A<-A");
}

TEST_F(UIFixture, HoverEntersAndLeavesTheObjectUnderThePointer) {
    button("A", {100, 100});
    in->scriptHover({100, 100});
    e.frame();
    // A second frame at the same place must not report another enter.
    e.frame();
    in->scriptHover({500, 500});
    e.frame();
    EXPECT_EQ(hovers, (std::vector<std::string>{"enter:A<--", "leave:A<--"}));
}

TEST_F(UIFixture, ScrollAreaDragsItsContentAndClamps) {
    auto* area = e.createObject("Area");
    area->setPosition({100, 100});
    area->addComponent<eng::BoxCollider>()->size = {100, 100};
    auto* content = e.createObject("Content", area);
    auto* scroll = area->addComponent<eng::ScrollArea>();
    scroll->content = content;
    scroll->contentLength = 300;
    scroll->direction = eng::ScrollArea::Direction::Horizontal;
    // Shifts are counted from this press at 120: 90 gives -30, -400 would give -520 but stops at
    // -(300 - 100) = -200, and 500 would give 380 but stops at 0.
    press({120, 100});
    move({90, 100});
    EXPECT_FLOAT_EQ(content->localPosition().x, -30);
    move({-400, 100});
    EXPECT_FLOAT_EQ(content->localPosition().x, -200); // 300 long, 100 visible
    EXPECT_FLOAT_EQ(scroll->value(), 1);
    move({500, 100});
    EXPECT_FLOAT_EQ(content->localPosition().x, 0);
    release({500, 100});
}

} // namespace
