/*
 * Plays the bath scene in a headless engine and checks the digits of each level, the bubble
 * rounds, the touches and the rising bubbles. Bath writes the unit into the shared GameState,
 * opens the scene and waits until a round is on screen. Touches go straight to a bubble's
 * HandleTouch, past the input system, and the tests then read the result from the script's public
 * counters and from the scene.
 */
#include "GamesTestSupport.h"

#include <games/BanyoLetrasScript.h>

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Sprite.h>

#include <set>

namespace {

using Digits = std::vector<std::string>;

TEST(Banyo, DigitsByLevelAndAnyOtherUnitPlaysAsThree) {
    EXPECT_EQ((Digits{"1", "2", "3"}), BanyoLetrasScript::digitsFor(1));
    EXPECT_EQ((Digits{"1", "2", "3", "4", "5", "6"}), BanyoLetrasScript::digitsFor(2));
    EXPECT_EQ((Digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}), BanyoLetrasScript::digitsFor(3));
    struct Case {
        int unit, level;
    };
    // Units 1 to 3 are their own level, while -1, 0 and 7 all give level 3.
    for (auto [unit, level] : std::array<Case, 6>{{{1, 1}, {2, 2}, {3, 3}, {-1, 3}, {0, 3}, {7, 3}}}) {
        GameState::Instance().activeUserUnit = unit;
        EXPECT_EQ(level, JuegoBaseScript::nivel()) << unit;
    }
}

struct Bath {
    std::unique_ptr<eng::Engine> e;
    BanyoLetrasScript* b = nullptr;
    // The unit is set before the scene opens because makeEngine resets only the pause and
    // game-over flags; a unit left by an earlier test would otherwise still apply.
    explicit Bath(int unit) {
        GameState::Instance().activeUserUnit = unit;
        e = gamestest::makeEngine();
        e->openSceneNow("BanyoScene");
        b = gamestest::component<BanyoLetrasScript>(*e);
        e->advance(0.55f);
    }
    std::vector<BurbujaBanyoScript*> bubbles() const {
        std::vector<BurbujaBanyoScript*> out;
        for (auto* s : e->findComponents<BurbujaBanyoScript>())
            if (s->gameObject()->name() == BanyoLetrasScript::kCopyName) out.push_back(s);
        return out;
    }
    // With target true this finds the first bubble showing d, with false the first one showing
    // another digit, and null if there is none.
    BurbujaBanyoScript* showing(const std::string& d, bool target) const {
        for (auto* s : bubbles())
            if ((s->letra == d) == target) return s;
        return nullptr;
    }
    // Phase 0 starts the touch at the bubble's centre and phase 3 lifts it at end, so end alone
    // decides whether the release is on the bubble.
    void press(BurbujaBanyoScript* s, eng::Vec3 end) {
        auto at = s->gameObject()->position();
        s->HandleTouch(0, at, 0);
        s->HandleTouch(0, end, 3);
    }
};

TEST(Banyo, EveryRoundShowsTenBubblesWithTwoToSevenTargets) {
    for (int unit : {1, 3}) {
        Bath bath(unit);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << " round " << round);
            auto all = bath.bubbles();
            ASSERT_EQ(10u, all.size());
            // Copied before the presses, since the last pop moves index on and the loop below must
            // still compare with this round's digit.
            std::string target = bath.b->abcdario[size_t(bath.b->index)];
            int targets = 0;
            for (auto* s : all) {
                targets += s->letra == target;
                if (unit == 1) EXPECT_TRUE(s->letra == "1" || s->letra == "2" || s->letra == "3");
            }
            EXPECT_EQ(bath.b->numNumeros, targets);
            EXPECT_TRUE(targets >= 2 && targets <= 7);
            // Pop them all: the round is won.
            for (auto* s : all)
                if (s->letra == target) bath.press(s, s->gameObject()->position());
            EXPECT_EQ(round + 1, bath.b->index);
            bath.e->advance(0.55f);
        }
        // Level 1 has three digits, so three rounds finish it; level 3 has ten and would still be
        // playing here.
        if (unit == 1) {
            bath.e->advance(0.3f);
            EXPECT_TRUE(bath.bubbles().empty());
            EXPECT_EQ(1.f, bath.b->barrita->clipRect.max.x);
            EXPECT_EQ(168.f, bath.b->estrella->localPosition().x);
            EXPECT_TRUE(bath.e->find("Exito"));
        }
    }
}

TEST(Banyo, APressEndingOutsideOrOnADecoyPopsNothing) {
    Bath bath(2);
    std::string target = bath.b->abcdario[0];
    auto* t = bath.showing(target, true);
    // The release lands 200 units to the right of the bubble, so the press does not count.
    bath.press(t, {t->gameObject()->position().x + 200, 20, 0});
    EXPECT_EQ(0, bath.b->aciertos);
    EXPECT_FALSE(t->tocada);
    auto* decoy = bath.showing(target, false);
    bath.press(decoy, decoy->gameObject()->position());
    EXPECT_TRUE(decoy->falloAudio->isPlaying());
    bath.e->advance(0.2f);
    EXPECT_TRUE(decoy->gameObject()->activeSelf());
    bath.press(t, t->gameObject()->position());
    EXPECT_EQ(1, bath.b->aciertos);
    bath.e->advance(0.2f);
    EXPECT_FALSE(t->gameObject()->activeSelf());
}

TEST(Banyo, NegativeGravityScaleRisesAndWallsHold) {
    Bath bath(1);
    // Every draw gives the low end of its range, so a range starting at -8 yields -8.
    SorteoFijo up([](int lo, int hi) { return lo == -8 ? -8 : lo; });
    bath.b->StartMetronome();
    auto all = bath.bubbles();
    std::vector<float> before;
    for (auto* s : all)
        before.push_back(s->gameObject()->position().y);
    bath.e->advance(0.5f);
    // The 0.01 allows for a bubble that has hardly moved; one that sinks fails.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_GT(all[i]->gameObject()->position().y, before[i] - 0.01f);
    bath.e->advance(20.f);
    for (auto* s : bath.bubbles()) {
        auto p = s->gameObject()->position();
        EXPECT_LT(p.y, 768.f);
        EXPECT_GT(p.y, 0.f);
        EXPECT_TRUE(p.x > 0 && p.x < 1024);
    }
    // The gravity goes back when the screen closes.
    bath.e->openSceneNow("JuegosSelectorScene");
    EXPECT_FLOAT_EQ(-981.f, bath.e->system<eng::PhysicsSystem>()->gravity().y);
}

} // namespace
