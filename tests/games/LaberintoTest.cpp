/*
 * Checks the maze's path builder on its own and then the scene that uses it. Maze opens the scene
 * and waits until the tiles are out; the tests tap them by calling tocado directly. Only the path
 * tile whose orden equals nextIndex moves the game on, and the last one closes the round.
 */
#include "GamesTestSupport.h"

#include <games/LaberintoScript.h>

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Random.h>
#include <engine/Sprite.h>

#include <set>

namespace {

TEST(Laberinto, PathInvariantsOverManySeeds) {
    // Each seed feeds both the starting row and the builder's draws, so a failing seed gives the
    // same path again.
    for (uint64_t seed = 1; seed <= 2000; ++seed) {
        eng::Random rnd(seed);
        SorteoFijo fixed([&](int lo, int hi) { return rnd.range(lo, hi); });
        int inicio = rnd.range(1, 5);
        auto path = LaberintoScript::buildPath(inicio);
        SCOPED_TRACE(seed);
        ASSERT_GE(path.size(), 5u);
        // Five columns need at least 5 tiles. Columns 1 and 3 can each add up to three row
        // changes, which makes 5 + 3 + 3 = 11 at most.
        ASSERT_LE(path.size(), 11u);
        EXPECT_EQ((LaberintoScript::Punto{1, inicio, 0}), path.front());
        EXPECT_EQ(5, path.back().col);
        std::set<std::pair<int, int>> seen;
        for (size_t i = 0; i < path.size(); ++i) {
            auto& p = path[i];
            EXPECT_EQ(int(i), p.orden);
            EXPECT_TRUE(p.row >= 1 && p.row <= 4);
            EXPECT_TRUE(seen.insert({p.col, p.row}).second) << "tile visited twice";
            if (i == 0) continue;
            auto& q = path[i - 1];
            // Neighbours; rows change only in columns 1 and 3.
            EXPECT_EQ(1, std::abs(p.col - q.col) + std::abs(p.row - q.row));
            if (p.row != q.row) EXPECT_TRUE(p.col == 1 || p.col == 3);
            // The path may move up or down but never back to an earlier column.
            EXPECT_GE(p.col, q.col);
        }
    }
}

// Tiles are 130 apart both ways: four columns on, 250 becomes 770, and three rows on, 552 drops to
// 162, so y falls as the row number grows.
TEST(Laberinto, GridPlaces) {
    EXPECT_EQ((eng::Vec3{250, 552, -2}), LaberintoScript::tilePosition(1, 1));
    EXPECT_EQ((eng::Vec3{770, 162, -2}), LaberintoScript::tilePosition(5, 4));
}

struct Maze {
    std::unique_ptr<eng::Engine> e = gamestest::makeEngine();
    LaberintoScript* m = nullptr;
    Maze() {
        e->openSceneNow("LaberintoScene");
        m = gamestest::component<LaberintoScript>(*e);
        e->advance(1.3f);
    }
    std::vector<LaberintoBotonScript*> tiles() const {
        std::vector<LaberintoBotonScript*> out;
        for (auto* b : e->findComponents<LaberintoBotonScript>())
            if (b->gameObject()->name() == "prefab(Clone)") out.push_back(b);
        return out;
    }
    LaberintoBotonScript* withOrder(int orden) const {
        // correcto is checked as well as orden, so a tile off the path cannot be returned for its
        // number.
        for (auto* b : tiles())
            if (b->correcto && b->orden == orden) return b;
        return nullptr;
    }
};

TEST(Laberinto, TilesTakeTapsInPathOrderOnly) {
    Maze mz;
    auto tiles = mz.tiles();
    // Five columns by four rows.
    ASSERT_EQ(20u, tiles.size());
    int onPath = 0;
    for (auto* t : tiles) {
        onPath += t->correcto;
        auto* sp = t->gameObject()->getComponent<eng::Sprite>();
        EXPECT_EQ(t->correcto, sp->spriteName() == "circulo");
    }
    EXPECT_EQ(mz.m->itemsPage, onPath);

    // The end marker stands beside the row in which the path leaves column 5.
    auto* last = mz.withOrder(mz.m->itemsPage - 1);
    EXPECT_EQ(last->gameObject()->position().y, mz.m->finImage->position().y);
    EXPECT_EQ(900.f, mz.m->finImage->position().x);
    EXPECT_EQ(120.f, mz.m->inicioImage->position().x);

    // Order counts from 0, so tile 1 is too early while nextIndex is 0: it plays the failure sound
    // and changes nothing.
    auto* second = mz.withOrder(1);
    second->tocado();
    EXPECT_EQ(0, mz.m->nextIndex);
    EXPECT_TRUE(second->fallo->isPlaying());
    for (auto* t : tiles)
        if (!t->correcto) {
            t->tocado();
            break;
        }
    EXPECT_EQ(0, mz.m->nextIndex);

    for (int i = 0; i < mz.m->itemsPage; ++i) {
        auto* t = mz.withOrder(i);
        t->tocado();
        // A tile taken in its turn has its collider switched off.
        EXPECT_FALSE(t->gameObject()->getComponent<eng::BoxCollider>()->enabled);
    }
    EXPECT_EQ(2, mz.m->page);
    EXPECT_EQ(1.f / 3.f, mz.m->barrita->clipRect.max.x);
    // The step of 107.67 is cut to 107, so one round of three gives -155 + 107 = -48.
    EXPECT_EQ(-48.f, mz.m->estrella->localPosition().x);
}

TEST(Laberinto, EndsAfterThreeRoundsClearingTheTiles) {
    Maze mz;
    // Page 4 lies past the three rounds, so the step goes to the ending. Three cut steps put the
    // star at -155 + 321 = 166 at once, and the ending then sets it to 165.
    mz.m->page = 4;
    mz.m->startStep(mz.m->showObjetivo());
    EXPECT_EQ(166.f, mz.m->estrella->localPosition().x);
    mz.e->advance(1.3f);
    EXPECT_TRUE(mz.tiles().empty());
    mz.e->advance(0.8f);
    EXPECT_EQ(1.f, mz.m->barrita->clipRect.max.x);
    EXPECT_EQ(165.f, mz.m->estrella->localPosition().x);
    EXPECT_TRUE(mz.e->find("Exito"));
}

} // namespace
