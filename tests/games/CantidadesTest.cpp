/*
 * Plays the counting scene by passing its copies directly to objetoTocado, without touches.
 * Counting sets the unit, opens the scene and waits 2.3 seconds for the first copies; touching all
 * the copies of a round moves index on, and a similar wait brings the next round or the ending.
 */
#include "GamesTestSupport.h"

#include <games/CantidadesScript.h>

#include <engine/Sprite.h>
#include <engine/UI.h>

#include <set>

namespace {

struct Counting {
    std::unique_ptr<eng::Engine> e;
    CantidadesScript* c = nullptr;
    explicit Counting(int unit) {
        GameState::Instance().activeUserUnit = unit;
        e = gamestest::makeEngine();
        e->openSceneNow("CantidadesScene");
        c = gamestest::component<CantidadesScript>(*e);
        e->advance(2.3f);
    }
    std::vector<eng::GameObject*> copies() const {
        std::vector<eng::GameObject*> out;
        for (auto* s : e->findComponents<eng::Sprite>())
            if (s->gameObject()->name() == CantidadesScript::kCopyName) out.push_back(s->gameObject());
        return out;
    }
};

TEST(Cantidades, LevelThreeCountsAreSixDifferentNumbers) {
    Counting game(3);
    // This must hold before the next line reads six items from the list. Level 3 has nine counts
    // but plays six rounds, which is why one round fills a sixth of the bar.
    ASSERT_EQ(9u, game.c->abcdario.size());
    std::set<std::string> firstSix(game.c->abcdario.begin(), game.c->abcdario.begin() + 6);
    EXPECT_EQ(6u, firstSix.size());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), CantidadesScript::countsFor(1));
    // An unknown level plays as level 3.
    Counting other(9);
    EXPECT_EQ(9u, other.c->abcdario.size());
}

// The fixed draw must exist before the scene opens and deals its round. Drawing 8 from the range 0
// to 9 picks the ninth item, so the first count is "9".
TEST(Cantidades, CopiesStandAtFreePlacesAndCountOnce) {
    // Every round asks for nine copies: all places are taken once.
    SorteoFijo fixed([](int lo, int hi) { return lo == 0 && hi == 9 ? 8 : lo; });
    Counting game(3);
    auto copies = game.copies();
    ASSERT_EQ("9", game.c->abcdario[0]);
    ASSERT_EQ(9u, copies.size());
    // Equal places collapse in the set, so equal sizes mean that no two copies share a place.
    std::set<std::pair<float, float>> at;
    for (auto* o : copies)
        at.insert({o->position().x, o->position().y});
    EXPECT_EQ(copies.size(), at.size());

    auto* first = copies.front();
    game.c->objetoTocado(first);
    EXPECT_EQ(game.c->imagenUsada + "_act", JuegoBaseScript::spriteNameOf(first));
    EXPECT_FALSE(first->getComponent<eng::UIItem>()->enabled);
    // Starts at 1 because the first copy is already counted; the ninth touch completes the round.
    for (size_t i = 1; i < copies.size(); ++i)
        game.c->objetoTocado(copies[i]);
    EXPECT_EQ(1, game.c->index);
    game.e->advance(1.f);
    EXPECT_TRUE(game.c->numeroAMostrar->activeSelf());
    EXPECT_EQ((eng::Vec3{1, 1, 1}), game.c->numeroAMostrar->localScale());
    EXPECT_EQ(game.c->abcdario[0], JuegoBaseScript::spriteNameOf(game.c->numeroAMostrar.get()));
    // Shown through the wait, hidden when the next round is set up.
    game.e->advance(1.4f);
    EXPECT_FALSE(game.c->numeroAMostrar->activeSelf());
    EXPECT_EQ(1.f / 6.f, game.c->barrita->clipRect.max.x);
}

TEST(Cantidades, LevelOneEndsAfterThreeRounds) {
    Counting game(1);
    for (int round = 0; round < 3; ++round) {
        // The copies are looked up again in each round, as every round puts out its own.
        for (auto* o : game.copies())
            game.c->objetoTocado(o);
        game.e->advance(2.3f);
    }
    EXPECT_EQ(3, game.c->index);
    EXPECT_EQ(1.f, game.c->barrita->clipRect.max.x);
    EXPECT_EQ(168.f, game.c->estrella->localPosition().x);
    EXPECT_TRUE(game.e->find("Exito"));
}

} // namespace
