/*
 * Draws the page of a card without right or wrong answers and handles its taps, scrolling and
 * ending. The start method prepares the pages and background and then opens the instruction box;
 * showElements hands each element its controller before showing it. Derived cards change the flow
 * through withDraggables and splashDelay. When the game state reports game over, update goes to
 * the splash in place of the base update.
 */
#include "activities/cards/LibreScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/GameState.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using cards::comp;

void LibreScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    initPages();
    cards::pagesUnderBackground(sprBackground.get());
    cards::showBackground(*this, sprBackground.get(), -1);
    showInfoBox();
}

void LibreScript::update() {
    // Tested before gameOver, so a game over that is still set does not start the splash again
    // while it is showing.
    if (successSplashShowing) return;
    if (GameState::Instance().gameOver) {
        showExitoSplash();
        return;
    }
    ViewerController::update();
}

void LibreScript::showElements() {
    Page* page = currentPage.get();
    if (!page) return;
    for (auto& ref : page->listTouchablesPrefabs)
        if (auto* t = comp<TouchableScript>(ref)) {
            t->mainController = controller;
            t->showTouchable();
        }
    for (auto& ref : page->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
        }
    for (auto& ref : page->listButtonsPrefabs)
        if (auto* b = comp<ButtonScript>(ref)) {
            b->mainController = controller;
            b->showButton();
        }
    // Draggables come last, so a card without them can leave here with the rest of its page
    // already shown.
    if (!withDraggables()) return;
    for (auto& ref : page->listDraggablesPrefabs)
        if (auto* d = comp<DraggableScript>(ref)) {
            d->mainController = controller;
            d->showDraggable();
            // Set after showDraggable, so this scale replaces one that call may have set.
            ref->setLocalScale({1, 1, 0});
        }
}

void LibreScript::onReleaseSelectLibre(TouchableScript& t) {
    if (!t.eTouchable) return;
    // The flag says which picture is showing now, so it is read before it is flipped. The first
    // tap loads successImageName, the second goes back to imageName.
    cards::setImage(t.gameObject(),
                    t.successImageShowed ? t.eTouchable->imageName : t.eTouchable->successImageName);
    t.successImageShowed = !t.successImageShowed;
}

void LibreScript::showExitoSplash() {
    eng::Log::info("showExitoSplash del memory");
    // The stars are 3 whatever happened on the pages; the delay is virtual, 0.25 here and 1.5 for
    // the paint card.
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), splashDelay()));
}

const eng::HandlerTable& LibreScript::handlers() const {
    // Built once, on the first call, and extended from the base table so that the inherited
    // handlers keep working.
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("doScroll", &LibreScript::doScroll)
                              .on("scrollToRight", &LibreScript::scrollToRight)
                              .on("scrollToCenter", &LibreScript::scrollToCenter)
                              .on("onCompleteScroll", &LibreScript::onCompleteScroll)
                              .on("activateContainers", &LibreScript::activateContainers);
    return t;
}

void LibreScript::doScroll() {
    startStep(cards::scrollIn(sprBackground, gameObject()));
}
void LibreScript::scrollToRight() {
    cards::scrollToRight(sprBackground.get(), gameObject());
}
void LibreScript::scrollToCenter() {
    cards::scrollToCenter(sprBackground.get(), gameObject());
}
void LibreScript::onCompleteScroll() {
    cards::endScroll(sprBackground.get());
}

void LibreScript::activateContainers() {
    eng::Log::info("activateContainers");
    if (currentPage)
        for (auto& ref : currentPage->listTouchablesPrefabs)
            if (ref) ref->setActive(true);
}
