/*
 * Plays the pattern, monster, machine and second ordering scenes through their own scripts. A test
 * opens a scene by name, fetches its script component, lets engine time pass until the round
 * stands, then calls the script's touch methods directly and reads colours, sprites and counters.
 * Where the expected values depend on chance, a SorteoFijo is created before the scene opens, so
 * the draws made during setup are already fixed.
 */
#include "GamesTestSupport.h"

#include <games/GameSprites.h>
#include <games/MaquinaRules.h>
#include <games/MaquinaScript.h>
#include <games/MonstruosScript.h>
#include <games/OrdenarScripts.h>
#include <games/PatronesRules.h>
#include <games/PatronesScripts.h>

#include <engine/Collider.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

namespace {

using gamesprites::color;
using gamesprites::name;

// Compares the areas of a page in pairs: the polygon of a must contain the position of b exactly
// when both are the same area. A tap on the middle of one area therefore cannot colour a neighbour
// as well.
TEST(PatronesScreen, EveryAreaHoldsItsOwnMiddleOnly) {
    auto e = gamestest::makeEngine();
    e->openSceneNow("PatronesScene");
    auto* game = gamestest::component<PatronesScript>(*e);
    ASSERT_TRUE(game);
    ASSERT_EQ(5u, game->paginas.size());
    for (auto& page : game->paginas) {
        SCOPED_TRACE(page->name());
        page->setActive(true);
        e->runFrames(1);
        auto* board = page->getComponent<PatronBoard>();
        ASSERT_TRUE(board);
        std::vector<eng::GameObject*> areas;
        for (auto& g : board->groups)
            for (auto& a : g)
                if (a) areas.push_back(a.get());
        // The lower bound keeps the pairwise loop below from passing on an empty or half-built
        // board.
        EXPECT_GE(areas.size(), 15u);
        for (auto* a : areas) {
            auto* poly = a->getComponent<eng::PolygonCollider>();
            ASSERT_TRUE(poly) << a->path();
            for (auto* b : areas)
                EXPECT_EQ(a == b, poly->contains(b->position().xy())) << a->path() << " / " << b->path();
        }
        page->setActive(false);
    }
}

TEST(PatronesScreen, HintsAreOutOfReachAndABoardWinsOnce) {
    auto e = gamestest::makeEngine();
    SorteoFijo first([](int lo, int) { return lo; }); // colours row 0, one hint pass, first areas
    e->openSceneNow("PatronesScene");
    auto* game = gamestest::component<PatronesScript>(*e);
    e->advance(2.4f);
    // imagenes kept in order: board 1 is on page "0"
    auto* board = game->paginas[0]->getComponent<PatronBoard>();
    e->runFrames(1);
    auto* hint = board->groups[0][0].get();
    EXPECT_EQ(board->color1, color(hint));
    EXPECT_FALSE(hint->getComponent<eng::PolygonCollider>()->enabled);
    game->azul();
    board->HandleTouch(0, hint->position(), 3);
    EXPECT_EQ(board->color1, color(hint)) << "a hint takes no taps";

    std::array<eng::Color, 3> want = {board->color1, board->color2, board->color3};
    // These methods must stand in the order of patrones::palette(), because k below indexes both:
    // the entry whose colour matches also names the button to press.
    std::array<void (PatronesScript::*)(), 4> pick = {&PatronesScript::verde, &PatronesScript::amarillo,
                                                      &PatronesScript::azul, &PatronesScript::rojo};
    // Picks the colour a group wants, then ends a touch (phase 3) on each of its areas. The hint
    // is tapped along with the rest, which does no harm since it takes no taps.
    for (int g = 0; g < 3; ++g) {
        for (size_t k = 0; k < 4; ++k)
            if (patrones::palette()[k].color == want[size_t(g)]) (game->*pick[k])();
        for (auto& a : board->groups[size_t(g)])
            board->HandleTouch(0, a->position(), 3);
    }
    EXPECT_EQ(2, game->index);
    // The board is still completely right here, so another touch or a direct check could find the
    // same win again. The index has to stay at 2.
    board->HandleTouch(0, {0, 0, 0}, 3);
    board->checkColor();
    EXPECT_EQ(2, game->index) << "a won board advances the game once";
}

TEST(MonstruosScreen, LivesRunOutIntoTheFailSplash) {
    auto e = gamestest::makeEngine();
    SorteoFijo first([](int lo, int) { return lo; }); // the parts in column 0
    e->openSceneNow("MonstruosScene");
    auto* m = gamestest::component<MonstruosScript>(*e);
    ASSERT_TRUE(m);
    e->advance(3.4f);
    // The map has three cells to a row, so column 0 is cells 0, 3 and 6, reached by touch1, touch4
    // and touch7. Cell 4 lies in column 1 and is no part of the monster.
    EXPECT_EQ("true", m->mapaSolucion[3]);
    EXPECT_EQ("false", m->mapaSolucion[4]);
    // Two quick wrong taps take both lives at once; the icons follow when each wait ends.
    m->touch2();
    m->touch3();
    EXPECT_EQ(3, m->vidasDisponibles);
    // The counter drops at the tap but the icon goes only after a wait, so the last icon is still
    // shown although two lives are gone. Icons disappear from the highest index down: after two
    // misses 3 is hidden and 2 remains.
    EXPECT_TRUE(m->vidas[4]->activeSelf());
    e->advance(0.6f);
    EXPECT_FALSE(m->vidas[3]->activeSelf());
    EXPECT_TRUE(m->vidas[2]->activeSelf());
    EXPECT_EQ("1b", name(m->reticula[1].get()));
    // The same wrong place again costs another life.
    for (int k = 0; k < 3; ++k) {
        m->touch2();
        e->advance(0.6f);
    }
    EXPECT_EQ(0, m->vidasDisponibles);
    for (auto& v : m->vidas)
        EXPECT_FALSE(v->activeSelf());
    e->advance(0.1f);
    EXPECT_TRUE(m->falloPrefab->activeSelf());
    // Past the last life even the monster's parts do not win the round.
    m->touch1();
    m->touch4();
    m->touch7();
    e->advance(0.2f);
    // All three right cells were touched, yet the round number stays at 1 because no lives were
    // left.
    EXPECT_EQ(1, m->index);
    EXPECT_FALSE(m->existo->activeSelf());
}

TEST(MaquinaScreen, CheckCorrectsOnlyTheWrongRows) {
    auto e = gamestest::makeEngine();
    // Only the draw from 0 to 10 gives 2, which becomes the number of pins wanted; other draws
    // give their lower bound.
    SorteoFijo two([](int lo, int hi) { return lo == 0 && hi == 10 ? 2 : lo; });
    GameState::Instance().activeUserUnit = 1;
    e->openSceneNow("MaquinaScene");
    auto* m = gamestest::component<MaquinaScript>(*e);
    ASSERT_TRUE(m);
    e->advance(2.4f);
    ASSERT_EQ("2", m->patron1->text());
    auto light = [&](std::vector<eng::Ref<eng::GameObject>>& row, int n) {
        for (int k = 0; k < n; ++k)
            m->tocadoPincho(row[size_t(k)].get());
    };
    light(m->sitios1, 4); // too many
    light(m->sitios2, 2); // right
    light(m->sitios3, 1); // too few
    m->startStep(m->check());
    // Stops 2.7 seconds into the check, while the correction is still on the board. A further 2.6
    // seconds, below, take it past the clearing of the wrong rows.
    e->advance(0.25f + 7 * 0.15f + 1.3f + 0.1f);
    using maquina::Pin;
    auto is = [](eng::GameObject* p, Pin pin) { return color(p) == maquina::colorOf(pin); };
    // With 2 wanted and 4 lit, pins 0 and 1 stay lit, 2 and 3 get the too-many sprite and 4 stays
    // off. In the third row, with 1 lit, pin 1 is marked missing and pin 2 stays off.
    EXPECT_TRUE(is(m->sitios1[1].get(), Pin::Lit));
    EXPECT_EQ(maquina::kSpriteTooMany, m->sitios1[2]->getComponent<eng::Sprite>()->spriteId());
    EXPECT_EQ(maquina::kSpriteTooMany, m->sitios1[3]->getComponent<eng::Sprite>()->spriteId());
    EXPECT_TRUE(is(m->sitios1[4].get(), Pin::Off));
    EXPECT_TRUE(is(m->sitios3[0].get(), Pin::Lit));
    EXPECT_TRUE(is(m->sitios3[1].get(), Pin::Missing));
    EXPECT_TRUE(is(m->sitios3[2].get(), Pin::Off));
    e->advance(2.6f);
    for (auto* row : {&m->sitios1, &m->sitios3})
        for (auto& p : *row) {
            EXPECT_TRUE(is(p.get(), Pin::Off));
            EXPECT_EQ(maquina::kSpritePlain, p->getComponent<eng::Sprite>()->spriteId());
        }
    // The right row keeps its pins and the round number does not move, so only the two cleared
    // rows have to be done again.
    EXPECT_TRUE(is(m->sitios2[1].get(), Pin::Lit));
    EXPECT_EQ(1, m->index);
}

TEST(Ordenar2Screen, BothSlotsEndTheRound) {
    auto e = gamestest::makeEngine();
    SorteoFijo first([](int lo, int) { return lo; });
    e->openSceneNow("Ordenar2Scene");
    auto* o = gamestest::component<Ordenar2Script>(*e);
    ASSERT_TRUE(o);
    e->advance(2.4f);
    // The shuffled list kept its order: round 1 is its second entry.
    ASSERT_EQ("01_largo_gran", o->solucion);
    ASSERT_EQ("01_largo_peq", o->solucion2);
    // Puts the picture straight onto the dragged object and ends the touch over the slot, which
    // skips picking it up from the row.
    auto drop = [&](const std::string& picture, eng::GameObject* at) {
        gamesprites::show(o->objTocado.get(), picture);
        o->objTocado->setActive(true);
        o->HandleTouch(0, at->position(), 3);
    };
    drop("01_largo_peq", o->imgSol.get()); // the other slot's picture
    // The slot still shows its empty picture: a picture that belongs to the round is refused when
    // it is dropped on the other slot.
    EXPECT_EQ("pixel_alfa", name(o->imgSol.get()));
    drop("01_largo_gran", o->imgSol.get());
    EXPECT_EQ("01_largo_gran", name(o->imgSol.get()));
    EXPECT_EQ(1, o->tocados);
    EXPECT_EQ(1, o->index);
    drop("01_largo_gran", o->imgSol.get()); // a filled slot takes no more
    EXPECT_EQ(1, o->tocados);
    drop("01_largo_peq", o->imgSol2.get());
    EXPECT_EQ(2, o->index);
    EXPECT_FALSE(o->objTocado->activeSelf());
}

} // namespace
