/*
 * Checks strict number reading, cutting names and replacing text.
 */
#include "games/GameText.h"

#include <gtest/gtest.h>

TEST(GameText, WholeNumbersNeverThrow) {
    struct Case {
        const char* text;
        int value;
    };
    for (auto c : std::vector<Case>{{"7", 7}, {"0", 0}, {"", 0}, {"x", 0}, {"3a", 0}, {"99999999999", 0}})
        EXPECT_EQ(c.value, gametext::wholeNumber(c.text)) << c.text;
    // The head ends before the underscore; a name without one comes back whole.
    EXPECT_EQ("m3", gametext::head("m3_1"));
    EXPECT_EQ("1a", gametext::head("1a"));
    EXPECT_EQ("02_tamano_med", gametext::replaceAll("02_tamano_gran", "gran", "med"));
}
