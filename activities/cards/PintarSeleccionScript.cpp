/*
 * Runs a card on which the player takes a colour from a palette button and taps pictures to paint
 * them. On each page showElements sets the objective, the touchables and the palette. A tap on a
 * button stores colorSelected; a tap on a picture checks the pixel under it and passes the verdict
 * to selectedIsCorrect, which counts it and may pick the next objective. Meanwhile update keeps
 * the page's goal equal to kNumObjetivosToShow, and at the end the splash is shown once.
 */
#include "activities/cards/PintarSeleccionScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/ExitoScript.h"
#include "core/GameState.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

using cards::comp;
using eng::GameObject;

bool pixelIsOpaque(const eng::Sprite& sprite, eng::Rect bounds, eng::Vec2 tap) {
    int w = int(bounds.size().x), h = int(bounds.size().y);
    eng::Vec2 c = bounds.center();
    // The tap is measured from the low edge of the bounds. For a 100 x 50 picture centred on (200,
    // 100) the edges are 150 and 75, so a tap at (160.7, 80.2) reads column 10, row 5.
    int col = int(std::trunc(tap.x)) - int(std::trunc(c.x - float(w) * 0.5f));
    int row = int(std::trunc(tap.y)) - int(std::trunc(c.y - float(h) * 0.5f));
    // Outside the picture: never a read past its pixels.
    if (col < 0 || row < 0 || col >= w || row >= h) return false;
    // Only alpha 0 counts as empty; a faint, half-transparent edge can still be painted.
    return int(sprite.readPixel(col, row).a) != 0;
}

void PintarSeleccionScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    initPages();
    cards::pagesUnderBackground(sprBackground.get());
    cards::showBackground(*this, sprBackground.get(), -1);
    // Works from listPages, so it has to come after initPages.
    calculateMaxFails();
    showInfoBox();
}

void PintarSeleccionScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    // With fewer than two objectives, selectedIsCorrect stops after counting and never picks
    // another.
    HasObjetivoUnico = page->listObjectivesPrefabs.size() < 2;
    listAvailablePositions.clear();
    auto* first = page->listObjectivesPrefabs.empty()
                      ? nullptr
                      : comp<ObjectiveScript>(page->listObjectivesPrefabs.front());
    if (!first || !first->eObjective) {
        cards::contentError(*this, "la pagina no tiene objetivo");
        return;
    }
    objetivo = first->eObjective;
    // The goal is the number of touchables the objective names: three ids mean three pictures to
    // paint, and calculateGoals copies that into the page.
    kNumObjetivosToShow = int(objetivo->listTouchablesIds.size());
    // The objective's own collider is switched off, so it does not take taps.
    if (auto* box = first->gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
    cards::markNamedTouchables(*page, *objetivo, false, false);
    if (objetivo->listTouchablesIds.empty())
        eng::Log::info("*** ATENCION!!! HAY UN OBJETIVO SIN TOUCHABLE ASOCIADOS. ESTO ES UN ERROR. ***");
    for (auto& ref : page->listTouchablesPrefabs) {
        auto* t = comp<TouchableScript>(ref);
        if (!t || !t->eTouchable) continue;
        t->showTouchable();
        if (auto* s = ref->getComponent<eng::Sprite>()) zOrder = s->sortingOrder;
        t->viewerController = this;
        t->mainController = controller;
        listAvailablePositions.push_back({t->eTouchable->posInitialX, t->eTouchable->posInitialY, 0});
        if (t->eTouchable->dictLabel && !t->eTouchable->dictLabel->empty()) t->showLabel();
    }
    if (card->touchablesRandom) {
        std::vector<eng::Vec3> points = listAvailablePositions;
        std::vector<int> order = cards::drawKeepingLast(int(points.size()));
        auto& list = page->listTouchablesPrefabs;
        for (size_t k = 0; k < list.size() && k < order.size(); ++k)
            if (list[k]) list[k]->setPosition(points[size_t(order[k])]);
        // After a shuffle the slots are used up, and the list gathers only button positions from
        // here on.
        listAvailablePositions.clear();
    }
    for (auto& ref : page->listButtonsPrefabs) {
        auto* b = comp<ButtonScript>(ref);
        if (!b || !b->eButton) continue;
        b->showButton();
        if (auto* s = ref->getComponent<eng::Sprite>()) zOrder = s->sortingOrder;
        b->viewerController = this;
        b->mainController = controller;
        listAvailablePositions.push_back({b->eButton->posInitialX, b->eButton->posInitialY, 0});
        if (b->eButton->dictLabel && !b->eButton->dictLabel->empty()) b->showLabel();
        if (b->eButton->action == "Paint") {
            // A colour value that cannot be read is reported and ends the method, so the buttons
            // after it and the statics are not shown.
            try {
                b->eButton->color = UtilitiesViewers::hexToColor(upperAscii(b->eButton->actionValue));
            } catch (const std::exception& e) {
                cards::contentError(*this, std::string("color de la paleta: ") + e.what());
                return;
            }
            paletaList.push_back(ref);
        }
    }
    for (auto& ref : page->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
            // Only the depth changes; x and y stay where showStatics left them.
            eng::Vec3 p = ref->localPosition();
            ref->setLocalPosition({p.x, p.y, 1});
        }
}

void PintarSeleccionScript::onReleaseSelectPaint(ButtonScript& b) {
    // The earlier button has to be reached before selectedButton is overwritten, or its
    // substitution image could no longer be taken down.
    if (auto* old = comp<ButtonScript>(selectedButton)) b.hideSubstitutionImage(old->gameObject());
    selectedButton = b.gameObject();
    // A button without data gives a colour with alpha 0, which the painting tap below treats as no
    // colour chosen.
    colorSelected = b.eButton ? b.eButton->color : eng::Color{0, 0, 0, 0};
    if (b.eButton && !b.eButton->imageSustitucionName.empty()) b.showSubstitutionImage();
}

bool PintarSeleccionScript::checkPixelHasAlpha(const TouchableScript& t) {
    auto* s = t.gameObject()->getComponent<eng::Sprite>();
    return s && pixelIsOpaque(*s, s->bounds(), t.tappedPosition.xy());
}

void PintarSeleccionScript::onReleaseSelectPaint(TouchableScript& t) {
    // Read before the flag is set below, so selectedIsCorrect learns whether the picture was
    // painted before this tap.
    bool was = t.wasPainted;
    // The tap must pass the container check, hit a visible pixel and have a colour chosen. Missing
    // just one of these counts as a fail, even a tap made before a colour is taken.
    if (t.checkContainer() && checkPixelHasAlpha(t) && colorSelected.a > 0) {
        if (auto* s = t.gameObject()->getComponent<eng::Sprite>()) s->color = colorSelected;
        selectedIsCorrect(true, was);
        t.wasPainted = true;
    } else {
        selectedIsCorrect(false, was);
    }
}

void PintarSeleccionScript::selectedIsCorrect(bool correct, bool wasPainted) {
    Page* page = currentPage.get();
    if (!page) return;
    if (!correct) {
        ++page->fails;
        playAudioFail();
        return;
    }
    playAudioSuccess();
    // Painting a picture again changes its colour and plays the success sound but adds nothing, so
    // the counter stands for different pictures.
    if (!wasPainted) ++page->successCounter;
    if (HasObjetivoUnico) return;
    eng::Log::info("HasObjetivoUnico");
    bool pass = true;
    if (card && card->markAllObjectives && objetivo) {
        int disabled = 0;
        for (auto& ref : page->listTouchablesPrefabs)
            if (auto* t = comp<TouchableScript>(ref);
                t && t->eTouchable && cards::names(*objetivo, t->eTouchable->id)) {
                t->showCheck();
                if (auto* ui = ref->getComponent<eng::UIItem>(); ui && !ui->enabled) ++disabled;
            }
        // With markAllObjectives the way on opens only when as many named pictures have their
        // UIItem disabled as the objective has ids: with three ids, two disabled leave pass false.
        pass = disabled == int(objetivo->listTouchablesIds.size());
    }
    // With three goals, the first and second picture tick the counter and bring a new objective;
    // the third goes to the branch below, which only ticks.
    if (page->successCounter < page->successGoals && pass) {
        if (objetivosCounter && objetivosCounter->activeInHierarchy())
            if (auto* c = objetivosCounter->getComponent<ObjetivosCounterScript>())
                c->addObjetivoConseguido();
        if (auto* os = comp<ObjectiveScript>(objetivoPrefab)) os->found = true;
        startStep(getNewRandomObjetivo());
    } else if (pass && !wasPainted && page->successCounter == page->successGoals) {
        // The last objective found is counted too, so the counter ends at its total.
        if (objetivosCounter && objetivosCounter->activeInHierarchy())
            if (auto* c = objetivosCounter->getComponent<ObjetivosCounterScript>())
                c->addObjetivoConseguido();
    }
}

void PintarSeleccionScript::update() {
    if (successSplashShowing) return;
    ViewerController::update();
    calculateGoals();
}

void PintarSeleccionScript::calculateGoals() {
    // Copied on each update, because showElements sets a new number with each page.
    if (currentPage) currentPage->successGoals = kNumObjetivosToShow;
}

void PintarSeleccionScript::calculateMaxFails() {
    maxFailsFor3Stars = cards::allowanceByEvenTouchablePages(listPages);
}

int PintarSeleccionScript::calculateStars() {
    int f = cards::pageFails(*this);
    eng::Log::info("Fallos totales: " + std::to_string(f));
    if (f <= maxFailsFor3Stars) return stars = 3;
    if (maxFailsFor3Stars == 0) maxFailsFor3Stars = int(listPages.size());
    int m = maxFailsFor3Stars;
    // With an allowance of 4, up to 4 fails keep three stars, 5 to 8 give two, 9 to 12 give one
    // and 13 or more give none.
    stars = f <= 2 * m ? 2 : f <= 3 * m ? 1 : 0;
    return stars;
}

// No star count, no redirected tap and no timed end: the splash's own tap leaves the card.
void PintarSeleccionScript::showExitoSplash() {
    if (successSplashShowing) return;
    // Set before the delay, not after it: update stops at once, and a second call during the wait
    // returns early, so one splash is made.
    successSplashShowing = true;
    startStep(showSplashAfter(1.0f));
}

eng::Step PintarSeleccionScript::showSplashAfter(float delay) {
    co_await eng::seconds(delay);
    GameObject* s = eng::engine().instantiate("Prefabs/Viewer/ExitoSplashPrefab");
    if (!s) co_return;
    exitoSplashPrefab = s;
    // The splash animation is started but not waited for, so the audio of the statics is stopped
    // without waiting for it to finish.
    if (auto* ex = s->getComponent<ExitoScript>()) startStep(ex->showExito());
    startStep(stopAllStaticsAudios());
}
