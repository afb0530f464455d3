/*
 * Checks the rules for turning, facing and hiding birds as plain functions, with no engine or
 * scene.
 */
#include "games/DireccionRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace direccion;

// Eight turns of 45 make a full circle, so 8000 turns must end at exactly 0, and 1001 half turns
// at 180. A turn below 0 wraps: 0 - 45 gives 315.
TEST(DireccionRules, AnglesStayExactAfterManyTurns) {
    float a = 0;
    for (int k = 0; k < 8 * 1000; ++k)
        a = turned(a, 45);
    EXPECT_EQ(0.0f, a);
    EXPECT_EQ(315.0f, turned(0, -45));
    float arrow = 0;
    for (int k = 0; k < 1001; ++k)
        arrow = turned(arrow, 180);
    EXPECT_EQ(180.0f, arrow);
}

// The lower edge is included and the upper one is not: for an arrow at 180, 170 faces and 191 does
// not. The bird's angle is not wrapped first, so -2 faces an arrow at 0 but 359.99 does not.
TEST(DireccionRules, FacingAtTheEdgesOfItsRanges) {
    struct Case {
        float arrow, bird;
        bool faces;
    };
    for (auto c : std::vector<Case>{{0, 0, true},
                                    {0, 4.9f, true},
                                    {0, 5, false},
                                    {0, -2, true},
                                    {0, 359.99f, false},
                                    {0, 180, false},
                                    {180, 169.99f, false},
                                    {180, 170, true},
                                    {180, 190.99f, true},
                                    {180, 191, false},
                                    {180, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.arrow) + " " + std::to_string(c.bird));
        EXPECT_EQ(c.faces, faces(c.arrow, c.bird));
    }
}

TEST(DireccionRules, HidingLeavesABirdShown) {
    eng::Random source(11);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    // One bird allows no hiding at all, while with eight the limit of 4 applies.
    for (int birds : {1, 2, 3, 5, 8}) {
        for (int k = 0; k < 200; ++k) {
            auto h = hiddenBirds(birds, rnd);
            int hidden = int(std::count(h.begin(), h.end(), true));
            EXPECT_LT(hidden, birds);
            EXPECT_LE(hidden, 4);
        }
    }
}
