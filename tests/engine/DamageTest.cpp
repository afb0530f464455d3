/*
 * Checks that redrawing only the changed part of a frame leaves the same pixels as drawing all of
 * it. Each run opens a fresh scene of overlapping pictures, a line, text and a scrolling strip,
 * applies one change and steps the engine by one frame. The output is then compared with that of a
 * second renderer, which has no earlier frame to build on. Frame counters confirm that the change
 * took the partial path, since equal pixels alone would not tell.
 */
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Line.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

using eng::Color;

// A picture whose every pixel differs from its neighbours, so that any shift or resampling shows.
std::shared_ptr<eng::Texture> pattern(int w, int h, int seed, bool opaque) {
    auto t = std::make_shared<eng::Texture>(w, h);
    // The casts wrap at 256: with seed 2, x = 7 gives red 261, stored as 5. A see-through picture
    // keeps its alpha within 60 to 249, so it is nowhere fully clear or opaque; at (10, 10) it is
    // 60 + 180 = 240.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y,
                        Color::rgba8(uint8_t(x * 37 + seed), uint8_t(y * 53 + seed * 3),
                                     uint8_t((x ^ y) * 29),
                                     opaque ? 255 : uint8_t(60 + (x * 7 + y * 11) % 190)));
    return t;
}

// A screen of every kind of drawing over a page, drawn onto outputs of several shapes.
struct Damage : ::testing::Test {
    Damage() { eng::Log::setEcho(false); }

    // Replaces the engine and with it the scene, so no change from an earlier case remains. The
    // builder sets page and later anew, so neither may be used before this has returned.
    void open(int w, int h) {
        e = std::make_unique<eng::Engine>();
        rs = e->addSystem(eng::RenderSystem::headless(w, h));
        e->registerSceneBuilder("Damage", [this](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {100, 100};
            page = pattern(60, 50, 1, true);
            auto sprite = [&](const char* name, std::shared_ptr<eng::Texture> t, eng::Vec3 at,
                              eng::GameObject* parent = nullptr) {
                auto* o = en.createObject(name, parent);
                o->setLocalPosition(at);
                o->addComponent<eng::Sprite>()->setTexture(std::move(t));
                return o;
            };
            // With one unit to a picture pixel the page spans x 20 to 80. The left button spans 14
            // to 30 and the right one 70 to 86, so both lie partly on the page and partly off it.
            sprite("Page", page, {50, 50, 0});
            sprite("ButtonLeft", pattern(16, 16, 2, false), {22, 50, 0});
            sprite("ButtonRight", pattern(16, 16, 3, false), {78, 44, 0});
            sprite("Big", pattern(12, 10, 4, false), {30, 70, 0})->setLocalScale({1.7f, 1.7f, 1});
            sprite("Flipped", pattern(12, 12, 5, false), {70, 70, 0})->setLocalScale({-1.37f, 0.83f, 1});
            sprite("Turned", pattern(14, 8, 6, false), {50, 14, 0})->setLocalRotation({0, 0, 30});
            auto flat = std::make_shared<eng::Texture>(4, 4);
            flat->fill({0, 0.5f, 1, 0.5f});
            sprite("Dim", flat, {60, 30, 0})->setLocalScale({8, 3, 1});
            // Part of a picture, at fractional picture pixels: drawn as triangles.
            auto* cut = sprite("Cut", pattern(12, 12, 9, false), {44, 28, 0});
            cut->setLocalScale({2.3f, 2.1f, 1});
            auto* part = cut->getComponent<eng::Sprite>();
            part->mode = eng::SpriteMode::Clipped;
            // 12 picture pixels times 0.13 is 1.56, and times 0.91 is 10.92, so the cut falls
            // inside pixels rather than between them.
            part->clipRect = {{0.13f, 0.07f}, {0.91f, 0.83f}};
            // Far larger than the output, mostly off it: the renderer scales the part that shows.
            sprite("Huge", pattern(32, 2, 10, false), {-466.3f, 50, 0})->setLocalScale({30.7f, 29.3f, 1});
            later = sprite("Later", pattern(10, 10, 7, false), {40, 40, 0});
            later->setActive(false);
            auto* line = en.createObject("Line")->addComponent<eng::LineRenderer>();
            line->points = {{5, 5, 0}, {30, 25, 0}, {45, 8, 0}};
            line->width = 3;
            line->color = {0.2f, 0.8f, 0.1f, 0.7f};
            auto* label = en.createObject("Label");
            label->setLocalPosition({86, 14, 0});
            label->addComponent<eng::TextMesh>()->setText("A");
            // A strip that scrolls sideways under the top edge.
            auto* area = en.createObject("Area");
            area->setLocalPosition({50, 90, 0});
            area->addComponent<eng::BoxCollider>()->size = {40, 14};
            auto* content = en.createObject("Content", area);
            auto* scroll = area->addComponent<eng::ScrollArea>();
            scroll->content = content;
            scroll->contentLength = 120;
            scroll->direction = eng::ScrollArea::Direction::Horizontal;
            // Centres fall at -15, 1, 17 and 33; the last is past the collider's half width of 20,
            // so the row is longer than the area. The second tile is 12 * 1.3 = 15.6 high, more
            // than the area's 14.
            for (int k = 0; k < 4; ++k)
                sprite("Tile", pattern(14, 12, 8 + k, k % 2 == 0), {-15 + 16.f * float(k), 0, 0}, content)
                    ->setLocalScale({1, k == 1 ? 1.3f : 1, 1});
        });
        e->openSceneNow("Damage");
        e->runFrames(3);
    }

    // The output drawn whole, afresh, onto a new output of the same size.
    std::vector<uint8_t> whole() {
        // Not added to the engine, only handed it for one drawing: the scene must still stand as
        // rs last drew it.
        auto fresh = eng::RenderSystem::headless(rs->outputWidth(), rs->outputHeight());
        fresh->drawFrame(*e);
        return bytes(*fresh);
    }
    static std::vector<uint8_t> bytes(eng::RenderSystem& r) {
        auto f = r.lastFrame();
        const uint8_t* p = f ? f->data() : nullptr;
        return p ? std::vector<uint8_t>(p, p + size_t(f->width()) * f->height() * 4) : std::vector<uint8_t>{};
    }

    std::unique_ptr<eng::Engine> e;
    eng::RenderSystem* rs = nullptr;
    std::shared_ptr<eng::Texture> page;
    eng::GameObject* later = nullptr; // inactive, so not found by name
};

// A frame drawn only where it changed gives, byte for byte, the pixels of the same frame drawn whole,
// whatever changed and whatever the output's shape.
TEST_F(Damage, FrameDrawnInPartIsTheWholeFrame) {
    auto move = [&](const char* name, eng::Vec3 by) {
        auto* o = e->find(name);
        o->setLocalPosition(o->localPosition() + by);
    };
    struct Case {
        const char* what;
        // Reaches the scene through the fixture, so it acts on whatever open() made last and must
        // not run before it.
        std::function<void()> change;
        bool inPart; // drawn only where it changed
    };
    const std::array<Case, 11> cases{{
        {"page written under the buttons",
         [&] {
             page->fill({0.3f, 0.6f, 0.2f, 1}), page->apply();
         },
         true},
        {"scaled sprite moved over others",
         [&] {
             move("Big", {7.3f, -12.6f, 0});
         },
         true},
        {"flipped sprite moved",
         [&] {
             move("Flipped", {-3.5f, 1.25f, 0});
         },
         true},
        {"turned sprite turned",
         [&] {
             e->find("Turned")->setLocalRotation({0, 0, 41});
         },
         true},
        {"strip scrolled", [&] { e->find("Area")->getComponent<eng::ScrollArea>()->scrollBy(-6.5f); }, true},
        {"alpha changed",
         [&] {
             e->find("ButtonRight")->getComponent<eng::Sprite>()->color = {1, 1, 1, 0.4f};
         },
         true},
        {"tint changed",
         [&] {
             e->find("Dim")->getComponent<eng::Sprite>()->color = {1, 0.2f, 0.2f, 1};
         },
         true},
        {"line moved",
         [&] {
             // Written in place, with no setter call to announce it, so the renderer has to find
             // the difference by itself.
             e->find("Line")->getComponent<eng::LineRenderer>()->points[1] = {33, 21, 0};
         },
         true},
        {"text changed", [&] { e->find("Label")->getComponent<eng::TextMesh>()->setText("B"); }, true},
        {"picture added", [&] { later->setActive(true); }, true},
        {"picture hidden", [&] { e->find("ButtonLeft")->setActive(false); }, true},
    }};
    struct Output {
        const char* what;
        int w, h;
    };
    // The 100 x 100 design fits 140 x 100 at scale 1 with 40 columns to spare, and 137 x 113 at
    // scale 1.13 with 24 to spare, where whole design units no longer land on whole pixels.
    for (auto [shape, w, h] : std::array<Output, 3>{
             {{"same size", 100, 100}, {"letter-boxed", 140, 100}, {"fractional scale", 137, 113}}}) {
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(shape) + ": " + c.what);
            open(w, h);
            // Read after the frames that open() runs and before the change, so the differences
            // below count the single frame drawn by e->frame().
            uint64_t drawn = rs->framesDrawn(), inPart = rs->framesDamaged();
            c.change();
            e->frame();
            EXPECT_EQ(drawn + 1, rs->framesDrawn());
            EXPECT_EQ(inPart + (c.inPart ? 1 : 0), rs->framesDamaged());
            auto got = bytes(*rs), want = whole();
            ASSERT_EQ(want.size(), got.size());
            size_t wrong = 0, first = 0;
            // The count goes up only for a pixel that differs, and only the first such pixel sets
            // the position. In an output 140 wide, pixel 1545 is reported as x 5, y 11.
            for (size_t i = 0; i < got.size(); i += 4)
                if (std::memcmp(&got[i], &want[i], 4) != 0 && wrong++ == 0) first = i / 4;
            EXPECT_EQ(0u, wrong) << "first at x " << first % size_t(w) << " y " << first / size_t(w);
        }
    }
}

} // namespace
