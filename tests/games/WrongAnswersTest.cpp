// Answers that must not win a round: a check during the machine's correction, a drop after both
// ordering slots are filled, a sudoku piece on a cell that already shows it, one equal picture tapped
// again and again.
#include "GamesTestSupport.h"

#include <games/GameSprites.h>
#include <games/IgualesScripts.h>
#include <games/MaquinaRules.h>
#include <games/MaquinaScript.h>
#include <games/OrdenarScripts.h>
#include <games/SudokusScript.h>

#include <engine/Sprite.h>
#include <engine/Text.h>

namespace {

using gamesprites::name;
using maquina::Pin;

bool is(eng::GameObject* pin, Pin p) {
    return gamesprites::color(pin) == maquina::colorOf(p);
}

TEST(WrongAnswers, ACheckDuringTheCorrectionCountsNoPinTheChildDidNotLight) {
    auto e = gamestest::makeEngine();
    SorteoFijo two([](int lo, int hi) { return lo == 0 && hi == 10 ? 2 : lo; });
    GameState::Instance().activeUserUnit = 1;
    e->openSceneNow("MaquinaScene");
    auto* m = gamestest::component<MaquinaScript>(*e);
    ASSERT_TRUE(m);
    e->advance(2.4f);
    auto rows = {&m->sitios1, &m->sitios2, &m->sitios3};
    for (auto* row : rows)
        m->tocadoPincho((*row)[0].get()); // one pin of two in every row
    m->startStep(m->check());
    e->advance(2.2f);
    ASSERT_TRUE(is(m->sitios1[1].get(), Pin::Missing)) << "the correction shows the answer";
    m->startStep(m->check());
    e->advance(3.f);
    EXPECT_EQ(1, m->index) << "the correction's pins won the round";
    for (auto* row : rows)
        for (auto& p : *row)
            EXPECT_TRUE(is(p.get(), Pin::Off));

    // Right rows, checked twice: one round, and the new round's pins stay as the child lights them.
    for (auto* row : rows)
        for (int k = 0; k < 2; ++k)
            m->tocadoPincho((*row)[size_t(k)].get());
    m->startStep(m->check());
    m->startStep(m->check());
    e->advance(3.f);
    EXPECT_EQ(2, m->index);
    m->startStep(m->check());
    e->advance(2.f);
    EXPECT_EQ(2, m->index);
    m->tocadoPincho(m->sitios1[0].get());
    e->advance(3.f);
    EXPECT_TRUE(is(m->sitios1[0].get(), Pin::Lit));
}

TEST(WrongAnswers, AfterBothOrderingSlotsAreFilledNoDropWins) {
    auto e = gamestest::makeEngine();
    SorteoFijo first([](int lo, int) { return lo; });
    e->openSceneNow("Ordenar2Scene");
    auto* o = gamestest::component<Ordenar2Script>(*e);
    ASSERT_TRUE(o);
    e->advance(2.4f);
    auto drop = [&](const std::string& picture, eng::Vec3 at) {
        gamesprites::show(o->objTocado.get(), picture);
        o->objTocado->setActive(true);
        o->HandleTouch(0, at, 3);
    };
    drop(o->solucion, o->imgSol->position());
    drop(o->solucion2, o->imgSol2->position());
    ASSERT_EQ(2, o->index);
    // A wrong picture, and a drop off both slots, while the next row comes.
    drop(o->solucion2, o->imgSol->position());
    drop(o->solucion, {0, 0, 0});
    EXPECT_EQ(2, o->index);
    EXPECT_FALSE(o->objTocado->activeSelf());
    e->advance(2.4f);
    EXPECT_EQ("pixel_alfa", name(o->imgSol.get()));
    EXPECT_EQ(0, o->tocados);
}

TEST(WrongAnswers, ASudokuPieceOnACellThatShowsItFillsNoBlank) {
    auto e = gamestest::makeEngine();
    SorteoFijo first([](int lo, int) { return lo; }); // cells 0 to 5 given, 6 to 8 blank
    e->openSceneNow("SudokusScene");
    auto* s = gamestest::component<SudokusScript>(*e);
    ASSERT_TRUE(s);
    e->advance(3.4f);
    auto drop = [&](eng::GameObject* cell) {
        for (auto* piece : {s->img1.get(), s->img2.get(), s->img3.get()})
            if (name(piece) == name(cell)) s->HandleTouch(0, piece->position(), 0);
        s->HandleTouch(0, cell->position(), 1);
        s->HandleTouch(0, cell->position(), 3);
    };
    ASSERT_FALSE(SudokusScript::blank(s->ventanas[0].get()));
    for (int k = 0; k < 3; ++k)
        drop(s->ventanas[0].get());
    EXPECT_EQ(0, s->tocados);
    EXPECT_EQ(1, s->index);
    for (int c = 6; c < 9; ++c) {
        ASSERT_TRUE(SudokusScript::blank(s->ventanas[size_t(c)].get()));
        drop(s->ventanas[size_t(c)].get());
    }
    EXPECT_EQ(2, s->index);
}

TEST(WrongAnswers, OneEqualPictureTappedAgainFindsNoOther) {
    GameState::Instance().activeUserUnit = 1;
    auto e = gamestest::makeEngine();
    e->openSceneNow("SenyalaIgualesScene");
    auto* g = gamestest::component<RecursosIgualesScript>(*e);
    ASSERT_TRUE(g);
    e->advance(2.4f);
    eng::GameObject* found = nullptr;
    for (auto& p : g->sitios)
        if (p->getComponent<HelpElementoBase>()->isCorrect) found = p.get();
    ASSERT_TRUE(found);
    for (int k = 0; k < 6; ++k)
        g->checkTouch(found);
    EXPECT_EQ(1, g->tocados);
    EXPECT_EQ(1, g->index);
}

} // namespace
