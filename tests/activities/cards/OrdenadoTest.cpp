/*
 * Tests the ordering card at two levels: the row layout function alone, then a full screen where
 * tiles are tapped in turn. Each tap is judged by the tile's rank against those already placed,
 * and accepted tiles move to the answer line, whose geometry is checked from the tiles' real
 * collider sizes. The last test covers a page that gives the line no position.
 */
#include "CardsTestUtil.h"

#include "activities/cards/SeleccionOrdenadoScript.h"

#include "viewer/TouchableScript.h"

#include "core/GameState.h"

#include <gtest/gtest.h>

using namespace ct;

namespace {

// The word serves as both id and label, and the tests find tiles by it. Equal ranks are
// interchangeable, and -1 marks a distractor.
std::string tile(const std::string& word, int rank, float x) {
    return element("pic1.png", x, 500,
                   kv("touchableId", s(word)) + kv("orderSolution", s(std::to_string(rank))) +
                       kv("labelText", es(word)) + kv("labelAlign", s("CENTRO")) +
                       kv("labelPosition", s("CENTRO")));
}

eng::GameObject* tileNamed(SeleccionOrdenadoScript& c, const std::string& id) {
    // Searches the children of each page's container and returns null when no tile has the id.
    for (auto& p : c.listPages)
        for (auto* o : p->pageContainer->children())
            if (auto* t = o->getComponent<TouchableScript>(); t && t->eTouchable->id == id) return o;
    return nullptr;
}

} // namespace

TEST(OrderingLayout, RowsAndWrap) {
    // Padding comes before each tile: the first centre is 10 + 100 = 110, the second 220 + 100 =
    // 320. A third would end at 630, past 500, so it starts a new row lowered by 50 + 20 = 70.
    auto placed = ordering::layoutTiles({{200, 50}, {200, 50}, {200, 50}}, 500, 10, 20);
    ASSERT_EQ(3u, placed.size());
    EXPECT_FLOAT_EQ(110, placed[0].x);
    EXPECT_FLOAT_EQ(320, placed[1].x);
    EXPECT_FLOAT_EQ(110, placed[2].x);
    EXPECT_FLOAT_EQ(0, placed[1].rowOffset);
    EXPECT_FLOAT_EQ(70, placed[2].rowOffset);
}

// Ranks 2, 1, distractor, 2: rank 2 before 1 is a fail, the distractor costs nothing, the two rank-2
// tiles go in either order; the answer line wraps once it passes the row size.
TEST(OrderingScreen, JudgementAndAnswerLine) {
    std::string p =
        page({{"TouchableElements",
               arr({tile("B", 2, 100), tile("A", 1, 300), tile("X", -1, 500), tile("C", 2, 700)})},
              {"PositionElements", arr({element("pic2.png", 100, 200)})}});
    CardsScreen w(cardPlist("", {p}), "Translation", "SeleccionOrdenadoTexto", false);
    // The row settings go in between construction and open(), since the last constructor argument
    // leaves the screen unopened.
    w.card->rowSize = 140;
    w.card->paddingX = 10;
    w.card->paddingY = 20;
    w.open();
    auto* c = w.controller<SeleccionOrdenadoScript>();
    ASSERT_NE(nullptr, c);
    Page& pg = *c->currentPage;
    // Three of the four tiles count; the distractor is no goal.
    EXPECT_EQ(3, pg.successGoals);
    w.closeInfoBox();
    struct Tap {
        const char* id;
        int successes, fails;
    };
    // The totals are cumulative. B fails while A is still due, and the same tile is accepted at
    // the end, so a failed tile stays usable.
    for (auto [id, successes, fails] :
         std::vector<Tap>{{"B", 0, 1}, {"X", 0, 1}, {"A", 1, 1}, {"C", 2, 1}, {"B", 3, 1}}) {
        SCOPED_TRACE(id);
        w.tapOn(tileNamed(*c, id));
        w.e->advance(0.7f);
        EXPECT_EQ(successes, pg.successCounter);
        EXPECT_EQ(fails, pg.fails);
    }
    auto* a = tileNamed(*c, "A");
    auto* cc = tileNamed(*c, "C");
    auto* b = tileNamed(*c, "B");
    float wa = a->getComponent<eng::BoxCollider>()->size.x;
    // The first answer starts at the position's x less the padding, on its line.
    EXPECT_NEAR(90 + wa / 2, a->position().x, 1);
    EXPECT_NEAR(200, a->position().y, 1);
    // The next on the same line; the third passes the row size and starts a lower line 64 units left.
    float wc = cc->getComponent<eng::BoxCollider>()->size.x;
    // The left edge is 100 - 10 = 90; after A's width and a padding of 10 comes half of C's own
    // width.
    EXPECT_NEAR(90 + wa + 10 + wc / 2, cc->position().x, 1);
    EXPECT_NEAR(200, cc->position().y, 1);
    eng::Vec2 sb = b->getComponent<eng::BoxCollider>()->size;
    EXPECT_NEAR(90 - 64 + sb.x / 2, b->position().x, 1);
    // Heights grow upwards, so the lower line is found by subtracting the tile's height and the
    // vertical padding of 20.
    EXPECT_NEAR(200 - sb.y - 20, b->position().y, 1);
    // A placed tile loses its collider, so further taps cannot hit it.
    EXPECT_FALSE(a->getComponent<eng::BoxCollider>()->enabled);
    w.e->advance(0.5f);
    EXPECT_TRUE(GameState::Instance().gameOver);
}

TEST(OrderingScreen, PageWithoutPositionIsAContentError) {
    CardsScreen w(cardPlist("", {page({{"TouchableElements", arr({tile("A", 1, 300)})}})}), "Translation",
                  "SeleccionOrdenadoTexto");
    // The error is logged, and the screen must still let the player leave by the tap at {60, 708}.
    EXPECT_TRUE(w.log.contains("no tiene posicion"));
    w.closeInfoBox();
    eng::tap(*w.e, {60, 708});
    w.e->advance(0.2f);
    EXPECT_EQ("JuegosSelectorScene", w.e->activeSceneName());
}
