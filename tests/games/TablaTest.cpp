#include "GamesTestSupport.h"

#include <games/TablaScript.h>

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Sprite.h>
#include <engine/UI.h>

#include <set>

namespace {

struct Table {
    std::unique_ptr<eng::Engine> e = gamestest::makeEngine();
    TablaScript* t = nullptr;
    Table() {
        e->openSceneNow("TablaScene");
        t = gamestest::component<TablaScript>(*e);
        e->advance(2.4f);
        t->info->setActive(false);
    }
    eng::GameObject* item(const std::string& name) { return e->find("Tira/Contenido/" + name); }
    // Every shape off the strip but the one a drop takes from it.
    void clearStrip() {
        for (auto& f : t->figuritas)
            f->setPosition({2000, 2000, 0});
    }
    // Pressed on the strip, carried up out of it to the cell, let go there.
    void drop(eng::GameObject* from, eng::GameObject* cell) {
        from->setPosition({500, 85, 0});
        t->HandleTouch(0, {500, 85, 0}, 0);
        t->HandleTouch(0, {500, 200, 0}, 1);
        t->HandleTouch(0, cell->position(), 1);
        t->HandleTouch(0, cell->position(), 3);
        from->setPosition({2000, 2000, 0});
    }
    // The strip item of the shape of row r in the colour of column c.
    eng::GameObject* fitting(int r, int c) {
        auto* row = (r == 0 ? t->fig1 : r == 1 ? t->fig2 : t->fig3)->getComponent<eng::Sprite>();
        auto* col = (c == 0 ? t->color1 : c == 1 ? t->color2 : t->color3)->getComponent<eng::Sprite>();
        for (auto& f : t->figuritas) {
            auto* s = f->getComponent<eng::Sprite>();
            if (s->spriteName() == row->spriteName() && s->color.r == col->color.r &&
                s->color.g == col->color.g && s->color.b == col->color.b)
                return f.get();
        }
        return nullptr;
    }
};

TEST(Tabla, PaletteIsExactQuotientsAndStripPlacesAreMixed) {
    auto p = TablaScript::palette();
    EXPECT_EQ(16.f / 255.f, p[0].r);
    EXPECT_FLOAT_EQ(0.0627451f, p[0].r);
    EXPECT_FLOAT_EQ(0.5764706f, p[0].g);
    EXPECT_FLOAT_EQ(0.45882353f, p[0].b);
    EXPECT_EQ(204.f / 255.f, p[4].b);

    Table tb;
    std::set<float> xs;
    for (auto& c : tb.t->content)
        xs.insert(c->position().x);
    EXPECT_EQ(tb.t->content.size(), xs.size()); // every place still taken once
}

TEST(Tabla, DropsFitByRowShapeAndColumnColour) {
    Table tb;
    auto& cells = tb.t->soluciones;
    auto* fit = tb.fitting(0, 0);
    ASSERT_TRUE(fit);
    // The same shape in a palette colour that heads no column fits nowhere.
    auto isHeader = [&](const eng::Color& c) {
        for (auto* h : {tb.t->color1.get(), tb.t->color2.get(), tb.t->color3.get()})
            if (h->getComponent<eng::Sprite>()->color.r == c.r) return true;
        return false;
    };
    eng::GameObject* stranger = nullptr;
    for (auto& f : tb.t->figuritas) {
        auto* s = f->getComponent<eng::Sprite>();
        if (s->spriteName() == fit->getComponent<eng::Sprite>()->spriteName() && !isHeader(s->color))
            stranger = f.get();
    }
    ASSERT_TRUE(stranger);
    tb.clearStrip();
    tb.drop(stranger, cells[0].get());
    EXPECT_TRUE(tb.t->soundFallo->isPlaying());
    EXPECT_EQ("pixelWhite", JuegoBaseScript::spriteNameOf(cells[0].get()));
    tb.e->advance(1);

    tb.drop(fit, cells[0].get());
    EXPECT_TRUE(tb.t->soundAcierto->isPlaying());
    EXPECT_EQ(1, tb.t->aciertos);
    EXPECT_EQ(fit->getComponent<eng::Sprite>()->spriteName(), JuegoBaseScript::spriteNameOf(cells[0].get()));
    EXPECT_FALSE(cells[0]->getComponent<eng::BoxCollider>()->enabled);
    tb.e->advance(1);
    // A filled cell takes no second drop.
    tb.drop(fit, cells[0].get());
    EXPECT_TRUE(tb.t->soundFallo->isPlaying());
    EXPECT_EQ(1, tb.t->aciertos);

    // Nine right drops win the round.
    for (int i = 1; i < 9; ++i)
        tb.drop(tb.fitting(i / 3, i % 3), cells[size_t(i)].get());
    EXPECT_EQ(2, tb.t->index);
}

TEST(Tabla, PicksOnlyInsideTheStripAndNotUnderTheBox) {
    Table tb;
    tb.clearStrip();
    auto* f = tb.t->figuritas.front().get();
    for (float x : {98.f, 900.f, 60.f}) {
        SCOPED_TRACE(x);
        f->setPosition({x, 85, 0});
        tb.t->HandleTouch(0, {x, 85, 0}, 0);
        tb.t->HandleTouch(0, {x, 300, 0}, 1);
        EXPECT_FALSE(tb.t->dragShown());
        tb.t->HandleTouch(0, {x, 300, 0}, 3);
    }
    f->setPosition({99, 85, 0});
    tb.t->HandleTouch(0, {99, 85, 0}, 0);
    tb.t->HandleTouch(0, {99, 300, 0}, 1);
    EXPECT_TRUE(tb.t->dragShown());
    tb.t->HandleTouch(0, {99, 300, 0}, 3);

    // While the instruction box shows, no touch reaches the game.
    tb.t->info->setActive(true);
    auto* in = tb.e->system<eng::Input>();
    in->scriptPress({99, 85});
    tb.e->frame();
    in->scriptMove({99, 300});
    tb.e->frame();
    EXPECT_FALSE(tb.t->dragShown());
    in->scriptRelease();
    tb.e->frame();
}

TEST(Tabla, ASwipeAlongTheStripScrollsItAndOutOfItCarriesTheShape) {
    Table tb;
    auto* scroll = tb.t->scroll.get();
    auto* first = tb.t->content.front().get(); // at the strip's first place, x 150
    float x0 = first->position().x;
    // A tap on a shape neither picks it up nor judges anything.
    tb.t->HandleTouch(0, {x0, 85, 0}, 0);
    tb.t->HandleTouch(0, {x0, 85, 0}, 3);
    EXPECT_FALSE(tb.t->dragShown());
    EXPECT_FALSE(tb.t->soundFallo->isPlaying());
    // Along the strip from the shape: the strip follows the finger and nothing comes along.
    tb.t->HandleTouch(0, {x0 + 300, 85, 0}, 0);
    tb.t->HandleTouch(0, {x0 + 100, 90, 0}, 1);
    EXPECT_FALSE(tb.t->dragShown());
    EXPECT_FLOAT_EQ(scroll->value() * scroll->range(), 200);
    // Then up out of the strip: the shape pressed, carried along with it, comes out.
    auto* pressed = tb.t->content[3].get();
    float x = pressed->position().x;
    tb.t->HandleTouch(0, {x, 85, 0}, 0);
    tb.t->HandleTouch(0, {x - 40, 120, 0}, 1);
    EXPECT_FLOAT_EQ(pressed->position().x, x - 40);
    tb.t->HandleTouch(0, {x - 60, 300, 0}, 1);
    ASSERT_TRUE(tb.t->dragShown());
    EXPECT_EQ(JuegoBaseScript::spriteNameOf(tb.t->objTocado.get()), JuegoBaseScript::spriteNameOf(pressed));
    EXPECT_FLOAT_EQ(pressed->position().x, x - 40) << "the strip stays once the shape is out";
    tb.t->HandleTouch(0, {x - 60, 300, 0}, 3);
    EXPECT_FALSE(tb.t->dragShown());
}

TEST(Tabla, ArrowsStepTheStripAndFollowIt) {
    Table tb;
    tb.e->frame();
    EXPECT_TRUE(tb.t->btnMas->activeSelf());
    EXPECT_FALSE(tb.t->btnMenos->activeSelf());
    tb.t->scroll->setValue(1);
    tb.e->frame();
    EXPECT_FALSE(tb.t->btnMas->activeSelf());
    EXPECT_TRUE(tb.t->btnMenos->activeSelf());
    tb.t->scroll->setValue(0.5f);
    tb.e->frame();
    EXPECT_TRUE(tb.t->btnMas->activeSelf());
    EXPECT_TRUE(tb.t->btnMenos->activeSelf());

    // Tapped, "more" moves the strip half its width towards its end; two taps reach it.
    tb.t->scroll->setValue(0);
    tb.e->frame();
    auto* in = tb.e->system<eng::Input>();
    auto tap = [&](eng::GameObject* o) {
        eng::Vec2 at = o->position().xy();
        in->scriptPress(at);
        tb.e->frame();
        in->scriptRelease(at);
        tb.e->frame();
    };
    tap(tb.t->btnMas.get());
    EXPECT_FLOAT_EQ(tb.t->scroll->value() * tb.t->scroll->range(), 401);
    tap(tb.t->btnMas.get());
    EXPECT_EQ(tb.t->scroll->value(), 1);
    EXPECT_FALSE(tb.t->btnMas->activeSelf());
    tap(tb.t->btnMenos.get());
    tap(tb.t->btnMenos.get());
    EXPECT_EQ(tb.t->scroll->value(), 0);
    EXPECT_FALSE(tb.t->btnMenos->activeSelf());
}

} // namespace
