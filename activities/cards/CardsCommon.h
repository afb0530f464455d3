#pragma once
#include "viewer/Page.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Step.h"

#include <memory>
#include <string>
#include <vector>

class ViewerController;
class Card;
struct ElementObjective;
namespace eng {
class Sprite;
}

// Pieces the selection, drag, ordering, counting, differences, paint and free screens share.
namespace cards {

template <class T> T* comp(const eng::Ref<eng::GameObject>& o) {
    return o ? o->getComponent<T>() : nullptr;
}

// Content the card's rule needs and the page lacks: logged; the caller ends its step.
void contentError(const ViewerController& vc, const std::string& what);

// The card's background picture on `background`, at the given sorting order.
void showBackground(const ViewerController& vc, eng::Sprite* background, int order);
// The pages' holder "ContainerPages" moves under the background object, keeping where it is.
void pagesUnderBackground(eng::Sprite* background);

// Draw orders, as indexes into the original list.
// Each next place from 0 up to (left - 1), upper bound excluded: the last item keeps the last place.
std::vector<int> drawKeepingLast(int count, eng::Random& random);
std::vector<int> drawKeepingLast(int count);
// Each next place from all places left.
std::vector<int> drawFromAll(int count, eng::Random& random);
std::vector<int> drawFromAll(int count);

// The drag card's goals of a page: its containers ("Puzzle", and "Arrastre" without consumable
// draggables), the draggables that name a container ("Arrastre" with them), else 0.
int dragGoals(const Card* card, const Page& page);

// Star rules.
// Drag and ordering cards: F <= M 3; T = 2M (the page count when M is 0): F <= T 2, F <= 1.5 T 1, else 0.
int starsDragRule(int fails, int maxFails, int pages);
// Counting card and puzzle pieces: 3, 2, 1 up to M, 2M, 3M fails, else 0.
int starsSteps(int fails, int maxFails);
// Differences: all found 3, half 2, more than one 1, else 0.
int starsDifferences(int successes, int goals);

// Fail allowances for three stars, page by page: a fifth of the page's goals (truncated), or when that
// is 0, one for a page of more than three draggables (drag and ordering cards) or for an even-numbered
// page of more than three touchables (selection and select-and-paint cards).
int allowanceByDraggables(const std::vector<std::shared_ptr<Page>>& pages);
int allowanceByEvenTouchablePages(const std::vector<std::shared_ptr<Page>>& pages);

// Sum of the fails of the card's pages.
int pageFails(const ViewerController& vc);

// Switches an element's UI item and box collider off (or on).
void setTappable(eng::GameObject* o, bool on);
// The picture named by an image file name (extension dropped) on the object's sprite.
void setImage(eng::GameObject* o, const std::string& imageFileName);
// Whether the object stands outside the camera's view of the design area.
bool outsideView(const eng::GameObject* o);

// Objectives (selection and select-and-paint cards).
bool names(const ElementObjective& objective, const std::string& touchableId);
// Every touchable of the page that the objective names becomes a right answer; with `clearOthers`
// set, the others stop being one; with `raise` the named ones come to the front.
void markNamedTouchables(const Page& page, const ElementObjective& objective, bool clearOthers, bool raise);
// One pick of the next objective of the page: the shown one goes, a random one of those left shows
// 1.1 s later at its place, its touchables become the right answers and it leaves the page's list
// (by identity). A page with no objective left ends the pick after hiding the old one.
eng::Step pickObjective(std::shared_ptr<Page> page, eng::Ref<eng::GameObject>& shown,
                        std::shared_ptr<ElementObjective>& current);

// Removes the page's objective elements at those indexes and destroys them; indexes past the list are
// content errors (logged) and remove nothing.
void removeObjectivesAt(const ViewerController& vc, Page& page, const std::vector<int>& indexes);
// After `delay`, an active objectives counter starts again at 0 of the page's goals.
eng::Step resetObjetivosCounter(eng::Ref<eng::GameObject> counter, std::shared_ptr<Page> page, float delay);

// The background scroll-in that no step starts by itself (a screen may bind it), each part ending in
// the handler of the next on `handlers`: after 1 s the background's collider goes off and it moves
// half a screen right in 1 s ("scrollToRight"), back a whole screen in 2 s after 0.5 s
// ("scrollToCenter"), half a screen right in 1 s after 0.5 s ("onCompleteScroll"); endScroll switches
// the collider on again and lets play input through.
eng::Step scrollIn(eng::Ref<eng::Sprite> background, eng::Ref<eng::GameObject> handlers);
void scrollToRight(eng::Sprite* background, eng::GameObject* handlers);
void scrollToCenter(eng::Sprite* background, eng::GameObject* handlers);
void endScroll(eng::Sprite* background);

// A faint copy of a draggable's picture at its place ("DraggablePlaceHolder"), kept as its ghost.
eng::GameObject* makeGhost(const ViewerController& vc, eng::GameObject* draggable, float alpha, int order);

} // namespace cards
