/*
 * Runs game objects and their components in a real engine: hooks, lookup by type, weak references,
 * transforms, screens built from data, messages and cloning. The component types append hook names
 * to a list of calls, so a test can check both which hooks ran and in what order. The fixture
 * registers both types by name before a test body runs, because screen data names its components
 * as text.
 */
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

struct Base : eng::Behaviour {
    ENG_COMPONENT(Base)
    std::vector<std::string> calls;
    eng::Ref<eng::GameObject> other;
    void awake() override { calls.push_back("awake"); }
    void onEnable() override { calls.push_back("enable"); }
    void start() override { calls.push_back("start"); }
    void update() override { calls.push_back("update"); }
    void onDisable() override { calls.push_back("disable"); }
    void load(const eng::Json& d, eng::LoadContext& ctx) override { ctx.ref(d, "other", other); }
    void hello() { calls.push_back("hello"); }
    const eng::HandlerTable& handlers() const override {
        // Built on the first call and then shared by all instances, Derived ones included. It
        // extends the Behaviour table, so inherited handlers stay reachable.
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers()).on("hello", &Base::hello);
        return t;
    }
};
struct Derived : Base {
    ENG_COMPONENT(Derived)
    void update() override {
        Base::update();
        // This destroys the object whose method is running, so it has to be the last statement: no
        // member may be touched after it.
        if (selfDestruct) eng::engine().destroyImmediate(gameObject());
    }
    bool selfDestruct = false;
};

struct ObjFixture : ::testing::Test {
    ObjFixture() {
        eng::Log::setEcho(false);
        e.registerComponent<Base>("Base");
        e.registerComponent<Derived>("Derived");
    }
    eng::Engine e;
};

TEST_F(ObjFixture, HooksRunInOrderAndStartBeforeTheFirstUpdate) {
    auto* o = e.createObject("a");
    auto* b = o->addComponent<Base>();
    EXPECT_EQ(b->calls, (std::vector<std::string>{"awake", "enable"}));
    e.frame();
    EXPECT_EQ(b->calls, (std::vector<std::string>{"awake", "enable", "start", "update"}));
    o->setActive(false);
    EXPECT_EQ(b->calls.back(), "disable");
}

TEST_F(ObjFixture, ComponentIsFoundByItsBaseType) {
    auto* o = e.createObject("a");
    o->addComponent<Derived>();
    EXPECT_NE(o->getComponent<Base>(), nullptr);
}

TEST_F(ObjFixture, WeakRefReadsEmptyOnceTheObjectIsGone) {
    auto* o = e.createObject("a");
    eng::Ref<eng::GameObject> ref(o);
    e.destroy(o);
    EXPECT_TRUE(ref); // gone at the end of the frame
    e.frame();
    EXPECT_FALSE(ref);
}

TEST_F(ObjFixture, LoopSurvivesAnObjectDestroyingItself) {
    auto* o = e.createObject("a");
    auto* d = o->addComponent<Derived>();
    d->selfDestruct = true;
    // After the frame d points to a destroyed component, so only the weak reference may be asked
    // about it.
    eng::Ref<Derived> ref(d);
    e.frame();
    EXPECT_FALSE(ref);
    e.frame();
}

TEST_F(ObjFixture, WorldPositionFollowsParentScaleAndRotation) {
    auto* p = e.createObject("p");
    auto* c = e.createObject("c", p);
    p->setLocalPosition({10, 0, 0});
    p->setLocalScale({2, 2, 1});
    p->setLocalRotation({0, 0, 90});
    c->setLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by the
    // parent's (10, 0) to (10, 2).
    EXPECT_NEAR(c->position().x, 10, 1e-4);
    EXPECT_NEAR(c->position().y, 2, 1e-4);
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, 0, 1e-4);
}

TEST_F(ObjFixture, ScreenFromDataResolvesReferencesAndOpensAtEndOfFrame) {
    e.registerSceneBuilder("First", [](eng::Engine& en, eng::Scene& s) {
        // A names B/C before either object exists, so the reference can only be resolved once the
        // builder has created them all.
        en.createFromData(eng::Json::parse(R"({"name":"A","components":[{"type":"Base","other":"B/C"}]})"),
                          nullptr);
        en.createFromData(eng::Json::parse(R"({"name":"B","children":[{"name":"C"}]})"), nullptr);
    });
    e.registerSceneBuilder("Second", [](eng::Engine& en, eng::Scene&) { en.createObject("D"); });
    e.openSceneNow("First");
    auto* a = e.find("A");
    ASSERT_NE(a, nullptr);
    auto* b = a->getComponent<Base>();
    EXPECT_EQ(b->other.get(), e.find("B/C"));
    e.loadScene("Second");
    // loadScene only requests the change, so First stays active until the frame has run, whereas
    // openSceneNow takes effect before it returns.
    EXPECT_EQ(e.activeSceneName(), "First");
    e.frame();
    EXPECT_EQ(e.activeSceneName(), "Second");
    EXPECT_EQ(e.find("A"), nullptr);
    EXPECT_NE(e.find("D"), nullptr);
}

TEST_F(ObjFixture, UnknownHandlerIsLoggedNotFatal) {
    eng::LogCapture log;
    auto* o = e.createObject("a");
    auto* b = o->addComponent<Base>();
    EXPECT_TRUE(o->sendMessage("hello"));
    EXPECT_FALSE(o->sendMessage("nope"));
    EXPECT_EQ(b->calls.back(), "hello");
    EXPECT_TRUE(log.contains("nope"));
}

TEST_F(ObjFixture, CloneCopiesComponentsAndChildren) {
    auto* o = e.createObject("orig");
    e.createObject("kid", o);
    o->addComponent<Base>();
    auto* c = e.clone(*o);
    EXPECT_EQ(c->name(), "orig(Clone)");
    EXPECT_NE(c->getComponent<Base>(), nullptr);
    EXPECT_NE(c->findChild("kid"), nullptr);
}

} // namespace
