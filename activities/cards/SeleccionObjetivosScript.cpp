/*
 * Runs a page on which the child taps the pictures an objective names, and lets a wide background
 * be dragged sideways. showElements places the page's parts and picks the mode: a lone objective
 * appears at once, several follow one another with a counter. A release on a touchable goes to
 * onReleaseSeleccionObjetivos, which marks the picture and hands the verdict to selectedIsCorrect;
 * that raises the page's successCounter towards successGoals, or its fails. update keeps the goals
 * in step with kNumObjetivosToShow while the game runs. ScrollController moves the background and
 * tells the card when it does.
 */
#include "activities/cards/SeleccionObjetivosScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

using cards::comp;
using eng::GameObject;

// calculateMaxFails reads listPages, so it has to come after initPages. When initCard returns
// false the method stops there, and the provisional allowance of 1 stays.
void SeleccionObjetivosScript::start() {
    if (!controller) controller = gameObject();
    maxFailsFor3Stars = 1;
    if (!initCard()) return;
    initPages();
    cards::pagesUnderBackground(sprBackground.get());
    cards::showBackground(*this, sprBackground.get(), -1);
    // ScrollController measures the background by this collider and ignores touches without one,
    // so a scrolling card needs it. A collider that is already there is kept as it is.
    if (HasScroll && sprBackground && !sprBackground->gameObject()->getComponent<eng::BoxCollider>())
        sprBackground->gameObject()->addComponent<eng::BoxCollider>();
    calculateMaxFails();
    showInfoBox();
}

void SeleccionObjetivosScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    // Only this page's own "Forward" button gates its turn.
    buttonNextPage = nullptr;
    // Settles the mode before anything is shown: selectedIsCorrect, calculateGoals and
    // picksObjectives all branch on this flag.
    HasObjetivoUnico = page->listObjectivesPrefabs.size() < 2;
    listAvailablePositions.clear();
    if (page->listObjectivesPrefabs.empty()) {
        cards::contentError(*this, "la pagina no tiene objetivo");
        return;
    }
    // Touchables go before buttons because both append to listAvailablePositions, and the shuffle
    // inside showTouchables must see the touchables' places alone.
    showTouchables();
    if (HasObjetivoUnico) {
        showObjective();
        if (objetivosCounter) objetivosCounter->setActive(false);
    } else {
        kNumObjetivosToShow = int(page->listObjectivesPrefabs.size());
        if (objetivosCounter) {
            objetivosCounter->setActive(true);
            if (auto* c = objetivosCounter->getComponent<ObjetivosCounterScript>())
                c->initWithTotalObjetivos(kNumObjetivosToShow);
        }
        // From page 2 on, the first objective is started here after a delay, and the finds are set
        // back to 0 so that none carries over from the page before.
        if (page->numPage > 1) {
            countCorrect = 0;
            startStep(showFirstObjetivo(kFirstObjectiveDelay));
        }
    }
    showStatics();
    showButtons();
}

void SeleccionObjetivosScript::showTouchables() {
    for (auto& ref : currentPage->listTouchablesPrefabs) {
        auto* t = comp<TouchableScript>(ref);
        if (!t || !t->eTouchable) continue;
        t->showTouchable();
        t->viewerController = this;
        t->mainController = controller;
        listAvailablePositions.push_back({t->eTouchable->posInitialX, t->eTouchable->posInitialY, 0});
        if (HasScroll) ref->setActive(false);
        if (t->eTouchable->dictLabel && !t->eTouchable->dictLabel->empty()) t->showLabel();
    }
    if (card->touchablesRandom) showTouchablesAtRandomPositionsAtPage();
}

// Deals the collected places out again among the touchables: entry k of the list moves to
// points[order[k]]. With an order of 2, 0, 1 the first picture takes the third place, the second
// the first and the third the second. The positions are emptied afterwards, so the buttons start a
// fresh list.
void SeleccionObjetivosScript::showTouchablesAtRandomPositionsAtPage() {
    auto& list = currentPage->listTouchablesPrefabs;
    std::vector<eng::Vec3> points = listAvailablePositions;
    std::vector<int> order = cards::drawKeepingLast(int(points.size()));
    for (size_t k = 0; k < list.size() && k < order.size(); ++k)
        if (GameObject* o = list[k].get()) o->setPosition(points[size_t(order[k])]);
    listAvailablePositions.clear();
}

// Shows the page's single objective with its sound and marks the touchables it names as answers.
// The goal number set here is the count of named touchables; calculateGoals, run from update,
// makes it 1 unless the card has markAllObjectives.
void SeleccionObjetivosScript::showObjective() {
    auto* os = comp<ObjectiveScript>(currentPage->listObjectivesPrefabs.front());
    if (!os || !os->eObjective) return;
    objetivo = os->eObjective;
    os->showObjective();
    os->playSound();
    kNumObjetivosToShow = int(objetivo->listTouchablesIds.size());
    if (auto* box = os->gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
    if (objetivo->listTouchablesIds.empty()) {
        eng::Log::info("*** ATENCION!!! HAY UN OBJETIVO SIN TOUCHABLE ASOCIADOS. ESTO ES UN ERROR. ***");
        return;
    }
    cards::markNamedTouchables(*currentPage, *objetivo, false, false);
}

void SeleccionObjetivosScript::showStatics() {
    for (auto& ref : currentPage->listStaticsPrefabs) {
        auto* s = comp<StaticScript>(ref);
        if (!s) continue;
        s->mainController = controller;
        s->showStatics();
        eng::Vec3 p = ref->localPosition();
        ref->setLocalPosition({p.x, p.y, 1});
    }
}

void SeleccionObjetivosScript::showButtons() {
    for (auto& ref : currentPage->listButtonsPrefabs) {
        auto* b = comp<ButtonScript>(ref);
        if (!b || !b->eButton) continue;
        b->showButton();
        b->viewerController = this;
        b->mainController = controller;
        listAvailablePositions.push_back({b->eButton->posInitialX, b->eButton->posInitialY, 0});
        if (HasScroll) ref->setActive(false);
        if (b->eButton->dictLabel && !b->eButton->dictLabel->empty()) b->showLabel();
        // The Forward button starts hidden with its tapped flag cleared; a release on it sets the
        // flag again. Should a page hold two of them, buttonNextPage ends up with the later one,
        // though both are hidden.
        if (b->eButton->action == ButtonScript::kActionForward) {
            buttonNextPage = ref;
            buttonNextPageTapped = false;
            ref->setActive(false);
        }
    }
}

// The test for goals above 0 matters before they are worked out: with both numbers at 0, the
// comparison alone would call a new page finished.
bool SeleccionObjetivosScript::pageDone() const {
    return currentPage && currentPage->successGoals > 0 &&
           currentPage->successCounter >= currentPage->successGoals;
}

void SeleccionObjetivosScript::onReleaseSeleccionObjetivos(TouchableScript& t) {
    // A finished page takes no more finds.
    if (pageDone() && t.correctOne) return;
    if (t.checkContainer()) {
        // Without a success picture a check mark is shown, and it goes away after one second
        // unless the card has keepCheck. With one, the picture itself is swapped and no check mark
        // appears.
        if (t.eTouchable && t.eTouchable->successImageName.empty()) {
            t.showCheck();
            if (!card || !card->keepCheck) t.startStep(t.hideCheckIn(1.0f));
        } else if (t.eTouchable) {
            cards::setImage(t.gameObject(), t.eTouchable->successImageName);
        }
        // The find is counted before selectedIsCorrect runs, because that method compares
        // countCorrect with the objective's list and may set it back to 0 for the next objective.
        // Clearing correctOne keeps the same picture from being an answer twice.
        t.correctOne = false;
        ++countCorrect;
        selectedIsCorrect(true);
        cards::setTappable(t.gameObject(), false);
    } else {
        selectedIsCorrect(false);
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::InOutElastic;
        eng::shakePosition(t.gameObject(), {15, 15, 0}, def);
    }
}

void SeleccionObjetivosScript::onReleaseSeleccionObjetivos(ButtonScript& b) {
    if (b.eButton && b.eButton->action == ButtonScript::kActionForward) buttonNextPageTapped = true;
}

// Books one verdict on the current page. A wrong tap adds a fail and plays the fail sound. A right
// one adds a success at once on a single-objective page; with several objectives it first decides
// whether the present objective is complete, then either calls the next or closes the counter.
void SeleccionObjetivosScript::selectedIsCorrect(bool correct) {
    if (audioSourceMulti) audioSourceMulti->stop();
    Page* page = currentPage.get();
    if (!page) return;
    if (!correct) {
        ++page->fails;
        playAudioFail();
        return;
    }
    playAudioSuccess();
    page->successGoals = kNumObjetivosToShow;
    if (HasObjetivoUnico) {
        ++page->successCounter;
        eng::Log::info("SuccessCounter   -------------->    " + std::to_string(page->successCounter));
        return;
    }
    nextObjective = true;
    // With markAllObjectives an objective counts once all its pictures are found. If it names 3,
    // the first two finds leave nextObjective false and successCounter unchanged, and the third
    // raises the counter by 1. Without the setting, one find completes the objective.
    if (card && card->markAllObjectives) {
        nextObjective = false;
        if (objetivo && countCorrect == int(objetivo->listTouchablesIds.size())) {
            ++page->successCounter;
            nextObjective = true;
        }
    } else {
        ++page->successCounter;
    }
    // With 4 objectives, completing the third gives 3 < 4 and draws another, while the fourth
    // gives 4 == 4 and only updates the counter. An objective still in progress enters neither
    // branch.
    if (page->successCounter < page->successGoals && nextObjective) {
        countCorrect = 0;
        if (objetivosCounter && objetivosCounter->activeInHierarchy())
            if (auto* c = objetivosCounter->getComponent<ObjetivosCounterScript>())
                c->addObjetivoConseguido();
        if (auto* os = comp<ObjectiveScript>(objetivoPrefab)) os->found = true;
        // The found objective's other pictures are no answer to the next one.
        for (auto& ref : page->listTouchablesPrefabs)
            if (auto* t = comp<TouchableScript>(ref)) t->correctOne = false;
        startStep(getNewRandomObjetivo());
    } else if (nextObjective && page->successCounter == page->successGoals) {
        // The last objective found is counted too, so the counter ends at its total.
        if (objetivosCounter && objetivosCounter->activeInHierarchy())
            if (auto* c = objetivosCounter->getComponent<ObjetivosCounterScript>())
                c->addObjetivoConseguido();
    }
}

// Recomputes the page's goal. With several objectives it is their number, set in showElements.
// With one it depends on the card: an objective naming 3 pictures needs 3 finds under
// markAllObjectives, otherwise 1.
void SeleccionObjetivosScript::calculateGoals() {
    Page* page = currentPage.get();
    if (!page) return;
    if (!HasObjetivoUnico) {
        page->successGoals = kNumObjetivosToShow;
        return;
    }
    auto* os = page->listObjectivesPrefabs.empty()
                   ? nullptr
                   : comp<ObjectiveScript>(page->listObjectivesPrefabs.front());
    if (!os || !os->eObjective) return;
    objetivo = os->eObjective;
    kNumObjetivosToShow = card && card->markAllObjectives ? int(objetivo->listTouchablesIds.size()) : 1;
    page->successGoals = kNumObjetivosToShow;
}

void SeleccionObjetivosScript::update() {
    if (successSplashShowing) return;
    // Once the game is over, the splash takes the place of the normal update, so neither the base
    // update nor the goals run again.
    if (GameState::Instance().gameOver) {
        showExitoSplash();
        return;
    }
    ViewerController::update();
    calculateGoals();
}

void SeleccionObjetivosScript::calculateMaxFails() {
    maxFailsFor3Stars = 1 + cards::allowanceByEvenTouchablePages(listPages);
}

int SeleccionObjetivosScript::Fails() const {
    return cards::pageFails(*this);
}

// There is no middle result: with an allowance of 2, two fails still earn 3 stars and a third
// drops them to 0.
int SeleccionObjetivosScript::calculateStars() {
    int f = Fails();
    eng::Log::info("Fallos totales: " + std::to_string(f));
    stars = f <= maxFailsFor3Stars ? 3 : 0;
    return stars;
}

void SeleccionObjetivosScript::showExitoSplash() {
    eng::Log::info("showExitoSplash del memory");
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

void SeleccionObjetivosScript::playAudioFail() {
    eng::Log::info("REPRODUCE SONIDO FALLO");
    GeneralControllerScript::playAudioFail();
}

// ---- Steps a screen may bind ----

std::vector<int> SeleccionObjetivosScript::populateRandomDraggablesIndexList() {
    eng::Log::info("populateRandomDraggablesIndexList");
    std::vector<int> out;
    int n = currentPage ? int(currentPage->listDraggablesPrefabs.size()) : 0;
    // The number of objectives must lie between 1 and the number of draggables; otherwise a
    // content error is raised and the result is empty.
    if (kNumObjetivosToShow < 1 || kNumObjetivosToShow > n) {
        cards::contentError(*this, "no hay tantos arrastrables");
        return out;
    }
    // Draws again whenever an index is already in the list, so the result holds distinct indexes.
    // With 5 draggables and 2 objectives it stops at 3 entries.
    while (int(out.size()) < n - kNumObjetivosToShow) {
        int i = eng::random().range(0, n - 1);
        if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    }
    return out;
}

// ---- ScrollController ----

void ScrollController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "mainController", mainController);
}

const eng::HandlerTable& ScrollController::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("click", &ScrollController::click)
                              .on("hideClue", &ScrollController::hideClue);
    return t;
}

void ScrollController::update() {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    // The background scrolls by fingers only; a scroll carries nothing, so a later finger takes over.
    finger.poll(*in, {}, [this](const eng::Touch& t) {
        if (!t.mouse) HandleTouch(t.fingerId, t.worldPosition, int(t.phase));
    });
}

// Moves the background along with the finger, sideways only. It does nothing while the game is
// paused or when the background is no wider than the design resolution.
void ScrollController::HandleTouch(int, eng::Vec2 touch, int phase) {
    auto* box = gameObject()->getComponent<eng::BoxCollider>();
    if (!box || !box->enabled || GameState::Instance().gamePaused) return;
    auto* sel = mainController ? mainController->getComponent<SeleccionObjetivosScript>() : nullptr;
    if (phase == 0) {
        fingerStartPos = touch;
        previusPos = {0, 0};
        if (sel) sel->setBackgroundScrolling(false);
    } else if (phase == 3) {
        previusPos = {0, 0};
    } else if (phase == 1) {
        float width = UtilitiesViewers::getDesignResolutionWidth();
        if (box->bounds().size().x <= width) return;
        // A previusPos of 0, 0 means that no move has been accepted since the press, so the
        // distance is taken from where the finger went down.
        eng::Vec2 ref = (previusPos.x == 0 && previusPos.y == 0) ? fingerStartPos : previusPos;
        float d = ref.x - touch.x;
        // A short move is skipped without storing the touch, so slow drags add up: two steps of 3
        // units are measured together as 6 and pass the limit of 5.
        if (std::fabs(d) < kMinMove) return;
        eng::Vec3 p = gameObject()->position();
        float x = p.x - d;
        // The background's x must stay more than 5 units inside both screen edges. From x 400, a
        // finger going from 300 to 290 gives d = 10 and a new x of 390. A refused move leaves
        // previusPos alone.
        if (x > kMinMove && x < width - kMinMove) {
            gameObject()->setPosition({x, p.y, p.z});
            previusPos = touch;
            if (sel) sel->setBackgroundScrolling(true);
        }
    }
}

void ScrollController::click(GameObject*) {
    eng::Log::info("Click en scroll");
}

// Reaches the objective through the card on mainController, and does nothing if either is absent.
void ScrollController::hideClue() {
    auto* sel = mainController ? mainController->getComponent<SeleccionObjetivosScript>() : nullptr;
    if (auto* os = sel ? comp<ObjectiveScript>(sel->objetivoPrefab) : nullptr) os->hideClue();
}
