// Damaged copies of every demo card, opened on their screens and played with random taps and drags.
// A crash, a sanitizer report or a hang fails the test (the last one through the test's time limit).
#include "Mutations.h"

#include <app/App.h>
#include <core/GameState.h>
#include <core/NotebooksController.h>
#include <core/UtilitiesViewers.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Setup.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace mutation;

// Checks that a damaged card can be opened and played without bringing the app down. Each card
// found in the demo data becomes one test, which works through its damaged copies in turn. For
// each copy, a temporary folder pair is built and spoiled, an app is started on it, the notebooks
// are read, and the card is looked up, put in the game state and opened on the screen for its
// type. The game state has to be filled before that screen opens. One random generator drives both
// the damage and the gestures of a copy.
const fs::path kDemo = PUPITRE_BUILD_DIR "/demo";
// Copies 0 to 6 take the seven kinds of text damage; copy 7 wraps round to kind 0 and has its
// atlas damaged as well.
constexpr int kMutantsPerCard = 8;
constexpr float kPlaySeconds = 2;

struct DemoCard {
    std::string notebook, folder;
    friend std::ostream& operator<<(std::ostream& o, const DemoCard& c) {
        return o << c.notebook << "/" << c.folder;
    }
};

// A folder counts as a card when it holds a plist of its own name, as in C1/C2/C2.plist; other
// folders are passed over.
std::vector<DemoCard> demoCards() {
    std::vector<DemoCard> out;
    for (const auto& nb : eng::Files::listDirs((kDemo / "data").string(), "C*"))
        for (const auto& f : eng::Files::listDirs((kDemo / "data" / nb).string(), "C*"))
            if (fs::exists(kDemo / "data" / nb / f / (f + ".plist"))) out.push_back({nb, f});
    return out;
}

// Byte damage anywhere; the other kinds keep the card's header, so that its screen opens and meets
// the damage in the pages.
std::string mutatePlist(const std::string& s, int kind, Rng& rng) {
    std::size_t pages = s.find("<key>Pages</key>");
    // Kinds 0 and 1 may hit the header too, and so may any kind when the text has no Pages key to
    // split at.
    if (kind < 2 || pages == std::string::npos) return mutateText(s, kind, rng);
    return s.substr(0, pages) + mutateText(s.substr(pages), kind, rng);
}

// The atlas of the card, damaged in its data text or in its picture.
void mutateAtlas(const fs::path& dir, Rng& rng) {
    auto bytes = eng::Files::readBytes((dir / "atlas.png").string());
    auto text = eng::Files::readText((dir / "atlas.bytes").string());
    // A card without both atlas files keeps just its plist damage.
    if (!bytes || !text) return;
    switch (pick(rng, 4)) {
    case 0: // rectangles out of the picture
        // The insertion goes behind the matched "\ns ", so "s 12" turns into "s -12" or "s
        // 999912", and searching on from at + 1 doesn't meet the same line again.
        for (auto at = text->find("\ns "); at != std::string::npos; at = text->find("\ns ", at + 1))
            if (pick(rng, 2)) text->insert(at + 3, pick(rng, 2) ? "-" : "9999");
        break;
    case 1:
        text->resize(pick(rng, text->size()));
        break;
    case 2:
        bytes->resize(pick(rng, bytes->size()));
        break;
    default: // a header that claims a huge picture
        // In a PNG, bytes 16 to 23 hold width and height, high byte first. Each becomes 00 FF FF
        // FF, that is 16777215 pixels.
        if (bytes->size() > 24)
            for (int i = 16; i < 24; ++i)
                (*bytes)[std::size_t(i)] = i % 4 == 0 ? 0x00 : 0xFF;
        break;
    }
    eng::Files::writeAtomic((dir / "atlas.bytes").string(), *text);
    eng::Files::writeAtomic((dir / "atlas.png").string(), *bytes);
}

std::string sceneFor(const std::string& type) {
    static const std::map<std::string, std::string> scenes = {
        {"Arrastre", UtilitiesViewers::kSceneArrastre},
        {"Seleccion", UtilitiesViewers::kSceneSeleccionObjetivos},
        {"Memory", UtilitiesViewers::kSceneMemory},
        {"MemoryObjective", UtilitiesViewers::kSceneMemoryObjective},
        {"Wordsearch", UtilitiesViewers::kSceneSopaLetras},
        {"Ahorcado", UtilitiesViewers::kSceneAhorcado},
        {"Crucigrama", UtilitiesViewers::kSceneCrucigrama},
        {"Vocabulary", UtilitiesViewers::kSceneVocabulario},
        {"Pintar", UtilitiesViewers::kScenePintar},
        {"SelectPaint", UtilitiesViewers::kSceneSelectPintar},
        {"Libre", UtilitiesViewers::kSceneLibre},
        {"Puzzle", UtilitiesViewers::kSceneArrastre}, // the drag screen plays puzzles
        {"Difference", UtilitiesViewers::kSceneDifferences},
        {"Count", UtilitiesViewers::kSceneContar},
        {"Laberinto", UtilitiesViewers::kSceneLaberinto},
        {"Translation", UtilitiesViewers::kSceneSeleccionOrdenado},
        {"Trazo", UtilitiesViewers::kSceneTrazo},
    };
    // The table alone isn't enough: the scene's json must exist in the source assets. Unknown
    // types and missing scenes both end at CardViewer.
    auto it = scenes.find(type);
    // A type whose own screen is not there yet opens on the general card screen.
    if (it != scenes.end() &&
        fs::exists(fs::path(PUPITRE_SOURCE_DIR "/assets/scenes") / (it->second + ".json")))
        return it->second;
    return "CardViewer";
}

// A fresh copy of the demo folders with one card damaged.
struct MutantFolders {
    fs::path root;
    MutantFolders(const DemoCard& card, int mutant, Rng& rng) {
        // The process id keeps test processes that run side by side out of each other's folders.
        root = fs::temp_directory_path() / ("pupitre-mutant-" + std::to_string(::getpid()) + "-" +
                                            card.folder + "-" + std::to_string(mutant));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kDemo / "content", root / "content", fs::copy_options::recursive);
        fs::copy(kDemo / "data", root / "data", fs::copy_options::recursive);
        const fs::path plist = root / "data" / card.notebook / card.folder / (card.folder + ".plist");
        auto text = eng::Files::readText(plist.string());
        // A plist that can't be read is treated as empty text, so the copy is still made.
        eng::Files::writeAtomic(plist.string(), mutatePlist(text.value_or(""), mutant % 7, rng));
        if (mutant == 7) mutateAtlas(root / "content" / "Resources" / card.notebook / card.folder, rng);
    }
    ~MutantFolders() {
        std::error_code ec;
        // The error code overload is used because an exception leaving a destructor would end the
        // program.
        fs::remove_all(root, ec);
    }
};

void play(eng::Engine& e, Rng& rng) {
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    // Steps of 0.25 up to 2 give eight gestures. The count is fixed, whatever time the engine
    // itself spends on a drag or tap.
    for (float t = 0; t < kPlaySeconds; t += 0.25f) {
        switch (pick(rng, 4)) {
        case 0:
            eng::drag(e, {x(rng), y(rng)}, {x(rng), y(rng)}, 0.2f);
            break;
        case 1:
            if (auto* pause = e.find("PauseButton")) eng::tap(e, pause->position().xy());
            break;
        default:
            eng::tap(e, {x(rng), y(rng)});
            break;
        }
        e.advance(0.2f);
    }
}

class MutatedContent : public ::testing::TestWithParam<DemoCard> {};

TEST_P(MutatedContent, OpensAndPlaysWithoutCrashOrHang) {
    const DemoCard& card = GetParam();
    eng::Log::setEcho(false);
    int opened = 0;
    for (int mutant = 0; mutant < kMutantsPerCard; ++mutant) {
        SCOPED_TRACE("mutant " + std::to_string(mutant));
        // Seeding from folder name and copy number gives each copy its own sequence, independent
        // of the copies before it.
        Rng rng(std::uint32_t(std::hash<std::string>()(card.folder) + mutant));
        // Declared before the app, so it is destroyed after it: the folders stay on disk until the
        // app is gone.
        MutantFolders folders(card, mutant, rng);
        Options options;
        options.headless = true;
        options.content = (folders.root / "content").string();
        options.data = (folders.root / "data").string();
        App app(options);
        auto& e = app.engine();
        e.openSceneNow("LoadingScene");
        e.runFrames(3);
        NotebooksController::readNotebooks();
        auto nb = NotebooksController::getNotebookByID(card.notebook);
        ASSERT_TRUE(nb);
        for (auto& c : UtilitiesViewers::getCardsForWorkBook(*nb)) {
            // Damage can drop the card from the list or alter its folder name. Then nothing
            // matches, no screen opens and the copy adds nothing to the count.
            if (c->folderName != card.folder) continue;
            auto& gs = GameState::Instance();
            gs.currentCard = c;
            gs.currentNotebookCode = card.notebook;
            gs.activeUserLesson = -1;
            e.openSceneNow(sceneFor(c->type));
            play(e, rng);
            ++opened;
        }
    }
    // Most damage leaves the card readable: its screen is opened and played.
    std::printf("%s: %d of %d damaged copies opened and played\n", card.folder.c_str(), opened,
                kMutantsPerCard);
    // At least 4 of the 8 must open, or the test would pass while playing hardly anything.
    EXPECT_GE(opened, kMutantsPerCard / 2);
}

// The folder name becomes the test name, and GoogleTest requires those to be unique, so two
// notebooks can't share a card folder name.
INSTANTIATE_TEST_SUITE_P(DemoCards, MutatedContent, ::testing::ValuesIn(demoCards()),
                         [](const auto& info) { return info.param.folder; });

} // namespace
