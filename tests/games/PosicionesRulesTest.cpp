/*
 * Checks that paging through the six answers wraps at both ends, and that six steps either way
 * return to the start.
 */
#include "games/PosicionesRules.h"

#include <gtest/gtest.h>

using namespace posiciones;

TEST(PosicionesRules, PagingWrapsBothWays) {
    auto a = answers();
    ASSERT_EQ(6u, a.size());
    EXPECT_EQ("delante_img", a[size_t(paged(0, 1))]);
    EXPECT_EQ("fuera_img", a[size_t(paged(0, -1))]);
    EXPECT_EQ(0, paged(5, 1));
    int p = 0, q = 0;
    for (int k = 0; k < 6; ++k) {
        p = paged(p, 1);
        q = paged(q, -1);
    }
    EXPECT_EQ(0, p);
    EXPECT_EQ(0, q);
}
