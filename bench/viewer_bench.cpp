// Opening a card of 10 pages with 30 elements a page (property list, atlas, pages and element objects)
// against the raw work of reading its files, parsing the card file and decoding its atlas.
#include "BenchUtil.h"
#include "CardFixture.h"

#include "viewer/ViewerController.h"

#include <benchmark/benchmark.h>

namespace {

// Opening (its first frame drawn, the previous card torn down) against the raw reading of the list and
// the atlas and the atlas's decoding, interleaved (target: at most 1.5).
void BM_OpenCard(benchmark::State& state) {
    bench::CardFixture f(true);
    f.write({});
    double raw = 0, open = 0;
    size_t objects = 0;
    for (auto _ : state) {
        auto [r, o] = bench::interleavedMedians([&] { f.readRaw("C1"); },
                                                [&] {
                                                    auto* vc = f.open("C1");
                                                    f.engine().frame();
                                                    objects = 0;
                                                    for (auto& p : vc->listPages)
                                                        objects += p->AllElements().size();
                                                });
        raw = r;
        open = o;
    }
    state.counters["raw_ms"] = raw * 1e3;
    state.counters["open_ms"] = open * 1e3;
    state.counters["ratio"] = open / raw;
    state.counters["elements"] = double(objects);
}
BENCHMARK(BM_OpenCard)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
