/*
 * Checks the pixel routines on small buffers with no engine running: flood fill, brush stamps and
 * the points a stroke is made of. Fill tests draw their input as text through picture() and count
 * colours afterwards. A random test holds the span fill against the simpler four-neighbour one,
 * and the brush tests compare exact sets of painted pixels.
 */
#include "drawing/PixelCanvas.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <utility>

using paint::Pixel;
using paint::PixelBuffer;

namespace {

constexpr Pixel kWhite = paint::pixel(255, 255, 255, 255);
constexpr Pixel kRed = paint::pixel(255, 0, 0, 255);
constexpr Pixel kBlack = paint::kOpaqueBlack;

// A picture from rows of text, the first row at the top: '.' white, '#' opaque black, 'h' a
// half-transparent line pixel, 'r' red.
PixelBuffer picture(std::initializer_list<const char*> rows) {
    // The first row sets the width, so no later row may be shorter.
    std::vector<std::string> r(rows.begin(), rows.end());
    PixelBuffer b(int(r[0].size()), int(r.size()));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Buffer rows count from the bottom: in a picture of four rows, y = 3 reads the first
            // text row.
            char c = r[size_t(b.height - 1 - y)][size_t(x)];
            b.set(x, y, c == '#' ? kBlack : c == 'h' ? paint::pixel(0, 0, 0, 140) : c == 'r' ? kRed : kWhite);
        }
    return b;
}

int count(const PixelBuffer& b, Pixel p) {
    return int(std::count(b.px.begin(), b.px.end(), p));
}

} // namespace

TEST(FloodFill, StopsAtLinesAndOnTheSameColour) {
    struct Case {
        const char* what;
        int x, y;
        bool painted;
        int red; // red pixels afterwards
    };
    // 6 x 4; the left room is closed by a line that touches the right room only diagonally.
    auto base = picture({"..#...", "..#...", "...#..", "r..#.."});
    for (auto c : std::array<Case, 6>{{{"left room", 0, 3, true, 10},
                                       {"right room", 5, 0, true, 11},
                                       {"opaque black", 2, 3, false, 1},
                                       {"already red", 0, 0, false, 1},
                                       {"outside", 6, 0, false, 1},
                                       {"below", 0, -1, false, 1}}}) {
        SCOPED_TRACE(c.what);
        // Each fill works on its own copy of the picture, and the four line pixels must survive in
        // every case.
        for (auto fill : {paint::floodFill, paint::floodFill4}) {
            PixelBuffer b = base;
            EXPECT_EQ(c.painted, fill(b, c.x, c.y, kRed));
            EXPECT_EQ(c.red, count(b, kRed));
            EXPECT_EQ(4, count(b, kBlack));
        }
    }
}

TEST(FloodFill, AHalfTransparentEdgeFillsOnlyItsOwnColour) {
    auto b = picture({"..hh..", "..h#..", "..hh.."});
    // Starting on a half-transparent pixel fills the five connected pixels of exactly that colour;
    // the white around them and the black one stay.
    EXPECT_TRUE(paint::floodFill(b, 2, 0, kRed));
    EXPECT_EQ(5, count(b, kRed));
    EXPECT_EQ(kWhite, b.at(0, 0));
    EXPECT_EQ(kBlack, b.at(3, 1));
}

TEST(FloodFill, SpanFillPaintsTheSamePixelsAsTheFourNeighbourFill) {
    // The fixed seed makes every run use the same 200 pictures, so a failing round can be
    // repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        int w = 1 + int(rng() % 40), h = 1 + int(rng() % 30);
        PixelBuffer b(w, h);
        // Few colours make large, twisted regions.
        const Pixel colours[] = {kWhite, kWhite, kWhite, kBlack, kRed, paint::pixel(0, 0, 255, 255)};
        for (auto& p : b.px)
            p = colours[rng() % 6];
        int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
        Pixel with = colours[rng() % 6];
        PixelBuffer a = b;
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The return values are compared too, which covers starts on black and on the fill colour
        // itself.
        EXPECT_EQ(paint::floodFill4(a, x, y, with), paint::floodFill(b, x, y, with));
        EXPECT_TRUE(a == b);
    }
}

TEST(Brush, StampsForSizesOneTwoAndAbove) {
    const eng::Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
    const Pixel g = paint::toPixel(green);
    auto painted = [&](const PixelBuffer& b) {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.at(x, y) == g) out.insert({x, y});
        return out;
    };
    struct Case {
        int size;
        std::set<std::pair<int, int>> pixels; // around (5, 5)
    };
    // Size 1 paints two pixels, one above the other, and size 2 a block two wide and three high.
    // Size 5 is a rounded shape four pixels high that reaches two below the centre and one above
    // it.
    for (auto& c : std::array<Case, 3>{{
             {1, {{5, 5}, {5, 6}}},
             {2, {{5, 5}, {5, 6}, {5, 7}, {6, 5}, {6, 6}, {6, 7}}},
             {5, {{4, 4}, {4, 5}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}}},
         }}) {
        SCOPED_TRACE(c.size);
        PixelBuffer b(12, 12);
        paint::drawPoint(b, 5, 5, paint::makeStamp(c.size, green), white);
        EXPECT_EQ(c.pixels, painted(b));
    }
    // At the edge only the pixels inside are painted.
    PixelBuffer edge(3, 3);
    // This stamp would cover x 2 to 3 and y 2 to 4, of which a 3 x 3 buffer holds just (2, 2).
    paint::drawPoint(edge, 2, 2, paint::makeStamp(2, green), white);
    EXPECT_EQ((std::set<std::pair<int, int>>{{2, 2}}), painted(edge));
    paint::drawPoint(edge, 0, 0, paint::makeStamp(9, green), white);
    EXPECT_EQ(g, edge.at(0, 0));
}

TEST(Brush, TheBackgroundColourErasesOnlyFromSizeThree) {
    const eng::Color white{1, 1, 1, 1};
    for (int size : {1, 2, 3, 6}) {
        SCOPED_TRACE(size);
        PixelBuffer b(10, 10, kRed);
        paint::drawPoint(b, 5, 5, paint::makeStamp(size, white), white);
        // Sizes 1 and 2 write the background colour opaque; from size 3 the same colour is written
        // with alpha 0.
        EXPECT_EQ(size < 3 ? kWhite : paint::pixel(255, 255, 255, 0), b.at(5, 5));
        EXPECT_EQ(kRed, b.at(0, 0));
    }
}

TEST(Brush, StrokesStepByATenthOfAWideBrush) {
    struct Case {
        int size, step;
    };
    // Up to size 40 the step is one pixel. Above that it is a tenth rounded down: 41 gives 4 and
    // 250 gives 25.
    for (auto c : std::array<Case, 4>{{{4, 1}, {40, 1}, {41, 4}, {250, 25}}}) {
        SCOPED_TRACE(c.size);
        auto pts = paint::segmentPoints(0, 0, 100, 30, c.size);
        ASSERT_GE(pts.size(), 2u);
        EXPECT_EQ((std::pair{0, 0}), pts.front());
        EXPECT_EQ((std::pair{100, 30}), pts.back());
        EXPECT_EQ(c.step, pts[1].first - pts[0].first);
        for (size_t i = 1; i < pts.size(); ++i)
            EXPECT_LE(pts[i].first - pts[i - 1].first, c.step);
    }
    // Backwards and vertical strokes end on their target too.
    EXPECT_EQ((std::pair{-7, -50}), paint::segmentPoints(3, 2, -7, -50, 60).back());
    // A stroke of no length still yields one point, so a tap leaves a dab.
    EXPECT_EQ(1u, paint::segmentPoints(3, 3, 3, 3, 4).size());
}
