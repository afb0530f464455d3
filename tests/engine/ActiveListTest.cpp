#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Counter : eng::Behaviour {
    ENG_COMPONENT(Counter)
    int updates = 0;
    std::function<void()> onUpdate;
    void update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
};

template <class T> bool listed(const std::vector<T*>& list, const eng::Component* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Every change of the trees shows in the lists of active components on the next look.
TEST(ActiveLists, FollowEveryChangeOfTheTrees) {
    eng::Log::setEcho(false);
    eng::Engine e;
    auto* page = e.createObject("Page");
    auto* hidden = e.createObject("Hidden");
    hidden->setActive(false);
    auto* item = e.createObject("Item", page);
    auto* sprite = item->addComponent<eng::Sprite>();
    auto* box = item->addComponent<eng::BoxCollider>();
    auto* b = item->addComponent<Counter>();
    auto seen = [&] {
        return std::tuple{listed(e.activeRenderables(), sprite), listed(e.activeColliders(), box),
                          listed(e.activeBehaviours(), b)};
    };
    EXPECT_EQ(std::tuple(true, true, true), seen());

    item->setParent(hidden);
    EXPECT_EQ(std::tuple(false, false, false), seen());
    hidden->setActive(true);
    EXPECT_EQ(std::tuple(true, true, true), seen());
    page->setActive(false);
    item->setParent(page);
    EXPECT_EQ(std::tuple(false, false, false), seen());
    page->setActive(true);
    item->removeComponent(box);
    EXPECT_FALSE(listed(e.activeColliders(), box));
    EXPECT_TRUE(listed(e.activeRenderables(), sprite));

    // A copy is listed as soon as it exists; a destroyed object leaves at once.
    auto* copy = e.clone(*item, page);
    EXPECT_TRUE(listed(e.activeRenderables(), copy->getComponent<eng::Sprite>()));
    e.destroyImmediate(item);
    EXPECT_EQ(std::tuple(false, false, false), seen());
    EXPECT_EQ(size_t(1), e.activeRenderables().size());
}

// Within a frame, a behaviour switched off, destroyed or stripped by another one is not called, and a new
// one waits for the next frame.
TEST(ActiveLists, ChangesMadeDuringAFrame) {
    eng::Log::setEcho(false);
    eng::Engine e;
    auto* a = e.createObject("A")->addComponent<Counter>();
    auto* off = e.createObject("Off")->addComponent<Counter>();
    auto* gone = e.createObject("Gone")->addComponent<Counter>();
    auto* stripped = e.createObject("Stripped")->addComponent<Counter>();
    Counter* late = nullptr;
    a->onUpdate = [&] {
        if (late) return;
        off->gameObject()->setActive(false);
        e.destroyImmediate(gone->gameObject());
        stripped->gameObject()->removeComponent(stripped);
        late = e.createObject("Late")->addComponent<Counter>();
    };
    e.frame();
    EXPECT_EQ(1, a->updates);
    EXPECT_EQ(0, off->updates);
    EXPECT_EQ(0, late->updates);
    e.frame();
    EXPECT_EQ(1, late->updates);
    EXPECT_EQ(0, off->updates);
}

} // namespace
