/*
 * Checks the picture tables and the dealing of rounds as plain functions, with a seeded source so
 * that each run repeats the same draws.
 */
#include "games/IgualesRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace iguales;

// Unit 3 shares the table of unit 2, and -1 falls back to that of unit 1.
TEST(IgualesRules, SetTablesByLevelNeverEmpty) {
    struct Case {
        int unit;
        const char *first, *last;
    };
    for (auto c : std::vector<Case>{{1, "01", "06"}, {2, "07", "12"}, {3, "07", "12"}, {-1, "01", "06"}}) {
        auto s = equalSets(c.unit);
        ASSERT_EQ(6u, s.size()) << c.unit;
        EXPECT_EQ(c.first, s.front());
        EXPECT_EQ(c.last, s.back());
    }
    EXPECT_EQ("01", oddSets().front());
    EXPECT_EQ("06", oddSets().back());
    EXPECT_EQ("03_02", partner("03_01"));
    EXPECT_EQ("03_01", partner("03_02"));
}

TEST(IgualesRules, RoundsShowTheTargetOnTheRightNumberOfPlaces) {
    eng::Random source(7);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    for (int k = 0; k < 200; ++k) {
        auto e = equalRound("05", 6, rnd);
        ASSERT_GE(e.aTocar, 1);
        ASSERT_LE(e.aTocar, 4);
        // One place more than aTocar shows the target, and partners fill the rest: with aTocar 2,
        // three targets and three partners make six. In an odd round the target is the single
        // different picture among four partners.
        EXPECT_EQ(e.aTocar + 1, std::count(e.names.begin(), e.names.end(), e.target));
        EXPECT_EQ(5 - e.aTocar, std::count(e.names.begin(), e.names.end(), partner(e.target)));

        auto o = oddRound("02", 5, rnd);
        EXPECT_EQ(1, o.aTocar);
        EXPECT_EQ(1, std::count(o.names.begin(), o.names.end(), o.target));
        EXPECT_EQ(4, std::count(o.names.begin(), o.names.end(), partner(o.target)));
    }
    // Fewer places than model pictures: every place shows the model.
    auto few = equalRound("01", 2, rnd);
    EXPECT_EQ(2, std::count(few.names.begin(), few.names.end(), few.target));
}
