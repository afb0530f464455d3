// Costs of a card that follow what is on screen: a frame of a card with many hidden pages against one with
// few, and the opening of a page of many touchables against a page of few, with a tap on it.
#include "AllocTrack.h"
#include "BenchUtil.h"
#include "CardFixture.h"

#include "viewer/ViewerController.h"

#include "engine/Setup.h"

#include <benchmark/benchmark.h>

namespace {

struct FrameCost {
    double seconds;
    double allocations;
};

// Per-frame time and allocations of `frames` frames after a few to settle (the steady ones run through
// advance(), so that an instruction counter can be told to count them alone).
FrameCost steadyFrames(eng::Engine& e, int frames) {
    e.runFrames(5);
    uint64_t a0 = alloc::count(), f0 = e.frameCount();
    double s = bench::seconds([&] { e.advance(float(frames) * e.deltaTime()); });
    double n = double(e.frameCount() - f0);
    return {s / n, double(alloc::count() - a0) / n};
}

// One card page shown: 3 pages against 300 (target: at most 1.2), drawn and not drawn; steady frames
// should allocate nothing.
void BM_CardFrameByHiddenPages(benchmark::State& state) {
    bool draw = state.range(0) != 0;
    bench::CardFixture f(draw);
    f.write({.name = "Few", .pages = 3});
    f.write({.name = "Many", .pages = 300});
    std::vector<double> few, many;
    double allocs = 0;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            f.open("Few");
            auto a = steadyFrames(f.engine(), 100);
            f.open("Many");
            auto b = steadyFrames(f.engine(), 100);
            few.push_back(a.seconds);
            many.push_back(b.seconds);
            allocs = std::max({allocs, a.allocations, b.allocations});
        }
    }
    double a = bench::median(few), b = bench::median(many);
    state.counters["ms_3_pages"] = a * 1e3;
    state.counters["ms_300_pages"] = b * 1e3;
    state.counters["ratio"] = b / a;
    state.counters["allocs_per_frame"] = allocs;
}
BENCHMARK(BM_CardFrameByHiddenPages)
    ->Arg(1)
    ->Arg(0)
    ->ArgNames({"drawn"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Opening (with its first frame) a page of 500 touchables against a page of 50, per element (target:
// at most 1.2), and the two frames of a tap on the larger page (target: within 1 ms).
void BM_TouchablePageBySize(benchmark::State& state) {
    bench::CardFixture f(false);
    f.write({.name = "T50", .pages = 1, .elements = {{"TouchableElements", 50}}});
    f.write({.name = "T500", .pages = 1, .elements = {{"TouchableElements", 500}}});
    double small = 0, large = 0;
    for (auto _ : state) {
        auto [s, l] = bench::interleavedMedians(
            [&] {
                f.open("T50");
                f.engine().frame();
            },
            [&] {
                f.open("T500");
                f.engine().frame();
            },
            7, 0.5);
        small = s;
        large = l;
    }
    auto* vc = f.open("T500");
    size_t elements = 0;
    for (auto& p : vc->listPages)
        elements += p->AllElements().size();
    state.counters["elements"] = double(elements);
    f.engine().runFrames(5);
    std::vector<double> taps, frames;
    for (int i = 0; i < 20; ++i) {
        frames.push_back(bench::seconds([&] { f.engine().runFrames(2); }));
        // Element 7 of the page lies at (279, 431).
        taps.push_back(bench::seconds([&] { eng::tap(f.engine(), {279, 431}); }));
    }
    state.counters["ms_50"] = small * 1e3;
    state.counters["ms_500"] = large * 1e3;
    state.counters["ratio"] = (large / 500) / (small / 50);
    state.counters["tap_ms"] = bench::median(taps) * 1e3;
    state.counters["tap_ratio_vs_two_frames"] = bench::median(taps) / bench::median(frames);
}
BENCHMARK(BM_TouchablePageBySize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
