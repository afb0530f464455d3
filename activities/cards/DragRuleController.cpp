/*
 * Opens a card, draws its page elements and works out its stars. The start method sets up the card
 * and pages and fixes the fail allowance before the instruction box appears, while showButtons
 * keeps in elementAutoSound the element that should speak first. Closing the box through
 * clickInfoBox plays it. At the end calculateStars weighs the pages' fails against the allowance,
 * so calculateMaxFails has to run first.
 */
#include "activities/cards/DragRuleController.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/StaticScript.h"

#include "core/GameState.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

using cards::comp;

const eng::HandlerTable& DragRuleController::handlers() const {
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("clickInfoBox", &DragRuleController::clickInfoBox);
    return t;
}

void DragRuleController::start() {
    if (!controller) controller = gameObject();
    // A card that cannot be initialised stops here, before the pages or the allowance are touched.
    if (!initCard()) return;
    initPages();
    if (counterPrefab) counterPrefab->setActive(false);
    calculateMaxFails();
    showInfoBox();
}

void DragRuleController::update() {
    // While the splash shows, the base update is held back and the page no longer advances.
    if (successSplashShowing) return;
    ViewerController::update();
}

void DragRuleController::showBackground() {
    cards::showBackground(*this, sprBackground.get(), -1);
}

void DragRuleController::showButtons() {
    const std::string& lang = GameState::Instance().activeUserLanguaje;
    for (auto& ref : currentPage->listButtonsPrefabs) {
        auto* b = comp<ButtonScript>(ref);
        if (!b || !b->eButton) continue;
        b->mainController = controller;
        b->showButton();
        // A copy of the element is stored, and a later button in the list replaces an earlier one.
        if (!b->eButton->getAutoSoundForLanguage(lang).empty()) elementAutoSound = *b->eButton;
    }
}

void DragRuleController::showStatics() {
    for (auto& ref : currentPage->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
        }
}

int DragRuleController::getNumGoals(const Page& page) const {
    return cards::dragGoals(card.get(), page);
}

void DragRuleController::calculateMaxFails() {
    maxFailsFor3Stars = cards::allowanceByDraggables(listPages);
}

int DragRuleController::calculateStars() {
    stars = cards::starsDragRule(cards::pageFails(*this), maxFailsFor3Stars, int(listPages.size()));
    return stars;
}

void DragRuleController::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

void DragRuleController::clickInfoBox(eng::GameObject*) {
    hideInfoBox();
    checkElementsAutoSound();
}

void DragRuleController::checkElementsAutoSound() {
    // With no speaking button noted, closing the box stays silent.
    if (!elementAutoSound) return;
    std::string lang = upperAscii(GameState::Instance().activeUserLanguaje);
    eng::Log::info("checkElementsAutoSound" + elementAutoSound->getAutoSoundForLanguage(lang));
    startStep(loadSoundType(*elementAutoSound, elementAutoSound->autoSound));
}
