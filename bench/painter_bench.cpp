// Painting is incremental: one frame's 60-unit segment with the big marker, upload included, costs the same
// on a 512 x 384 and a 2048 x 1536 canvas; undoing that stroke costs about as much as painting it.
#include "drawing/CanvasPainter.h"
#include "drawing/PaintCanvas.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A software renderer to upload the changed tiles to.
struct Uploader {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::shared_ptr<void> owner = std::make_shared<int>(0);
    ~Uploader() {
        owner.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void upload(PaintCanvas& c) {
        if (c.uploadDirty() == 0) return;
        for (const auto& t : c.paintedTiles())
            t.texture->gpu(renderer, owner);
    }
};

const Brush kBigMarker = brushFor(PaintTool::Marker, TipSize::Big);

void stroke(PaintCanvas& c, float y) {
    c.beginStroke(kBigMarker, {0.9f, 0.2f, 0.3f, 1});
    c.dab({200, y});
    c.line({200, y}, {260, y});
    c.endStroke();
}

void BM_PaintSegment(benchmark::State& state) {
    PaintCanvas canvas(int(state.range(0)), int(state.range(1)));
    Uploader up;
    int i = 0;
    for (auto _ : state) {
        stroke(canvas, 150 + float(i++ % 8) * 10);
        up.upload(canvas);
    }
}
BENCHMARK(BM_PaintSegment)->Args({512, 384})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

void BM_UndoStroke(benchmark::State& state) {
    PaintCanvas canvas(int(state.range(0)), int(state.range(1)));
    Uploader up;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stroke(canvas, 150 + float(i++ % 8) * 10);
        up.upload(canvas);
        state.ResumeTiming();
        canvas.undo();
        up.upload(canvas);
    }
}
BENCHMARK(BM_UndoStroke)->Args({512, 384})->Args({2048, 1536})->Unit(benchmark::kMicrosecond);

} // namespace
