/*
 * Checks the matrix read from a property list: groups hold strokes, strokes hold cells, and both
 * levels are walked by an index that is looked up as a text key. Moving through groups and strokes
 * changes the object, so the tests depend on the order of their calls. A last test covers the text
 * form of Point.
 */
#include "ViewerTestUtil.h"

#include "viewer/Matrix.h"
#include "viewer/OlderPages.h"

#include <gtest/gtest.h>

namespace {
// Parses the file anew for each test, so no test sees an index moved by another.
MatrixScript fixtureMatrix() {
    return MatrixScript(eng::plist::parseFile(vt::fixture("matrix.plist")));
}
} // namespace

TEST(Matrix, BuildsCellsInContentOrder) {
    MatrixScript m = fixtureMatrix();
    const auto& stroke = *m.groups.at("1")->strokes.at("1");
    ASSERT_EQ(2u, stroke.startElements.size());
    EXPECT_FLOAT_EQ(3, stroke.startElements[0]->posX);  // integer
    EXPECT_FLOAT_EQ(-1, stroke.startElements[0]->posY); // text
    EXPECT_EQ("start", stroke.startElements[0]->type);
    EXPECT_EQ(1, stroke.startElements[0]->numCell);
    EXPECT_FALSE(stroke.startElements[0]->tapped);
    // start, touch, end, clear, then the forced lists
    auto all = stroke.AllElements();
    std::vector<int> order;
    for (auto& c : all)
        order.push_back(c->numCell);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), order);
    // The whole matrix has six cells, the same number as this one stroke, so the other strokes and
    // groups add none.
    EXPECT_EQ(6u, m.AllElements().size());
}

TEST(Matrix, NavigationByIndex) {
    MatrixScript m = fixtureMatrix();
    // Despite its name, hasNextGroup also moves: it starts before the first group and steps onto
    // "1". The group's first stroke is current at once, so the first hasNextStroke already goes to
    // "2".
    EXPECT_TRUE(m.hasNextGroup());
    EXPECT_EQ(m.groups.at("1"), m.currentGroup);
    EXPECT_EQ(m.groups.at("1")->strokes.at("1"), m.currentGroup->currentStroke);
    EXPECT_TRUE(m.currentGroup->hasNextStroke());
    EXPECT_FALSE(m.currentGroup->hasNextStroke()); // no stroke "3"
    // A failed step leaves the index on the last stroke found.
    EXPECT_EQ(2, m.currentGroup->getCurrentStrokeIndex());
    EXPECT_TRUE(m.hasNextGroup());
    EXPECT_TRUE(m.hasNextGroup());
    EXPECT_FALSE(m.hasNextGroup());
    EXPECT_EQ(m.groups.at("3"), m.currentGroup);
    EXPECT_THROW(m.setCurrentGroupWithIndex(7), eng::plist::Error);
    EXPECT_EQ(7, m.getCurrentGroupIndex()); // the index moved before the lookup

    // Without the extra parentheses this line would declare a function instead of an object.
    MatrixScript empty((eng::plist::Dict()));
    EXPECT_FALSE(empty.hasNextGroup());
    EXPECT_TRUE(empty.AllElements().empty());
}

TEST(Matrix, ForcedOrder) {
    MatrixScript m = fixtureMatrix();
    auto& stroke = *m.groups.at("1")->strokes.at("1");
    EXPECT_THROW(stroke.CurrentForcedElements(), eng::plist::Error); // order 0, lists under "1"
    // The order starts at 0 and no list has that key, so it has to be raised once before the first
    // read.
    stroke.increaseForcerOrder();
    EXPECT_EQ(2u, stroke.CurrentForcedElements().size());
    auto& plain = *m.groups.at("1")->strokes.at("2");
    // A stroke with no forced lists gives an empty result at order 0 instead of throwing.
    EXPECT_TRUE(plain.CurrentForcedElements().empty());
}

TEST(Matrix, CellPositionMustBeWhole) {
    // The other entries are valid, so an exception can only come from posX.
    auto cell = [](const char* x) {
        eng::plist::Dict d;
        d.add("posX", std::string(x));
        d.add("posY", 1);
        d.add("matrixElementType", "touch");
        d.add("index", 1);
        return ElementMatrixCell(d);
    };
    EXPECT_FLOAT_EQ(3, cell("3").posX);
    EXPECT_THROW(cell("3,0"), eng::plist::Error);
    EXPECT_THROW(cell("3.5"), eng::plist::Error);
    // A whole number, but the lowest 32-bit int is refused as well.
    EXPECT_THROW(cell("-2147483648"), eng::plist::Error);
}

TEST(OlderPages, PointText) {
    // The number comes first, then the coordinates, with no decimals on a whole value.
    EXPECT_EQ("3; (12, 7.5)", Point(3, 12, 7.5f).toString());
}
