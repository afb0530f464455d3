/*
 * Checks the value cycle of the buttons, then plays the scene by calling the plus methods
 * directly. In each round one picture is the model and has its buttons hidden, and the other two
 * must be brought to its value.
 */
#include "GamesTestSupport.h"

#include <games/EquivalenciasScript.h>

#include <engine/Audio.h>

#include <set>

namespace {

TEST(Equivalencias, ValuesCycleOneToThree) {
    struct Case {
        int from, plus, minus;
    };
    // 0 is the starting value and is never returned to: plus goes 0, 1, 2, 3, 1 and minus goes
    // from 0 or 1 to 3.
    for (auto [from, plus, minus] : std::array<Case, 4>{{{0, 1, 3}, {1, 2, 3}, {2, 3, 1}, {3, 1, 2}}}) {
        SCOPED_TRACE(from);
        EXPECT_EQ(plus, EquivalenciasScript::plus(from));
        EXPECT_EQ(minus, EquivalenciasScript::minus(from));
    }
}

TEST(Equivalencias, RoundsHideTheModelsButtonsAndEndWithAFullBar) {
    auto e = gamestest::makeEngine();
    e->openSceneNow("EquivalenciaScene");
    auto* q = gamestest::component<EquivalenciasScript>(*e);
    e->frame();
    EXPECT_EQ((std::set<std::string>{"1", "2", "3"}),
              std::set<std::string>(q->abcdario.begin(), q->abcdario.end()));
    e->advance(2.3f);
    EXPECT_FALSE(q->botones1->activeSelf());
    EXPECT_TRUE(q->botones2->activeSelf());
    EXPECT_EQ(q->abcdario[0], q->img1->spriteName());
    EXPECT_EQ("0_mano", q->img2->spriteName());

    int target = JuegoBaseScript::toInt(q->abcdario[0]);
    // Both pictures start at 0, so a target of 3 takes three presses each. The round is won only
    // when the second one matches too, which moves page from 1 to 2.
    for (int i = 0; i < target; ++i)
        q->masImg2();
    EXPECT_EQ(1, q->page);
    for (int i = 0; i < target; ++i)
        q->masImg3();
    EXPECT_EQ(2, q->page);
    EXPECT_TRUE(q->acierto->isPlaying());
    e->advance(2.3f);
    EXPECT_FALSE(q->botones2->activeSelf());
    EXPECT_EQ("0", q->img1->spriteName());
    EXPECT_EQ(q->abcdario[1] + "_mano", q->img2->spriteName());

    // Page 4 lies past the three rounds, so starting the step by hand leads straight to the
    // ending.
    q->page = 4;
    q->startStep(q->showNewTarget());
    e->advance(2.3f);
    EXPECT_EQ(1.f, q->barrita->clipRect.max.x);
    EXPECT_EQ(168.f, q->estrella->localPosition().x);
    EXPECT_FALSE(e->find("Exito"));
    e->advance(0.8f);
    EXPECT_TRUE(e->find("Exito"));
}

} // namespace
