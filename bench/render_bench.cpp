// One frame of a screen of 300 sprites (scaled, a quarter of them tinted) drawn headless to the offscreen
// surface (target: under 8 ms), and the same frame with drawing off.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

#include "BenchUtil.h"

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
    double total = 0;
    for (auto _ : state)
        total += bench::seconds([&] { screen.render->drawFrame(screen.engine); });
    state.counters["sprites"] = screen.render->drawnCount();
    state.counters["ratio_vs_8ms"] = total / double(state.iterations()) / 0.008;
}
BENCHMARK(BM_DrawScreenOf300Sprites)->Unit(benchmark::kMillisecond);

// Its baseline: the drawn frame above.
void BM_FrameOf300SpritesWithoutDrawing(benchmark::State& state) {
    Screen screen;
    screen.engine.drawEnabled = false;
    screen.render->drawFrame(screen.engine);
    auto [drawn, bare] = bench::interleavedMedians([&] { screen.render->drawFrame(screen.engine); },
                                                   [&] { screen.engine.frame(); }, 200, 0.3);
    for (auto _ : state)
        screen.engine.frame();
    state.counters["ratio_vs_drawing"] = bare / drawn;
}
BENCHMARK(BM_FrameOf300SpritesWithoutDrawing)->Unit(benchmark::kMicrosecond);

// 30 pictures, each scale-tweening every frame between 1 and 1.4 at its own pace, against the same screen
// still at scale 1.2 (target: at most 1.5), drawn frames of the whole loop.
void BM_ScaleTweensAgainstStill(benchmark::State& state) {
    eng::Log::setEcho(false);
    eng::EngineOptions options;
    auto e = eng::createEngine(options);
    auto tex = std::make_shared<eng::Texture>(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            int dx = x - 64, dy = y - 64;
            tex->setPixel(
                x, y,
                eng::Color::rgba8(uint8_t(x * 2), 90, uint8_t(y * 2), dx * dx + dy * dy < 60 * 60 ? 255 : 0));
        }
    auto build = [tex](bool tween) {
        return [tex, tween](eng::Engine& en, eng::Scene&) {
            for (int k = 0; k < 30; ++k) {
                auto* o = en.createObject("p" + std::to_string(k));
                o->setPosition({float(90 + (k % 6) * 170), float(100 + (k / 6) * 140), 0});
                auto* sp = o->addComponent<eng::Sprite>();
                sp->setTexture(tex);
                if (k % 3 == 0) sp->color = {1, 0.9f, 0.8f, 1};
                // Still, at the middle of the tween's sizes: both draw about as many pixels.
                if (!tween) {
                    o->setLocalScale({1.2f, 1.2f, 1});
                    continue;
                }
                eng::TweenDef def;
                def.time = 0.6f + float(k) * 0.02f; // each at its own size
                def.ease = eng::Ease::InOutSine;
                eng::pingPongScale(o, {1.4f, 1.4f, 1}, def);
            }
        };
    };
    e->registerSceneBuilder("Still", build(false));
    e->registerSceneBuilder("Tweening", build(true));
    std::vector<double> still, moving;
    for (auto _ : state)
        for (int round = 0; round < 5; ++round) {
            e->openSceneNow("Still");
            e->runFrames(5);
            // Still frames are drawn all the same, as a screen that changes is.
            auto* render = e->system<eng::RenderSystem>();
            still.push_back(bench::seconds([&] {
                                for (int f = 0; f < 60; ++f) {
                                    render->invalidate();
                                    e->frame();
                                }
                            }) /
                            60);
            e->openSceneNow("Tweening");
            e->runFrames(5);
            moving.push_back(bench::seconds([&] { e->runFrames(60); }) / 60);
        }
    double a = bench::median(still), b = bench::median(moving);
    state.counters["ms_still"] = a * 1e3;
    state.counters["ms_tweening"] = b * 1e3;
    state.counters["ratio"] = b / a;
}
BENCHMARK(BM_ScaleTweensAgainstStill)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
