/*
 * Runs a page of tiles that must be tapped in the order of their orderSolution. showElements reads
 * where the answer line begins, then showTouchables shuffles the tiles into rows and counts the
 * ranked ones as goals. Each tap reaches selectedIsCorrect, which compares the tile with those
 * still in the page's list, and a right tile leaves that list and flies to the answer line.
 * firstPosition and lastPosition carry the line's state from tap to tap, so they must be set
 * before the first one.
 */
#include "activities/cards/SeleccionOrdenadoScript.h"

#include "activities/cards/CardsCommon.h"

#include "viewer/ButtonScript.h"
#include "viewer/ContainerScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

#include <algorithm>

using cards::comp;
using eng::GameObject;

namespace ordering {

// Fills rows from left to right; a is the right edge of the last tile and o the drop of the
// present row. With rowSize 500, paddings 10 and 5 and three tiles of 200 by 40, the centres are
// 110 and 320, then the third would need 630 against a limit of 510, so it opens a row at offset
// 45 with centre 110.
std::vector<Placed> layoutTiles(const std::vector<Tile>& tiles, int rowSize, int paddingX, int paddingY) {
    std::vector<Placed> out;
    float a = 0, o = 0;
    for (const Tile& t : tiles) {
        if (a + t.w + float(paddingX) > float(rowSize + paddingX)) {
            a = 0;
            o += t.h + float(paddingY);
        }
        float x = a + t.w / 2 + float(paddingX);
        out.push_back({x, o});
        a = x + t.w / 2;
    }
    return out;
}

} // namespace ordering

namespace {

eng::Vec2 tileSize(GameObject* o) {
    auto* box = o ? o->getComponent<eng::BoxCollider>() : nullptr;
    return box ? box->size : eng::Vec2{};
}

// Gives -1 for a tile without data, the same value that marks a distractor, so callers can test
// for a rank of 0 or more.
int rankOf(const eng::Ref<GameObject>& o) {
    auto* t = comp<TouchableScript>(o);
    return t && t->eTouchable ? t->eTouchable->orderSolution : -1;
}

} // namespace

const eng::HandlerTable& SeleccionOrdenadoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(GeneralControllerScript::handlers())
                              .on("clickInfoBox", &SeleccionOrdenadoScript::clickInfoBox);
    return t;
}

void SeleccionOrdenadoScript::start() {
    if (!controller) controller = gameObject();
    if (!initCard()) return;
    initPages();
    if (counterPrefab) counterPrefab->setActive(false);
    calculateMaxFails();
    showInfoBox();
}

void SeleccionOrdenadoScript::update() {
    if (successSplashShowing) return;
    ViewerController::update();
}

void SeleccionOrdenadoScript::showElements() {
    Page* page = currentPage.get();
    if (!page || !card) return;
    listAvailablePositions.clear();
    cards::showBackground(*this, sprBackground.get(), -1);
    const std::string& lang = GameState::Instance().activeUserLanguaje;
    for (auto& ref : page->listButtonsPrefabs)
        if (auto* b = comp<ButtonScript>(ref); b && b->eButton) {
            b->mainController = controller;
            b->showButton();
            // Keeps a copy of the button's element for clickInfoBox to play. If several buttons
            // have a sound in this language, the last one wins.
            if (!b->eButton->getAutoSoundForLanguage(lang).empty()) elementAutoSound = *b->eButton;
        }
    for (auto& ref : page->listStaticsPrefabs)
        if (auto* s = comp<StaticScript>(ref)) {
            s->mainController = controller;
            s->showStatics();
        }
    auto* start = page->listPositionsPrefabs.empty()
                      ? nullptr
                      : comp<PositionScript>(page->listPositionsPrefabs.front());
    if (!start || !start->ePosition) {
        cards::contentError(*this, "la pagina no tiene posicion para la respuesta");
        return;
    }
    const ElementPosition& p = *start->ePosition;
    // Both positions start one padding to the left of the place given by the page. From here on
    // lastPosition.x is the left edge of the next answer tile, and firstPosition.y the height of
    // the present line.
    firstPosition =
        lastPosition = {p.posInitialX - float(card->paddingX), p.posInitialY, float(p.posInitialZ)};
    showTouchables();
}

void SeleccionOrdenadoScript::showTouchables() {
    Page* page = currentPage.get();
    for (auto& ref : page->listTouchablesPrefabs)
        if (auto* t = comp<TouchableScript>(ref)) {
            t->mainController = controller;
            t->showTouchable();
            // A word tile's sliced picture is sized at twice its box: drawn at half, it is the box.
            if (auto* sp = ref->getComponent<eng::Sprite>(); sp && t->isWordTile()) sp->scale = {0.5f, 0.5f};
        }
    std::vector<int> order = cards::drawKeepingLast(int(page->listTouchablesPrefabs.size()));
    std::vector<ordering::Tile> tiles;
    for (int k : order) {
        eng::Vec2 size = tileSize(page->listTouchablesPrefabs[size_t(k)].get());
        tiles.push_back({size.x, size.y});
    }
    auto placed = ordering::layoutTiles(tiles, card->rowSize, card->paddingX, card->paddingY);
    int goals = 0;
    // placed runs parallel to the shuffled order, not to the page's list, so slot i belongs to
    // tile order[i]. The x is replaced, while the row offset is taken off the tile's own y.
    for (size_t i = 0; i < order.size(); ++i) {
        GameObject* o = page->listTouchablesPrefabs[size_t(order[i])].get();
        if (!o) continue;
        if (rankOf(o) >= 0) ++goals;
        eng::Vec3 now = o->position();
        o->setPosition({placed[i].x, now.y - placed[i].rowOffset, now.z});
    }
    page->successGoals = goals;
}

// Judges one tapped tile and, if it is right, moves it to the answer line. The body never waits:
// the tweens are started and left to run.
eng::Step SeleccionOrdenadoScript::selectedIsCorrect(GameObject* o) {
    Page* page = currentPage.get();
    auto* t = o ? o->getComponent<TouchableScript>() : nullptr;
    if (!page || !t || !t->eTouchable || !card) co_return;
    int r = t->eTouchable->orderSolution;
    // A distractor plays the fail sound but adds nothing to the page's fails, so it costs no
    // stars.
    if (r == -1) {
        eng::Log::info("playAudioFail...");
        playAudioFail();
        co_return;
    }
    auto& tiles = page->listTouchablesPrefabs;
    eng::Log::info("Tocables: " + std::to_string(tiles.size()) +
                   ", firstPosition.x: " + std::to_string(firstPosition.x));
    bool wrong = false;
    // A tile is wrong while a lower rank is still waiting. With ranks 0, 1, 1, 2 and the 0 already
    // placed, either 1 is accepted, but the 2 is refused until both are gone.
    for (auto& other : tiles) {
        int rank = rankOf(other);
        if (rank >= 0 && rank < r) {
            eng::Log::info("Error");
            wrong = true;
        }
    }
    if (wrong) {
        eng::Log::info("playAudioFail...");
        playAudioFail();
        ++page->fails;
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::OutElastic;
        eng::shakeScale(o, {0.8f, 0.8f, 0}, def);
        co_return;
    }
    eng::Log::info("playAudioSuccess...");
    playAudioSuccess();
    // Taking the tile out of the list is what lets the next rank pass the check above.
    tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [&](auto& x) { return x.get() == o; }),
                tiles.end());
    ++page->successCounter;
    eng::Vec2 size = tileSize(o);
    // With rowSize 500, a start at 100, padding 10 and tiles 200 wide, the first two go to centres
    // 200 and 410. The third would reach 720, over the limit of 564, so it starts a lower line at
    // 36, which is 64 left of the start.
    if (lastPosition.x + size.x > float(card->rowSize) + kLineIndent) {
        lastPosition.x = firstPosition.x - kLineIndent;
        firstPosition.y -= size.y + float(card->paddingY);
    }
    eng::TweenDef def;
    def.time = 0.5f;
    def.ease = eng::Ease::OutElastic;
    eng::moveTo(o, {lastPosition.x + size.x / 2, firstPosition.y, o->position().z}, def);
    lastPosition = {lastPosition.x + size.x + float(card->paddingX), firstPosition.y, lastPosition.z};
    if (auto* box = o->getComponent<eng::BoxCollider>()) box->enabled = false;
}

int SeleccionOrdenadoScript::getNumGoals(const Page& page) const {
    return cards::dragGoals(card.get(), page);
}

void SeleccionOrdenadoScript::calculateMaxFails() {
    maxFailsFor3Stars = cards::allowanceByDraggables(listPages);
}

int SeleccionOrdenadoScript::calculateStars() {
    stars = cards::starsDragRule(cards::pageFails(*this), maxFailsFor3Stars, int(listPages.size()));
    return stars;
}

void SeleccionOrdenadoScript::showExitoSplash() {
    startStep(showExitoSplashWithStarsAndDelay(calculateStars(), 1.5f));
}

// The sound waits for this tap, so it starts once the info box has been told to hide.
void SeleccionOrdenadoScript::clickInfoBox(GameObject*) {
    hideInfoBox();
    if (elementAutoSound) startStep(loadSoundType(*elementAutoSound, elementAutoSound->autoSound));
}
