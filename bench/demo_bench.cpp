// Opening each demo card type as the app does (its real atlas and sounds, the screen built, the previous
// card torn down, frames run until its atlas is decoded) against the raw reading and decoding of the same
// files: the list, the atlas and its data, and the sounds the opening decodes (target: at most 1.5). And
// the peak memory over the first second of a card opened from the start screen, against its atlas's
// decoded size (target: at most 1.5).
#include "AllocTrack.h"
#include "BenchUtil.h"
#include "DemoApp.h"

#include "viewer/ViewerController.h"

#include "engine/Atlas.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Texture.h"

#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = PUPITRE_BINARY_DIR "/demo";

struct DemoCard {
    const char* notebook;
    const char* card;
    const char* scene;
};

// One card of each type the app opens, with its screen.
const DemoCard kCards[] = {
    {"C00001", "C00001F01", "Arrastre"},    {"C00001", "C00001F02", "SeleccionObjetivos"},
    {"C00001", "C00001F03", "Crucigrama"},  {"C00001", "C00001F04", "SopaLetrasScene"},
    {"C00001", "C00001F05", "Ahorcado"},    {"C00001", "C00001F06", "Memory"},
    {"C00001", "C00001F07", "Vocabulario"}, {"C00001", "C00001F08", "MemoryObjective"},
};

struct Demo : bench::DemoApp {
    Demo() : DemoApp("demo") {
        run("open LoadingScene");
        run("frames 3");
    }
    // The card's screen and its first frame, with its atlas decoded: read when the frame did not draw it.
    void open(const DemoCard& c, bool decodeAtlas = true) {
        run(std::string("card ") + c.notebook + " " + c.card + " " + c.scene);
        run("frames 1");
        if (!decodeAtlas) return;
        auto viewers = app->engine().findComponents<ViewerController>(true);
        auto atlas = viewers.empty() ? nullptr : viewers.front()->spriteCollectionData;
        const eng::Texture* tex = atlas ? atlas->texture().get() : nullptr;
        if (tex && !tex->onRenderer()) benchmark::DoNotOptimize(tex->data());
    }
    // The card sounds that the screen's players hold, one for each clip decoded.
    std::vector<fs::path> decodedSounds() {
        std::vector<fs::path> out;
        std::vector<const eng::AudioClip*> seen;
        for (auto* source : app->engine().findComponents<eng::AudioSource>(true)) {
            const eng::AudioClip* clip = source->clip.get();
            if (!clip || std::find(seen.begin(), seen.end(), clip) != seen.end()) continue;
            seen.push_back(clip);
            out.push_back(clip->name());
        }
        return out;
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

struct CardFiles {
    std::vector<fs::path> texts, sounds;
    fs::path atlas;
};

CardFiles filesOf(const DemoCard& c) {
    CardFiles f;
    fs::path res = kDemo / "content/Resources" / c.notebook / c.card,
             dat = kDemo / "data" / c.notebook / c.card;
    f.atlas = res / "atlas.png";
    f.texts = {res / "atlas.bytes", dat / (std::string(c.card) + ".plist")};
    for (auto* dir : {&res, &dat})
        for (auto& e : fs::directory_iterator(*dir))
            if (e.path().extension() == ".mp3") f.sounds.push_back(e.path());
    return f;
}

void readRaw(const CardFiles& f) {
    for (auto& t : f.texts)
        benchmark::DoNotOptimize(eng::Files::readText(t.string()));
    auto png = eng::Files::readBytes(f.atlas.string());
    SDL_Surface* image = IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1);
    benchmark::DoNotOptimize(image);
    SDL_FreeSurface(image);
    for (auto& s : f.sounds) {
        auto bytes = eng::Files::readBytes(s.string());
        benchmark::DoNotOptimize(eng::AudioClip::fromBytes(*bytes, s.string()));
    }
}

void BM_OpenDemoCard(benchmark::State& state) {
    const DemoCard& c = kCards[state.range(0)];
    state.SetLabel(std::string(c.card) + " " + c.scene);
    Demo& d = demo();
    CardFiles files = filesOf(c);
    d.open(c);
    // Only the card's sounds the opening decoded.
    auto decoded = d.decodedSounds();
    std::erase_if(files.sounds, [&](const fs::path& p) {
        return std::none_of(decoded.begin(), decoded.end(), [&](const fs::path& q) {
            return fs::weakly_canonical(q) == fs::weakly_canonical(p);
        });
    });
    double raw = 0, open = 0;
    for (auto _ : state) {
        auto [r, o] = bench::interleavedMedians([&] { readRaw(files); }, [&] { d.open(c); }, 9, 0.5);
        raw = r;
        open = o;
    }
    // Memory: from the start screen, settled (past the renderer's copy cache's life, so no copy the last
    // card made is still held and taken up again), over the card's first second.
    d.run("open LoadingScene");
    d.run("frames 30");
    int64_t before = alloc::liveBytes();
    alloc::resetPeak();
    d.open(c, false);
    d.run("frames 59");
    int64_t raise = alloc::peakBytes() - before;
    auto atlas = eng::Texture::decode(*eng::Files::readBytes(files.atlas.string()), true);
    double atlasBytes = atlas ? double(atlas->byteCount()) : 1;
    state.counters["raw_ms"] = raw * 1e3;
    state.counters["open_ms"] = open * 1e3;
    state.counters["ratio"] = open / raw;
    state.counters["sounds"] = double(files.sounds.size());
    state.counters["atlas_MB"] = atlasBytes / 1048576;
    state.counters["peak_raise_ratio"] = double(raise) / atlasBytes;
}
BENCHMARK(BM_OpenDemoCard)->DenseRange(0, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
