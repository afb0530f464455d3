#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using eng::Color;

// Tiled layers and stretched panel centres of one colour are drawn as one fill or one copy: they must
// show the very pixels that tile by tile, or a rescaled copy, gave. Each case draws a flat picture beside
// the same picture with one odd pixel in its corner (drawn the long way), and compares the two away from
// that pixel.
TEST(FlatParts, LookAsTheirTilesAndStretchedCopiesDid) {
    eng::Log::setEcho(false);
    struct Case {
        const char* what;
        Color pixel, tint;
        eng::SpriteMode mode;
    };
    const std::array<Case, 5> cases{{
        {"see-through tiles", {0, 0, 0, 0.5f}, {1, 1, 1, 1}, eng::SpriteMode::Tiled},
        {"tinted see-through tiles", {0.2f, 0.4f, 0.6f, 0.7f}, {1, 0.5f, 0.8f, 0.9f}, eng::SpriteMode::Tiled},
        {"opaque tinted tiles", {0.8f, 0.6f, 0.4f, 1}, {0.5f, 1, 1, 1}, eng::SpriteMode::Tiled},
        {"opaque stretched centre", {0.9f, 0.3f, 0.1f, 1}, {1, 1, 1, 1}, eng::SpriteMode::Sliced},
        {"see-through stretched centre", {0.1f, 0.3f, 0.9f, 0.6f}, {1, 1, 1, 1}, eng::SpriteMode::Sliced},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine e;
        auto* rs = e.addSystem(eng::RenderSystem::headless(200, 100));
        rs->background = {0.3f, 0.9f, 0.5f, 1};
        // Two 16 x 16 pictures side by side: flat, and flat but for its top left pixel.
        auto tex = std::make_shared<eng::Texture>(32, 16);
        tex->fill(c.pixel);
        tex->setPixel(16, 0, {1, 1, 1, 1});
        tex->apply();
        auto atlas = eng::SpriteAtlas::build(
            tex, 1, "w 32\nh 16\n~\nn flat\ns 0 0 16 16\n~\nn odd\ns 16 0 16 16\n~\n");
        e.registerSceneBuilder("Flat", [&](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {200, 100};
            for (int k = 0; k < 2; ++k) {
                auto* o = en.createObject(k ? "Odd" : "Flat");
                o->setLocalPosition({50.f + 100.f * float(k), 50, 0});
                auto* s = o->addComponent<eng::Sprite>();
                s->setAtlas(atlas, k);
                s->mode = c.mode;
                s->color = c.tint;
                s->dimensions = {90, 90};
                s->border = {0.25f, 0.25f, 0.25f, 0.25f};
            }
        });
        e.openSceneNow("Flat");
        e.runFrames(3);
        // Rows and columns clear of the odd pixel's tiles and of the stretched copy's blur.
        for (int y : {60, 70, 90})
            for (int x : {30, 40, 60, 80}) {
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
                EXPECT_EQ(rs->readPixel(x + 100, y), rs->readPixel(x, y));
            }
    }
}

// A big see-through part of one colour (a dim layer) is kept as a strip and copied down in bands: it must
// cover the same rows, once each, as one copy of its whole size would, at a whole or a fractional place
// and partly above the screen.
TEST(FlatParts, BigSeeThroughPartCoversItsRowsOnceEach) {
    eng::Log::setEcho(false);
    const Color dim{0.1f, 0.1f, 0.2f, 0.55f};
    for (float top : {100.f, 100.5f, -10.5f}) {
        SCOPED_TRACE(top);
        eng::Engine e;
        auto* rs = e.addSystem(eng::RenderSystem::headless(640, 480));
        rs->background = {0.3f, 0.9f, 0.5f, 1};
        auto tex = std::make_shared<eng::Texture>(16, 16);
        tex->fill(dim);
        tex->apply();
        auto atlas = eng::SpriteAtlas::build(tex, 1, "w 16\nh 16\n~\nn dim\ns 0 0 16 16\n~\n");
        e.registerSceneBuilder("Dim", [&](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {640, 480};
            // 600 x 300, far past one strip; and 32 x 32, one small copy, as the reference.
            auto* big = en.createObject("Big");
            big->setLocalPosition({320, 480 - top - 150, 0});
            big->setLocalScale({600 / 16.f, 300 / 16.f, 1});
            big->addComponent<eng::Sprite>()->setAtlas(atlas, 0);
            auto* small = en.createObject("Small");
            small->setLocalPosition({630, 20, 0});
            small->setLocalScale({2, 2, 1});
            small->addComponent<eng::Sprite>()->setAtlas(atlas, 0);
        });
        e.openSceneNow("Dim");
        e.runFrames(3);
        const Color covered = rs->readPixel(630, 460), bare = rs->readPixel(5, 470);
        ASSERT_NE(covered, bare);
        int first = int(top), last = first + 299; // the rows one whole copy would cover
        for (int y = 0; y < 480; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(rs->readPixel(320, y), y >= first && y <= last ? covered : bare);
        }
    }
}

} // namespace
