/*
 * Checks how a button picks its next shape, then plays a whole game by pressing the buttons until
 * each shows the same picture as its model. The fourth match ends a round, and a wait of 1.3
 * seconds sets up the next one or fills the bar.
 */
#include "GamesTestSupport.h"

#include <games/FigurasScript.h>

#include <engine/Sprite.h>

namespace {

TEST(Figuras, ButtonsCycleThroughTheRoundsShapes) {
    std::vector<std::string> cycle{"cuadrado2", "circulo1", "cuadrado1"};
    struct Case {
        const char* now;
        const char* next;
    };
    // "toque" is not in the cycle and so leads to its first shape; the last shape wraps round to
    // the first.
    for (auto [now, next] : std::array<Case, 4>{{{"toque", "cuadrado2"},
                                                 {"cuadrado2", "circulo1"},
                                                 {"circulo1", "cuadrado1"},
                                                 {"cuadrado1", "cuadrado2"}}}) {
        SCOPED_TRACE(now);
        EXPECT_EQ(next, FigurasScript::nextShape(cycle, now));
    }
}

TEST(Figuras, RoundsUseFourThenSixShapesAndEndAfterFour) {
    auto e = gamestest::makeEngine();
    e->openSceneNow("FigurasScene");
    auto* f = gamestest::component<FigurasScript>(*e);
    for (int round = 1; round <= 4; ++round) {
        e->advance(1.3f);
        SCOPED_TRACE(round);
        EXPECT_EQ(round < 3 ? 4u : 6u, f->figurasUsadas.size());
        bool triangle = false;
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        for (auto& s : f->figurasUsadas)
            triangle |= s.rfind("triangulo", 0) == 0;
        EXPECT_EQ(round >= 3, triangle);
        // The star counts finished rounds, so in round 1 it still stands at the place for 0 of 4.
        EXPECT_EQ(JuegoBaseScript::starX(Progreso::Calculado, round - 1, 4), f->estrella->localPosition().x);
        eng::GameObject* models[] = {f->patrin1.get(), f->patrin2.get(), f->patrin3.get(), f->patrin4.get()};
        // Button i pairs with model i and is pressed through the method name tocado1 to tocado4.
        // If a name cannot be invoked the assertion ends the test, so the loop cannot spin on it.
        eng::GameObject* buttons[] = {f->botones1.get(), f->botones2.get(), f->botones3.get(),
                                      f->botones4.get()};
        // Every button must match its own model, repeated shapes included.
        for (int i = 0; i < 4; ++i)
            while (JuegoBaseScript::spriteNameOf(buttons[i]) != JuegoBaseScript::spriteNameOf(models[i]))
                ASSERT_TRUE(f->invoke("tocado" + std::to_string(i + 1)));
        EXPECT_EQ(float(round + 1), f->page);
    }
    e->advance(1.3f);
    EXPECT_EQ(1.f, f->barrita->clipRect.max.x);
    EXPECT_EQ(168.f, f->estrella->localPosition().x);
    e->advance(0.8f);
    EXPECT_TRUE(e->find("Exito"));
}

} // namespace
