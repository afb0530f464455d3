#include "games/GameText.h"

#include <gtest/gtest.h>

TEST(GameText, NamesCutAndReplaced) {
    EXPECT_EQ("m3", gametext::head("m3_1"));
    EXPECT_EQ("1a", gametext::head("1a"));
    EXPECT_EQ("02_tamano_med", gametext::replaceAll("02_tamano_gran", "gran", "med"));
}
