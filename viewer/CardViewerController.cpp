/*
 * Opens a card on the generic screen and puts a page's elements on show. Opening needs rules on
 * the controller's own object, then initialises the card before its pages and the instruction box.
 * Showing goes through the current page's lists kind by kind, with containers first. The end of
 * the card is a splash step started with a fixed delay.
 */
#include "viewer/CardViewerController.h"

#include "viewer/ButtonScript.h"
#include "viewer/CardRules.h"
#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/GameState.h"
#include "core/TavrinDebug.h"

void CardViewerController::start() {
    TavrinDebug::Log("CardViewerController start");
    if (!controller) controller = gameObject();
    // A card is played only under rules: without them it is not opened here.
    if (!rulesOn(gameObject())) {
        TavrinDebug::Log(TavrinDebug::LOGERROR, "CardViewer: no card rules on " + gameObject()->name() +
                                                    "; the card is not opened on this screen");
        // This path leaves before the pages and the instruction box, so it clears the shared pause
        // flag itself.
        GameState::Instance().gamePaused = false;
        return;
    }
    if (!initCard()) return;
    initPages();
    showInfoBox();
}

void CardViewerController::showElements() {
    if (!currentPage) return;
    // Falls back to the own object when no controller has been set yet.
    eng::GameObject* main = controller ? controller.get() : gameObject();
    for (auto& r : currentPage->listContainersPrefabs)
        if (auto* s = r ? r->getComponent<ContainerScript>() : nullptr) s->showContainer();
    for (auto& r : currentPage->listDraggablesPrefabs)
        if (auto* s = r ? r->getComponent<DraggableScript>() : nullptr) {
            // Must be set before showDraggable, which looks up the card type through it to choose
            // the piece's scales.
            s->mainController = main;
            s->showDraggable();
            s->showLabel();
        }
    for (auto& r : currentPage->listStaticsPrefabs)
        if (auto* s = r ? r->getComponent<StaticScript>() : nullptr) {
            s->mainController = main;
            s->showStatics();
        }
    for (auto& r : currentPage->listTouchablesPrefabs)
        if (auto* s = r ? r->getComponent<TouchableScript>() : nullptr) {
            s->mainController = main;
            s->showTouchable();
        }
    for (auto& r : currentPage->listButtonsPrefabs)
        if (auto* s = r ? r->getComponent<ButtonScript>() : nullptr) {
            s->mainController = main;
            s->showButton();
            s->showLabel();
        }
    for (auto& r : currentPage->listObjectivesPrefabs)
        if (auto* s = r ? r->getComponent<ObjectiveScript>() : nullptr) {
            s->mainController = main;
            s->showObjective();
        }
}

void CardViewerController::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(stars, kSplashDelay));
}
