/*
 * Controls a card on which pieces are dragged into containers, shown all at once or one at a time
 * as a carousel. After start has prepared the pages, showElements sets the current page's goals
 * and lays out its elements, collecting the pieces' homes in listAvailablePositions for an
 * optional shuffle. selectedIsCorrect takes the verdict on a drop and updates the page's counters,
 * which the stars are later worked out from. Carousel buttons arrive through onReleaseArrastre and
 * move index, the piece on show.
 */
#include "activities/cards/SeleccionArrastreScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/Sound.h"
#include "viewer/StaticScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/UI.h"

using cards::comp;
using eng::GameObject;

void SeleccionArrastreScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    GeneralControllerScript::load(d, ctx);
}

const eng::HandlerTable& SeleccionArrastreScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("clickInfoBox", &SeleccionArrastreScript::clickInfoBox);
    return t;
}

void SeleccionArrastreScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    initPages();
    if (counterPrefab) counterPrefab->setActive(false);
    // The allowance is worked out from listPages, so this has to come after initPages.
    calculateMaxFails();
    showInfoBox();
}

void SeleccionArrastreScript::update() {
    if (successSplashShowing) return;
    ViewerController::update();
}

int SeleccionArrastreScript::getNumGoals(const Page& page) const {
    return cards::dragGoals(card.get(), page);
}

void SeleccionArrastreScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    page->successGoals = getNumGoals(*page);
    // createDraggale adds each piece's home to this list; homes left from an earlier page would
    // otherwise be dealt out in the shuffle.
    listAvailablePositions.clear();
    cards::showBackground(*this, sprBackground.get(), -1);
    showContainers();
    showButtons();
    showStatics();
    showDraggables();
}

void SeleccionArrastreScript::showContainers() {
    for (auto& ref : currentPage->listContainersPrefabs)
        if (auto* c = comp<ContainerScript>(ref)) c->showContainer();
}

void SeleccionArrastreScript::showButtons() {
    const std::string& lang = GameState::Instance().activeUserLanguaje;
    for (auto& ref : currentPage->listButtonsPrefabs) {
        auto* b = comp<ButtonScript>(ref);
        if (!b || !b->eButton) continue;
        b->mainController = controller;
        b->showButton();
        // Each further button with a sound for this language replaces the one before, so the last
        // in the list is kept for checkElementsAutoSound.
        if (!b->eButton->getAutoSoundForLanguage(lang).empty()) elementAutoSound = *b->eButton;
    }
}

void SeleccionArrastreScript::showStatics() {
    for (auto& ref : currentPage->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
        }
}

void SeleccionArrastreScript::createDraggale(GameObject* o) {
    auto* d = o ? o->getComponent<DraggableScript>() : nullptr;
    if (!d || !d->draggable) return;
    d->mainController = controller;
    eng::Vec3 home{d->draggable->posInitialX, d->draggable->posInitialY, 0};
    listAvailablePositions.push_back(home);
    o->setLocalPosition(home);
    d->showDraggable();
    if (card->createPlaceholderDraggableElements > 0)
        if (GameObject* ghost = cards::makeGhost(*this, o, card->createPlaceholderDraggableElements, 5))
            listPlaceHoldersSprites.push_back(ghost);
    if (d->draggable->dictLabel && !d->draggable->dictLabel->empty()) d->showLabel();
}

// Switches one carousel piece and its placeholder on or off, ignoring an index outside the list. A
// piece already placed in a container stays visible when the carousel moves on; only its
// placeholder is hidden.
void SeleccionArrastreScript::showInCarousel(int i, bool on) {
    auto& list = currentPage->listDraggablesPrefabs;
    if (i < 0 || i >= int(list.size()) || !list[size_t(i)]) return;
    auto* d = list[size_t(i)]->getComponent<DraggableScript>();
    if (on || !d || !d->isPlacedOnContainer) list[size_t(i)]->setActive(on);
    if (d && d->placeHolderPrefab) d->placeHolderPrefab->setActive(on);
}

void SeleccionArrastreScript::showDraggables() {
    auto& list = currentPage->listDraggablesPrefabs;
    for (auto& ref : list)
        createDraggale(ref.get());
    if (card->draggablesCarousel) {
        // An empty list has no piece to pick: the random range below would run from 0 to -1.
        if (list.empty()) {
            cards::contentError(*this, "el carrusel no tiene arrastrables");
            return;
        }
        // All pieces are hidden first, so that just the randomly picked one is on show.
        for (int i = 0; i < int(list.size()); ++i)
            showInCarousel(i, false);
        index = eng::random().range(0, int(list.size()) - 1);
        showInCarousel(index, true);
        return;
    }
    // The carousel branch has returned by now, so its pieces are never shuffled, not even on a
    // "Puzzle" card.
    if (card->draggableRandom || card->type == "Puzzle") showDraggablesAtRandomPositionsAtPage(*currentPage);
}

void SeleccionArrastreScript::showDraggablesAtRandomPositionsAtPage(Page& page) {
    std::vector<eng::Vec3> points = listAvailablePositions;
    auto& list = page.listDraggablesPrefabs;
    std::vector<int> order = cards::drawFromAll(int(points.size()));
    for (size_t k = 0; k < list.size() && k < order.size(); ++k) {
        eng::Log::info("pageItem.ListDraggables: " + std::to_string(list.size()) +
                       ", listAvailablePositions.Count: " + std::to_string(points.size() - k));
        auto* d = comp<DraggableScript>(list[k]);
        if (!d) continue;
        d->showDraggableAtPosition(points[size_t(order[k])]);
        eng::Log::info(d->draggable->imageName + " -> " + std::to_string(int(points[size_t(order[k])].x)) +
                       ", " + std::to_string(int(points[size_t(order[k])].y)));
        // The placeholder was made at the old home in createDraggale and has to follow the piece
        // to its new one.
        if (d->placeHolderPrefab) d->placeHolderPrefab->setLocalPosition(list[k]->localPosition());
    }
    listAvailablePositions.clear();
}

void SeleccionArrastreScript::nextDraggable() {
    int n = currentPage ? int(currentPage->listDraggablesPrefabs.size()) : 0;
    if (n == 0) return;
    showInCarousel(index, false);
    // Wraps round at the end: with 3 pieces, index 2 goes to 0. Pieces already placed still take
    // their turn.
    index = (index + 1) % n;
    showInCarousel(index, true);
}

void SeleccionArrastreScript::previousDraggable() {
    int n = currentPage ? int(currentPage->listDraggablesPrefabs.size()) : 0;
    if (n == 0) return;
    showInCarousel(index, false);
    // Wraps the other way: with 3 pieces, index 0 goes to 2.
    index = index <= 0 ? n - 1 : index - 1;
    showInCarousel(index, true);
}

// Reacts only to buttons whose action value is the draggable one; other buttons pass through here
// without effect.
void SeleccionArrastreScript::onReleaseArrastre(ButtonScript& b) {
    if (!b.eButton || b.eButton->actionValue != ButtonScript::kActionValueDraggable) return;
    if (b.eButton->action == ButtonScript::kActionBackward) previousDraggable();
    if (b.eButton->action == ButtonScript::kActionForward) nextDraggable();
}

// Settles a drop in one of three ways. A correct one raises the success counter; a wrong one in a
// container raises the page's fails; one outside the containers costs nothing and at most bounces.
// movedToContainer has no say when correct is true.
eng::Step SeleccionArrastreScript::selectedIsCorrect(bool correct, GameObject* o, bool movedToContainer) {
    auto* d = o ? o->getComponent<DraggableScript>() : nullptr;
    Page* page = currentPage.get();
    if (!d || !page || !card) co_return;
    if (correct) {
        ++page->successCounter;
        if (auto* dh = d->dragHandle()) dh->enabled = true;
        d->stopSound();
        eng::Log::info("playAudioSuccess...");
        playAudioSuccess();
        if (d->draggable && !d->draggable->getSoundForAudioType(d->draggable->successSound).empty())
            d->playSound();
        if (d->txtLabel) d->txtLabel->gameObject()->setActive(true);
        if (card->type == "Puzzle") o->setActive(false);
        if (card->draggablesConsumibles) {
            // Takes back the enabling done above: on such a card a correctly placed piece can be
            // neither dragged nor tapped again.
            if (auto* dh = d->dragHandle()) dh->enabled = false;
            cards::setTappable(o, false);
            eng::Log::info("Deshabilito todo");
        }
        co_return;
    }
    if (movedToContainer) {
        eng::Log::info("playAudioFail...");
        playAudioFail();
        ++page->fails;
        if (card->errorEnabled) {
            // Returns without the tween below, because duplicateElement itself puts the original
            // back.
            duplicateElement(o);
            co_return;
        }
        eng::Log::info("Fallos en la pagina: " + std::to_string(page->fails));
    } else if (!sound::isPlaying(d->audioSourceSound.get())) {
        eng::Log::info("playAudioBounce...");
        playAudioBounce();
    }
    // A piece let go off the screen always comes back: it could not be reached there.
    if (card->returnDraggable || cards::outsideView(o)) d->effectMoveToInitialPosition(0.5f);
}

// Leaves a copy where the wrong drop happened and sends the original back for another try. The
// copy has to be made first, while the original still has the place and picture of the drop; only
// then does the original get its own image back.
void SeleccionArrastreScript::duplicateElement(GameObject* o) {
    auto* d = o ? o->getComponent<DraggableScript>() : nullptr;
    if (!d || !d->draggable) return;
    GameObject* copy = eng::engine().clone(*o, o->parent());
    copy->setPosition(o->position());
    // The copy only marks the wrong try.
    cards::setTappable(copy, false);
    if (auto* dh = copy->getComponent<eng::DragHandle>()) dh->enabled = false;
    cards::setImage(o, d->draggable->imageName);
    o->setPosition({d->draggable->posInitialX, d->draggable->posInitialY, 0});
    if (auto* dh = d->dragHandle()) dh->enabled = true;
}

void SeleccionArrastreScript::calculateMaxFails() {
    maxFailsFor3Stars = cards::allowanceByDraggables(listPages);
}

// Fails are summed over the pages and weighed against the allowance from start and the number of
// pages. The result is also kept in stars.
int SeleccionArrastreScript::calculateStars() {
    stars = cards::starsDragRule(cards::pageFails(*this), maxFailsFor3Stars, int(listPages.size()));
    return stars;
}

void SeleccionArrastreScript::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

// The automatic sound is held back until the info box is closed.
void SeleccionArrastreScript::clickInfoBox(GameObject*) {
    hideInfoBox();
    checkElementsAutoSound();
}

void SeleccionArrastreScript::checkElementsAutoSound() {
    // Empty when showButtons found no button with a sound for the active language; then nothing is
    // played.
    if (!elementAutoSound) return;
    std::string lang = upperAscii(GameState::Instance().activeUserLanguaje);
    eng::Log::info("checkElementsAutoSound" + elementAutoSound->getAutoSoundForLanguage(lang));
    startStep(loadSoundType(*elementAutoSound, elementAutoSound->autoSound));
}
