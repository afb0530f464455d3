/*
 * Runs a puzzle screen and judges the pieces dropped on it. The controller's start picks the pages
 * and works out the fail allowance, while showElements lays out containers, pieces and statics
 * when a caller hands it the pages. A piece answers onDown by coming to the front and onRelease by
 * looking for a container of the current page beneath it. A match raises the page's success
 * counter and destroys the piece; anything else raises the controller's fails. A piece reaches the
 * page through viewerController and the puzzle through mainController: without the first a release
 * does nothing, without the second there are no sounds and no fail count.
 */
#include "activities/cards/PuzzleScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/StaticScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/UI.h"

#include <algorithm>

using cards::comp;
using eng::GameObject;

const eng::HandlerTable& PuzzleScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("showInfoBoxHijo", &PuzzleScript::showInfoBoxHijo);
    return t;
}

void PuzzleScript::start() {
    eng::Log::info("Start de PuzzleScript");
    // showElements hands controller to the pieces and statics as their mainController, so it needs
    // a value before any of them is shown.
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    // calculateMaxFails sums over listPages, so the pages have to be chosen first.
    initPuzzlePages();
    if (counterPrefab) counterPrefab->setActive(false);
    calculateMaxFails();
    showInfoBox();
}

// Makes the first chosen page current and marks it as showing; showElements hides the containers
// of pages without that mark. With no pages, currentPage is left as it was.
void PuzzleScript::initPuzzlePages() {
    selectRandomPages(0);
    if (listPages.empty()) return;
    listPages = std::vector(listPages);
    currentPage = listPages.front();
    currentPage->showing = true;
}

void PuzzleScript::update() {
    if (successSplashShowing) return;
    ViewerController::update();
}

void PuzzleScript::showElements(std::vector<std::shared_ptr<Page>>& pages) {
    eng::Log::info("Entra en ShowElements ");
    for (auto& page : pages) {
        eng::Log::info("Recorriendo item pagina: " + std::to_string(page->numPage));
        if (!page->showing && page->pageContainer) page->pageContainer->setActive(false);
        // Homes are gathered page by page, so a shuffle never mixes in positions that belong to
        // another page.
        listAvailablePositions.clear();
        for (auto& ref : page->listContainersPrefabs)
            if (auto* c = comp<ContainerScript>(ref)) c->showContainer();
        for (auto& ref : page->listDraggablesPrefabs) {
            auto* d = comp<DraggableScript>(ref);
            if (!d || !d->draggable) continue;
            d->mainController = controller;
            eng::Vec3 home{d->draggable->posInitialX, d->draggable->posInitialY, 0};
            listAvailablePositions.push_back(home);
            ref->setLocalPosition(home);
            d->showDraggable();
            if (card && card->createPlaceholderDraggableElements > 0)
                if (GameObject* ghost =
                        cards::makeGhost(*this, ref.get(), card->createPlaceholderDraggableElements, 0))
                    listPlaceHoldersSprites.push_back(ghost);
            if (d->draggable->dictLabel && !d->draggable->dictLabel->empty()) d->showLabel();
        }
        // Has to follow the loop over the pieces, which fills listAvailablePositions with the
        // homes to be dealt out.
        if (card && card->draggableRandom) showDraggablesAtRandomPositionsAtPage(*page);
        for (auto& ref : page->listStaticsPrefabs)
            if (auto* s = comp<StaticScript>(ref)) {
                s->mainController = controller;
                s->showStatics();
            }
    }
}

// Deals the collected homes out again: order[k] is the index of the home that piece k receives, so
// an order of 2, 0, 1 puts the first piece on the third home. A piece without data adds no home in
// showElements, so the two lists can differ in length and the loop stops at the shorter one.
void PuzzleScript::showDraggablesAtRandomPositionsAtPage(Page& page) {
    std::vector<eng::Vec3> points = listAvailablePositions;
    std::vector<int> order = cards::drawFromAll(int(points.size()));
    auto& list = page.listDraggablesPrefabs;
    for (size_t k = 0; k < list.size() && k < order.size(); ++k)
        if (auto* d = comp<DraggableScript>(list[k])) d->showDraggableAtPosition(points[size_t(order[k])]);
    listAvailablePositions.clear();
}

// Allows a fifth of each page's goals as fails, rounded down but at least one per page. Pages with
// 4 and 12 goals give 0.8, raised from 0 to 1, and 2.4, cut to 2, so 3 in total.
void PuzzleScript::calculateMaxFails() {
    maxFailsFor3Stars = 0;
    for (auto& p : listPages) {
        int g = int(float(p->successGoals) * 0.2f);
        maxFailsFor3Stars += g == 0 ? 1 : g;
    }
}

int PuzzleScript::calculateStars() {
    stars = cards::starsSteps(cards::pageFails(*this), maxFailsFor3Stars);
    return stars;
}

void PuzzleScript::showExitoSplash() {
    // At once and without stars.
    showExitoSplashDelayed();
}

// ---- A piece ----

const eng::HandlerTable& PuzzleDraggableScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &PuzzleDraggableScript::onDown)
                              .on("onRelease", &PuzzleDraggableScript::onRelease);
    return t;
}

// The controller is looked up by object name, so the host must exist under that name when the
// piece starts; otherwise viewerController stays null and onRelease gives up early.
void PuzzleDraggableScript::start() {
    GameObject* host = eng::engine().find(DraggableScript::kRuleHostName);
    viewerController = host ? host->getComponent<ViewerController>() : nullptr;
}

PuzzleScript* PuzzleDraggableScript::puzzle() const {
    return mainController ? mainController->getComponent<PuzzleScript>() : nullptr;
}

// Puts the piece at full size, in sorting order 11 and at world depth -4, keeping x and y. It runs
// on a press and again after a failed drop, before a possible move home, which sets its own depth.
void PuzzleDraggableScript::raise() {
    GameObject* o = gameObject();
    o->setLocalScale({1, 1, 1});
    if (auto* s = o->getComponent<eng::Sprite>()) s->sortingOrder = 11;
    eng::Vec3 p = o->position();
    o->setPosition({p.x, p.y, -4});
}

void PuzzleDraggableScript::onDown() {
    raise();
}

// Tests the piece's position, not its outline, against the container's untrimmed picture. A
// container at (100, 50) sized 80 by 40 spans x 60 to 140 and y 30 to 70, so a piece at (130, 60)
// hits and one at (145, 60) misses even if the pictures overlap. Containers in listContainersUsed
// never match.
bool PuzzleDraggableScript::checkForContainer(GameObject* c) {
    if (!c) return false;
    if (PuzzleScript* pz = puzzle()) {
        auto& used = pz->listContainersUsed;
        if (std::any_of(used.begin(), used.end(), [&](auto& r) { return r.get() == c; })) return false;
    }
    auto* s = c->getComponent<eng::Sprite>();
    eng::Vec2 size = s ? s->untrimmedBounds().size() : eng::Vec2{};
    return eng::Rect::fromCenter(c->position().xy(), size).contains(gameObject()->position().xy());
}

// A piece may list several container ids, and one equal id is enough. Missing container or piece
// data counts as no match.
bool PuzzleDraggableScript::checkForRightContainer(GameObject* c) {
    auto* cs = c ? c->getComponent<ContainerScript>() : nullptr;
    if (!cs || !cs->container || !draggable) return false;
    const std::string& id = cs->container->id;
    eng::Log::info("checkForRightContainer, dragable container: " + id +
                   ", lista de este: " + std::to_string(draggable->listContainersIds.size()));
    for (const auto& mine : draggable->listContainersIds) {
        eng::Log::info("dragable container: " + id + ", lista de este: " + mine);
        if (mine == id) {
            eng::Log::info("Soltado en el contenedor correcto!!!");
            return true;
        }
    }
    eng::Log::info("Soltado en el contenedor incorrecto: " + id + ", avet " + id);
    return false;
}

void PuzzleDraggableScript::onRelease() {
    eng::Log::info("onRelease...");
    if (auto* dh = gameObject()->getComponent<eng::DragHandle>(); dh && !dh->enabled) return;
    PuzzleScript* pz = puzzle();
    ViewerController* vc = viewerController.get();
    Page* page = vc ? vc->currentPage.get() : nullptr;
    if (!page) return;
    // The first free container under the piece settles the drop: after a wrong one the loop
    // breaks, so where containers overlap their order in the list matters.
    for (auto& ref : page->listContainersPrefabs) {
        GameObject* c = ref.get();
        if (!checkForContainer(c)) continue;
        containerWhereDragged = c;
        // Started before the match is tested, so despite its name the step also runs for a wrong
        // container.
        startStep(movedToRightContainer(c));
        if (checkForRightContainer(c)) {
            ++page->successCounter;
            eng::Log::info("puzzleAux.SuccessCounter: " + std::to_string(page->successCounter));
            if (auto* cs = c->getComponent<ContainerScript>()) cs->showSustitucionImage();
            if (pz) pz->playAudioSuccess();
            // Destroying the piece comes last and the method returns at once, so the fail path
            // below never touches it.
            eng::engine().destroy(gameObject());
            return;
        }
        eng::Log::info("Esta en un contenedor y NOOO es el que toca");
        break;
    }
    eng::Log::info("Fallo!!!");
    raise();
    // Off the screen it could not be reached again.
    if (cards::outsideView(gameObject())) moveToInitialPosition();
    // Reached after a wrong container and after a drop on none alike, so letting go over empty
    // ground also costs a fail.
    if (pz) {
        pz->playAudioBounce();
        ++pz->fails;
    }
}

// Snaps the piece to its own final position or, lacking one, to the container's local position,
// which is the same spot only if both parents share a frame. Cards that make pieces disappear skip
// the move.
eng::Step PuzzleDraggableScript::movedToRightContainer(GameObject* container) {
    PuzzleScript* pz = puzzle();
    if (!(pz && pz->card && pz->card->disapearDraggableElement) && container) {
        if (hasFinalPosition())
            moveToFinalPosition();
        else
            gameObject()->setLocalPosition(container->localPosition());
    }
    co_await eng::seconds(0.15f);
}

// All zeros stands for "not set", so a final position exactly at the origin can't be expressed.
bool PuzzleDraggableScript::hasFinalPosition() const {
    return draggable && (draggable->posFinalX != 0 || draggable->posFinalY != 0 || draggable->posFinalZ != 0);
}

void PuzzleDraggableScript::moveToFinalPosition() {
    if (draggable) moveToPosition({draggable->posFinalX, draggable->posFinalY, float(draggable->posFinalZ)});
}

void PuzzleDraggableScript::moveToPosition(eng::Vec3 p) {
    gameObject()->setLocalPosition(p);
}

void PuzzleDraggableScript::showDraggable() {
    if (!draggable) return;
    if (auto* s = gameObject()->getComponent<eng::Sprite>()) s->scale = {1, 1};
    gameObject()->setLocalScale({1, 1, 1});
    moveToInitialPosition();
}

void PuzzleDraggableScript::showDraggableAtPosition(eng::Vec3 p) {
    if (!draggable) return;
    if (auto* s = gameObject()->getComponent<eng::Sprite>()) s->scale = {1, 1};
    gameObject()->setLocalScale({1, 1, 1});
    gameObject()->setLocalPosition(p);
    // The new spot becomes the piece's home, so moveToInitialPosition returns it here and not to
    // the place from the card data. Depth is stored as a whole number: 2.7 becomes 2.
    draggable->posInitialX = p.x;
    draggable->posInitialY = p.y;
    draggable->posInitialZ = int(p.z);
}

void PuzzleDraggableScript::effectMoveToInitialPosition(float time) {
    if (!draggable) return;
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::OutElastic;
    def.local = true;
    eng::moveTo(gameObject(), {draggable->posInitialX, draggable->posInitialY, float(draggable->posInitialZ)},
                def);
}

void PuzzleDraggableScript::moveToInitialPosition() {
    if (draggable)
        moveToPosition({draggable->posInitialX, draggable->posInitialY, float(draggable->posInitialZ)});
}

// Judges the last container the piece was dropped on, right or wrong. A later drop on empty ground
// doesn't clear it, and before the first hit the answer is false.
bool PuzzleDraggableScript::checkForRightContainerWithErrorEnabled() const {
    auto* cs = containerWhereDragged ? containerWhereDragged->getComponent<ContainerScript>() : nullptr;
    if (!cs || !cs->container || !draggable) return false;
    const auto& ids = draggable->listContainersIds;
    return std::find(ids.begin(), ids.end(), cs->container->id) != ids.end();
}
