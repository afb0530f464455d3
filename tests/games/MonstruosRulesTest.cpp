/*
 * Checks where a monster's three parts lie among nine cells, which sprite belongs to each cell,
 * and how the parts found are counted from sprite names.
 */
#include "games/MonstruosRules.h"

#include <gtest/gtest.h>

using namespace monstruos;

TEST(MonstruosRules, PartsLieInOneColumnTopPartFirst) {
    for (int c = 0; c < 3; ++c) {
        // p % 3 is the column of cell p: for column 1, cells 1, 4 and 7 are "true".
        auto m = solutionMap(c);
        for (int p = 0; p < 9; ++p)
            EXPECT_EQ(p % 3 == c ? "true" : "false", m[size_t(p)]) << c << " " << p;
    }
    // The part number falls with the row: cell 1 is in row 0 and gives 3, cell 8 is in row 2 and
    // gives 1.
    EXPECT_EQ("m4_3", partSprite("m4", 1));
    EXPECT_EQ("m4_2", partSprite("m4", 4));
    EXPECT_EQ("m4_1", partSprite("m4", 8));
    EXPECT_EQ("1a", wrongSprite(0));
    // Row number from 1, then column letter: cell 5 is row 1, column 2, so "2c".
    EXPECT_EQ("2c", wrongSprite(5));
    EXPECT_EQ("3b", wrongSprite(7));
}

TEST(MonstruosRules, FoundPartsCountCellsOfTheMonsterOnly) {
    std::vector<std::string> cells = {"m2_3", "pixel_alfa", "1c", "m2_2", "m21_1", "2c", "m2", "3b", "m1_1"};
    // "pixel_alfa" cuts to "pixel"; "m2" without "_" counts whole; "m21" is another monster.
    EXPECT_EQ(3, partsFound(cells, "m2"));
    EXPECT_EQ(1, partsFound(cells, "m1"));
    EXPECT_EQ(0, partsFound(cells, "m6"));
}
