#include "GamesTestSupport.h"

#include <games/SumasScript.h>

#include <engine/Sprite.h>
#include <engine/Text.h>

namespace {

TEST(Sumas, CardsNeverShowTheTarget) {
    using Cards = std::array<std::string, 5>;
    EXPECT_EQ((Cards{"1", "2", "6", "4", "5"}), SumasScript::cardsFor(3));
    EXPECT_EQ((Cards{"1", "2", "3", "6", "5"}), SumasScript::cardsFor(4));
    EXPECT_EQ((Cards{"1", "2", "3", "4", "6"}), SumasScript::cardsFor(5));
    EXPECT_EQ((Cards{"1", "2", "3", "4", "5"}), SumasScript::cardsFor(6));
    EXPECT_EQ("3", SumasScript::baseName("3_sel"));
    EXPECT_EQ("3", SumasScript::baseName("3"));
}

eng::GameObject* cardShowing(SumasScript& s, const std::string& name) {
    for (auto& c : s.sitios)
        if (c && JuegoBaseScript::spriteNameOf(c.get()) == name) return c.get();
    return nullptr;
}

TEST(Sumas, RoundsJudgePairsAndEndWithTheSplash) {
    auto e = gamestest::makeEngine();
    // Every target is 4; shuffles keep their order.
    SorteoFijo fixed([](int lo, int hi) { return lo == 3 && hi == 7 ? 4 : lo; });
    e->openSceneNow("SumasScene");
    auto* s = gamestest::component<SumasScript>(*e);
    ASSERT_TRUE(s);
    e->advance(2.4f);
    EXPECT_EQ("4", s->modelo->text());
    EXPECT_EQ(0.f, s->barrita->clipRect.max.x);
    EXPECT_EQ(-155.f, s->estrella->localPosition().x);

    // 3 + 3 is a wrong pair: the sum shows for half a second, then the attempt starts again.
    s->tocado(cardShowing(*s, "3"));
    EXPECT_EQ("3", s->solusion->text());
    s->tocado(cardShowing(*s, "3"));
    EXPECT_EQ("6", s->solusion->text());
    EXPECT_EQ(0, s->tocados);
    e->advance(0.6f);
    EXPECT_EQ("", s->solusion->text());
    EXPECT_EQ(0, s->suma);

    for (int round = 1; round <= 6; ++round) {
        s->tocado(cardShowing(*s, "1"));
        s->tocado(cardShowing(*s, "3"));
        EXPECT_EQ(round, s->index);
        e->advance(2.4f);
    }
    EXPECT_EQ(1.f, s->barrita->clipRect.max.x);
    EXPECT_EQ(168.f, s->estrella->localPosition().x);
    EXPECT_TRUE(e->find("Exito"));
}

TEST(Sumas, TapsBetweenRoundsCountNothingAndAWrongPairLeavesNoSum) {
    auto e = gamestest::makeEngine();
    SorteoFijo fixed([](int lo, int hi) { return lo == 3 && hi == 7 ? 5 : lo; });
    e->openSceneNow("SumasScene");
    auto* s = gamestest::component<SumasScript>(*e);
    // Before the first round is set up the cards show nothing to add.
    s->tocado(s->sitios[0].get());
    s->tocado(s->sitios[1].get());
    EXPECT_EQ(0, s->tocados);
    e->advance(2.4f);
    s->tocado(cardShowing(*s, "1"));
    s->tocado(cardShowing(*s, "4"));
    EXPECT_EQ(1, s->index);
    // The round of 5 is won: a second pair during the wait wins nothing.
    s->tocado(cardShowing(*s, "2"));
    s->tocado(cardShowing(*s, "3"));
    EXPECT_EQ(1, s->index);
    e->advance(2.4f);
    EXPECT_FLOAT_EQ(1.f / 6.f, s->barrita->clipRect.max.x);

    // A right pair right after a wrong one is judged on its own.
    s->tocado(cardShowing(*s, "1"));
    s->tocado(cardShowing(*s, "1"));
    e->advance(0.1f);
    s->tocado(cardShowing(*s, "2"));
    EXPECT_EQ("2", s->solusion->text());
    s->tocado(cardShowing(*s, "3"));
    EXPECT_EQ("5", s->solusion->text());
    EXPECT_EQ(2, s->index);
    e->advance(0.5f);
    EXPECT_EQ("5", s->solusion->text()) << "the old attempt's clearing leaves the new sum";
}

} // namespace
