/*
 * Generates cards on disk and opens them in a headless engine, so that benchmarks need no real
 * content. The constructor makes a temporary root and points the engine's content and data folders
 * into it; write() then puts a property list under data and an atlas under content, and open()
 * makes that card current and starts a controller on it. write() has to come before open() or
 * readRaw() for the same name. The current card, language and notebook live in the GameState
 * singleton, which the fixtures share.
 */
#include "CardFixture.h"

#include "viewer/Register.h"
#include "viewer/ViewerController.h"

#include "core/GameState.h"
#include "core/Register.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Setup.h"
#include "engine/Texture.h"

#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bench {
namespace {

constexpr int kPictures = 30;

// Gives the kinds that refer to something else their extra keys; the other kinds get none. The ids
// are the same for every element of a kind.
std::string extraKeys(const std::string& kind) {
    if (kind == "ContainerElements") return "<key>containerId</key><string>c</string>";
    if (kind == "DraggableElements") return "<key>containerIds</key><array><string>c</string></array>";
    if (kind == "TouchableElements") return "<key>touchableId</key><string>t</string>";
    if (kind == "ButtonElements") return "<key>actionsButton</key><array><string>Forward</string></array>";
    return "";
}

// Picture and position follow from i alone, so runs are repeatable. For i = 30 the picture wraps
// to pic0, x is 20 + 1110 % 980 = 150 and y is 60 + 1590 % 640 = 370. x stays within 20 to 999 and
// y within 60 to 699; x is written with a decimal comma, as "150,5".
std::string element(const std::string& kind, int i) {
    return "<dict><key>imageName</key><string>pic" + std::to_string(i % kPictures) +
           ".png</string><key>initialX</key><string>" + std::to_string(20 + (i * 37) % 980) +
           ",5</string><key>initialY</key><string>" + std::to_string(60 + (i * 53) % 640) +
           "</string><key>initialZ</key><string>2</string>"
           "<key>labelText</key><dict><key>ES</key><string>dibujo</string></dict>" +
           extraKeys(kind) + "</dict>";
}

std::string cardPlist(const CardShape& shape) {
    std::string pages;
    for (int p = 0; p < shape.pages; ++p) {
        pages += "<key>P" + std::to_string(p) + "</key><dict><key>numPage</key><string>" + std::to_string(p) +
                 "</string>";
        // Counts on across the kinds of a page and restarts on the next one. The default shape has
        // 6 kinds of 5 elements, so i runs from 0 to 29 and each picture is used once a page.
        int i = 0;
        // Every page has containers, if only none.
        if (std::none_of(shape.elements.begin(), shape.elements.end(),
                         [](auto& e) { return e.first == "ContainerElements"; }))
            pages += "<key>ContainerElements</key><array/>";
        for (auto& [kind, n] : shape.elements) {
            pages += "<key>" + kind + "</key><array>";
            for (int k = 0; k < n; ++k)
                pages += element(kind, i++);
            pages += "</array>";
        }
        pages += "</dict>";
    }
    // One page more than shape.pages, with the name General in place of a number and no elements.
    pages += "<key>General</key><dict><key>numPage</key><string>General</string><key>ContainerElements</key>"
             "<array/></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
           "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
           "version=\"1.0\"><dict><key>Pages</key><dict>" +
           pages + "</dict></dict></plist>";
}

fs::path atlasDir(const fs::path& root, const std::string& name) {
    return root / "content/Resources/N1" / name;
}
fs::path cardDir(const fs::path& root, const std::string& name) {
    return root / "data/N1" / name;
}

} // namespace

CardFixture::CardFixture(bool draw) {
    eng::Log::setEcho(std::getenv("BENCH_LOG") != nullptr);
    static int serial = 0;
    // The process id separates benchmarks running at once, the serial separates fixtures within
    // one process.
    root_ = fs::temp_directory_path() /
            ("pupitre-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    engine_ = eng::createEngine({.headless = true,
                                 .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                                 .contentDir = (root_ / "content").string(),
                                 .dataDir = (root_ / "data").string()});
    engine_->drawEnabled = draw;
    registerCoreComponents(*engine_);
    registerViewerComponents(*engine_);
    engine_->registerSceneBuilder("CardBench",
                                  [](eng::Engine& e, eng::Scene&) { e.createObject("ContainerPages"); });
    // These values match the generated files: ES is the language key of the labels, N1 the folder
    // in both paths.
    auto& gs = GameState::Instance();
    gs.activeUserLanguaje = "ES";
    gs.currentNotebookCode = "N1";
}

CardFixture::~CardFixture() {
    // The engine goes first, while its content and data folders still exist. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void CardFixture::write(const CardShape& shape) {
    fs::path a = atlasDir(root_, shape.name), c = cardDir(root_, shape.name);
    // The property list marks the card as written: a second call with the same name keeps the
    // first files, even if the shape differs.
    if (fs::exists(c / (shape.name + ".plist"))) return;
    fs::create_directories(a);
    fs::create_directories(c);
    eng::Files::writeAtomic((c / (shape.name + ".plist")).string(), cardPlist(shape));
    // 30 pictures of 64 x 64 on a 512 x 256 sheet
    eng::Texture t(512, 256);
    std::string data = "w 512\nh 256\n~\n";
    for (int i = 0; i < kPictures; ++i) {
        // Eight pictures a row: picture 29 lands at x = 5 * 64 = 320, y = 3 * 64 = 192, inside the
        // fourth and last row of the sheet.
        int x = (i % 8) * 64, y = (i / 8) * 64;
        for (int py = 0; py < 64; ++py)
            for (int px = 0; px < 64; ++px)
                t.setPixel(x + px, y + py,
                           eng::Color::rgba8(uint8_t(i * 8), uint8_t(px * 4), uint8_t(py * 4)));
        data += "n pic" + std::to_string(i) + "\ns " + std::to_string(x) + " " + std::to_string(y) +
                " 64 64\n~\n";
    }
    t.savePNG((a / "atlas.png").string());
    eng::Files::writeAtomic((a / "atlas.bytes").string(), data);
}

ViewerController* CardFixture::open(const std::string& name) {
    auto card = std::make_shared<Card>();
    card->folderName = name;
    card->folderLocation = cardDir(root_, name).string();
    card->type = "Seleccion";
    // Set before the scene opens and initCard() runs, so that the code they start finds this card
    // as the current one.
    GameState::Instance().currentCard = card;
    engine_->openSceneNow("CardBench");
    auto* vc = engine_->createObject("Controller")->addComponent<ViewerController>();
    vc->initCard();
    return vc;
}

void CardFixture::readRaw(const std::string& name) const {
    auto plist = eng::Files::readText((cardDir(root_, name) / (name + ".plist")).string());
    auto data = eng::Files::readText((atlasDir(root_, name) / "atlas.bytes").string());
    auto png = eng::Files::readBytes((atlasDir(root_, name) / "atlas.png").string());
    // The surface is decoded from png's own memory, which has to stay alive during the call; the
    // final 1 makes SDL_image close the stream. The atlas file must exist, as png is used without
    // a test.
    SDL_Surface* image = IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1);
    // The card file parsed, as any reader of it must.
    pugi::xml_document doc;
    if (plist) benchmark::DoNotOptimize(doc.load_buffer(plist->data(), plist->size()));
    benchmark::DoNotOptimize(plist);
    benchmark::DoNotOptimize(data);
    benchmark::DoNotOptimize(image);
    SDL_FreeSurface(image);
}

} // namespace bench
