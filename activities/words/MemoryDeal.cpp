/*
 * Prepares and deals the cards of a memory page and turns them over in sequence. createParityCards
 * doubles the page's cards, showMemoryTouchables shuffles them into the caller's list and flies
 * them to their places over several frames, and showBacks, showFaces and setColliders then work on
 * that same list. The order of the list sets both the place of a card and its turn in the flips.
 */
#include "activities/words/MemoryDeal.h"

#include "activities/words/MemoryRules.h"

#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/TavrinDebug.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

namespace memorydeal {

TouchableScript* touchableOf(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<TouchableScript>() : nullptr;
}

// Shuffling before the cut makes the kept cards a random choice. With 12 touchables and 8 couples,
// 8 stay and 8 copies follow them, 16 cards in all; with fewer touchables than couples all are
// kept. The copies stand after the originals until the deal shuffles again.
void createParityCards(ViewerController& vc, Page& page, int couples) {
    eng::random().shuffle(page.listTouchablesPrefabs);
    if (int(page.listTouchablesPrefabs.size()) > couples) page.listTouchablesPrefabs.resize(size_t(couples));
    ObjectList copies;
    for (auto& o : page.listTouchablesPrefabs) {
        auto* ts = touchableOf(o);
        if (!ts) continue;
        // Under the page, so a page left behind takes its cards with it.
        auto* c = eng::engine().clone(*o, page.pageContainer.get());
        if (!c) continue;
        c->setActive(false);
        auto* cs = c->getComponent<TouchableScript>();
        if (!cs) continue;
        // The copy gets a record of its own holding only the fields set below, so the id is not
        // carried over from the original.
        auto rec = std::make_shared<ElementTouchable>();
        if (ts->eTouchable) {
            rec->imageName = ts->eTouchable->imageName;
            rec->posInitialX = ts->eTouchable->posInitialX;
            rec->posInitialY = ts->eTouchable->posInitialY;
            rec->posInitialZ = ts->eTouchable->posInitialZ;
            rec->dictSound = ts->eTouchable->dictSound;
            rec->dictSolution = ts->eTouchable->dictSolution;
            rec->celda = ts->eTouchable->celda;
        }
        cs->eTouchable = rec;
        cs->prefab = c;
        cs->card = vc.card;
        cs->mainController = vc.gameObject();
        copies.emplace_back(c);
    }
    // Added only now, because growing the list inside the loop above would invalidate its
    // iterators.
    for (auto& c : copies)
        page.listTouchablesPrefabs.push_back(c);
}

float dealDuration(int count) {
    return 0.15f * float(count) + 0.2f + float(count) / 60.f;
}

eng::Step showMemoryTouchables(ViewerController& vc, std::shared_ptr<Page> page, ObjectList& randomList,
                               Options options) {
    if (!page || page->listTouchablesPrefabs.empty()) {
        TavrinDebug::Log("Memory: la pagina no tiene cartas que repartir");
        randomList.clear();
        co_return;
    }
    int columns = vc.card ? vc.card->numColumnas : 0;
    if (columns < 1) {
        // A deal in one column runs off the screen: the cards are laid out as near a square as they go.
        int count = int(page->listTouchablesPrefabs.size());
        // Smallest side whose square holds the cards: 12 cards give 4, since 3 x 3 is only 9.
        int square = 1;
        while (square * square < count)
            ++square;
        eng::Log::warning("Memory: " + eng::Files::shown(vc.plist ? vc.plist->source() : std::string("?")) +
                          ": txtMemColumns: " + std::to_string(columns) + "; " + std::to_string(square) +
                          " columnas");
        columns = square;
    }
    columns = memory::columnsFor(columns);
    float inc = vc.card ? float(vc.card->increment) : 0;

    auto* first = page->listTouchablesPrefabs.front().get();
    auto* firstSprite = first ? first->getComponent<eng::Sprite>() : nullptr;
    eng::Vec2 size = firstSprite ? firstSprite->untrimmedBounds().size() : eng::Vec2{};
    // For a card 200 wide and an increment of 10 the step is 210; the other mode ignores the
    // increment and gives 220.
    float sx = options.stepsByIncrement ? size.x + inc : size.x * 1.1f;
    float sy = options.stepsByIncrement ? size.y + inc : size.y * 1.1f;
    auto* fts = touchableOf(page->listTouchablesPrefabs.front());
    // Size and origin are read before the shuffle, while the first card of the page is still at
    // the front. Without a cell record the origin stays at 0, 0.
    eng::Vec3 origin{};
    if (fts && fts->eTouchable && fts->eTouchable->celda)
        origin = {fts->eTouchable->celda->posInitialX, fts->eTouchable->celda->posInitialY, 0};

    eng::random().shuffle(page->listTouchablesPrefabs);
    randomList = page->listTouchablesPrefabs;
    // The loop runs on its own copy, so the caller may change or clear randomList during the
    // frames that follow.
    ObjectList cards = randomList;
    auto places = memory::dealPositions(int(cards.size()), columns, origin, sx, sy);
    float d = 0.15f;
    for (size_t i = 0; i < cards.size(); ++i) {
        co_await eng::nextFrame();
        auto& k = cards[i];
        auto* ts = touchableOf(k);
        if (!k || !ts) continue;
        k->setLocalPosition({512, -800, 0});
        ts->mainController = options.mainController;
        eng::TweenDef def;
        def.time = 0.2f;
        def.delay = d;
        eng::moveTo(k.get(), {places[i].x, places[i].y, k->position().z}, def);
        // Grows only for cards really dealt; a skipped entry uses up its frame and leaves its
        // place empty.
        d += 0.15f;
        if (auto* s = k->getComponent<eng::Sprite>()) {
            s->sortingOrder = 2;
            s->scale = {1, 1};
        }
        k->setActive(true);
        ts->setEnabled(false); // no per-frame pointer tracking; taps still reach it
        if (options.lockAndLoadSound) {
            if (auto* box = k->getComponent<eng::BoxCollider>()) box->enabled = false;
            vc.startStep(ts->loadSound());
        }
    }
}

// The delay follows the index: the card at index 5 starts 5 x 0.06 = 0.3 s after the call, and an
// entry without a touchable leaves a gap.
void showBacks(ViewerController& vc, const ObjectList& cards) {
    for (size_t a = 0; a < cards.size(); ++a)
        if (auto* ts = touchableOf(cards[a]))
            vc.startStep(ts->showCeldaImageWithDelay(float(a) * memory::kFlipStep));
}

void showFaces(ViewerController& vc, const ObjectList& cards) {
    for (size_t a = 0; a < cards.size(); ++a)
        if (auto* ts = touchableOf(cards[a]))
            vc.startStep(ts->showTouchableImageWithDelay(float(a) * memory::kFaceStep));
}

void setColliders(const ObjectList& cards, bool on) {
    for (auto& c : cards)
        if (auto* box = c ? c->getComponent<eng::BoxCollider>() : nullptr) box->enabled = on;
}

} // namespace memorydeal
