/*
 * Draws many operations from a seeded source and checks that each gives its result using numbers
 * of one digit.
 */
#include "games/VentanasRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

using namespace ventanas;

TEST(VentanasRules, OperationsGiveTheResultWithinOneDigit) {
    eng::Random source(3);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    for (int k = 0; k < 600; ++k) {
        int sol = 1 + k % 6;
        auto o = operation(sol, rnd);
        if (o.op == "-") {
            EXPECT_EQ(sol, o.num1 - o.num2);
            EXPECT_LE(o.num1, 9);
            EXPECT_GE(o.num2, 1);
        } else {
            ASSERT_EQ("+", o.op);
            EXPECT_EQ(sol, o.num1 + o.num2);
            EXPECT_GE(o.num1, 1);
            // Since the first number is at least 1, the only sum that gives 1 is 1 + 0.
            if (sol == 1) {
                EXPECT_EQ(0, o.num2);
            }
        }
        // The first number stops at 9, so 9 - 3 is the limit.
        if (sol == 6 && o.op == "-") {
            EXPECT_LE(o.num2, 3);
        }
    }
}
