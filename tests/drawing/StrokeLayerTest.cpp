#include "drawing/StrokeLayer.h"
#include "drawing/DrawLine.h"

#include "DrawingTestUtil.h"

#include "engine/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The strokes shown from the layer look exactly as the strokes drawn by themselves: thick scribbles that
// cover whole parts of the page, thin ones, strokes hidden and shown again and strokes added, on an output
// of the design's size and on one scaled to fit.
TEST(StrokeLayer, ShowsTheStrokesAsTheyWouldDrawThemselves) {
    // The frame after each step, drawn with or without the layer.
    auto frames = [](int w, int h, bool layer) {
        dt::Rig t;
        auto* rs = t.e.addSystem(eng::RenderSystem::headless(w, h));
        DrawLine* dl = nullptr;
        t.open([&](eng::Engine& e, eng::Scene&) {
            auto* o = e.createObject("Dibujo");
            dl = o->addComponent<DrawLine>();
            if (layer) o->addComponent<StrokeLayer>();
        });
        uint32_t seed = 11;
        auto next = [&](float lo, float hi) {
            seed = seed * 1664525u + 1013904223u;
            return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
        };
        const eng::Color colours[] = {eng::Color::rgba8(245, 0, 0), eng::Color::rgba8(0, 116, 203),
                                      eng::Color::rgba8(17, 154, 36), eng::Color::rgba8(0, 0, 0)};
        auto add = [&](int strokes, float pen) {
            for (int i = 0; i < strokes; ++i) {
                auto* o = t.e.createObject("Line");
                dl->pen = pen;
                dl->color = colours[dl->lineList.size() % 4];
                dl->createNewLine(o);
                auto* line = o->getComponent<eng::LineRenderer>();
                float depth = -4 - 0.01f * float(dl->lineList.size());
                eng::Vec3 at{next(200, 820), next(130, 610), depth};
                for (int k = 0; k < 12; ++k) {
                    at.x = std::clamp(at.x + next(-40, 40), DrawLine::kLeft, DrawLine::kRight);
                    at.y = std::clamp(at.y + next(-40, 40), DrawLine::kBottom, DrawLine::kTop);
                    line->points.push_back(at);
                }
                o->setLocalPosition({0, 0, depth});
                dl->lineList.push_back(o);
            }
        };
        std::vector<std::vector<uint8_t>> out;
        auto keep = [&] {
            t.e.frame();
            auto f = rs->lastFrame();
            out.emplace_back(f->data(), f->data() + f->byteCount());
        };
        add(150, 22);
        keep();
        for (size_t i = 0; i < dl->lineList.size(); i += 3)
            dl->lineList[i]->setActive(false);
        keep();
        dl->lineList[0]->setActive(true);
        add(20, 12);
        keep();
        return out;
    };
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{800, 600}}) {
        auto layered = frames(w, h, true), alone = frames(w, h, false);
        ASSERT_EQ(layered.size(), alone.size());
        for (size_t k = 0; k < layered.size(); ++k) {
            size_t differ = 0;
            for (size_t i = 0; i < layered[k].size(); ++i)
                differ += layered[k][i] != alone[k][i];
            EXPECT_EQ(0u, differ) << w << " x " << h << ", step " << k;
        }
    }
}

} // namespace
