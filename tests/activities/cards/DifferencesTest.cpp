#include "CardsTestUtil.h"

#include "activities/cards/DifferencesScript.h"

#include "core/GameState.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

using namespace ct;

namespace {

// Spots in two rows: "aK" on the left, "bK" on the right, K = 0..pairs-1; `paired` of them joined.
std::string spotsPage(int pairs, int paired, bool oddSpot = false) {
    std::vector<std::string> spots, objectives;
    for (int k = 0; k < pairs; ++k) {
        std::string n = std::to_string(k);
        spots.push_back(touchable("pic1.png", "a" + n, 60 + 110 * k, 500));
        spots.push_back(touchable("pic2.png", "b" + n, 60 + 110 * k, 250));
        if (k < paired) objectives.push_back(objective("pic3.png", {"a" + n, "b" + n}, 0, 0));
    }
    if (oddSpot) spots.push_back(touchable("pic1.png", "z", 900, 650));
    return page({{"TouchableElements", arr(spots)}, {"ObjectiveElements", arr(objectives)}});
}

} // namespace

TEST(DifferencesScreen, GoalsTwinsAndUnpairedSpots) {
    struct Case {
        const char* name;
        int pairs, paired;
        bool odd;
        int goals;
    };
    for (auto c : std::vector<Case>{{"five pairs", 5, 5, false, 5}, {"seven spots", 3, 3, true, 3}}) {
        SCOPED_TRACE(c.name);
        CardsScreen w(cardPlist("", {spotsPage(c.pairs, c.paired, c.odd)}), "Difference", "Differences");
        auto* d = w.controller<DifferencesScript>();
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(c.goals, d->currentPage->successGoals);
    }
    // One pair joined, one not: a tap on a joined spot closes its twin; the loose pair counts twice.
    CardsScreen w(cardPlist("", {spotsPage(3, 1)}), "Difference", "Differences");
    auto* d = w.controller<DifferencesScript>();
    Page& p = *d->currentPage;
    w.closeInfoBox();
    eng::tap(*w.e, {60, 500});
    EXPECT_EQ(0, p.successCounter); // counted one frame later
    w.e->frame();
    w.e->frame();
    EXPECT_EQ(1, p.successCounter);
    eng::tap(*w.e, {60, 250});
    w.e->advance(0.1f);
    EXPECT_EQ(1, p.successCounter);
    eng::tap(*w.e, {170, 500});
    w.e->advance(0.1f);
    EXPECT_EQ(2, p.successCounter);
    eng::tap(*w.e, {170, 250});
    w.e->advance(0.1f);
    EXPECT_EQ(3, p.successCounter);
}

// Every page is set up when shown, so a card of two pages ends, with three stars.
TEST(DifferencesScreen, EveryPageIsSetUp) {
    CardsScreen w(cardPlist("", {spotsPage(1, 1), spotsPage(2, 2)}), "Difference", "Differences");
    auto* d = w.controller<DifferencesScript>();
    w.closeInfoBox();
    eng::tap(*w.e, {60, 500});
    w.e->advance(2);
    ASSERT_EQ(d->listPages[1], d->currentPage);
    EXPECT_EQ(2, d->currentPage->successGoals);
    eng::tap(*w.e, {60, 250});
    w.e->advance(0.1f);
    eng::tap(*w.e, {170, 250});
    w.e->advance(0.3f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    w.e->advance(0.1f);
    EXPECT_EQ(3, d->stars);
}

// Two fingers, one on each spot of a difference, lifted in the same frame: one find.
TEST(DifferencesScreen, ASecondFingerOnTheTwinFindsNothingMore) {
    CardsScreen w(cardPlist("", {spotsPage(2, 2)}), "Difference", "Differences");
    auto* d = w.controller<DifferencesScript>();
    Page& p = *d->currentPage;
    w.closeInfoBox();
    auto* in = w.e->system<eng::Input>();
    in->scriptPress({60, 500}, 0);
    in->scriptPress({60, 250}, 1);
    w.e->advance(0.1f);
    in->scriptRelease(0);
    in->scriptRelease(1);
    w.e->advance(0.1f);
    EXPECT_EQ(1, p.successCounter);
    // The same again on the closed pair, and the page is still one find short.
    eng::tap(*w.e, {60, 250});
    eng::tap(*w.e, {60, 500});
    w.e->advance(0.1f);
    EXPECT_EQ(1, p.successCounter);
    EXPECT_FALSE(GameState::Instance().gameOver);
    eng::tap(*w.e, {170, 250});
    w.e->advance(0.1f);
    EXPECT_EQ(2, p.successCounter);
    EXPECT_TRUE(GameState::Instance().gameOver);
}
