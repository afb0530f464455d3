// One frame of a busy screen: 300 sprites, 300 colliders and 100 running tweens.
#include <engine/Collider.h>
#include <engine/Log.h>
#include <engine/Render.h>
#include <engine/Setup.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>
#include <engine/Tween.h>

#include "AllocTrack.h"
#include "BenchUtil.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<eng::Engine> busyScreen() {
    eng::Log::setEcho(false);
    auto e = eng::createEngine({});
    e->registerSceneBuilder("Busy", [](eng::Engine& en, eng::Scene&) {
        // The 300 sprites share this one texture.
        auto tex = std::make_shared<eng::Texture>(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                tex->setPixel(x, y, eng::Color::rgba8(40 + x * 3, 120, 200 - y * 2));
        for (int i = 0; i < 300; ++i) {
            auto* o = en.createObject("s" + std::to_string(i));
            // Twenty to a row, 50 apart: s0 lies at (25, 25), s299 in the fifteenth row at (975,
            // 725).
            o->setPosition({float(i % 20) * 50 + 25, float(i / 20) * 50 + 25, 0});
            o->addComponent<eng::Sprite>()->setTexture(tex);
            // Larger than the spacing of 50, so neighbouring colliders overlap.
            o->addComponent<eng::BoxCollider>()->size = {64, 64};
            if (i < 100) {
                eng::TweenDef def;
                // Far longer than a run, so that the tweens are still going in the last measured
                // frame; finished ones would leave it less work.
                def.time = 1e6f;
                eng::moveTo(o, {500, 400, 0}, def);
            }
        }
    });
    e->openSceneNow("Busy");
    e->frame();
    return e;
}

// A 60 Hz frame's 16.7 ms is the baseline of both; steady frames should allocate nothing.
void run(benchmark::State& state, bool draw) {
    auto e = busyScreen();
    e->drawEnabled = draw;
    // Run after drawing is switched and before the allocation count is read, to keep first-time
    // work out of the per-frame figures.
    e->runFrames(3);
    double total = 0;
    uint64_t a0 = alloc::count();
    for (auto _ : state)
        total += bench::seconds([&] { e->frame(); });
    state.counters["allocs_per_frame"] = double(alloc::count() - a0) / double(state.iterations());
    // The mean frame time as a share of 1/60 s: a mean of 1.67 ms gives about 0.1.
    state.counters["ratio_vs_60hz"] = total / double(state.iterations()) / (1.0 / 60);
}

void FrameWithoutDrawing(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(FrameWithoutDrawing)->Unit(benchmark::kMillisecond);

void FrameDrawnOffscreen(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(FrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
