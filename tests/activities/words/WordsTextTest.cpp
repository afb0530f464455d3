/*
 * Checks that word text is handled by character and not by byte when it is counted, upper-cased,
 * split or stripped of its marks.
 */
#include "activities/words/WordsText.h"

#include <gtest/gtest.h>

#include <array>

TEST(WordsText, CountsAndUpperCasesCharacters) {
    struct Case {
        const char* text;
        int length;
        const char* upper;
        const char* bare;
    };
    // "ñu" is three bytes but counts as 2. In "łódź" the ó and ź lose their marks while ł stays,
    // since its stroke is part of the letter and not a separable accent.
    for (auto c : std::array<Case, 6>{{{"ñu", 2, "ÑU", "nu"},
                                       {"papá", 4, "PAPÁ", "papa"},
                                       {"pingüino", 8, "PINGÜINO", "pinguino"},
                                       {"árbol-de sal", 12, "ÁRBOL-DE SAL", "arbol-de sal"},
                                       {"łódź", 4, "ŁÓDŹ", "łodz"},
                                       {"", 0, "", ""}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.length, words::length(c.text));
        EXPECT_EQ(c.upper, words::upper(c.text));
        EXPECT_EQ(c.bare, words::removeDiacritics(c.text));
    }
    EXPECT_EQ((std::vector<std::string>{"Ñ", "U"}), words::chars("ÑU"));
    // A combining tilde is dropped like a precomposed one.
    EXPECT_EQ("N", words::removeDiacritics("N\xCC\x83"));
    // A stray byte is one character and survives untouched.
    EXPECT_EQ(2, words::length("A\xFF"));
    EXPECT_EQ("A\xFF", words::upper("a\xFF"));
}
