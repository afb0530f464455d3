#include "drawing/StrokeLayer.h"
#include "drawing/DrawLine.h"

#include "DrawingTestUtil.h"

#include "engine/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Draws what a test gives it.
class Painted : public eng::Renderable {
    ENG_COMPONENT(Painted)
public:
    std::function<void(eng::Canvas&)> paint;
    void draw(eng::Canvas& canvas) override {
        if (paint) paint(canvas);
    }
};

// Numbers from a fixed seed, evenly between lo and hi.
struct Seeded {
    uint32_t seed;
    float operator()(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    }
};

// A finished stroke in the drawing's pen and colour: a child's scribble of `points` points wandering by up
// to `step` from a place in the area.
void scribble(eng::Engine& e, DrawLine& dl, Seeded& next, int points, float step) {
    auto* o = e.createObject("Line");
    dl.createNewLine(o);
    auto* line = o->getComponent<eng::LineRenderer>();
    float depth = -4 - 0.01f * float(dl.lineList.size());
    eng::Vec3 at{next(200, 820), next(130, 610), depth};
    for (int k = 0; k < points; ++k) {
        at.x = std::clamp(at.x + next(-step, step), DrawLine::kLeft, DrawLine::kRight);
        at.y = std::clamp(at.y + next(-step, step), DrawLine::kBottom, DrawLine::kTop);
        line->points.push_back(at);
    }
    o->setLocalPosition({0, 0, depth});
    dl.lineList.push_back(o);
}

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
        Seeded next{11};
        const eng::Color colours[] = {eng::Color::rgba8(245, 0, 0), eng::Color::rgba8(0, 116, 203),
                                      eng::Color::rgba8(17, 154, 36), eng::Color::rgba8(0, 0, 0)};
        auto add = [&](int strokes, float pen) {
            for (int i = 0; i < strokes; ++i) {
                dl->pen = pen;
                dl->color = colours[dl->lineList.size() % 4];
                scribble(t.e, *dl, next, 12, 40);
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

// Strokes shown from the layer over a sheet whose colour changes, over a picture written again, under a
// veil with a panel and beside a stroke still being drawn look exactly as the strokes drawn by themselves,
// frame by frame while what lies beneath settles, on an output of the design's size and on a letter-boxed
// one; once settled, the layer shows as one solid copy. At a fractional scale it is blended as before.
TEST(StrokeLayer, LooksAsDrawnDirectlyOverWhatChangesBeneathAndUnderAVeil) {
    struct Run {
        std::vector<size_t> frames; // hashed
        std::vector<bool> composed; // at the end of each step: the layer's last quad is a solid copy
    };
    auto run = [](int w, int h, bool layer) {
        dt::Rig t;
        auto* rs = t.e.addSystem(eng::RenderSystem::headless(w, h));
        DrawLine* dl = nullptr;
        eng::Color sheet = eng::Color::rgba8(255, 255, 255);
        auto picture = std::make_shared<eng::Texture>(64, 64);
        auto repaint = [&](uint8_t seed) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    picture->setPixel(x, y,
                                      eng::Color::rgba8(uint8_t(x * 4 + seed), uint8_t(y * 4), seed,
                                                        uint8_t((x + y) * 2 + 1)));
            picture->apply();
        };
        repaint(0);
        eng::GameObject* veil = nullptr;
        bool lastSolid = false;
        t.open([&](eng::Engine& e, eng::Scene&) {
            auto painted = [&](const char* name, int order, std::function<void(eng::Canvas&)> paint) {
                auto* o = e.createObject(name);
                auto* p = o->addComponent<Painted>();
                p->sortingOrder = order;
                p->paint = std::move(paint);
                return o;
            };
            painted("Hoja", -1, [&](eng::Canvas& c) {
                c.fillRect({{150, 80}, {870, 660}}, sheet);
                eng::Vec2 at[4] = {{400, 300}, {464, 300}, {464, 364}, {400, 364}};
                eng::Vec2 uvs[4] = {{0, 64}, {64, 64}, {64, 0}, {0, 0}};
                c.drawQuad(picture.get(), at, uvs, {1, 1, 1, 1});
            });
            auto* o = e.createObject("Dibujo");
            dl = o->addComponent<DrawLine>();
            if (layer) o->addComponent<StrokeLayer>();
            painted("Probe", 1, [&](eng::Canvas& c) {
                const auto& list = c.recording()->commands();
                auto quad = std::find_if(list.rbegin(), list.rend(), [](const eng::DrawList::Command& q) {
                    return q.kind == eng::DrawList::Command::Kind::Quad;
                });
                lastSolid = quad != list.rend() && quad->solid;
            });
            // A dim layer with an opaque panel over the picture, as the instruction box draws.
            veil = painted("Veil", 2, [&](eng::Canvas& c) {
                c.fillRect({{300, 200}, {700, 500}}, {0, 0, 0, 0.5f});
                c.fillRect({{380, 280}, {480, 380}}, eng::Color::rgba8(230, 204, 77));
            });
            veil->setActive(false);
        });
        Seeded next{5};
        auto add = [&](int strokes) {
            for (int i = 0; i < strokes; ++i) {
                dl->pen = i % 2 ? 22.f : 12.f;
                dl->color = i % 3 ? eng::Color::rgba8(0, 116, 203) : eng::Color::rgba8(245, 0, 0);
                scribble(t.e, *dl, next, 10, 50);
            }
        };
        Run out;
        // Each step's frames while it settles.
        auto frames = [&](int n) {
            for (int k = 0; k < n; ++k) {
                t.e.frame();
                auto f = rs->lastFrame();
                const auto* px = reinterpret_cast<const char*>(f->cpuPixels());
                out.frames.push_back(std::hash<std::string_view>{}({px, f->byteCount()}));
            }
            out.composed.push_back(lastSolid);
        };
        add(60);
        frames(3);
        sheet = eng::Color::rgba8(255, 240, 200);
        frames(3);
        veil->setActive(true);
        frames(3);
        repaint(90); // read again under the panel
        frames(3);
        // Undone down to the first stroke, then drawn on beside it.
        for (size_t i = 1; i < dl->lineList.size(); ++i)
            dl->lineList[i]->setActive(false);
        frames(3);
        // A stroke on its way, over the finished ones.
        dl->colorGreen();
        t.press({250, 400});
        t.move({700, 420});
        frames(3);
        t.release();
        veil->setActive(false);
        add(10);
        frames(3);
        return out;
    };
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1024, 868}}) {
        Run layered = run(w, h, true), alone = run(w, h, false);
        ASSERT_EQ(layered.frames.size(), alone.frames.size());
        for (size_t k = 0; k < layered.frames.size(); ++k)
            EXPECT_EQ(layered.frames[k], alone.frames[k]) << w << " x " << h << ", frame " << k;
        for (size_t k = 0; k < layered.composed.size(); ++k)
            EXPECT_TRUE(layered.composed[k]) << w << " x " << h << ", step " << k;
    }
    // At a fractional scale output pixels do not meet world units exactly: the layer is blended as it is.
    Run fractional = run(1000, 700, true);
    for (size_t k = 0; k < fractional.composed.size(); ++k)
        EXPECT_FALSE(fractional.composed[k]) << "step " << k;
}

} // namespace
