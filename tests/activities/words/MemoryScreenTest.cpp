/*
 * Plays the pairs game in its real scene, with taps on the screen and time advanced by hand. A
 * page goes through dealing, the instruction box, a look at the faces and the turn back before
 * Play accepts taps. The tests read the dealt cards from randomList and the state of each card
 * from the board, using the same index for both. When the pairs of a page are found, the next page
 * is dealt, or the game ends after the last one.
 */
#include "WordsTestUtil.h"

#include "activities/words/MemoryDeal.h"
#include "activities/words/MemoryScript.h"

#include "engine/Collider.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace wt;
using memory::Phase;

namespace {

// The pictures can all sit at 0, 0 because the deal places the cards, starting from the cell
// element at 100, 600.
std::string memoryPage(int pictures) {
    std::vector<std::string> t;
    for (int k = 1; k <= pictures; ++k)
        t.push_back(element("pic" + std::to_string(k) + ".png", 0, 0));
    return page({{"CellElements", arr({cell("back.png", "", 100, 600)})}, {"TouchableElements", arr(t)}});
}

// Asks for three columns with a gap of 10 and for the given number of pairs, which may be more
// than a page has pictures.
std::string memoryCard(int couples, const std::vector<std::string>& pages) {
    return cardPlist(kv("txtMemColumns", i(3)) + kv("txtMemRows", i(2)) + kv("txtMemCouples", i(couples)) +
                         kv("increment", i(10)),
                     pages);
}

std::string shown(const eng::Ref<eng::GameObject>& card) {
    return card->getComponent<eng::Sprite>()->spriteName();
}

// Two dealt cards with the same picture, and one with another.
struct Picks {
    int a = -1, b = -1, other = -1;
};
// Reads the faces from the dealt list, since the deal is random. Found cards are skipped, so
// calling it again after each solved pair gives the next one. When a single pair is left, other
// stays -1, so only a caller that needs a wrong card checks it.
Picks picks(const MemoryScript& m) {
    Picks p;
    auto face = [&](int k) {
        return memorydeal::touchableOf(m.randomList[size_t(k)])->eTouchable->imageName;
    };
    for (int x = 0; x < int(m.randomList.size()); ++x)
        for (int y = x + 1; y < int(m.randomList.size()); ++y)
            if (!m.board().found(x) && !m.board().found(y) && face(x) == face(y)) {
                p.a = x, p.b = y;
                for (int z = 0; z < int(m.randomList.size()); ++z)
                    if (!m.board().found(z) && face(z) != face(x)) p.other = z;
                return p;
            }
    return p;
}

} // namespace

TEST(MemoryScreen, DealPhasesAndPairRule) {
    WordsScreen w(memoryCard(3, {memoryPage(4)}), "Memory", "Memory");
    auto* m = w.controller<MemoryScript>();
    ASSERT_NE(nullptr, m);
    ASSERT_NE(nullptr, m->currentPage);
    auto tapCard = [&](int k) { eng::tap(*w.e, m->randomList[size_t(k)]->position().xy()); };

    // Three pairs are asked for and the page has four pictures, so three pictures are used, twice
    // each.
    ASSERT_EQ(6u, m->randomList.size());
    EXPECT_EQ(3, m->currentPage->successGoals);
    w.e->advance(1.0f);
    // Rows of three from the back cell's place, 100 + 10 apart.
    EXPECT_NEAR(100, m->randomList[0]->position().x, 0.5f);
    // The third card is two steps of 110 to the right, 100 + 220 = 320. The fourth starts the next
    // row, 600 - 110 = 490.
    EXPECT_NEAR(320, m->randomList[2]->position().x, 0.5f);
    EXPECT_NEAR(490, m->randomList[3]->position().y, 0.5f);
    EXPECT_EQ("back", shown(m->randomList[0]));
    // The cards are still being dealt, so the tap must leave the board with nothing up.
    tapCard(0);
    EXPECT_TRUE(m->board().up().empty());

    w.e->advance(0.3f);
    EXPECT_EQ(Phase::InfoBox, m->phase());
    // A close the box does not accept yet starts nothing.
    eng::tap(*w.e, {512, 384});
    EXPECT_FALSE(m->infoShow);
    EXPECT_EQ(Phase::InfoBox, m->phase());
    w.closeInfoBox();
    EXPECT_TRUE(m->infoShow);
    // The box has cleared the gate, but the faces have not even been shown: taps are refused.
    EXPECT_FALSE(GameState::Instance().gamePaused);
    tapCard(0);
    EXPECT_TRUE(m->board().up().empty());

    w.e->advance(0.3f);
    EXPECT_EQ(Phase::Memorise, m->phase());
    w.e->advance(0.8f);
    // The last card is checked because it shows that the whole deal has been turned, not only the
    // first cards.
    EXPECT_NE("back", shown(m->randomList[5]));
    tapCard(1);
    EXPECT_TRUE(m->board().up().empty());
    w.e->advance(1.0f);
    EXPECT_EQ(Phase::TurningBack, m->phase());
    tapCard(1); // still turning back
    EXPECT_TRUE(m->board().up().empty());
    w.e->advance(0.4f);
    ASSERT_EQ(Phase::Play, m->phase());
    EXPECT_EQ("back", shown(m->randomList[5]));

    Picks p = picks(*m);
    // A wrong card is needed for the fail below, and an index of -1 would not be a card.
    ASSERT_GE(p.other, 0);
    tapCard(p.a);
    tapCard(p.other);
    tapCard(p.b); // a third card while two are up
    EXPECT_EQ(2u, m->board().up().size());
    // Two different cards stay up for a moment before they turn back; only after that can new
    // cards be tapped.
    w.e->advance(1.1f);
    EXPECT_EQ(1, m->currentPage->fails);
    EXPECT_EQ("back", shown(m->randomList[size_t(p.a)]));

    // The pairs are looked up afresh each time. The wait lets the board settle the pair, as two
    // cards that are still up would block the next tap.
    for (int n = 0; n < 3; ++n) {
        Picks q = picks(*m);
        ASSERT_GE(q.a, 0);
        tapCard(q.a);
        tapCard(q.b);
        w.e->advance(0.6f);
    }
    EXPECT_EQ(3, m->currentPage->successCounter);
    w.e->advance(0.1f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    w.e->advance(1.6f);
    EXPECT_TRUE(m->exitoSplashPrefab);
    EXPECT_EQ(3, m->stars); // 3 pairs, 1 fail
}

// Page one has three pictures for three pairs, page two only two, so the same count from the card
// has to be cut down for the second page alone.
TEST(MemoryScreen, EveryPageIsDealtAndCountsAreClamped) {
    WordsScreen w(memoryCard(3, {memoryPage(3), memoryPage(2)}), "Memory", "Memory");
    auto* m = w.controller<MemoryScript>();
    ASSERT_NE(nullptr, m);
    w.e->advance(1.3f);
    w.closeInfoBox();
    w.e->advance(4);
    ASSERT_EQ(Phase::Play, m->phase());
    // Kept to tell the pages apart after the change. It is read again at the end, so the page
    // object must outlive its turn.
    Page* first = m->currentPage.get();
    for (int n = 0; n < 3; ++n) {
        Picks q = picks(*m);
        ASSERT_GE(q.a, 0);
        eng::tap(*w.e, m->randomList[size_t(q.a)]->position().xy());
        eng::tap(*w.e, m->randomList[size_t(q.b)]->position().xy());
        w.e->advance(0.6f);
    }
    w.e->advance(1.6f);
    ASSERT_NE(first, m->currentPage.get());
    // The second page has two pictures for three pairs: two pairs are dealt, then shown and turned.
    EXPECT_TRUE(w.log.contains("se reparten 2"));
    ASSERT_EQ(4u, m->randomList.size());
    EXPECT_EQ(2, m->currentPage->successGoals);
    // The second page reaches Play without an instruction box to close; only time has to pass.
    w.e->advance(5);
    ASSERT_EQ(Phase::Play, m->phase());
    for (int n = 0; n < 2; ++n) {
        Picks q = picks(*m);
        ASSERT_GE(q.a, 0);
        eng::tap(*w.e, m->randomList[size_t(q.a)]->position().xy());
        eng::tap(*w.e, m->randomList[size_t(q.b)]->position().xy());
        w.e->advance(0.6f);
    }
    w.e->advance(0.1f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    // The first page's cards went with their page.
    EXPECT_FALSE(first->pageContainer->activeSelf());
}

TEST(MemoryScreen, NoPairsDealsNothing) {
    WordsScreen w(memoryCard(0, {memoryPage(4)}), "Memory", "Memory");
    auto* m = w.controller<MemoryScript>();
    ASSERT_NE(nullptr, m);
    // Zero pairs leave the list empty. The page is not taken as solved, even though nothing is
    // left to find: the game is still not over well after the box has closed.
    EXPECT_TRUE(m->randomList.empty());
    EXPECT_TRUE(w.log.contains("no tiene cartas que repartir"));
    w.e->advance(0.2f);
    w.closeInfoBox();
    w.e->advance(4);
    EXPECT_FALSE(GameState::Instance().gameOver);
}

// No "txtMemColumns" (or 0) would deal every card in one column off the screen: the deal is squared.
TEST(MemoryScreen, NoColumnCountDealsANearSquareAndSaysWhichFileAndKey) {
    WordsScreen w(cardPlist(kv("txtMemColumns", i(0)) + kv("txtMemCouples", i(4)), {memoryPage(4)}), "Memory",
                  "Memory");
    auto* m = w.controller<MemoryScript>();
    ASSERT_NE(nullptr, m);
    w.e->advance(3);
    // Four pairs make eight cards. The square root of 8 is about 2.83, so three columns come
    // closest to a square.
    ASSERT_EQ(8u, m->randomList.size());
    EXPECT_TRUE(w.log.contains(": txtMemColumns: 0; 3 columnas")) << testing::PrintToString(w.log.lines());
    EXPECT_TRUE(w.log.contains(".plist: txtMemColumns"));
    // Counts the different x places. Rounding keeps tiny float differences within one column from
    // counting as two.
    std::set<int> columns;
    for (auto& c : m->randomList)
        columns.insert(int(std::lround(c->position().x)));
    EXPECT_EQ(3u, columns.size());
}
