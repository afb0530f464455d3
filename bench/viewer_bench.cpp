// Opening a card of 10 pages with 30 elements a page (property list, atlas, pages and element objects)
// against the raw work of reading its files and decoding its atlas.
#include "viewer/Register.h"
#include "viewer/ViewerController.h"

#include "core/GameState.h"
#include "core/Register.h"

#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Setup.h"
#include "engine/Texture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 10;
constexpr int kSprites = 30;

std::string element(const char* extraKeys, int i) {
    return "<dict><key>imageName</key><string>pic" + std::to_string(i) +
           ".png</string><key>initialX</key><string>" + std::to_string(30 * i) +
           ",5</string><key>initialY</key><string>200</string><key>initialZ</key><string>2</string>"
           "<key>labelText</key><dict><key>ES</key><string>dibujo</string></dict>" +
           extraKeys + "</dict>";
}

std::string elementArray(const char* key, const char* extra, int first, int n) {
    std::string s = std::string("<key>") + key + "</key><array>";
    for (int i = first; i < first + n; ++i)
        s += element(extra, i);
    return s + "</array>";
}

// Five elements of each of six kinds: 30 a page.
std::string cardPlist() {
    std::string pages;
    for (int p = 0; p < kPages; ++p) {
        pages += "<key>P" + std::to_string(p) + "</key><dict><key>numPage</key><string>" + std::to_string(p) +
                 "</string>";
        pages += elementArray("ContainerElements", "<key>containerId</key><string>c</string>", 0, 5);
        pages += elementArray("DraggableElements", "<key>containerIds</key><array><string>c</string></array>",
                              5, 5);
        pages += elementArray("StaticElements", "", 10, 5);
        pages += elementArray("TouchableElements", "<key>touchableId</key><string>t</string>", 15, 5);
        pages += elementArray("PositionElements", "", 20, 5);
        pages += elementArray("ButtonElements",
                              "<key>actionsButton</key><array><string>Forward</string></array>", 25, 5);
        pages += "</dict>";
    }
    pages += "<key>General</key><dict><key>numPage</key><string>General</string><key>ContainerElements</key>"
             "<array/></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
           "1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
           "version=\"1.0\"><dict><key>Pages</key><dict>" +
           pages + "</dict></dict></plist>";
}

struct Fixture {
    fs::path root, plistPath, atlasPng, atlasData;
    std::unique_ptr<eng::Engine> engine;

    Fixture() {
        eng::Log::setEcho(false);
        root = fs::temp_directory_path() / ("viewer-bench-" + std::to_string(::getpid()));
        fs::path atlasDir = root / "content/Resources/N1/C1", cardDir = root / "data/N1/C1";
        fs::create_directories(atlasDir);
        fs::create_directories(cardDir);
        plistPath = cardDir / "C1.plist";
        eng::Files::writeAtomic(plistPath.string(), cardPlist());
        // 30 pictures of 64 x 64 on a 512 x 256 sheet
        eng::Texture t(512, 256);
        std::string data = "w 512\nh 256\n~\n";
        for (int i = 0; i < kSprites; ++i) {
            int x = (i % 8) * 64, y = (i / 8) * 64;
            for (int py = 0; py < 64; ++py)
                for (int px = 0; px < 64; ++px)
                    t.setPixel(x + px, y + py,
                               eng::Color::rgba8(uint8_t(i * 8), uint8_t(px * 4), uint8_t(py * 4)));
            data += "n pic" + std::to_string(i) + "\ns " + std::to_string(x) + " " + std::to_string(y) +
                    " 64 64\n~\n";
        }
        atlasPng = atlasDir / "atlas.png";
        atlasData = atlasDir / "atlas.bytes";
        t.savePNG(atlasPng.string());
        eng::Files::writeAtomic(atlasData.string(), data);

        engine = eng::createEngine({.headless = true,
                                    .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                                    .contentDir = (root / "content").string(),
                                    .dataDir = (root / "data").string()});
        engine->drawEnabled = false;
        registerCoreComponents(*engine);
        registerViewerComponents(*engine);
        engine->registerSceneBuilder("ViewerBench",
                                     [](eng::Engine& e, eng::Scene&) { e.createObject("ContainerPages"); });

        auto& gs = GameState::Instance();
        gs.activeUserLanguaje = "ES";
        gs.currentNotebookCode = "N1";
        auto card = std::make_shared<Card>();
        card->folderName = "C1";
        card->folderLocation = cardDir.string();
        card->type = "Seleccion";
        gs.currentCard = card;
    }
    ~Fixture() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RawCardFiles(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        auto plist = eng::Files::readText(f.plistPath.string());
        auto data = eng::Files::readText(f.atlasData.string());
        auto png = eng::Files::readBytes(f.atlasPng.string());
        auto texture = eng::Texture::decode(*png);
        benchmark::DoNotOptimize(plist);
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(texture);
    }
}
BENCHMARK(BM_RawCardFiles)->Unit(benchmark::kMillisecond);

void BM_OpenCard(benchmark::State& state) {
    Fixture& f = fixture();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.engine->openSceneNow("ViewerBench");
        // As in the app, the last card's objects are freed at the end of the frame that closed its screen.
        f.engine->runFrames(1);
        auto* vc = f.engine->createObject("Controller")->addComponent<ViewerController>();
        state.ResumeTiming();
        bool ok = vc->initCard();
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        objects = 0;
        for (auto& p : vc->listPages)
            objects += p->AllElements().size();
        state.ResumeTiming();
    }
    state.counters["elements"] = double(objects);
}
BENCHMARK(BM_OpenCard)->Unit(benchmark::kMillisecond);

} // namespace
