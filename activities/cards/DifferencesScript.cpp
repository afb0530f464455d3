#include "activities/cards/DifferencesScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ObjectiveScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/GameState.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

#include <algorithm>

using cards::comp;

void DifferencesScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    selectRandomPages(0);
    initPages();
    showInfoBox();
}

void DifferencesScript::update() {
    if (successSplashShowing || GameState::Instance().gamePaused) return;
    ViewerController::update();
}

// Runs for every page shown, so that a card of several pages can be finished.
void DifferencesScript::showElements() {
    Page* page = currentPage.get();
    if (!page) return;
    cards::showBackground(*this, sprBackground.get(), 0);
    for (auto& ref : page->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
        }
    for (auto& ref : page->listTouchablesPrefabs)
        if (auto* t = comp<TouchableScript>(ref)) {
            t->showTouchable();
            t->correctOne = true;
            t->viewerController = this;
            ref->setActive(true);
            t->mainController = controller;
        }
    page->successGoals = int(page->listTouchablesPrefabs.size()) / 2;
}

void DifferencesScript::onReleaseDifference(TouchableScript& t) {
    if (t.checkContainer() && t.eTouchable) startStep(selectedIsCorrect(t.eTouchable->id));
    cards::setTappable(t.gameObject(), false);
}

eng::Step DifferencesScript::selectedIsCorrect(std::string id) {
    co_await eng::nextFrame();
    Page* page = currentPage.get();
    if (!page) co_return;
    ++page->successCounter;
    for (auto& ref : page->listTouchablesPrefabs)
        if (auto* t = comp<TouchableScript>(ref); t && t->eTouchable && t->eTouchable->id == id) {
            t->showCheck();
            t->playAudioSuccess();
            break;
        }
    for (auto& oref : page->listObjectivesPrefabs) {
        auto* o = comp<ObjectiveScript>(oref);
        if (!o || !o->eObjective) continue;
        const auto& ids = o->eObjective->listTouchablesIds;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
        for (auto& ref : page->listTouchablesPrefabs)
            if (auto* t = comp<TouchableScript>(ref);
                t && t->eTouchable && std::find(ids.begin(), ids.end(), t->eTouchable->id) != ids.end())
                if (auto* box = ref->getComponent<eng::BoxCollider>()) box->enabled = false;
    }
}

int DifferencesScript::calculateStars() {
    stars = currentPage ? cards::starsDifferences(currentPage->successCounter, currentPage->successGoals) : 0;
    return stars;
}

void DifferencesScript::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}
