// One frame of a screen of 300 sprites (scaled, a quarter of them tinted) drawn headless to the offscreen
// surface (target: under 8 ms), and the same frame with drawing off.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

struct Screen {
    eng::Engine engine;
    eng::RenderSystem* render = nullptr;
    Screen() {
        eng::Log::setEcho(false);
        render = engine.addSystem(eng::RenderSystem::headless(1024, 768));
        // 16 pictures of 96 x 96 with soft round edges.
        auto tex = std::make_shared<eng::Texture>(512, 512);
        std::string text = "w 512\nh 512\n~\n";
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                for (int y = 0; y < 96; ++y)
                    for (int x = 0; x < 96; ++x) {
                        int dx = x - 48, dy = y - 48;
                        float a = dx * dx + dy * dy < 46 * 46 ? 1.f : 0.f;
                        tex->setPixel(i * 128 + x, j * 128 + y, {i / 3.f, j / 3.f, 0.5f, a});
                    }
                text += "n p" + std::to_string(j * 4 + i) + "\ns " + std::to_string(i * 128) + " " +
                        std::to_string(j * 128) + " 96 96\n~\n";
            }
        auto atlas = eng::SpriteAtlas::build(tex, 1, text);
        engine.registerSceneBuilder("Bench", [atlas](eng::Engine& e, eng::Scene& scene) {
            scene.designSize = {1024, 768};
            for (int k = 0; k < 300; ++k) {
                auto* o = e.createObject("sprite" + std::to_string(k));
                o->setLocalPosition({float((k * 97) % 1024), float((k * 61) % 768), float(k % 7)});
                float s = 0.5f + float(k % 5) * 0.25f;
                o->setLocalScale({s, s, 1});
                auto* sp = o->addComponent<eng::Sprite>();
                sp->setAtlas(atlas, k % 16);
                sp->sortingOrder = k % 3;
                if (k % 4 == 0) sp->color = {1, 0.8f, 0.8f, 0.9f};
            }
        });
        engine.openSceneNow("Bench");
    }
};

void BM_DrawScreenOf300Sprites(benchmark::State& state) {
    Screen screen;
    screen.render->drawFrame(screen.engine); // first upload of the atlas texture
    for (auto _ : state)
        screen.render->drawFrame(screen.engine);
    state.counters["sprites"] = screen.render->drawnCount();
}
BENCHMARK(BM_DrawScreenOf300Sprites)->Unit(benchmark::kMillisecond);

void BM_FrameOf300SpritesWithoutDrawing(benchmark::State& state) {
    Screen screen;
    screen.engine.drawEnabled = false;
    for (auto _ : state)
        screen.engine.frame();
}
BENCHMARK(BM_FrameOf300SpritesWithoutDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
