/*
 * Checks the rules for series boards as plain functions, with no engine or scene. Fixed examples
 * cover the alternating series, while boards drawn by chance are tested for properties that must
 * hold whatever the draw. The random sources have fixed seeds, so a failure can be repeated.
 */
#include "games/SeriesRules.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace series;

TEST(SeriesRules, SeriesPlacesAlternateAndStopAtTheirEnd) {
    EXPECT_EQ(std::make_pair(std::string("circulo2"), std::string("circulo1")), items("circulo", 1));
    EXPECT_EQ(std::make_pair(std::string("triangulo1"), std::string("triangulo2")), items("triangulo", 3));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a", "b", "a", "b"}), placeImages("a", "b", 6));
    // A seventh place would start a pair past the end: it accepts nothing.
    EXPECT_EQ((std::vector<std::string>{"a", "b", ""}), placeImages("a", "b", 3));
}

TEST(SeriesRules, TwoLineBoardsHaveFourLayouts) {
    eng::Random source(5);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    std::set<std::vector<std::string>> layouts;
    for (int k = 0; k < 200; ++k) {
        auto b = twoLineBoard("01_", {"abajo", "arriba"}, rnd);
        ASSERT_EQ(12u, b.expect.size());
        int taking = 0;
        for (int p = 0; p < 12; ++p) {
            if (b.expect[size_t(p)].empty()) continue;
            ++taking;
            int line = p / 6, col = p % 6 % 3;
            EXPECT_EQ(line == 0 ? "01_abajo" : "01_arriba", b.expect[size_t(p)]);
            // positions p and p + 3 repeat the model column, in the column's line
            EXPECT_EQ(b.expect[size_t(p)], b.mod[size_t(col)][size_t(line)]);
            EXPECT_EQ(b.expect[size_t(p)], b.expect[size_t(line * 6 + (p % 6 + 3) % 6)]);
        }
        EXPECT_EQ(6, taking);
        // columns 1 and 2 stand in different lines
        EXPECT_NE(b.mod[0][0].empty(), b.mod[1][0].empty());
        layouts.insert(b.expect);
    }
    // Column 1 can stand in either line and column 2 takes the other; column 3 is free, which
    // makes 2 x 2 = 4 layouts.
    EXPECT_EQ(4u, layouts.size());

    auto one = twoLineBoard("04_", {"dentro"}, rnd);
    for (auto& e : one.expect)
        if (!e.empty()) {
            EXPECT_EQ("04_dentro", e);
        }
}

TEST(SeriesRules, OneLineBoardsRepeatTheirModel) {
    eng::Random source(9);
    Draw rnd = [&](int lo, int hi) { return source.range(lo, hi); };
    for (int board : {3, 5}) {
        auto b = oneLineBoard(board, "0" + std::to_string(board) + "_", rnd);
        ASSERT_EQ(6u, b.expect.size());
        // Here mod[0] is the whole model line of three, unlike the two-line boards, where the
        // first index is the column. Place 4 repeats model picture 1.
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(b.mod[0][size_t(p % 3)], b.expect[size_t(p)]);
        std::set<std::string> model(b.mod[0].begin(), b.mod[0].end());
        // Compared as sets because the pieces may come in another order; they must offer the
        // model's three pictures and no stranger.
        std::set<std::string> pieces(b.pieces.begin(), b.pieces.end());
        EXPECT_EQ(3u, model.size());
        EXPECT_EQ(model, pieces);
    }
}
