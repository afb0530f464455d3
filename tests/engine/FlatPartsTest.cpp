#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using eng::Color;

// A pixel as bytes, for comparing within a rounding step.
std::array<int, 4> bytes(Color c) {
    auto b = [](float v) { return int(std::lround(v * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Tiled layers and stretched panel centres of one colour are drawn as one fill or one copy: they must
// show the pixels that tile by tile, or a rescaled copy, gave, within 1 a channel (a see-through one is
// an opaque copy faded, which rounds its own way, and leaves the frame opaque). Each case draws a flat
// picture beside the same picture with one odd pixel in its corner (drawn the long way), and compares the
// two away from that pixel.
TEST(FlatParts, LookAsTheirTilesAndStretchedCopiesDid) {
    eng::Log::setEcho(false);
    struct Case {
        const char* what;
        Color pixel, tint;
        eng::SpriteMode mode;
    };
    const std::array<Case, 8> cases{{
        {"see-through tiles", {0, 0, 0, 0.5f}, {1, 1, 1, 1}, eng::SpriteMode::Tiled},
        {"wholly see-through tiles", {0.5f, 0.2f, 0.9f, 0}, {1, 1, 1, 1}, eng::SpriteMode::Tiled},
        {"faint dark tiles", {0, 0, 0, 0.1f}, {1, 1, 1, 1}, eng::SpriteMode::Tiled},
        // Faded, white would round 2 away: it keeps its see-through copy.
        {"white veil", {1, 1, 1, 0.3f}, {1, 1, 1, 1}, eng::SpriteMode::Tiled},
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
                auto tiles = bytes(rs->readPixel(x + 100, y)), flat = bytes(rs->readPixel(x, y));
                for (int k = 0; k < 3; ++k)
                    EXPECT_LE(std::abs(flat[k] - tiles[k]), 1) << "channel " << k;
                EXPECT_GE(flat[3], tiles[3]);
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

namespace {

// What an opaque panel of one colour hides is left undrawn, and what it hides in part is drawn around it:
// the frame must not change. A turned picture (triangles), an upright one and a dim layer lie partly
// under the panel, another picture wholly; the frame with the panel is the frame without it wherever the
// panel does not lie, and the panel's colour where it does.
TEST(FlatParts, WhatAnOpaquePanelHidesIsLeftOut) {
    eng::Log::setEcho(false);
    eng::Engine e;
    auto* rs = e.addSystem(eng::RenderSystem::headless(400, 300));
    rs->background = {0.3f, 0.9f, 0.5f, 1};
    // A 64 x 64 picture of see-through noise, a flat dark layer pixel and a flat opaque panel pixel.
    auto tex = std::make_shared<eng::Texture>(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t h = uint32_t(y * 64 + x) * 2654435761u;
            tex->setPixel(
                x, y, Color::rgba8(uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24), uint8_t(h >> 4 | 1)));
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 64; x < 96; ++x)
            tex->setPixel(x, y, x < 80 ? Color{0, 0, 0, 0.5f} : Color::rgba8(230, 204, 77, 255));
    tex->apply();
    auto atlas = eng::SpriteAtlas::build(
        tex, 1, "w 96\nh 64\n~\nn noise\ns 0 0 64 64\n~\nn dim\ns 64 0 16 16\n~\nn panel\ns 80 0 16 16\n~\n");
    eng::GameObject* panel = nullptr;
    e.registerSceneBuilder("Panel", [&](eng::Engine& en, eng::Scene& scene) {
        scene.designSize = {400, 300};
        auto sprite = [&](const char* name, int id, eng::Vec3 at, eng::Vec2 size, int order) {
            auto* o = en.createObject(name);
            o->setLocalPosition(at);
            auto* s = o->addComponent<eng::Sprite>();
            s->setAtlas(atlas, id);
            s->sortingOrder = order;
            if (id > 0) {
                s->mode = eng::SpriteMode::Tiled;
                s->dimensions = size;
            } else {
                o->setLocalScale({size.x / 64, size.y / 64, 1});
            }
            return o;
        };
        sprite("Turned", 0, {150, 150, 0}, {160, 160}, 1)->setLocalRotation({0, 0, 33});
        sprite("Upright", 0, {290, 200, 0}, {64, 64}, 2);
        sprite("Under", 0, {200, 150, 0}, {64, 64}, 3);
        sprite("Dim", 1, {200, 150, 0}, {400, 300}, 4);
        panel = sprite("Panel", 2, {200, 140, 0}, {200, 140}, 5);
    });
    e.openSceneNow("Panel");
    e.runFrames(3);
    rs->drawFrame(e);
    auto with = rs->lastFrame();
    panel->setActive(false);
    rs->drawFrame(e);
    auto without = rs->lastFrame();
    ASSERT_TRUE(with && without);
    // The panel covers 100..300 x 90..230 of the output (rows from the top), give or take its edge pixel.
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            bool in = x > 101 && x < 298 && y > 91 && y < 228,
                 edge = x >= 99 && x <= 300 && y >= 89 && y <= 230;
            if (edge && !in) continue;
            Color want = in ? Color::rgba8(230, 204, 77, 255) : without->getPixel(x, y);
            if (bytes(with->getPixel(x, y)) != bytes(want) && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
