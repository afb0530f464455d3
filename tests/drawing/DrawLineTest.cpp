#include "drawing/DrawLine.h"

#include "DrawingTestUtil.h"

#include "engine/Line.h"

#include <gtest/gtest.h>

namespace {

struct Lines : dt::Rig {
    DrawLine* dl = nullptr;
    Lines() {
        open([&](eng::Engine& e, eng::Scene&) { dl = e.createObject("Dibujo")->addComponent<DrawLine>(); });
    }
    void stroke(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        move(to);
        release();
    }
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto& l : dl->lineList)
            out.push_back(l && l->activeSelf());
        return out;
    }
};

} // namespace

TEST(LineDrawing, StrokesNeedAColourAndStayInTheArea) {
    Lines t;
    t.stroke({300, 300}, {400, 300});
    EXPECT_TRUE(t.dl->lineList.empty());
    t.dl->colorRed();
    t.dl->bigPen();
    t.stroke({300, 300}, {400, 320});
    ASSERT_EQ(1u, t.dl->lineList.size());
    auto* l = t.dl->lineList[0]->getComponent<eng::LineRenderer>();
    ASSERT_EQ(2u, l->points.size());
    EXPECT_FLOAT_EQ(22, l->width);
    EXPECT_EQ(eng::Color::rgba8(245, 0, 0), l->color);
    EXPECT_FLOAT_EQ(-4, l->points[0].z);
    EXPECT_EQ(0, t.dl->indiceRehacer);
    // The second stroke lies nearer; going back over a point of it adds nothing there.
    t.press({300, 400});
    t.move({500, 400});
    t.move({300, 400});
    t.move({500, 400});
    t.release();
    EXPECT_EQ(2u, t.dl->lineList[1]->getComponent<eng::LineRenderer>()->points.size());
    EXPECT_FLOAT_EQ(-4.01f, t.dl->lineList[1]->getComponent<eng::LineRenderer>()->points[0].z);
}

TEST(LineDrawing, APressFromOutsideTheAreaIsNoStroke) {
    Lines t;
    t.dl->colorBlue();
    t.stroke({300, 300}, {400, 300});
    auto before = t.dl->lineList[0]->getComponent<eng::LineRenderer>()->points;
    // Begun at the left of the area, moved and lifted inside it.
    t.stroke({100, 300}, {450, 350});
    EXPECT_EQ(1u, t.dl->lineList.size());
    EXPECT_EQ(before, t.dl->lineList[0]->getComponent<eng::LineRenderer>()->points);
    // Lifted outside: the stroke still ends, and undo takes it back, not the one before.
    t.press({300, 500});
    t.move({300, 600});
    t.move({300, 700});
    t.release();
    ASSERT_EQ(2u, t.dl->lineList.size());
    auto* lifted = t.dl->lineList[1].get();
    auto finished = lifted->getComponent<eng::LineRenderer>()->points;
    // A press from outside after it does not carry that stroke on.
    t.stroke({100, 500}, {450, 550});
    EXPECT_EQ(finished, lifted->getComponent<eng::LineRenderer>()->points);
    EXPECT_EQ(2u, t.dl->lineList.size());
    t.dl->deshacer();
    EXPECT_EQ((std::vector<bool>{true, false}), t.shown());
}

TEST(LineDrawing, UndoAndRedoWalkTheStrokeList) {
    Lines t;
    t.dl->colorGreen();
    for (int i = 0; i < 3; ++i)
        t.stroke({300, 200.f + 50 * i}, {500, 200.f + 50 * i});
    t.dl->deshacer();
    t.dl->deshacer();
    EXPECT_EQ((std::vector<bool>{true, false, false}), t.shown());
    EXPECT_EQ(0, t.dl->indiceRehacer);
    t.stroke({300, 500}, {500, 500});
    EXPECT_EQ(3, t.dl->indiceRehacer);
    for (int i = 0; i < 5; ++i)
        t.dl->deshacer();
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), t.shown());
    EXPECT_EQ(0, t.dl->indiceRehacer);
    // Each redo shows the next hidden stroke in list order; past the last one it stays there.
    struct Step {
        std::vector<bool> shown;
        int index;
    };
    for (const Step& s : std::vector<Step>{{{true, false, false, false}, 0},
                                           {{true, true, false, false}, 1},
                                           {{true, true, true, false}, 2},
                                           {{true, true, true, true}, 3},
                                           {{true, true, true, true}, 3}}) {
        t.dl->rehacer();
        EXPECT_EQ(s.shown, t.shown());
        EXPECT_EQ(s.index, t.dl->indiceRehacer);
    }
    // Undo and redo take turns on the same stroke: no tap is lost.
    for (int i = 0; i < 2; ++i) {
        t.dl->deshacer();
        EXPECT_EQ((std::vector<bool>{true, true, true, false}), t.shown());
        t.dl->rehacer();
        EXPECT_EQ((std::vector<bool>{true, true, true, true}), t.shown());
    }
    t.dl->deshacer();
    t.dl->deshacer();
    t.dl->rehacer();
    EXPECT_EQ((std::vector<bool>{true, true, true, false}), t.shown());
}

TEST(LineDrawing, UndoAndRedoWithoutStrokesDoNothing) {
    Lines t;
    t.dl->deshacer();
    t.dl->rehacer();
    EXPECT_EQ(-1, t.dl->indiceRehacer);
}
