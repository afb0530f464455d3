// Opening the worksheet thumbnails of a 500-page unit against a 16-page one, up to the first frame
// drawn: the same rows are made and decoded, so the ratio stays near 1.
#include "menus/Register.h"

#include "core/GameState.h"
#include "core/Register.h"

#include "BenchUtil.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Setup.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Wraps the body in a property list with a header of fixed length: the two head strings and the
// newline between them take 141 characters, so the plist element starts at offset 141.
std::string plist(const std::string& body) {
    std::string head1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string head2 = "<!DOCTYPE plist SYSTEM \"plist.dtd\">";
    // The first string has 38 characters, so the 35 of the DOCTYPE are padded with spaces to 141 -
    // 38 - 1 = 102, the 1 being the newline joined in below.
    head2.resize(141 - head1.size() - 1, ' ');
    return head1 + "\n" + head2 + "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// A unit of `pages` pages, each with a 200 x 150 JPEG thumbnail.
struct Unit {
    std::string root, content, data;
    explicit Unit(int pages) {
        // The process id and the page count in the name keep the two units of a run, and runs side
        // by side, in separate directories.
        root = (fs::temp_directory_path() /
                ("fichas-bench-" + std::to_string(::getpid()) + "-" + std::to_string(pages)))
                   .string();
        content = root + "/content";
        data = root + "/data";
        std::string dir = content + "/unidad1/fichas/";
        fs::create_directories(dir);
        fs::create_directories(data);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 150, 24, SDL_PIXELFORMAT_RGB24);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                uint8_t* p = px + y * s->pitch + x * 3;
                // Red and blue wrap at 256, while green alternates between 180 and 240 in 20-pixel
                // squares.
                p[0] = uint8_t(x * 3 ^ y);
                p[1] = uint8_t(180 + (x / 20 + y / 20) % 2 * 60);
                p[2] = uint8_t(x * y >> 6);
            }
        IMG_SaveJPG(s, (dir + "thumb.jpg").c_str(), 85);
        SDL_FreeSurface(s);
        for (int p = 1; p <= pages; ++p) {
            char nn[16];
            // At least two digits: page 1 gives 01_min.jpg, page 500 gives 500_min.jpg.
            std::snprintf(nn, sizeof nn, "%02d", p);
            // Without options copy_file throws when the target exists, so the directory must not
            // already hold these pages.
            fs::copy_file(dir + "thumb.jpg", dir + nn + "_min.jpg");
        }
        eng::Files::writeAtomic(dir + "infoFicha.plist", plist("<key>NumeroFichas</key><integer>" +
                                                               std::to_string(pages) + "</integer>"));
    }
    ~Unit() { fs::remove_all(root); }
};

std::unique_ptr<eng::Engine> makeEngine(const Unit& u) {
    eng::Log::setEcho(false);
    auto e = eng::createEngine({.headless = true,
                                .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                                .contentDir = u.content,
                                .dataDir = u.data});
    e->drawEnabled = true;
    registerCoreComponents(*e);
    registerMenusComponents(*e);
    // Selects the unidad1 directory that Unit writes; both engines need the same value.
    GameState::Instance().activeUserUnit = 1;
    return e;
}

void BM_ThumbnailsOf500AgainstOf16(benchmark::State& state) {
    // Declared before the engines and so destroyed after them: the files stay on disk while an
    // engine may still read them.
    Unit shortUnit(16), longUnit(500);
    auto a = makeEngine(shortUnit);
    auto b = makeEngine(longUnit);
    auto open = [](eng::Engine& e) {
        e.openSceneNow("FichasSelector");
        e.frame();
    };
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::interleavedMedians([&] { open(*a); }, [&] { open(*b); }, 15);
    state.counters["pages16_ms"] = t.first * 1e3;
    state.counters["pages500_ms"] = t.second * 1e3;
    state.counters["ratio"] = t.second / t.first;
}
// One iteration, since interleavedMedians repeats both openings itself and a further one would
// only overwrite t.
BENCHMARK(BM_ThumbnailsOf500AgainstOf16)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
