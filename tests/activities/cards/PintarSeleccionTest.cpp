/*
 * Tests painting by selection, from the pixel check that decides whether a point lies on a
 * picture's opaque part to whole cards with palette buttons and regions. A palette tap sets the
 * current colour, and a region tap then counts as a success or a fail depending on that colour and
 * on the page's objectives. The screen tests read the page's counters, the sprites' colours and
 * images, the log and the active scene. Steps within a test share one page, so their order
 * matters.
 */
#include "CardsTestUtil.h"

#include "activities/cards/PintarSeleccionScript.h"

#include "viewer/ButtonScript.h"
#include "viewer/TouchableScript.h"

#include "core/GameState.h"

#include "engine/Atlas.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace ct;

// A 4 x 4 picture beside a clear one in a small atlas: its lowest row opaque, its highest clear, one
// pixel at alpha 0.99. A flipped row order, or a read into the neighbour picture, fails a case.
TEST(PaintPixelTest, OpaqueRowsAndEdges) {
    // A headless engine is enough, since the check reads texture pixels and not the screen.
    eng::EngineOptions opt;
    opt.headless = true;
    opt.assetsDir = PUPITRE_SOURCE_DIR "/assets";
    auto e = eng::createEngine(opt);
    auto tex = std::make_shared<eng::Texture>(8, 4);
    for (int x = 0; x < 4; ++x) {
        // Texture rows count from the top and world heights from the bottom, so row 3 is the one
        // shown lowest.
        tex->setPixel(x, 3, {1, 0, 0, 1}); // lowest row as shown
        tex->setPixel(x, 2, {1, 0, 0, 1});
    }
    // Alpha 252 of 255 is about 0.988, which must already count as not opaque.
    tex->setPixel(1, 2, eng::Color::rgba8(255, 0, 0, 252));
    // This column is opaque on purpose: a read one pixel past the right edge would find it and
    // wrongly report a hit.
    for (int y = 0; y < 4; ++y)
        tex->setPixel(4, y, {0, 1, 0, 1}); // the neighbour's first column
    // Both pictures are 4 x 4 in one texture, p starting at column 0 and q at column 4.
    auto atlas = eng::SpriteAtlas::build(tex, 1, "w 8\nh 4\n~\nn p\ns 0 0 4 4\n~\nn q\ns 4 0 4 4\n~\n");
    eng::GameObject* o = e->createObject("region");
    auto* s = o->addComponent<eng::Sprite>();
    s->setAtlas(atlas);
    ASSERT_TRUE(s->setSprite("p"));
    o->setPosition({100, 100, 0});
    eng::Rect b = s->bounds();
    // A width of 4 confirms one unit per pixel. Centred on 100, the picture spans 98 to 102, so
    // {99.5, 99.5} is column 1, second row from the bottom, which is texture pixel (1, 2).
    ASSERT_FLOAT_EQ(4, b.size().x);
    struct Case {
        float x, y;
        bool opaque;
    };
    for (auto c : std::vector<Case>{{98.5f, 98.5f, true},
                                    {101.5f, 98.5f, true},
                                    {98.5f, 101.5f, false},
                                    {99.5f, 99.5f, false}, // alpha 0.99
                                    {98.5f, 99.5f, true},
                                    {102.5f, 98.5f, false}, // right of the picture
                                    {97.5f, 98.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(c.opaque, pixelIsOpaque(*s, b, {c.x, c.y}));
    }
}

namespace {

std::string region(const std::string& id, float x) {
    return touchable("pic1.png", id, x, 450);
}
// The colour may be written with or without the leading # and in either letter case, as the red
// and green buttons below show. The replacement image marks the button as picked.
std::string palette(const std::string& hex, float x) {
    return element("pic2.png", x, 100,
                   kv("actionsButton", arr({s("Paint")})) + kv("txtActionValue", s(hex)) +
                       kv("replacementImage", s("pic3.png")));
}

} // namespace

TEST(PintarSeleccionScreen, PaletteAndPaintRule) {
    // The objective names only a and b, so c is a region that can be tapped but never scores.
    std::string p = page({{"TouchableElements", arr({region("a", 200), region("b", 500), region("c", 800)})},
                          {"ObjectiveElements", arr({objective("pic4.png", {"a", "b"}, 900, 650)})},
                          {"ButtonElements", arr({palette("#ff0000", 200), palette("00FF00", 400),
                                                  button("pic5.png", "Sonido", "x", 800, 100)})}});
    CardsScreen w(cardPlist("", {p}), "SelectPaint", "PintarSeleccion");
    auto* c = w.controller<PintarSeleccionScript>();
    ASSERT_NE(nullptr, c);
    Page& pg = *c->currentPage;
    w.closeInfoBox();
    w.e->advance(2);
    auto* regionA = pg.listTouchablesPrefabs[0]->getComponent<eng::Sprite>();
    // The short wait lets the tap take effect before the counters are read.
    auto tapAt = [&](float x, float y) {
        eng::tap(*w.e, {x, y});
        w.e->advance(0.1f);
    };
    struct Step {
        const char* what;
        float x, y;
        int successes, fails;
    };
    // Counts are running totals. Tapping a region without a colour fails, and so does painting c
    // with red chosen. The sound button neither sets a colour nor costs a fail, and painting a
    // again changes neither count.
    for (auto st : std::vector<Step>{{"no colour yet", 200, 450, 0, 1},
                                     {"a button that is no colour", 800, 100, 0, 1},
                                     {"still no colour", 200, 450, 0, 2},
                                     {"red", 200, 100, 0, 2},
                                     {"a region of no objective", 800, 450, 0, 3},
                                     {"paints a", 200, 450, 1, 3},
                                     {"green", 400, 100, 1, 3},
                                     {"a again: no second success", 200, 450, 1, 3}}) {
        SCOPED_TRACE(st.what);
        tapAt(st.x, st.y);
        EXPECT_EQ(st.successes, pg.successCounter);
        EXPECT_EQ(st.fails, pg.fails);
    }
    // The region scored while red and was then repainted, so green proves that a scored region
    // still takes a new colour.
    EXPECT_EQ((eng::Color{0, 1, 0, 1}), regionA->color);
    // Only the last picked colour shows its picked look.
    EXPECT_EQ("pic3", pg.listButtonsPrefabs[1]->getComponent<eng::Sprite>()->spriteName());
    EXPECT_EQ("pic2", pg.listButtonsPrefabs[0]->getComponent<eng::Sprite>()->spriteName());
    // The second of the two goals, scored with green still chosen, completes the page.
    tapAt(500, 450);
    EXPECT_EQ(2, pg.successCounter);
    w.e->advance(0.5f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    // The splash waits for its tap.
    w.e->advance(8);
    EXPECT_EQ("PintarSeleccion", w.e->activeSceneName());
    eng::tap(*w.e, {500, 450});
    w.e->advance(0.2f);
    EXPECT_EQ("JuegosSelectorScene", w.e->activeSceneName());
}

TEST(PintarSeleccionScreen, ContentErrors) {
    struct Case {
        const char* name;
        std::string page;
        const char* logged;
    };
    // The second page has a valid objective, so the palette is its only error: zz are not
    // hexadecimal digits.
    std::vector<Case> cases = {
        {"no objective", page({{"TouchableElements", arr({region("a", 200)})}}), "no tiene objetivo"},
        {"a colour that is no colour",
         page({{"TouchableElements", arr({region("a", 200)})},
               {"ObjectiveElements", arr({objective("pic4.png", {"a"}, 900, 650)})},
               {"ButtonElements", arr({palette("#zz0000", 200)})}}),
         "color de la paleta"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardsScreen w(cardPlist("", {c.page}), "SelectPaint", "PintarSeleccion");
        EXPECT_TRUE(w.log.contains(c.logged));
        w.closeInfoBox();
        w.e->advance(2);
        // After a content error the screen must still respond to the tap that leads back to the
        // selector.
        eng::tap(*w.e, {60, 708});
        w.e->advance(0.2f);
        EXPECT_EQ("JuegosSelectorScene", w.e->activeSceneName());
    }
}
