/*
 * Checks the memory rules without a scene: where cards go, how many pairs are dealt, the stars,
 * and the two boards. MemoryBoard takes taps only in Play and needs resolve after two cards before
 * it takes more. ObjectiveBoard has no pairs; it marks picks as right or wrong until reset clears
 * them.
 */
#include "activities/words/MemoryRules.h"

#include <gtest/gtest.h>

#include <array>

using memory::MemoryBoard;
using memory::ObjectiveBoard;
using memory::Phase;

TEST(MemoryRules, DealPositionsFillRowsDownwards) {
    auto p = memory::dealPositions(12, 4, {100, 600, 0}, 110, 120);
    ASSERT_EQ(12u, p.size());
    EXPECT_EQ(eng::Vec3(100, 600, 0), p[0]);
    // Card 3 ends the first row at 100 + 3 * 110 = 430, and card 4 starts the next at 600 - 120 =
    // 480. Card 11 is in the third row, 600 - 240 = 360.
    EXPECT_EQ(eng::Vec3(430, 600, 0), p[3]);
    EXPECT_EQ(eng::Vec3(100, 480, 0), p[4]);
    EXPECT_EQ(eng::Vec3(430, 360, 0), p[11]);
    // One column, and no column at all, both go straight down.
    for (int cols : {1, 0, -2}) {
        auto one = memory::dealPositions(3, cols, {0, 0, 0}, 10, 20);
        EXPECT_EQ(eng::Vec3(0, -40, 0), one[2]);
    }
    struct Case {
        int couples, touchables, dealt;
    };
    // The smaller of the two counts wins, and it never goes below zero: 9 pairs from 8 pictures
    // give 8, and -1 gives 0.
    for (auto c : std::array<Case, 4>{{{6, 8, 6}, {9, 8, 8}, {0, 8, 0}, {-1, 3, 0}}}) {
        SCOPED_TRACE(c.couples);
        EXPECT_EQ(c.dealt, memory::couplesFor(c.couples, c.touchables));
    }
}

TEST(MemoryRules, StarTable) {
    struct Case {
        int s, f, max, stars;
    };
    // The maximum stays at 6, so only pairs and fails vary. With six pairs, two fails still give
    // three stars, three to six give two, and seven give one. With fewer pairs a single fail
    // already costs a star or more.
    for (auto c : std::array<Case, 8>{{{6, 0, 6, 3},
                                       {6, 2, 6, 3},
                                       {6, 3, 6, 2},
                                       {6, 6, 6, 2},
                                       {6, 7, 6, 1},
                                       {0, 0, 6, 3},
                                       {2, 1, 6, 2},
                                       {0, 1, 6, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.s << " pairs, " << c.f << " fails");
        EXPECT_EQ(c.stars, memory::stars(c.s, c.f, c.max));
    }
}

TEST(MemoryBoard, PairRuleAndItsGates) {
    MemoryBoard b({"sol", "luna", "sol", "luna"});
    using T = MemoryBoard::Tap;
    for (Phase p : {Phase::Dealing, Phase::InfoBox, Phase::Closing, Phase::Memorise, Phase::TurningBack}) {
        b.setPhase(p);
        EXPECT_EQ(T::Refused, b.tap(0));
    }
    b.setPhase(Phase::Play);
    EXPECT_EQ(T::FirstUp, b.tap(0));
    EXPECT_EQ(T::Refused, b.tap(0)); // up already
    EXPECT_EQ(T::NoPair, b.tap(1));
    EXPECT_EQ(T::Refused, b.tap(2)); // a third card while two are up
    // Resolve is what turns the wrong cards back and frees the board for the next tap.
    b.resolve();
    EXPECT_FALSE(b.isUp(0));
    // The pair is the same whichever card comes first, here 2 and then 0.
    EXPECT_EQ(T::FirstUp, b.tap(2));
    EXPECT_EQ(T::Pair, b.tap(0));
    b.resolve();
    EXPECT_TRUE(b.found(0));
    EXPECT_EQ(T::Refused, b.tap(2)); // a found pair is never touched again
    EXPECT_EQ(1, b.pairsFound());
    // Only cards 0 to 3 exist; an index past them is refused like any other tap that does not
    // count.
    EXPECT_EQ(T::Refused, b.tap(7));
}

TEST(ObjectiveBoard, GoalCountsDistinctRightCards) {
    ObjectiveBoard b({true, false, true, false, true});
    EXPECT_EQ(3, b.goal());
    using P = ObjectiveBoard::Pick;
    EXPECT_EQ(P::Right, b.pick(0));
    EXPECT_EQ(P::Refused, b.pick(0)); // cannot be picked twice before a reset
    EXPECT_EQ(P::Right, b.pick(2));
    EXPECT_EQ(P::Wrong, b.pick(1));
    EXPECT_EQ(P::Wrong, b.pick(1)); // again, before its steps end: a second fail
    b.reset();
    // Reset forgets the two right picks, so card 0 can be picked again.
    EXPECT_EQ(0, b.foundCount());
    EXPECT_EQ(P::Right, b.pick(0));
    EXPECT_EQ(0, ObjectiveBoard({false, false}).goal());

    // The sound plays strictly between 0 and 10: at exactly 10 it is not on yet, and at 0 it is
    // off.
    for (auto [value, plays] :
         std::array<std::pair<float, bool>, 4>{{{9.f, true}, {10.f, false}, {0.5f, true}, {0.f, false}}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(plays, memory::countDownSoundPlays(value));
    }
}
