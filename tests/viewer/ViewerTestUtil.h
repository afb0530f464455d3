/*
 * Gives viewer tests a real CardViewer scene running headless on a temporary card, plus a rules
 * component that records what it is told. CardScreen writes the card through its TempCard base,
 * starts the engine on those folders, opens the scene and keeps pointers into it. Touches and
 * drops that reach RecorderRules become strings in calls, which a test can compare in order. Some
 * of its handlers also change the ViewerController, so that a success or a next-page tap has an
 * effect without a real activity.
 */
#pragma once
#include "viewer/CardRules.h"
#include "viewer/CardViewerController.h"
#include "viewer/Register.h"
#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "../support/TempCard.h"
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
    // One entry per callback in order of arrival, with the touchable id appended where one is
    // recorded, such as "Libre:t1".
    std::vector<std::string> calls;
    ObjectList used;

    // Looked up on each call and null if the object has no ViewerController, so callers check it.
    ViewerController* vc() const { return gameObject()->getComponent<ViewerController>(); }
    void success() {
        // Without a controller or a current page the success is dropped silently.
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
        // Besides recording, this handler raises the controller's next-page flag, which the other
        // button handlers leave alone.
        if (auto* v = vc()) v->buttonNextPageTapped = true;
    }
    void onReleaseArrastre(ButtonScript&) override { calls.push_back("ButtonArrastre"); }
    void onReleaseSelectPaint(ButtonScript&) override { calls.push_back("ButtonSelectPaint"); }
    // Hands out the address of a member, so the list is valid only while this component lives and
    // callers may change it in place.
    std::vector<eng::Ref<eng::GameObject>>* listContainersUsed() override { return &used; }
    eng::Step selectedIsCorrect(bool correct, eng::GameObject* d, bool moved) override {
        // A correct drop that moved gives "drop:right:in"; a wrong one that did not gives
        // "drop:wrong:out". Only correct drops raise the success counter.
        calls.push_back(std::string("drop:") + (correct ? "right" : "wrong") + (moved ? ":in" : ":out"));
        if (correct) success();
        return {};
    }

private:
    // A coroutine because of co_return, as its callers must return a Step. The text is taken by
    // value so that the coroutine frame owns it; a reference could outlive the caller's temporary.
    eng::Step record(std::string what) {
        calls.push_back(what);
        co_return;
    }
};

inline std::string fixtureText(const std::string& name) {
    auto text = eng::Files::readText(fixture(name));
    // An unreadable fixture gives an empty string, so a wrong file name shows up later as a card
    // without content.
    return text ? *text : std::string();
}

// A card screen in a temporary content and data folder, with a small card atlas.
class CardScreen : public testsupport::TempCard {
public:
    static constexpr const char* kNotebook = "N0001";
    static constexpr const char* kCard = "C1";

    explicit CardScreen(const std::string& plistFixture, const std::string& type, bool withRules = true)
        : TempCard("viewer", kNotebook, kCard, type, fixtureText(plistFixture),
                   {{"red", 40, 40}, {"blue", 40, 40}, {"slot", 100, 100}, {"btn", 60, 60}}, {1, 0, 0, 1}) {
        // The base class is already constructed here, so the content and data folders exist.
        // Components are registered before the scene opens so that it can create them by name, and
        // the controller is looked up only afterwards.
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
        // With withRules false, rules stays null and the controller has no recorder.
        if (withRules) rules = controllerObject->addComponent<RecorderRules>();
        vc = controllerObject->getComponent<ViewerController>();
    }
    // Ends the engine while the log capture and the temporary folders still exist. The raw
    // pointers below point into the scene and are dead from here on.
    ~CardScreen() { e.reset(); }

    // Runs the opening frame (the card loads) and closes the instruction box.
    void openAndCloseBox() {
        e->frame();
        e->advance(0.6f);
        vc->hideInfoBox();
        e->advance(0.9f);
    }
    eng::GameObject* element(const ObjectList& l, size_t i) const {
        // An index past the end gives null, so a test can assert on the result without checking
        // the size first.
        return i < l.size() ? l[i].get() : nullptr;
    }

    // Declared before the engine, so it is already capturing when the constructor body starts it.
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> e;
    eng::GameObject* controllerObject = nullptr;
    RecorderRules* rules = nullptr;
    ViewerController* vc = nullptr;
};

} // namespace vt
