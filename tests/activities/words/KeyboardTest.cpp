#include "activities/words/KeyboardEvents.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Recorder {
    std::vector<std::string> log;
    KeyboardListener listener;
    void join() {
        listener.join({[this](const std::string& l) { log.push_back("key:" + l); },
                       [this] { log.push_back("show"); }, [this] { log.push_back("hide"); },
                       [this] { log.push_back("shown"); }, [this] { log.push_back("hidden"); }});
    }
};

} // namespace

TEST(KeyboardEvents, HandlersJoinTwiceAndLeaveWithTheirListener) {
    KeyboardEvent<int> ev;
    std::vector<int> got;
    auto a = ev.add([&](int v) { got.push_back(v); });
    ev.add([&](int v) { got.push_back(v * 10); });
    ev.add([&](int v) { got.push_back(v * 10); }); // added twice: called twice
    ev.raise(1);
    EXPECT_EQ((std::vector<int>{1, 10, 10}), got);
    ev.remove(a);
    ev.remove(999);
    got.clear();
    ev.raise(2);
    EXPECT_EQ((std::vector<int>{20, 20}), got);

    // A handler that leaves while the event runs is still called this time, not the next.
    KeyboardEvent<> self;
    int calls = 0;
    int id = 0;
    id = self.add([&] {
        ++calls;
        self.remove(id);
    });
    self.raise();
    self.raise();
    EXPECT_EQ(1, calls);

    {
        Recorder r;
        r.join();
        EXPECT_EQ(1, KeyboardEvents::onKeyPressed.size());
        Recorder copy = r; // a copy (a cloned screen object) has joined nothing
        EXPECT_FALSE(copy.listener.joined());
        r.listener.leave();
        EXPECT_EQ(0, KeyboardEvents::onKeyPressed.size());
        r.join();
    }
    // Destroyed: gone from all five events.
    EXPECT_EQ(0, KeyboardEvents::onKeyPressed.size());
    EXPECT_EQ(0, KeyboardEvents::onShow.size());
    EXPECT_EQ(0, KeyboardEvents::onCompleteHide.size());
}

TEST(KeyboardModel, SlidesRaiseTheirEventsOnce) {
    Recorder r;
    r.join();
    KeyboardModel k;
    EXPECT_FALSE(k.hide()); // hidden already
    EXPECT_TRUE(k.show());
    EXPECT_FALSE(k.show()); // while sliding
    k.completedShow();
    EXPECT_FALSE(k.show()); // shown already
    EXPECT_TRUE(k.showing());
    EXPECT_TRUE(k.hide());
    k.completedHide();
    EXPECT_EQ((std::vector<std::string>{"show", "shown", "hide", "hidden"}), r.log);

    // A background tap followed by a layer tap leaves it; a layer tap alone toggles.
    r.log.clear();
    k.backgroundClick();
    k.layerClick();
    EXPECT_FALSE(k.typing());
    EXPECT_TRUE(r.log.empty());
    k.layerClick();
    EXPECT_EQ((std::vector<std::string>{"show"}), r.log);
    k.layerClick(); // moving: nothing
    EXPECT_EQ(1u, r.log.size());
}

TEST(KeyboardModel, KeysRefuseWhileBlockedOrPressed) {
    Recorder r;
    r.join();
    KeyModel a{"A"}, del{""}, blocked{"B", true};
    EXPECT_TRUE(pressKey(a));
    EXPECT_FALSE(pressKey(a)); // its press effect runs
    a.released();
    EXPECT_TRUE(pressKey(a));
    EXPECT_FALSE(pressKey(blocked));
    EXPECT_TRUE(pressKey(del));
    EXPECT_EQ((std::vector<std::string>{"key:A", "key:A", "key:"}), r.log);
}
