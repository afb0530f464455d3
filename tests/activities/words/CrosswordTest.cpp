#include "activities/words/CrosswordModel.h"

#include <gtest/gtest.h>

#include <array>

TEST(CrosswordClue, TypingDeletingAndTheVerdict) {
    CrosswordClue clue("ÑU");
    ASSERT_EQ(2, clue.size());
    using K = CrosswordClue::Key;
    EXPECT_EQ(K::Ignored, clue.press("")); // delete at the first box
    EXPECT_EQ(K::Typed, clue.press("Ñ"));
    EXPECT_EQ(1, clue.cursor());
    EXPECT_EQ(K::Deleted, clue.press(""));
    EXPECT_EQ("", clue.text(0));
    EXPECT_EQ(K::Typed, clue.press("N"));
    EXPECT_EQ(K::Complete, clue.press("U"));
    EXPECT_EQ(K::Ignored, clue.press("A")); // the full word waits for its verdict
    EXPECT_EQ(K::Ignored, clue.press(""));  // and delete does nothing at the end
    EXPECT_FALSE(clue.isCorrect());
    EXPECT_EQ(0, clue.firstWrong());
    clue.reset();
    EXPECT_EQ(0, clue.cursor());
    EXPECT_EQ("", clue.text(1));
    clue.press("Ñ");
    clue.press("U");
    EXPECT_TRUE(clue.isCorrect());

    CrosswordClue one("A");
    EXPECT_EQ(K::Complete, one.press("A"));
    EXPECT_TRUE(one.isCorrect());
}

TEST(CrosswordClue, HintAndHintFlaggedReset) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random random(seed);
        CrosswordClue clue("CASA");
        int k = clue.drawHint(random);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        EXPECT_EQ(clue.letterGoal(k), clue.text(k));
        clue.reset();
        EXPECT_EQ("", clue.text(k)); // without the template flag the hint box is cleared
    }
    CrosswordClue flagged("SOL", true);
    flagged.press("X");
    flagged.reset();
    EXPECT_EQ("S", flagged.text(0));
    EXPECT_EQ("L", flagged.text(2));

    // An empty solution has no boxes and no hint.
    eng::Random random(1);
    CrosswordClue empty("");
    EXPECT_EQ(-1, empty.drawHint(random));
    EXPECT_FALSE(empty.isCorrect());
    EXPECT_EQ(CrosswordClue::Key::Ignored, empty.press("A"));
}

TEST(CrosswordLayout, BoxesAndScroll) {
    eng::Vec3 d{100, 500, 2};
    // Boxes 60 high: clue 2 stands 122 below clue 0.
    EXPECT_EQ(eng::Vec3(100, 500, 2), crossword::boxPosition(d, 50, 60, 0, 0, 0));
    EXPECT_EQ(eng::Vec3(250, 378, 2), crossword::boxPosition(d, 50, 60, 2, 3, 0));
    EXPECT_EQ(eng::Vec3(350, 378, 2), crossword::boxPosition(d, 50, 60, 2, 3, 2));
    struct Case {
        float clueY, containerY, startY, move;
    };
    for (auto c :
         std::array<Case, 4>{{{250, 0, 0, 134}, {300, 0, 0, 0}, {384, 134, 0, -134}, {500, 0, 0, 0}}}) {
        SCOPED_TRACE(c.clueY);
        EXPECT_FLOAT_EQ(c.move, crossword::scrollFor(c.clueY, c.containerY, c.startY));
    }
}
