// A worksheet page turn (decode of a 2048 x 1536 JPEG page and its display) against the decode of that page
// alone; opening the card grid of a 24-card notebook against reading the cards' files and
// atlases. Each case prints its ratio.
#include "menus/CardTiles.h"
#include "menus/Register.h"
#include "menus/SelectorCuadernosControllerScript.h"
#include "menus/VisorFichasScript.h"

#include "core/GameState.h"
#include "core/NotebooksController.h"
#include "core/Register.h"

#include "AllocTrack.h"
#include "BenchUtil.h"

#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Jpeg.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kCards = 24, kBigCards = 240;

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
        // One atlas as big as a card's (2048 x 1024, its thumbnail near the bottom), copied for every card.
        fs::create_directories(root + "/atlas");
        {
            eng::Texture t(2048, 1024);
            uint8_t* px = t.data();
            for (int y = 0; y < 1024; ++y)
                for (int x = 0; x < 2048; ++x) {
                    uint8_t* p = px + (size_t(y) * 2048 + x) * 4;
                    int k = (x / 128) * 7 + (y / 128) * 13, cx = x % 128 - 64, cy = y % 128 - 64;
                    p[0] = uint8_t(k * 37 + x / 16);
                    p[1] = uint8_t(k * 91 + y / 16);
                    p[2] = uint8_t(k * 53);
                    p[3] = cx * cx + cy * cy < 3600 ? 255 : 0;
                }
            t.savePNG(root + "/atlas/atlas.png");
        }
        eng::Files::writeAtomic(
            root + "/atlas/atlas.bytes",
            "w 2048\nh 1024\n~\nn fondo\ns 0 0 1024 768\n~\nn miniatura\ns 1100 780 240 180\n~\n");
        writeNotebook("C00001", kCards);
        writeNotebook("C00002", kBigCards);
        writeNotebook("C00003", 0);
    }
    void writeNotebook(const std::string& code, int cards) {
        fs::create_directories(data + "/" + code);
        eng::Files::writeAtomic(
            data + "/" + code + "/" + code + ".plist",
            plist("<key>Miniatura</key><string>m.png</string><key>Titulo</key><dict><key>ES</key>"
                  "<string>Cuaderno</string></dict>"));
        for (int i = 0; i < cards; ++i) {
            std::string id = code + "F" + std::to_string(100 + i);
            fs::create_directories(data + "/" + code + "/" + id);
            eng::Files::writeAtomic(data + "/" + code + "/" + id + "/" + id + ".plist",
                                    plist("<key>Cabecera</key><dict><key>Tipo</key><string>Seleccion</string>"
                                          "<key>Titulo</key><dict><key>ES</key><string>Ficha " +
                                          std::to_string(i) +
                                          "</string></dict><key>Miniatura</key><string>miniatura.png</string>"
                                          "</dict>"));
            std::string atlas = content + "/Resources/" + code + "/" + id;
            fs::create_directories(atlas);
            fs::copy_file(root + "/atlas/atlas.png", atlas + "/atlas.png");
            fs::copy_file(root + "/atlas/atlas.bytes", atlas + "/atlas.bytes");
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

// A page turn (target: at most 1.3 times the decode alone): the handler, the page step (the page decoded
// ahead at the drawn size by a worker, shown) and the frame that draws it, against SDL_image's decode of the
// page from memory.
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

// The same on the demo's own pages (target: at most 1.3): turns between pages 1 and 2 of unit 1, against
// the decode the turn cannot do without, the page decoded whole by the app's decoder into RGBA pixels held
// from round to round (SDL_image's decode, which also allocates and clears a new picture each time, is
// printed beside it). A turn shows the page its neighbour's worker decoded ahead at the drawn size, while
// the baseline decode runs between turns: the handler, the page's pixels handed to the page texture and the
// frame that copies them to the renderer (waiting for the worker if it is not done). The cold turn holds
// nothing ahead: the handler (the file read, its header checked, the page's texture handed the new bytes)
// and the frame that decodes the 2048 x 1536 page at its drawn 1577 x 1183 straight into that texture, each
// output row scaled as its source rows come, and draws the screen around it.
void BM_DemoPageTurnAgainstDecode(benchmark::State& state) {
    const std::string demo = PUPITRE_BINARY_DIR "/demo";
    auto pages = std::array{*eng::Files::readBytes(demo + "/content/unidad1/fichas/01.jpg"),
                            *eng::Files::readBytes(demo + "/content/unidad1/fichas/02.jpg")};
    auto header = eng::Texture::readHeader(pages[0]);
    if (!header) {
        state.SkipWithError("the demo page is no picture");
        return;
    }
    const int w = int(header->width), h = int(header->height);
    std::vector<uint8_t> held(size_t(w) * h * 4);
    eng::Log::setEcho(false);
    std::string data =
        (fs::temp_directory_path() / ("menus-bench-demo-" + std::to_string(::getpid()))).string();
    fs::copy(demo + "/data", data, fs::copy_options::recursive);
    {
        auto e = eng::createEngine({.headless = true,
                                    .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                                    .contentDir = demo + "/content",
                                    .dataDir = data});
        registerCoreComponents(*e);
        registerMenusComponents(*e);
        auto& gs = GameState::Instance();
        gs.activeUserUnit = 1;
        gs.activeUserLesson = 1;
        gs.activeUserLanguaje = "ES";
        e->openSceneNow("VisorFichasScene");
        e->runFrames(2);
        auto* visor = e->find("Visor");
        bool forward = true;
        auto turn = [&] {
            visor->sendMessage(forward ? "adelante" : "atras");
            forward = !forward;
            e->frame();
        };
        std::pair<double, double> t, cold, sdl;
        auto decode = [&] { eng::decodeJpegInto(pages[forward ? 1 : 0], w, h, held.data(), w * 4); };
        for (auto _ : state) {
            VisorFichasScript::decodeAhead = false;
            cold = bench::interleavedMedians(decode, turn, 30);
            VisorFichasScript::decodeAhead = true;
            t = bench::interleavedMedians(decode, turn, 30);
            sdl = bench::interleavedMedians(
                [&] {
                    auto& bytes = pages[forward ? 1 : 0];
                    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
                    benchmark::DoNotOptimize(s);
                    SDL_FreeSurface(s);
                },
                turn, 30);
        }
        report(state, t, "decode_ms", "turn_ms");
        state.counters["cold_turn_ms"] = cold.second * 1e3;
        state.counters["ratio_cold"] = cold.second / cold.first;
        state.counters["sdl_image_ms"] = sdl.first * 1e3;
        state.counters["ratio_sdl_image"] = sdl.second / sdl.first;
    }
    fs::remove_all(data);
}
BENCHMARK(BM_DemoPageTurnAgainstDecode)->Iterations(1)->Unit(benchmark::kMillisecond);

// A grid is open once the tiles in view (up to the first one below the scroll area, the screen's lower
// edge, or all of them) are placed and their thumbnails decoded and drawn.
constexpr float kThumbHalf = 180 * 0.8f / 2;
bool inView(const eng::GameObject& tile) {
    return tile.position().y + kThumbHalf > 0;
}
const eng::Texture* thumbOf(const eng::GameObject& tile) {
    auto* item = tile.getComponent<CardItemController>();
    auto* sprite = item ? item->cardSprite.get() : nullptr;
    return sprite && sprite->atlas() ? sprite->atlas()->texture().get() : nullptr;
}
// Drawn: on the renderer with every row decoded.
bool drawn(const eng::Texture& t) {
    return t.onRenderer() && !t.decoding();
}
bool viewFull(const SelectorCuadernosControllerScript& grid, size_t cards) {
    auto& tiles = grid.placeholderArray;
    // A slot left empty was laid out too far below the view for a tile.
    if (tiles.size() < cards && (tiles.empty() || (tiles.back() && inView(*tiles.back())))) return false;
    for (auto& tile : tiles)
        if (tile && inView(*tile))
            if (auto* t = thumbOf(*tile); t && !drawn(*t)) return false;
    return true;
}

SelectorCuadernosControllerScript* openGrid(eng::Engine& e, const std::string& code) {
    NotebooksController::notebookList.clear();
    NotebooksController::notebookListRead = false;
    GameState::Instance().currentNotebookCode = code;
    e.openSceneNow("SelectorCuadernosScene");
    return e.find("GridController")->getComponent<SelectorCuadernosControllerScript>();
}

// Opened up to its first full frame: every tile in view placed and drawn.
SelectorCuadernosControllerScript* openGridToFullView(eng::Engine& e, const std::string& code, size_t cards) {
    auto* grid = openGrid(e, code);
    while (!viewFull(*grid, cards))
        e.frame();
    return grid;
}

// The thumbnails' decoded bytes that are drawn.
double drawnThumbBytes(const SelectorCuadernosControllerScript& grid, size_t* count = nullptr) {
    double bytes = 0;
    for (auto& tile : grid.placeholderArray)
        if (auto* t = tile ? thumbOf(*tile) : nullptr; t && drawn(*t)) {
            bytes += double(t->byteCount());
            if (count) ++*count;
        }
    return bytes;
}

// libpng's decode of an atlas's rows down to the last one a thumbnail needs, read from its file.
void decodeRowsTo(const std::string& path, int lastRow) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        png_set_expand(png);
        png_read_update_info(png, info);
        row.resize(png_get_rowbytes(png, info));
        for (int y = 0; y <= lastRow; ++y)
            png_read_row(png, row.data(), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    benchmark::DoNotOptimize(row.data());
}

// Opening the grid of a 24-card notebook up to its first full frame (target: at most 1.5 times the raw
// work): the notebook list, the cards' headers, the tiles and the frames that show those in view, against
// parsing every card's file and decoding the rows of the thumbnails in view from their atlases.
void BM_CardGridAgainstFiles(benchmark::State& state) {
    auto& f = fixture();
    auto e = makeEngine(true);
    size_t inView = 0;
    drawnThumbBytes(*openGridToFullView(*e, "C00001", kCards), &inView);
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::interleavedMedians(
            [&] {
                for (int i = 0; i < kCards; ++i) {
                    std::string id = "C00001F" + std::to_string(100 + i);
                    auto card = eng::plist::parseFile(f.data + "/C00001/" + id + "/" + id + ".plist");
                    benchmark::DoNotOptimize(card);
                    if (size_t(i) < inView)
                        decodeRowsTo(f.content + "/Resources/C00001/" + id + "/atlas.png", 959);
                }
            },
            [&] { openGridToFullView(*e, "C00001", kCards); }, 10);
    report(state, t, "files_ms", "grid_ms");
    state.counters["tiles_in_view"] = double(inView);
}
BENCHMARK(BM_CardGridAgainstFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

// The grid of 240 cards against the grid of 24, each to its first full frame (target: at most 2); the
// slowest frame while the 240 tiles are placed one a frame (target: 16.7 ms); and the peak memory that
// opening the 240 adds to the same screen on a notebook without cards, against the decoded bytes of the
// thumbnails in view (target: at most 1.1), up to the first full view and up to the last tile placed.
void BM_CardGridByNotebookSize(benchmark::State& state) {
    auto e = makeEngine(true);
    openGridToFullView(*e, "C00002", kBigCards);
    std::pair<double, double> t;
    for (auto _ : state)
        t = bench::interleavedMedians([&] { openGridToFullView(*e, "C00001", kCards); },
                                      [&] { openGridToFullView(*e, "C00002", kBigCards); }, 10);
    report(state, t, "grid24_ms", "grid240_ms");

    double slowest = 0;
    auto* grid = openGrid(*e, "C00002");
    while (grid->placeholderArray.size() < size_t(kBigCards))
        slowest = std::max(slowest, bench::seconds([&] { e->frame(); }));
    state.counters["slowest_fill_frame_ms"] = slowest * 1e3;

    // From the same screen on a notebook without cards: what grows is what the cards bring.
    openGridToFullView(*e, "C00003", 0);
    e->runFrames(3);
    int64_t before = alloc::liveBytes();
    alloc::resetPeak();
    grid = openGridToFullView(*e, "C00002", kBigCards);
    double raise = double(alloc::peakBytes() - before);
    double thumbs = drawnThumbBytes(*grid);
    state.counters["live_raise_MB"] = double(alloc::liveBytes() - before) / 1048576;
    state.counters["peak_raise_MB"] = raise / 1048576;
    state.counters["thumbs_in_view_MB"] = thumbs / 1048576;
    state.counters["peak_ratio"] = thumbs > 0 ? raise / thumbs : 0;
    // The grid goes on placing the tiles below the view, one a frame: the peak up to the last one placed.
    while (grid->placeholderArray.size() < size_t(kBigCards))
        e->frame();
    e->runFrames(3);
    double filled = double(alloc::peakBytes() - before);
    state.counters["filled_peak_raise_MB"] = filled / 1048576;
    state.counters["filled_peak_ratio"] = thumbs > 0 ? filled / thumbs : 0;
}
BENCHMARK(BM_CardGridByNotebookSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
