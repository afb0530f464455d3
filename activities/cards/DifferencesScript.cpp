/*
 * Runs a find-the-differences page, where each difference is a pair of touchables linked by an
 * objective that lists both ids. showElements prepares a page and counts its goals,
 * onReleaseDifference accepts a tap and closes the whole pair at once, and selectedIsCorrect
 * scores it a frame later. The set found_ holds the ids already closed on the current page, which
 * is how a pair is kept from scoring twice.
 */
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
    // The pages are chosen before initPages sets them up.
    selectRandomPages(0);
    initPages();
    showInfoBox();
}

void DifferencesScript::update() {
    // Nothing advances while the game is paused or the success splash is up.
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
    // Two touchables make one difference, so 10 of them give 5 goals.
    page->successGoals = int(page->listTouchablesPrefabs.size()) / 2;
    // Ids found on the page before must not block taps on this one.
    found_.clear();
}

// The id itself is always in the answer, so a touchable that no objective names is its own only
// twin. If an objective lists "a" and "b", either id gives both. Several objectives naming the id
// are joined together.
std::set<std::string> DifferencesScript::twinsOf(const std::string& id) const {
    std::set<std::string> ids{id};
    if (!currentPage) return ids;
    for (auto& oref : currentPage->listObjectivesPrefabs) {
        auto* o = comp<ObjectiveScript>(oref);
        if (!o || !o->eObjective) continue;
        const auto& list = o->eObjective->listTouchablesIds;
        if (std::find(list.begin(), list.end(), id) != list.end()) ids.insert(list.begin(), list.end());
    }
    return ids;
}

void DifferencesScript::onReleaseDifference(TouchableScript& t) {
    cards::setTappable(t.gameObject(), false);
    // An id already in found_ ends here, before anything is scored.
    if (!t.eTouchable || found_.count(t.eTouchable->id) || !t.checkContainer()) return;
    // The difference and its twin close with the tap itself, so a second finger on the twin, even in
    // the same frame, finds nothing more.
    auto twins = twinsOf(t.eTouchable->id);
    found_.insert(twins.begin(), twins.end());
    if (currentPage)
        for (auto& ref : currentPage->listTouchablesPrefabs)
            if (auto* other = comp<TouchableScript>(ref);
                other && other->eTouchable && twins.count(other->eTouchable->id))
                cards::setTappable(ref.get(), false);
    startStep(selectedIsCorrect(t.eTouchable->id));
}

// The id is taken by value because the step goes on a frame later, when the caller's touchable may
// have changed. It scores one success for the pair, so it must be started once per difference.
eng::Step DifferencesScript::selectedIsCorrect(std::string id) {
    co_await eng::nextFrame();
    Page* page = currentPage.get();
    if (!page) co_return;
    ++page->successCounter;
    // Only the touchable that was tapped shows the check and plays its sound; its twin is just
    // closed below.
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

// Only the current page counts, and without one the result is 0. Of 7 differences, all 7 give 3
// stars and 3 to 6 give 2.
int DifferencesScript::calculateStars() {
    stars = currentPage ? cards::starsDifferences(currentPage->successCounter, currentPage->successGoals) : 0;
    return stars;
}

void DifferencesScript::showExitoSplash() {
    // The stars are worked out at once, before the splash's delay of 1.5 s.
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}
