#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

using eng::Color;

// A picture whose drawn size changes every frame, then holds still, shows the same colours in the same
// places all along, tinted or not, whether the renderer scales it or a resized copy is drawn.
TEST(ScaledDraw, SizeChangingEveryFrameThenStill) {
    eng::Log::setEcho(false);
    eng::Engine e;
    auto* rs = e.addSystem(eng::RenderSystem::headless(200, 200));
    e.registerSceneBuilder("Scaled", [](eng::Engine& en, eng::Scene& scene) {
        scene.designSize = {200, 200};
        // Left half red, right half blue, 20 x 10 pixels.
        auto tex = std::make_shared<eng::Texture>(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                tex->setPixel(x, y, x < 10 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
        for (int k = 0; k < 2; ++k) {
            auto* o = en.createObject(k ? "Tinted" : "Plain");
            o->setLocalPosition({100, k ? 150.f : 50.f, 0});
            auto* s = o->addComponent<eng::Sprite>();
            s->setTexture(tex);
            if (k) s->color = {1, 1, 1, 0.5f};
        }
    });
    e.openSceneNow("Scaled");
    auto at = [&](float x, float y) {
        auto p = rs->worldToScreen({x, y});
        return rs->readPixel(int(p.x), int(p.y));
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    for (int frame = 0; frame < 50; ++frame) {
        // Growing for 25 frames, then still at 4.5 times.
        float k = 2 + 0.1f * float(std::min(frame, 25));
        SCOPED_TRACE("frame " + std::to_string(frame) + " scale " + std::to_string(k));
        for (const char* name : {"Plain", "Tinted"})
            e.find(name)->setLocalScale({k, k, 1});
        e.frame();
        float half = 10 * k; // half the drawn width
        EXPECT_EQ(red, at(100 - half * 0.9f, 50));
        EXPECT_EQ(blue, at(100 + half * 0.9f, 50));
        EXPECT_EQ(Color::rgba8(255, 255, 255), at(100 + half + 3, 50));
        Color tr = at(100 - half * 0.9f, 150), tb = at(100 + half * 0.9f, 150);
        EXPECT_NEAR(1.f, tr.r, 0.01f);
        EXPECT_NEAR(0.5f, tr.g, 0.01f); // red at half alpha over white
        EXPECT_NEAR(0.5f, tb.r, 0.01f);
        EXPECT_NEAR(1.f, tb.b, 0.01f);
    }
}

} // namespace
