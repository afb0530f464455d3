// Atlas load (data text + 2048 x 2048 PNG) against SDL_image's decode of the same PNG alone.
#include "engine/Atlas.h"
#include "engine/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

struct AtlasInput {
    std::vector<uint8_t> png;
    std::string text;
};

// Pictures of flat colours with soft edges, packed on a grid, as a content atlas looks.
const AtlasInput& input() {
    // Built once, on the first call, and shared by the benchmarks, so drawing and encoding the
    // sheet is paid for a single time.
    static const AtlasInput in = [] {
        eng::Log::setEcho(false);
        const int size = 2048, cell = 128;
        eng::Texture t(size, size);
        uint8_t* px = t.data();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // cx and cy are measured from the middle of the cell, from -64 to 63; k differs
                // between neighbouring cells and gives them different colours.
                int cx = x % cell - cell / 2, cy = y % cell - cell / 2, k = (x / cell) * 7 + (y / cell) * 13;
                int d = cx * cx + cy * cy;
                uint8_t* p = &px[(size_t(y) * size + x) * 4];
                p[0] = uint8_t(k * 37 + x / 16);
                p[1] = uint8_t(k * 91 + y / 16);
                p[2] = uint8_t(k * 53);
                // Opaque up to a radius of 50, then fading out to 60: d = 2500 gives 255, d = 3599
                // gives 255 - 219 = 36, and from 3600 on the pixel is clear.
                p[3] = d < 50 * 50 ? 255 : d < 60 * 60 ? uint8_t(255 - (d - 2500) / 5) : 0;
            }
        AtlasInput r;
        r.png = t.encodePNG();
        r.text = "w 2048\nh 2048\n~\n";
        // 16 x 16 cells make 256 pictures. The 120 x 120 rectangle starts 4 pixels into its cell,
        // which still holds the whole disc of radius 60.
        for (int j = 0; j < size / cell; ++j)
            for (int i = 0; i < size / cell; ++i)
                r.text += "n picture_" + std::to_string(j * 16 + i) + "\ns " + std::to_string(i * cell + 4) +
                          " " + std::to_string(j * cell + 4) + " 120 120\no 4 4 128 128\nr 0\n~\n";
        return r;
    }();
    return in;
}

double rawDecode() {
    auto t0 = std::chrono::steady_clock::now();
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(input().png.data(), int(input().png.size())), 1);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Times the full path from PNG bytes to sprites: decoding the texture and then building the atlas
// from the text.
double atlasLoad() {
    auto t0 = std::chrono::steady_clock::now();
    auto tex = eng::Texture::decode(input().png);
    auto atlas = eng::SpriteAtlas::build(tex, 1, input().text);
    benchmark::DoNotOptimize(atlas);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The baseline of the two below.
void BM_PngDecodeRaw(benchmark::State& state) {
    // Called ahead of the loop so that building the sheet doesn't fall into the first timed
    // iteration.
    input();
    for (auto _ : state)
        state.SetIterationTime(rawDecode());
    state.counters["ratio"] = 1;
}
BENCHMARK(BM_PngDecodeRaw)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AtlasLoad(benchmark::State& state) {
    input();
    double raw = 0, atlas = 0;
    for (auto _ : state) {
        // The raw decode runs in the same iteration, so both sums meet a similar machine load.
        // Only the atlas time is reported; the raw one serves the ratio.
        raw += rawDecode();
        double t = atlasLoad();
        atlas += t;
        state.SetIterationTime(t);
    }
    state.counters["ratio"] = raw > 0 ? atlas / raw : 0;
}
BENCHMARK(BM_AtlasLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both, interleaved; "ratio" is atlas load time over raw decode time (target: at most 1.2).
void BM_AtlasLoadVsDecode(benchmark::State& state) {
    input();
    double raw = 0, atlas = 0;
    for (auto _ : state) {
        raw += rawDecode();
        atlas += atlasLoad();
    }
    state.counters["ratio"] = raw > 0 ? atlas / raw : 0;
}
// Without manual time, the reported time covers both halves of the pair; the ratio is taken from
// the sums over the 10 iterations.
BENCHMARK(BM_AtlasLoadVsDecode)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
