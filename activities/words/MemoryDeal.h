#pragma once
#include "viewer/Page.h"

#include "engine/Step.h"

#include <memory>

class ViewerController;
class TouchableScript;

// The deal that both memory screens share: the cards fly in one a frame and land in rows.
namespace memorydeal {

struct Options {
    bool stepsByIncrement = true; // column and row steps: size + increment (else size x 1.1)
    bool lockAndLoadSound = true; // colliders off and each card's own sound loaded once placed
    eng::Ref<eng::GameObject> mainController;
};

// Keeps `couples` shuffled touchables of the page and adds a copy of each under the page's container.
void createParityCards(ViewerController& vc, Page& page, int couples);
// Shuffles the page's cards into `randomList` at once, then places one card a frame. Ends when the
// last card is placed.
eng::Step showMemoryTouchables(ViewerController& vc, std::shared_ptr<Page> page, ObjectList& randomList,
                               Options options);
// Every card shows its back, 0.06 s after the one before.
void showBacks(ViewerController& vc, const ObjectList& cards);
// Every card shows its face, 0.12 s after the one before.
void showFaces(ViewerController& vc, const ObjectList& cards);
void setColliders(const ObjectList& cards, bool on);
TouchableScript* touchableOf(const eng::Ref<eng::GameObject>& o);
// Seconds until the last of `count` cards has landed, from the start of the deal.
float dealDuration(int count);

} // namespace memorydeal
