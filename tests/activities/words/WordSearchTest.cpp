/*
 * Checks how words are placed in the letter grid, how they are chosen and ordered, how a round is
 * scored and which words still count as unfound. The placement helper takes its order from
 * hidingOrder, puts each word into one randomly filled grid and reads the placed words back at the
 * end, so damage done by a later word shows up. Random steps start from fixed seeds, so a failing
 * seed can be run again. Ñ takes two bytes but one cell, which is why lengths come from
 * words::length and not from size().
 */
#include "activities/words/WordSearchGrid.h"
#include "activities/words/WordsText.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// Hides the words longest first, as a page does, and checks every placed word reads straight.
void checkPlacement(int rows, int columns, const std::vector<std::string>& list, uint64_t seed, int& placed) {
    // One generator serves both the filling and the placing, so the seed alone fixes the whole
    // page.
    eng::Random random(seed);
    WordSearchGrid grid(rows, columns);
    grid.fillRandom(random);
    std::vector<std::pair<std::string, WordSearchGrid::Placement>> done;
    for (int i : wordsearch::hidingOrder(list)) {
        const std::string& w = list[size_t(i)];
        // The snapshot has to come before the call, since both checks below compare the grid with
        // its state before this word.
        auto before = grid.cells();
        auto p = grid.putWordInGame(w, random);
        // A refused word must leave every letter as it was. Refusal is no failure here; the
        // callers decide from the placed count whether enough words went in.
        if (!p.placed) {
            EXPECT_EQ(before.size(), grid.cells().size());
            for (size_t k = 0; k < before.size(); ++k)
                EXPECT_EQ(before[k].letter, grid.cells()[k].letter);
            continue;
        }
        ++placed;
        // Nothing written over but by the same letter.
        for (size_t k = 0; k < before.size(); ++k)
            if (before[k].hasSolutionLetter) {
                // Only cells that already belonged to a word are compared, because a random filler
                // letter may be replaced.
                EXPECT_EQ(before[k].letter, grid.cells()[k].letter);
            }
        done.push_back({w, p});
    }
    // Reading back waits until all words are in, as a word hidden later may cross an earlier one.
    for (auto& [w, p] : done) {
        SCOPED_TRACE(w);
        EXPECT_EQ(w, grid.read(p.row, p.column, words::length(w), p.vertical));
        // k counts characters, so ÑU covers two cells although it is three bytes long.
        for (int k = 0; k < words::length(w); ++k)
            EXPECT_TRUE(p.vertical ? grid.at(p.row + k, p.column).hasSolutionLetter
                                   : grid.at(p.row, p.column + k).hasSolutionLetter);
    }
    // Random letters are A to Z only: an Ñ always belongs to a word.
    for (auto& c : grid.cells())
        if (!c.hasSolutionLetter) {
            // The size test comes first: it turns away the two-byte Ñ and an empty cell before the
            // first byte is looked at.
            EXPECT_TRUE(c.letter.size() == 1 && c.letter[0] >= 'A' && c.letter[0] <= 'Z');
        }
}

} // namespace

TEST(WordSearchGrid, PlacedWordsReadStraightAcrossSeeds) {
    const std::vector<std::string> list{"ÑU", "CASA", "PERRO", "GATO", "SOL", "MARIPOSA", "PATO"};
    int placed = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        checkPlacement(8, 8, list, seed, placed);
    }
    // 300 seeds with 7 words each make 2100 placements, so a single refusal fails the test.
    EXPECT_EQ(300 * int(list.size()), placed) << "an 8x8 grid has room for these words";
    // A tight grid where crossings are forced.
    placed = 0;
    // CASAS has 5 letters, so on 4 rows and 5 columns it can only lie along a row. Refusals are
    // accepted here, so the total only has to be above zero.
    for (uint64_t seed = 1; seed <= 200; ++seed)
        checkPlacement(4, 5, {"CASAS", "SAPO", "OSO", "ASA"}, seed, placed);
    EXPECT_GT(placed, 0);
}

TEST(WordSearchGrid, WordLongerThanGridOrEmptyGridIsNotPlaced) {
    eng::Random random(3);
    WordSearchGrid grid(3, 3);
    grid.fillRandom(random);
    EXPECT_FALSE(grid.putWordInGame("CASAS", random).placed);
    for (auto& c : grid.cells())
        EXPECT_FALSE(c.hasSolutionLetter);

    // A grid without columns, without rows or with a negative side counts as empty and refuses
    // words.
    for (auto [r, c] : std::array<std::pair<int, int>, 3>{{{0, 5}, {5, 0}, {-1, 3}}}) {
        WordSearchGrid none(r, c);
        EXPECT_TRUE(none.empty());
        EXPECT_FALSE(none.putWordInGame("SOL", random).placed);
    }
}

TEST(WordSearchGrid, FitsOnlyOverEqualLetters) {
    WordSearchGrid grid(3, 4);
    grid.putHorizontally("CASA", 0, 0);
    struct Case {
        const char* word;
        // Column comes before row here and in the fits calls, while the grid's constructor takes
        // rows first.
        int column, row;
        bool vertical, fits;
    };
    // Row 0 holds C A S A and the rest is unfilled. CASAS fails because 5 letters exceed 4
    // columns, and SOLO going down because 4 letters exceed 3 rows.
    for (auto c : std::array<Case, 6>{{{"AMO", 1, 0, true, true},  // crosses on A
                                       {"OSO", 2, 0, true, false}, // O over S
                                       {"SAL", 2, 0, true, true},
                                       {"PATO", 0, 1, false, true}, // a free row
                                       {"CASAS", 0, 1, false, false},
                                       {"SOLO", 0, 0, true, false}}}) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(c.fits, c.vertical ? grid.fitsVertically(c.word, c.column, c.row)
                                     : grid.fitsHorizontally(c.word, c.column, c.row));
    }
}

TEST(WordSearchWords, ChoiceKeepsTheLastPictureAndClampsTheCount) {
    struct Case {
        int count, numWords, chosen;
    };
    // Asking for 9 of 6 pictures gives 6, and asking for 0 also gives all 6. No pictures give an
    // empty list.
    for (auto c : std::array<Case, 6>{{{6, 3, 3}, {6, 6, 6}, {6, 9, 6}, {6, 0, 6}, {1, 1, 1}, {0, 2, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " pictures, " << c.numWords << " words");
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            eng::Random random(seed);
            auto list = wordsearch::chooseWords(c.count, c.numWords, random);
            ASSERT_EQ(size_t(c.chosen), list.size());
            // back() on an empty list is undefined, so the case without pictures skips this check.
            if (c.count > 0) {
                EXPECT_EQ(c.count - 1, list.back());
            }
            // The set drops repeats, so equal sizes mean that no picture was chosen twice.
            EXPECT_EQ(list.size(), std::set<int>(list.begin(), list.end()).size());
        }
    }
    std::vector<std::string> w{"SOL", "CASA", "PAN", "ÑANDÚ", "MAR"};
    // The result holds indexes, longest word first: ÑANDÚ with 5 characters, CASA with 4, then the
    // three words of 3 in their list order 0, 2, 4.
    EXPECT_EQ((std::vector<int>{3, 1, 0, 2, 4}), wordsearch::hidingOrder(w));
}

TEST(WordSearchWords, StarTable) {
    struct Case {
        int found, goals, stars;
    };
    // The score depends on the goal as well as on the count: 2 found give one star out of 7 but
    // two stars out of 4.
    for (auto c : std::array<Case, 6>{{{7, 7, 3}, {3, 7, 2}, {2, 7, 1}, {1, 7, 0}, {4, 4, 3}, {2, 4, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.found << "/" << c.goals);
        EXPECT_EQ(c.stars, wordsearch::stars(c.found, c.goals));
    }
}

TEST(WordSearchRound, FindsEachWordOnce) {
    // judge answers with the word's index in this list, or -1. Case does not matter on either
    // side: "sol" is found as SOL and ÑU as ñu.
    WordSearchRound round({"sol", "ÑU"});
    EXPECT_EQ(2, round.goal());
    EXPECT_EQ(-1, round.judge("LOS")); // backwards
    EXPECT_EQ(1, round.judge("ñu"));
    EXPECT_EQ(-1, round.judge("ÑU")); // found before
    EXPECT_EQ(0, round.judge("SOL"));
    // The refused repeat of ÑU must not raise the count.
    EXPECT_EQ(2, round.foundCount());
    // A new page starts with nothing found.
    WordSearchRound next({"SOL"});
    EXPECT_EQ(0, next.judge("SOL"));
}
