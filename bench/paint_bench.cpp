// The colouring picture's fill of a region covering most of a 2048 x 2048 drawing, against a plain loop
// that writes the same region's spans row by row (target: at most twice its time). Both are followed by
// the smooth copy at the size the screen draws the picture (680 x 680), which the renderer rebuilds after
// every fill.
#include "drawing/PixelCanvas.h"

#include "engine/PixelScale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSize = 2048;
constexpr paint::Pixel kWhite = paint::pixel(255, 255, 255, 255);
constexpr paint::Pixel kRed = paint::pixel(255, 0, 0, 255);

// White with a frame, a few rings and a wavy line in opaque black: the big outer region holds most
// of the pixels, around islands and bays.
const paint::PixelBuffer& drawing() {
    static const paint::PixelBuffer b = [] {
        paint::PixelBuffer d(kSize, kSize, kWhite);
        for (int i = 0; i < kSize; ++i)
            for (int t = 0; t < 3; ++t) {
                d.set(i, t, paint::kOpaqueBlack);
                d.set(i, kSize - 1 - t, paint::kOpaqueBlack);
                d.set(t, i, paint::kOpaqueBlack);
                d.set(kSize - 1 - t, i, paint::kOpaqueBlack);
            }
        for (int k = 0; k < 12; ++k) {
            float cx = 300.f + float(k % 4) * 480, cy = 400.f + float(k / 4) * 600, r = 60.f + float(k) * 7;
            for (int a = 0; a < 4000; ++a) {
                float th = float(a) * 6.2831853f / 4000;
                int x = int(cx + r * std::cos(th)), y = int(cy + r * std::sin(th));
                for (int t = 0; t < 3; ++t)
                    d.set(x + t, y, paint::kOpaqueBlack);
            }
        }
        for (int x = 0; x < kSize; ++x) {
            int y = 1024 + int(200 * std::sin(float(x) / 90));
            d.set(x, y, paint::kOpaqueBlack);
        }
        // An opening in the wavy line keeps the two halves one region.
        for (int x = 1000; x < 1100; ++x)
            d.set(x, 1024 + int(200 * std::sin(float(x) / 90)), kWhite);
        return d;
    }();
    return b;
}

constexpr int kDrawn = 680;

// The renderer's resized copy of the filled picture.
void scaledCopy(const paint::PixelBuffer& b) {
    struct Rows {
        const paint::Pixel* base;
        static const uint8_t* row(void* ctx, int y) {
            return reinterpret_cast<const uint8_t*>(static_cast<Rows*>(ctx)->base + size_t(y) * kSize);
        }
    } rows{b.px.data()};
    static std::vector<uint8_t> out(size_t(kDrawn) * kDrawn * 4);
    static std::vector<int> scratch(eng::scaleScratchBytes(kSize, kDrawn) / sizeof(int) + 1);
    eng::scaleRows(kSize, kSize, kDrawn, kDrawn, Rows::row, &rows, out.data(), kDrawn * 4, scratch.data());
    benchmark::DoNotOptimize(out.data());
}

struct Span {
    int y, left, right;
};

// The spans of the region the fill paints, read off a filled copy.
std::vector<Span> regionSpans() {
    paint::PixelBuffer b = drawing();
    paint::floodFill4(b, 10, 10, kRed);
    std::vector<Span> out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize;) {
            if (b.at(x, y) != kRed) {
                ++x;
                continue;
            }
            int l = x;
            while (x < kSize && b.at(x, y) == kRed)
                ++x;
            out.push_back({y, l, x - 1});
        }
    return out;
}

void BM_ColouringFillOfMostOfA2048Picture(benchmark::State& state) {
    paint::PixelBuffer b = drawing();
    paint::PixelBuffer fresh = drawing();
    size_t painted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(fresh.px.begin(), fresh.px.end(), b.px.begin());
        state.ResumeTiming();
        paint::floodFill(b, 10, 10, kRed);
        scaledCopy(b);
    }
    painted = size_t(std::count(b.px.begin(), b.px.end(), kRed));
    state.counters["pixels"] = double(painted);
    state.counters["share"] = double(painted) / double(kSize * kSize);
}
BENCHMARK(BM_ColouringFillOfMostOfA2048Picture)->Unit(benchmark::kMillisecond);

void BM_RowByRowSpanWriteOfTheSameRegion(benchmark::State& state) {
    paint::PixelBuffer b = drawing();
    paint::PixelBuffer fresh = drawing();
    auto spans = regionSpans();
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(fresh.px.begin(), fresh.px.end(), b.px.begin());
        state.ResumeTiming();
        for (const Span& s : spans) {
            paint::Pixel* row = b.px.data() + size_t(s.y) * kSize;
            std::fill(row + s.left, row + s.right + 1, kRed);
        }
        scaledCopy(b);
    }
    state.counters["spans"] = double(spans.size());
}
BENCHMARK(BM_RowByRowSpanWriteOfTheSameRegion)->Unit(benchmark::kMillisecond);

} // namespace
