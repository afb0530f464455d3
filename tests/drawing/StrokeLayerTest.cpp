#include "drawing/StrokeLayer.h"
#include "drawing/DrawLine.h"

#include "DrawingTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Finished strokes are shown from one layer: a frame draws no more renderables for ten strokes than for
// one, and what shows follows strokes hidden, shown again and added.
TEST(StrokeLayer, FinishedStrokesShowFromOneLayerAsTheyAreHiddenShownAndAdded) {
    dt::Rig t;
    auto* rs = t.e.addSystem(eng::RenderSystem::headless(1024, 768));
    DrawLine* dl = nullptr;
    t.open([&](eng::Engine& e, eng::Scene&) {
        auto* o = e.createObject("Dibujo");
        dl = o->addComponent<DrawLine>();
        o->addComponent<StrokeLayer>();
    });
    dl->colorRed();
    auto red = [&](float y) { return rs->readPixel(450, int(768 - y)) == eng::Color::rgba8(245, 0, 0); };
    auto stroke = [&](float y) {
        t.press({300, y});
        t.move({600, y});
        t.release();
        t.e.frame();
    };
    stroke(150);
    int oneStroke = rs->drawnCount();
    for (int k = 1; k < 10; ++k)
        stroke(150 + 40.f * float(k));
    EXPECT_EQ(oneStroke, rs->drawnCount());
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(red(150 + 40.f * float(k))) << k;
    // Hidden as undo hides them, then one shown again as redo does.
    dl->lineList[9]->setActive(false);
    dl->lineList[8]->setActive(false);
    t.e.frame();
    EXPECT_FALSE(red(510));
    EXPECT_FALSE(red(470));
    EXPECT_TRUE(red(430));
    dl->lineList[8]->setActive(true);
    t.e.frame();
    EXPECT_TRUE(red(470));
    EXPECT_FALSE(red(510));
    stroke(600);
    EXPECT_TRUE(red(600));
    EXPECT_TRUE(red(150));
}

} // namespace
