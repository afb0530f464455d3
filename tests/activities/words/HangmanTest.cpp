/*
 * Plays hangman rounds against the bare HangmanGame and checks what each key press returns. A
 * round runs setWords, then wordPending, then startWord, then press for each key. A solved word
 * gives NextWord while words remain and Won on the last one. The last tests cover the stars and
 * the random draws, which are static and need no game.
 */
#include "activities/words/HangmanGame.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

using Outcome = HangmanGame::Outcome;

TEST(Hangman, KeysMatchLettersWithoutTheirMarks) {
    struct Case {
        const char* cell;
        const char* key;
        bool hit;
    };
    // The mark is dropped from the cell only, never from the key: cell Ñ is hit by N, but cell N
    // is not hit by Ñ.
    for (auto c : std::array<Case, 8>{{{"Ñ", "N", true},
                                       {"Á", "A", true},
                                       {"á", "a", true},
                                       {"Ü", "U", true},
                                       {"N", "Ñ", false}, // an accented key never hits
                                       {"Ñ", "Ñ", false},
                                       {"A", "Á", false},
                                       {"B", "A", false}}}) {
        SCOPED_TRACE(testing::Message() << c.cell << " / " << c.key);
        EXPECT_EQ(c.hit, HangmanGame::matches(c.cell, c.key));
    }

    HangmanGame g;
    g.setWords(2);
    g.wordPending();
    g.startWord("ÑU");
    EXPECT_EQ(2, g.cellCount());
    auto p = g.press("N");
    // Revealed holds cell indexes counted in characters, so Ñ is cell 0 and U is cell 1.
    EXPECT_EQ((std::vector<int>{0}), p.revealed);
    EXPECT_EQ(Outcome::NextWord, g.press("U").outcome);

    // The solved word left the game pending, so the second word starts without another
    // wordPending.
    g.startWord("PAPÁ");
    p = g.press("A");
    // One press opens both cells, 1 and 3, and adds two to aciertos. The found cell still shows
    // its own mark.
    EXPECT_EQ((std::vector<int>{1, 3}), p.revealed);
    EXPECT_EQ(2, g.aciertos());
    EXPECT_EQ("Á", g.letter(3));
    EXPECT_EQ(Outcome::Won, g.press("P").outcome);
}

TEST(Hangman, KeysDoNothingWithoutAWordInPlay) {
    HangmanGame g;
    g.setWords(2);
    EXPECT_EQ(Outcome::Refused, g.press("A").outcome); // before the first word
    EXPECT_EQ(0, g.fallos());
    g.wordPending();
    EXPECT_EQ(Outcome::Refused, g.press("A").outcome);
    g.startWord("SOL");
    g.press("S");
    g.press("O");
    EXPECT_EQ(Outcome::NextWord, g.press("L").outcome);
    // Pending: a second solved word cannot be counted from the old one.
    EXPECT_EQ(Outcome::Refused, g.press("X").outcome);
    EXPECT_EQ(HangmanGame::State::Pending, g.state());
    g.startWord("MAR");
    // None of these six keys is in MAR, and A is left out because it would hit. The seventh miss,
    // H, loses the game.
    for (const char* k : {"B", "C", "D", "E", "F", "G"})
        EXPECT_EQ(Outcome::None, g.press(k).outcome);
    EXPECT_EQ(Outcome::Lost, g.press("H").outcome);
    EXPECT_EQ(0, g.stars());
    // Ended: no more misses past the last gallows part.
    EXPECT_EQ(Outcome::Refused, g.press("I").outcome);
    EXPECT_EQ(HangmanGame::kMaxFails, g.fallos());
}

TEST(Hangman, BlanksAndHyphensAreFoundFromTheStart) {
    HangmanGame g;
    g.setWords(1);
    g.wordPending();
    g.startWord("OSO-PANDA ROJO");
    EXPECT_TRUE(g.shown(3));
    EXPECT_TRUE(g.shown(9));
    EXPECT_EQ(2, g.aciertos());
    Outcome last = Outcome::None;
    // Eight different letters cover the word. The hyphen at cell 3 and the blank at cell 9 need no
    // key, otherwise the last press could not win.
    for (const char* k : {"O", "S", "P", "A", "N", "D", "R", "J"})
        last = g.press(k).outcome;
    EXPECT_EQ(Outcome::Won, last);
    // A word with nothing to find is solved at once.
    HangmanGame blank;
    blank.setWords(2);
    blank.wordPending();
    EXPECT_EQ(Outcome::NextWord, blank.startWord(" "));
}

TEST(Hangman, StarsFollowTheMissesOfTheLastWord) {
    for (auto [misses, stars] :
         std::array<std::pair<int, int>, 5>{{{0, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 0}}}) {
        SCOPED_TRACE(misses);
        HangmanGame g;
        g.setWords(1);
        g.wordPending();
        g.startWord("A");
        // Misses run from B upwards and so never hit the A. Seven of them end at H and lose the
        // game, which is why A is pressed only below seven.
        for (int i = 0; i < misses; ++i)
            g.press(std::string(1, char('B' + i)));
        if (misses < 7) {
            EXPECT_EQ(Outcome::Won, g.press("A").outcome);
        }
        EXPECT_EQ(stars, g.stars());
    }
}

TEST(Hangman, WordDraws) {
    struct Case {
        int objectives, words;
        std::set<int> starts;
    };
    for (auto& c : std::array<Case, 4>{{{6, 3, {0, 1}}, {5, 3, {0}}, {4, 3, {0}}, {3, 3, {0}}}}) {
        SCOPED_TRACE(c.objectives);
        std::set<int> seen;
        // Fixed seeds make the draw repeatable, and 200 of them are enough to meet each allowed
        // start. With three words, six objectives give 0 or 1, while five give only 0.
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            eng::Random random(seed);
            seen.insert(HangmanGame::drawStart(c.objectives, c.words, random));
        }
        EXPECT_EQ(c.starts, seen);
    }
    std::set<int> next;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random random(seed);
        next.insert(HangmanGame::drawNext(3, random));
    }
    EXPECT_EQ((std::set<int>{0, 1}), next); // the last word waits until it is alone
    eng::Random random(1);
    EXPECT_EQ(0, HangmanGame::drawNext(1, random));
}
