#pragma once
#include "viewer/CardRules.h"
#include "viewer/CardViewerController.h"
#include "viewer/Register.h"
#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "core/GameState.h"
#include "core/Register.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Setup.h"
#include "engine/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vt {

namespace fs = std::filesystem;

inline std::string fixture(const std::string& name) {
    return std::string(PUPITRE_TEST_DIR) + "/fixtures/" + name;
}

// Stands in for an activity: records what reaches the rules; "ok" touchables and right drops count a
// success on the current page.
class RecorderRules : public eng::Behaviour, public CardRules {
    ENG_COMPONENT(RecorderRules)
public:
    std::vector<std::string> calls;
    ObjectList used;

    ViewerController* vc() const { return gameObject()->getComponent<ViewerController>(); }
    void success() {
        if (auto* v = vc(); v && v->currentPage) ++v->currentPage->successCounter;
    }
    void onReleaseSeleccionObjetivos(TouchableScript& t) override {
        calls.push_back("Seleccion:" + t.eTouchable->id);
        if (t.eTouchable->id == "ok") success();
    }
    void onReleaseDifference(TouchableScript& t) override {
        calls.push_back("Difference:" + t.eTouchable->id);
    }
    void onReleaseSelectPaint(TouchableScript& t) override {
        calls.push_back("SelectPaint:" + t.eTouchable->id);
    }
    void onReleaseSelectLibre(TouchableScript& t) override { calls.push_back("Libre:" + t.eTouchable->id); }
    void onReleaseTouchableCrucigrama(eng::GameObject*) override { calls.push_back("Crucigrama"); }
    eng::Step selectedIsCorrect(eng::GameObject*) override { return record("Translation"); }
    eng::Step onReleaseMemory(TouchableScript&) override { return record("Memory"); }
    eng::Step onReleaseMemoryObjectives(TouchableScript&) override { return record("MemoryObjective"); }
    eng::Step onReleaseMemory(StaticScript&) override { return record("StaticMemory"); }
    void onReleaseSeleccionObjetivos(ButtonScript&) override {
        calls.push_back("ButtonSeleccion");
        if (auto* v = vc()) v->buttonNextPageTapped = true;
    }
    void onReleaseArrastre(ButtonScript&) override { calls.push_back("ButtonArrastre"); }
    void onReleaseSelectPaint(ButtonScript&) override { calls.push_back("ButtonSelectPaint"); }
    std::vector<eng::Ref<eng::GameObject>>* listContainersUsed() override { return &used; }
    eng::Step selectedIsCorrect(bool correct, eng::GameObject* d, bool moved) override {
        calls.push_back(std::string("drop:") + (correct ? "right" : "wrong") + (moved ? ":in" : ":out"));
        if (correct) success();
        return {};
    }

private:
    eng::Step record(std::string what) {
        calls.push_back(what);
        co_return;
    }
};

struct Sprite {
    const char* name;
    int w, h;
};

// A card screen in a temporary content and data folder, with a small card atlas.
class CardScreen {
public:
    static constexpr const char* kNotebook = "N0001";
    static constexpr const char* kCard = "C1";

    explicit CardScreen(const std::string& plistFixture, const std::string& type, bool withRules = true) {
        root = fs::temp_directory_path() /
               ("viewer-" + std::to_string(::getpid()) + "-" + std::to_string(++serial()));
        fs::remove_all(root);
        content = root / "content";
        data = root / "data";
        fs::path atlasDir = content / "Resources" / kNotebook / kCard;
        fs::path cardDir = data / kNotebook / kCard;
        fs::create_directories(atlasDir);
        fs::create_directories(cardDir);
        writeAtlas(atlasDir);
        fs::copy_file(fixture(plistFixture), cardDir / (std::string(kCard) + ".plist"));

        eng::Log::setEcho(false);
        GameState::resetForTests();
        auto& gs = GameState::Instance();
        gs.activeUserLanguaje = "ES";
        gs.currentNotebookCode = kNotebook;
        gs.activeUserLesson = -1;
        card = std::make_shared<Card>();
        card->folderName = kCard;
        card->folderLocation = cardDir.string();
        card->type = type;
        gs.currentCard = card;

        e = eng::createEngine({.headless = true,
                               .assetsDir = PUPITRE_SOURCE_DIR "/assets",
                               .contentDir = content.string(),
                               .dataDir = data.string()});
        e->drawEnabled = false;
        registerCoreComponents(*e);
        registerViewerComponents(*e);
        e->registerComponent<RecorderRules>("RecorderRules");
        e->openSceneNow("CardViewer");
        controllerObject = e->find("SeleccionArrastreController");
        if (withRules) rules = controllerObject->addComponent<RecorderRules>();
        vc = controllerObject->getComponent<ViewerController>();
    }
    ~CardScreen() {
        e.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Runs the opening frame (the card loads) and closes the instruction box.
    void openAndCloseBox() {
        e->frame();
        e->advance(0.6f);
        vc->hideInfoBox();
        e->advance(0.9f);
    }
    eng::GameObject* element(const ObjectList& l, size_t i) const {
        return i < l.size() ? l[i].get() : nullptr;
    }

    static void writeAtlas(const fs::path& dir) {
        const std::vector<Sprite> sprites = {
            {"red", 40, 40}, {"blue", 40, 40}, {"slot", 100, 100}, {"btn", 60, 60}};
        int w = 0, h = 0;
        for (auto& s : sprites)
            w += s.w, h = std::max(h, s.h);
        eng::Texture t(w, h);
        t.fill({1, 0, 0, 1});
        t.savePNG((dir / "atlas.png").string());
        std::string text = "w " + std::to_string(w) + "\nh " + std::to_string(h) + "\n~\n";
        int x = 0;
        for (auto& s : sprites) {
            text += std::string("n ") + s.name + "\ns " + std::to_string(x) + " 0 " + std::to_string(s.w) +
                    " " + std::to_string(s.h) + "\n~\n";
            x += s.w;
        }
        eng::Files::writeAtomic((dir / "atlas.bytes").string(), text);
    }

    static int& serial() {
        static int n = 0;
        return n;
    }

    fs::path root, content, data;
    std::shared_ptr<Card> card;
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> e;
    eng::GameObject* controllerObject = nullptr;
    RecorderRules* rules = nullptr;
    ViewerController* vc = nullptr;
};

} // namespace vt
