// A worksheet page turn (decode of a 2048 x 1536 JPEG page and its display) against SDL_image's decode of
// that page alone; opening the card grid of a 24-card notebook against reading the cards' files and
// atlases. Each case prints its ratio.
#include "menus/Register.h"
#include "menus/SelectorCuadernosControllerScript.h"

#include "core/GameState.h"
#include "core/NotebooksController.h"
#include "core/Register.h"

#include "BenchUtil.h"

#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Setup.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
constexpr int kCards = 24;

std::string plist(const std::string& body) {
    std::string head1 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::string head2 = "<!DOCTYPE plist SYSTEM \"plist.dtd\">";
    head2.resize(141 - head1.size() - 1, ' ');
    return head1 + "\n" + head2 + "<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// A page with detail everywhere, as a printed worksheet scan has.
void writeJpegPage(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 1536, 24, SDL_PIXELFORMAT_RGB24);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < 1536; ++y)
        for (int x = 0; x < 2048; ++x) {
            uint8_t* p = px + y * s->pitch + x * 3;
            p[0] = uint8_t((x * 7 + y * 3) ^ (x >> 3));
            p[1] = uint8_t(200 + ((x / 40 + y / 40) % 2) * 40);
            p[2] = uint8_t((x * y) >> 9);
        }
    IMG_SaveJPG(s, path.c_str(), 85);
    SDL_FreeSurface(s);
}

struct Fixture {
    std::string root, content, data;
    Fixture() {
        root = (fs::temp_directory_path() / ("menus-bench-" + std::to_string(::getpid()))).string();
        content = root + "/content";
        data = root + "/data";
        fs::create_directories(content + "/unidad1/fichas");
        std::string pages = "<key>NumeroFichas</key><integer>2</integer>";
        for (int p = 1; p <= 2; ++p) {
            writeJpegPage(content + "/unidad1/fichas/0" + std::to_string(p) + ".jpg");
            pages +=
                "<key>000" + std::to_string(p) +
                "</key><dict><key>ActividadInteractica</key><string></string><key>adaptacion</key><string>"
                "</string><key>orientacion</key><string></string><key>trazo</key><string></string></dict>";
        }
        eng::Files::writeAtomic(content + "/unidad1/fichas/infoFicha.plist", plist(pages));
        fs::create_directories(data + "/C00001");
        eng::Files::writeAtomic(
            data + "/C00001/C00001.plist",
            plist("<key>Miniatura</key><string>m.png</string><key>Titulo</key><dict><key>ES</key>"
                  "<string>Cuaderno</string></dict>"));
        for (int i = 0; i < kCards; ++i) {
            std::string id = "C00001F" + std::to_string(10 + i);
            fs::create_directories(data + "/C00001/" + id);
            eng::Files::writeAtomic(data + "/C00001/" + id + "/" + id + ".plist",
                                    plist("<key>Cabecera</key><dict><key>Tipo</key><string>Seleccion</string>"
                                          "<key>Titulo</key><dict><key>ES</key><string>Ficha " +
                                          std::to_string(i) +
                                          "</string></dict><key>Miniatura</key><string>miniatura.png</string>"
                                          "</dict>"));
            std::string atlas = content + "/Resources/C00001/" + id;
            fs::create_directories(atlas);
            eng::Texture t(512, 512);
            t.fill({0.2f, 0.5f, 0.9f, 1});
            for (int y = 0; y < 180; ++y)
                for (int x = 0; x < 240; ++x)
                    t.setPixel(x, y, {float(x) / 240, float(y) / 180, float(i) / kCards, 1});
            t.savePNG(atlas + "/atlas.png");
            eng::Files::writeAtomic(atlas + "/atlas.bytes", "w 512\nh 512\n~\nn miniatura\ns 0 0 240 180\n~\n"
                                                            "n fondo\ns 0 180 512 332\n~\n");
        }
    }
    ~Fixture() { fs::remove_all(root); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::unique_ptr<eng::Engine> makeEngine(bool draw) {
    eng::Log::setEcho(false);
    auto& f = fixture();
    auto e = eng::createEngine({.headless = true,
                                .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                                .contentDir = f.content,
                                .dataDir = f.data});
    e->drawEnabled = draw;
    registerCoreComponents(*e);
    registerMenusComponents(*e);
    auto& gs = GameState::Instance();
    gs.activeUserUnit = 1;
    gs.activeUserLesson = 1;
    gs.activeUserLanguaje = "ES";
    gs.currentNotebookCode = "C00001";
    return e;
}

// The baseline's and the case's median times, and the ratio the target is set on.
void report(benchmark::State& state, std::pair<double, double> t, const char* baseline,
            const char* measured) {
    state.counters[baseline] = t.first * 1e3;
    state.counters[measured] = t.second * 1e3;
    state.counters["ratio"] = t.second / t.first;
}

// A page turn (target: at most 1.3 times the decode alone): the handler, the page step (fetch, decode at
// the drawn size, show) and the frame that draws it, against SDL_image's decode of the page from memory.
void BM_PageTurnAgainstDecode(benchmark::State& state) {
    auto bytes = *eng::Files::readBytes(fixture().content + "/unidad1/fichas/01.jpg");
    auto e = makeEngine(true);
    e->openSceneNow("VisorFichasScene");
    e->runFrames(2);
    auto* visor = e->find("Visor");
    bool forward = true;
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::interleavedMedians(
            [&] {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
                SDL_Surface* s = IMG_Load_RW(rw, 1);
                benchmark::DoNotOptimize(s);
                SDL_FreeSurface(s);
            },
            [&] {
                visor->sendMessage(forward ? "adelante" : "atras");
                forward = !forward;
                e->frame();
            },
            30);
    report(state, t, "decode_ms", "turn_ms");
}
BENCHMARK(BM_PageTurnAgainstDecode)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening the grid of a 24-card notebook (target: at most 1.5 times reading the files): the notebook list,
// the cards' headers, every tile with its thumbnail, and the first frame that shows them all, against
// reading each card's file and its atlas, the atlas picture decoded (as the grid's first frame decodes it).
void BM_CardGridAgainstFiles(benchmark::State& state) {
    auto& f = fixture();
    auto e = makeEngine(true);
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::interleavedMedians(
            [&] {
                for (int i = 0; i < kCards; ++i) {
                    std::string id = "C00001F" + std::to_string(10 + i);
                    auto card = eng::plist::parseFile(f.data + "/C00001/" + id + "/" + id + ".plist");
                    benchmark::DoNotOptimize(card);
                    std::string atlas = f.content + "/Resources/C00001/" + id + "/atlas";
                    auto a = eng::SpriteAtlas::loadFiles(atlas + ".png", atlas + ".bytes", 1);
                    benchmark::DoNotOptimize(std::as_const(*a->texture()).data());
                }
            },
            [&] {
                NotebooksController::notebookList.clear();
                NotebooksController::notebookListRead = false;
                e->openSceneNow("SelectorCuadernosScene");
                auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
                while (grid->placeholderArray.size() < size_t(kCards))
                    e->frame();
                e->frame();
            },
            10);
    report(state, t, "files_ms", "grid_ms");
}
BENCHMARK(BM_CardGridAgainstFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
