#pragma once
#include "viewer/Page.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"

#include <string>
#include <vector>

class ViewerController;
class Card;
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

// Star rules.
// Drag and ordering cards: F <= M 3; T = 2M (the page count when M is 0): F <= T 2, F <= 1.5 T 1, else 0.
int starsDragRule(int fails, int maxFails, int pages);
// Counting card and puzzle pieces: 3, 2, 1 up to M, 2M, 3M fails, else 0.
int starsSteps(int fails, int maxFails);
// Differences: all found 3, half 2, more than one 1, else 0.
int starsDifferences(int successes, int goals);

// Sum of the fails of the card's pages.
int pageFails(const ViewerController& vc);

// Switches an element's UI item and box collider off (or on).
void setTappable(eng::GameObject* o, bool on);
// The picture named by an image file name (extension dropped) on the object's sprite.
void setImage(eng::GameObject* o, const std::string& imageFileName);
// Whether the object stands outside the camera's view of the design area.
bool outsideView(const eng::GameObject* o);

} // namespace cards
