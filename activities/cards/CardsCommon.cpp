/*
 * Gathers the plain rules and small scene helpers that the card screens call: shuffles, goal
 * counts, star and allowance sums, objective picking, background scrolling and drag ghosts. The
 * functions keep no state of their own; they work on the controller, page and sprites handed to
 * them. The helpers that wait are steps, and they check their objects again once the wait is over.
 * The scroll is a chain: each tween names the handler that must start the next part, and endScroll
 * closes it by clearing gamePaused.
 */
#include "activities/cards/CardsCommon.h"

#include "viewer/DraggableScript.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

namespace cards {

// Can be called before a card or page is set: the log then shows "?" for the folder and 0 for the
// page.
void contentError(const ViewerController& vc, const std::string& what) {
    std::string where = vc.card ? vc.card->folderName : std::string("?");
    int page = vc.currentPage ? vc.currentPage->numPage : 0;
    TavrinDebug::Log(TavrinDebug::LOGERROR,
                     "Error de contenido en " + where + ", pagina " + std::to_string(page) + ": " + what);
}

void showBackground(const ViewerController& vc, eng::Sprite* bg, int order) {
    // A card without a background picture leaves the sprite exactly as it was, including its
    // visibility and sorting order.
    if (!bg || !vc.card || vc.card->imageBackground.empty()) return;
    if (vc.spriteCollectionData) bg->setAtlas(vc.spriteCollectionData);
    bg->setSprite(UtilitiesViewers::stringWithoutExtension(vc.card->imageBackground));
    bg->rendererEnabled = true;
    bg->sortingOrder = order;
}

void pagesUnderBackground(eng::Sprite* bg) {
    eng::GameObject* holder = eng::engine().find(ViewerController::kPagesContainerName);
    // Once parented, the pages move along with the background, for example during the scroll.
    if (bg && holder) holder->setParent(bg->gameObject(), true);
}

// The upper bound of range is excluded, so with n items left the last position cannot be drawn
// until it is the only one. For count 3 the first draw takes 0 or 1, the second takes the other,
// and 2 comes out last. A count of zero or less gives an empty list.
std::vector<int> drawKeepingLast(int count, eng::Random& random) {
    std::vector<int> left(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        left[size_t(i)] = i;
    std::vector<int> out;
    while (!left.empty()) {
        int n = int(left.size());
        // With one item left the range would be empty, so the index is set to 0 without asking the
        // generator.
        int i = n > 1 ? random.range(0, n - 1) : 0;
        out.push_back(left[size_t(i)]);
        left.erase(left.begin() + i);
    }
    return out;
}

// A full shuffle: the bound is the number of items left, so the last one can be drawn at any turn.
// Each index comes out exactly once because it is erased after being drawn.
std::vector<int> drawFromAll(int count, eng::Random& random) {
    std::vector<int> left(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        left[size_t(i)] = i;
    std::vector<int> out;
    while (!left.empty()) {
        int i = random.range(0, int(left.size()));
        out.push_back(left[size_t(i)]);
        left.erase(left.begin() + i);
    }
    return out;
}

std::vector<int> drawKeepingLast(int count) {
    return drawKeepingLast(count, eng::random());
}
std::vector<int> drawFromAll(int count) {
    return drawFromAll(count, eng::random());
}

int dragGoals(const Card* card, const Page& page) {
    if (!card) return 0;
    if (card->type == "Puzzle") return int(page.listContainersPrefabs.size());
    if (card->type != "Arrastre") return 0;
    if (!card->draggablesConsumibles) return int(page.listContainersPrefabs.size());
    // With consumable draggables the goals are pieces, not containers: three draggables of which
    // one names no container give 2.
    int n = 0;
    for (auto& ref : page.listDraggablesPrefabs)
        if (auto* d = comp<DraggableScript>(ref);
            d && d->draggable && !d->draggable->listContainersIds.empty())
            ++n;
    return n;
}

// With maxFails 2, up to 2 fails give 3 stars, 3 or 4 give 2, 5 or 6 give 1, and 7 gives 0. With
// maxFails 0 and 4 pages the middle limit is 4, so 1 to 4 fails give 2 stars and 5 or 6 give 1.
int starsDragRule(int fails, int maxFails, int pages) {
    if (fails <= maxFails) return 3;
    int t = maxFails == 0 ? pages : 2 * maxFails;
    if (fails <= t) return 2;
    return 1.5 * t >= fails ? 1 : 0;
}

// With maxFails 0 all the limits fall together, so a single fail already gives 0 stars.
int starsSteps(int fails, int maxFails) {
    if (fails <= maxFails) return 3;
    if (fails <= 2 * maxFails) return 2;
    if (fails <= 3 * maxFails) return 1;
    return 0;
}

int starsDifferences(int s, int g) {
    if (s == g) return 3;
    // The half is an integer division: of 7 goals, 3 found are enough for two stars, 2 give one
    // star and 1 gives none.
    if (s >= g / 2) return 2;
    return s > 1 ? 1 : 0;
}

// Needs successGoals set on the pages beforehand. A page of 12 goals adds 2; a page of 4 goals
// truncates to 0 and adds 1 only if it has at least 4 draggables.
int allowanceByDraggables(const std::vector<std::shared_ptr<Page>>& pages) {
    int m = 0;
    for (auto& p : pages) {
        int g = int(float(p->successGoals) * 0.2f);
        m += g != 0 ? g : (p->listDraggablesPrefabs.size() > 3 ? 1 : 0);
    }
    return m;
}

int allowanceByEvenTouchablePages(const std::vector<std::shared_ptr<Page>>& pages) {
    int m = 0, n = 0;
    for (auto& p : pages) {
        // Counted before use, so page numbers start at 1 and the even ones are the second, fourth
        // and so on.
        ++n;
        int g = int(float(p->successGoals) * 0.2f);
        m += g != 0 ? g : (n % 2 == 0 && p->listTouchablesPrefabs.size() > 3 ? 1 : 0);
    }
    return m;
}

int pageFails(const ViewerController& vc) {
    int f = 0;
    for (auto& p : vc.listPages)
        f += p->fails;
    return f;
}

// The two components are switched independently, so an object that has only one of them is still
// handled.
void setTappable(eng::GameObject* o, bool on) {
    if (!o) return;
    if (auto* ui = o->getComponent<eng::UIItem>()) ui->enabled = on;
    if (auto* box = o->getComponent<eng::BoxCollider>()) box->enabled = on;
}

void setImage(eng::GameObject* o, const std::string& imageFileName) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr)
        s->setSprite(UtilitiesViewers::stringWithoutExtension(imageFileName));
}

// The view runs from 0,0 to the design size. A point exactly on the edge counts as inside, z is
// ignored, and a null object is reported as not outside.
bool outsideView(const eng::GameObject* o) {
    if (!o) return false;
    eng::Vec2 d = eng::engine().designSize();
    eng::Vec3 p = o->position();
    return p.x < 0 || p.y < 0 || p.x > d.x || p.y > d.y;
}

bool names(const ElementObjective& o, const std::string& id) {
    return std::find(o.listTouchablesIds.begin(), o.listTouchablesIds.end(), id) != o.listTouchablesIds.end();
}

// Without clearOthers, marks left by an earlier objective stay, so right answers add up from call
// to call.
void markNamedTouchables(const Page& page, const ElementObjective& objective, bool clearOthers, bool raise) {
    for (auto& ref : page.listTouchablesPrefabs) {
        auto* t = comp<TouchableScript>(ref);
        if (!t || !t->eTouchable) continue;
        if (names(objective, t->eTouchable->id)) {
            t->correctOne = true;
            if (raise) {
                eng::Vec3 p = ref->localPosition();
                // Only the depth changes; x and y stay, so the touchable does not shift on screen.
                ref->setLocalPosition({p.x, p.y, -5});
            }
        } else if (clearOthers) {
            t->correctOne = false;
        }
    }
}

// shown and current are references used by a step that waits, so the caller's variables must
// outlive it. The page is held by shared pointer and stays alive through the wait.
eng::Step pickObjective(std::shared_ptr<Page> page, eng::Ref<eng::GameObject>& shown,
                        std::shared_ptr<ElementObjective>& current) {
    if (eng::GameObject* old = shown.get()) old->setActive(false);
    if (!page || page->listObjectivesPrefabs.empty()) co_return;
    int r = eng::random().range(0, int(page->listObjectivesPrefabs.size()));
    eng::Ref<eng::GameObject> picked = page->listObjectivesPrefabs[size_t(r)];
    // Stored before the wait, so that the next pick knows which object to hide.
    shown = picked;
    co_await eng::seconds(1.1f);
    auto* os = comp<ObjectiveScript>(picked);
    if (!os || !os->eObjective) co_return;
    picked->setActive(true);
    os->showObjectiveWithFirstTimeScaleEffect();
    if (auto* s = picked->getComponent<eng::Sprite>()) s->sortingOrder = 5;
    picked->setPosition({os->eObjective->posInitialX, os->eObjective->posInitialY, -2});
    current = os->eObjective;
    // clearOthers is set here, so the answers of the previous objective stop being right as the
    // new ones are marked.
    markNamedTouchables(*page, *current, true, true);
    os->playSound();
    auto& list = page->listObjectivesPrefabs;
    // Erased by identity and not by r, because the list may have changed during the wait and the
    // index could then point to another objective.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& o) { return o.get() == picked.get(); }),
               list.end());
    co_await eng::nextFrame();
}

void removeObjectivesAt(const ViewerController& vc, Page& page, const std::vector<int>& indexes) {
    eng::Log::info("removeIndexFromObjectivesList");
    auto& list = page.listObjectivesPrefabs;
    // Indexes are turned into objects before anything is erased, since each erase shifts the later
    // positions. With indexes 0 and 2, both refer to the list as it was on entry.
    std::vector<eng::GameObject*> gone;
    for (int i : indexes) {
        if (i < 0 || i >= int(list.size())) {
            contentError(vc, "no hay objetivo " + std::to_string(i));
            continue;
        }
        if (list[size_t(i)]) gone.push_back(list[size_t(i)].get());
    }
    for (eng::GameObject* o : gone) {
        // The entry leaves the list before its object is destroyed, so the page keeps no reference
        // to it.
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.get() == o; }),
                   list.end());
        eng::engine().destroy(o);
    }
}

eng::Step resetObjetivosCounter(eng::Ref<eng::GameObject> counter, std::shared_ptr<Page> page, float delay) {
    co_await eng::seconds(delay);
    // Checked after the delay, as the counter may have been hidden in the meantime; successGoals
    // is also read only now, so the current value is used.
    if (!counter || !counter->activeInHierarchy() || !page) co_return;
    if (auto* c = counter->getComponent<ObjetivosCounterScript>())
        c->initWithTotalObjetivos(page->successGoals);
}

namespace {
// Moves the background by a number of screen widths, negative to the left, then calls the handler
// named next on handlers. The target is worked out from the position at the call, before the delay
// has passed. The parts 0.5, -1 and 0.5 add up to 0, which brings the background back to where it
// began.
void scrollBy(eng::Sprite* bg, float screens, float time, float delay, const char* next,
              eng::GameObject* handlers) {
    if (!bg) return;
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::Linear;
    def.delay = delay;
    def.onComplete = next;
    def.onCompleteTarget = handlers;
    eng::GameObject* o = bg->gameObject();
    eng::Vec3 p = o->position();
    eng::moveTo(o, {p.x + screens * eng::engine().designSize().x, p.y, p.z}, def);
}
} // namespace

eng::Step scrollIn(eng::Ref<eng::Sprite> background, eng::Ref<eng::GameObject> handlers) {
    co_await eng::seconds(1);
    if (!background) co_return;
    // The collider stays off for the whole chain; endScroll is what switches it on again.
    if (auto* box = background->gameObject()->getComponent<eng::BoxCollider>()) box->enabled = false;
    scrollBy(background.get(), 0.5f, 1, 0, "scrollToRight", handlers.get());
}

void scrollToRight(eng::Sprite* bg, eng::GameObject* handlers) {
    scrollBy(bg, -1, 2, 0.5f, "scrollToCenter", handlers);
}

void scrollToCenter(eng::Sprite* bg, eng::GameObject* handlers) {
    scrollBy(bg, 0.5f, 1, 0.5f, "onCompleteScroll", handlers);
}

void endScroll(eng::Sprite* bg) {
    if (auto* box = bg ? bg->gameObject()->getComponent<eng::BoxCollider>() : nullptr) box->enabled = true;
    // Runs even without a background, so the game is not left paused when there is nothing to
    // scroll.
    GameState::Instance().gamePaused = false;
}

eng::GameObject* makeGhost(const ViewerController& vc, eng::GameObject* o, float alpha, int order) {
    auto* d = o ? o->getComponent<DraggableScript>() : nullptr;
    if (!d || !d->draggable) return nullptr;
    // The ghost shares the draggable's parent, which is what makes copying the local position put
    // it in the same place.
    eng::GameObject* ghost = eng::engine().createObject("DraggablePlaceHolder", o->parent());
    auto* s = ghost->addComponent<eng::Sprite>();
    s->setAtlas(vc.spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(d->draggable->imageName));
    s->color = {1, 1, 1, alpha};
    s->sortingOrder = order;
    ghost->setLocalPosition(o->localPosition());
    // The draggable keeps the link to its ghost; a later call replaces that link with the new one.
    d->placeHolderPrefab = ghost;
    return ghost;
}

} // namespace cards
