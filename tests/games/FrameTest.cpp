/*
 * Checks what the games share through JuegoBaseScript: star places, shuffling, reading numbers
 * from names, touch polling and clearing clones. The first three are called as plain static
 * functions, with SorteoFijo supplying the draws for the shuffle. The polling tests script the
 * input system and run single frames, while Poller records each phase and position it is handed.
 */
#include "GamesTestSupport.h"

#include <games/JuegoBaseScript.h>

#include <engine/Input.h>
#include <engine/Sprite.h>

#include <array>
#include <deque>

namespace {

// The place at the end is kept apart from those during play, because the rounded steps do not add
// up to it.
struct StarCase {
    Progreso variant;
    int rounds;
    std::vector<float> during; // done = 0 .. rounds - 1
    float end;
};

// The star travels 323 units, from -155 to 168. Over 6 rounds the exact step is 53.83, while the
// rounded variant cuts it to 53 and so shows -102 after one round. Six such steps would stop at
// 163, which is why the end of a rounded case is asked of Exacto. The floats are compared exactly,
// so even a reordered calculation can fail here.
TEST(Frame, ProgressVariantsGiveTheStarPlacesExactly) {
    const std::array<StarCase, 5> cases{{
        {Progreso::Exacto, 6, {-155.f, -101.16667f, -47.333336f, 6.5f, 60.333328f, 114.166656f}, 168.f},
        {Progreso::Exacto, 3, {-155.f, -47.333336f, 60.333328f}, 168.f},
        {Progreso::Redondeado, 6, {-155.f, -102.f, -49.f, 4.f, 57.f, 110.f}, 168.f},
        {Progreso::Redondeado, 5, {-155.f, -91.f, -27.f, 37.f, 101.f}, 168.f},
        {Progreso::Calculado, 4, {-155.f, -74.25f, 6.5f, 87.25f}, 168.f},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.variant) << " over " << c.rounds);
        for (int done = 0; done < c.rounds; ++done)
            EXPECT_EQ(c.during[size_t(done)], JuegoBaseScript::starX(c.variant, done, c.rounds)) << done;
        EXPECT_EQ(c.end,
                  JuegoBaseScript::starX(c.variant == Progreso::Calculado ? c.variant : Progreso::Exacto,
                                         c.rounds, c.rounds));
    }
    // Five rounds of the exact variant land at 168 as well.
    EXPECT_EQ(168.f, JuegoBaseScript::starX(Progreso::Exacto, 5, 5));
}

TEST(Frame, ShuffleSwapsEachItemWithALaterOne) {
    // One draw is used up per item, in this order, so the shuffle must ask exactly four times.
    std::deque<int> draws{2, 1, 3, 3};
    std::vector<std::pair<int, int>> asked;
    SorteoFijo fixed([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        int v = draws.front();
        draws.pop_front();
        return v;
    });
    std::vector<std::string> v{"a", "b", "c", "d"};
    JuegoBaseScript::shuffle(v);
    // i0 <-> 2: c b a d; i1 <-> 1; i2 <-> 3: c b d a; i3 <-> 3.
    EXPECT_EQ((std::vector<std::string>{"c", "b", "d", "a"}), v);
    // Each range starts at the item's own index, so places already settled are not disturbed and
    // an item may stay where it is. The upper end is exclusive: 4 is asked for, but 3 is the
    // highest index.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}), asked);
}

TEST(Frame, WholeNumbersFromNamesNeverThrow) {
    struct Case {
        const char* text;
        int value;
    };
    // The whole text must be a number that fits an int: "3_b" gives 0 rather than 3, and so does a
    // value that is too large.
    for (auto [text, value] : std::array<Case, 6>{
             {{"3", 3}, {"12", 12}, {"", 0}, {"fig_circulo", 0}, {"3_b", 0}, {"99999999999", 0}}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value, JuegoBaseScript::toInt(text));
    }
}

// Records what the poll hands over.
class Poller : public JuegoBaseScript {
    ENG_COMPONENT(Poller)
public:
    std::vector<std::pair<int, eng::Vec3>> calls;
    // Polls once per frame, so the calls after one frame() are those of a single poll.
    void update() override { pollTouches(); }
    void HandleTouch(int, eng::Vec3 at, int phase) override { calls.emplace_back(phase, at); }
};

TEST(Frame, TouchPollingMousePressGivesBeganThenMoved) {
    auto e = gamestest::makeEngine();
    auto* p = e->createObject("Poller")->addComponent<Poller>();
    e->frame();
    auto* in = e->system<eng::Input>();
    in->scriptPress({100, 200});
    e->frame();
    // The frame of the press hands over two calls, phase 0 and then 1; a held frame gives only 1,
    // the release 3, and after that nothing comes.
    ASSERT_EQ(2u, p->calls.size());
    EXPECT_EQ(0, p->calls[0].first);
    EXPECT_EQ(1, p->calls[1].first);
    EXPECT_FLOAT_EQ(100, p->calls[0].second.x);
    EXPECT_FLOAT_EQ(200, p->calls[0].second.y);
    EXPECT_FLOAT_EQ(0, p->calls[0].second.z);
    p->calls.clear();
    e->frame();
    ASSERT_EQ(1u, p->calls.size());
    EXPECT_EQ(1, p->calls[0].first);
    p->calls.clear();
    in->scriptRelease({110, 210});
    e->frame();
    ASSERT_EQ(1u, p->calls.size());
    EXPECT_EQ(3, p->calls[0].first);
    p->calls.clear();
    e->frame();
    EXPECT_TRUE(p->calls.empty());
}

TEST(Frame, TouchPollingALaterFingerTakesOverFromAnIdleMouse) {
    auto e = gamestest::makeEngine();
    auto* p = e->createObject("Poller")->addComponent<Poller>();
    e->frame();
    auto* in = e->system<eng::Input>();
    in->scriptPress({100, 100});
    e->frame();
    // The 1 marks this press as another finger than the mouse press above, which is still held.
    in->scriptPress({500, 400}, 1);
    p->calls.clear();
    e->frame();
    ASSERT_FALSE(p->calls.empty());
    EXPECT_EQ(0, p->calls.back().first); // the finger's own phase, once
    EXPECT_FLOAT_EQ(500, p->calls.back().second.x);
    // From then on the mouse is not heard, even when it moves and lifts.
    p->calls.clear();
    in->scriptMove({200, 200});
    e->frame();
    in->scriptRelease();
    e->frame();
    for (auto& [phase, at] : p->calls)
        EXPECT_FLOAT_EQ(500, at.x) << "phase " << phase;
}

TEST(Frame, ClearingClonesEndsAndLeavesOthers) {
    auto e = gamestest::makeEngine();
    // With no such object in any scene the call must return 0 rather than loop or fail.
    EXPECT_EQ(0, JuegoBaseScript::clearClones("prefab(Clone)"));
    auto* root = e->createObject("Root");
    for (int i = 0; i < 3; ++i)
        e->createObject("prefab(Clone)", root);
    // This fourth clone is inactive and is not counted, hence the 3 below.
    e->createObject("prefab(Clone)")->setActive(false);
    e->createObject("otro(Clone)");
    e->frame();
    EXPECT_EQ(3, JuegoBaseScript::clearClones("prefab(Clone)"));
    EXPECT_EQ(nullptr, e->find("prefab(Clone)"));
    EXPECT_NE(nullptr, e->find("otro(Clone)"));
}

} // namespace
