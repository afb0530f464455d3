/*
 * Checks which areas of the five pattern boards get a hint, and in which colour. A seeded random
 * source is wrapped as the Draw function that hints calls, and the draws are repeated 100 times so
 * that less frequent results turn up too. One test uses short groups to check the bounds; the next
 * uses larger ones to check how many hints fall in each group. The last covers board colours and
 * judged groups.
 */
#include "games/PatronesRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>

using namespace patrones;

namespace {
// Callers index the result with [], so a group without hints reads as 0.
std::map<int, int> perGroup(const std::vector<Hint>& h) {
    std::map<int, int> m;
    for (auto& x : h)
        ++m[x.group];
    return m;
}
} // namespace

TEST(PatronesRules, HintsStayInsideTheirGroups) {
    eng::Random source(13);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    std::array<eng::Color, 3> colours;
    for (int board = 1; board <= 5; ++board) {
        // Short groups: every fixed hint and every draw past a group is left out.
        std::array<int, kGroups> sizes = {2, 1, 5, 2, 1, 2, 0};
        for (int k = 0; k < 100; ++k)
            for (auto& h : hints(board, sizes, rnd, colours)) {
                ASSERT_GE(h.area, 0);
                // A group of size 0 may get no hint at all, since no area passes both checks.
                ASSERT_LT(h.area, sizes[size_t(h.group)]) << board << " group " << h.group;
            }
    }
}

TEST(PatronesRules, HintRulesPerBoard) {
    eng::Random source(17);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    std::array<eng::Color, 3> colours;
    std::array<int, kGroups> sizes = {6, 6, 25, 6, 6, 3, 4};
    for (int k = 0; k < 100; ++k) {
        auto b1 = perGroup(hints(1, sizes, rnd, colours));
        EXPECT_EQ(3, b1[kPat1_2]);
        EXPECT_EQ(4, b1[kPat2_2]);
        EXPECT_GE(b1[2], 1);

        // board 2: areas 4 to 8 of pat3 in colour 3, no hint on pat3 elsewhere
        auto h2 = hints(2, sizes, rnd, colours);
        for (auto& h : h2)
            if (h.group == 2) {
                // Colours are counted from 0, so index 2 is colour 3.
                EXPECT_TRUE(h.area >= 4 && h.area <= 8 && h.colour == 2);
            }

        // board 3: pat2 and pat3 hinted in pairs by index
        auto h3 = hints(3, sizes, rnd, colours);
        for (size_t i = 0; i < h3.size(); ++i)
            if (h3[i].group == 1) {
                // Reads the entry after each group 1 hint, so the two hints of a pair must stay
                // next to each other, pat2 first.
                EXPECT_EQ(h3[i].area, h3[i + 1].area);
            }

        // board 4: one or two passes; one pat3 area in each quarter, every pat4 area
        auto b4 = perGroup(hints(4, sizes, rnd, colours));
        EXPECT_LE(b4[0], 2);
        EXPECT_EQ(4, b4[2]);
        EXPECT_EQ(6, b4[3]);
        EXPECT_EQ(1, b4[4]);

        auto h5 = hints(5, sizes, rnd, colours);
        int quarter = 0;
        for (auto& h : h5)
            if (h.group == 2) {
                // The 25 areas split into 0-6, 7-12, 13-18 and 19-24, the first part one longer
                // than the rest. As quarter moves on with each hint, the hints must also come in
                // this order.
                static const int lo[] = {0, 7, 13, 19}, hi[] = {7, 13, 19, 25};
                EXPECT_GE(h.area, lo[quarter]);
                EXPECT_LT(h.area, hi[quarter]);
                ++quarter;
            }
        EXPECT_EQ(4, quarter);
    }
}

TEST(PatronesRules, BoardColoursAndGroups) {
    auto c = boardColours(3);
    EXPECT_EQ(paletteColor("azul"), c[0]);
    EXPECT_EQ(paletteColor("rojo"), c[1]);
    EXPECT_EQ(paletteColor("verde"), c[2]);
    EXPECT_EQ(5u, judgedGroups(4).size());
    // Position and group number differ here: the third entry is group 4, judged in the board's
    // first colour.
    EXPECT_EQ(4, judgedGroups(4)[2].group);
    EXPECT_EQ(0, judgedGroups(4)[2].colour);
}
