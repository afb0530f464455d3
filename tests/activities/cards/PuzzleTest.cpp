#include "CardsTestUtil.h"

#include "activities/cards/PuzzleScript.h"

#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"

#include "core/GameState.h"

#include <gtest/gtest.h>

using namespace ct;

namespace {

// A screen of its own holding the puzzle controller as the system leaves it to one: the controller
// on "SeleccionArrastreController", a piece behaviour on each draggable.
struct PuzzleScreen {
    explicit PuzzleScreen(const std::string& plist) : w(plist, "Puzzle", "JuegosSelectorScene") {
        w.e->createObject("ContainerPages");
        host = w.e->createObject("SeleccionArrastreController");
        pz = host->addComponent<PuzzleScript>();
        w.e->frame();
        pz->showElements(pz->listPages);
        for (auto& ref : pz->currentPage->listDraggablesPrefabs) {
            auto* p = ref->addComponent<PuzzleDraggableScript>();
            p->prefab = ref;
            p->draggable = ref->getComponent<DraggableScript>()->draggable;
            p->mainController = host;
            pieces.push_back(p);
        }
        w.e->frame();
    }
    // Lets a piece go at a point.
    void drop(int piece, eng::Vec2 at) {
        auto* p = pieces[size_t(piece)];
        p->onDown();
        p->gameObject()->setPosition({at.x, at.y, -4});
        p->onRelease();
        w.e->frame();
    }
    CardsScreen w;
    eng::GameObject* host = nullptr;
    PuzzleScript* pz = nullptr;
    std::vector<PuzzleDraggableScript*> pieces;
};

std::string hole(const std::string& id, float x) {
    return element("pic1.png", x, 400, kv("containerId", s(id)));
}
std::string piece(const std::string& image, const std::string& id, float x) {
    return element(image, x, 120, kv("containerIds", arr({s(id)})));
}

} // namespace

TEST(PuzzlePieces, DropOutcomes) {
    // The hole of h2 overlaps that of h1 on its right.
    PuzzleScreen s(cardPlist(
        "", {fullPage({{"ContainerElements", arr({hole("h0", 200), hole("h1", 500), hole("h2", 560)})},
                       {"DraggableElements",
                        arr({piece("pic3.png", "h0", 200), piece("pic4.png", "h1", 500)})}})}));
    Page& p = *s.pz->currentPage;
    auto first = eng::Ref<eng::GameObject>(s.pieces[0]->gameObject());
    auto second = eng::Ref<eng::GameObject>(s.pieces[1]->gameObject());

    s.drop(0, {800, 650});
    EXPECT_EQ(1, s.pz->fails);
    EXPECT_NEAR(800, first->position().x, 0.5f); // stays where let go
    EXPECT_FLOAT_EQ(-4, first->position().z);

    s.drop(0, {470, 420});
    EXPECT_EQ(2, s.pz->fails);
    EXPECT_NEAR(500, first->position().x, 0.5f); // moved onto the wrong hole first
    EXPECT_EQ("h1", s.pieces[0]->ContainerWhereDragged()->getComponent<ContainerScript>()->container->id);

    // Over h1 and h2 at once: only the first in page order judges.
    s.drop(1, {540, 400});
    EXPECT_EQ(1, p.successCounter);
    EXPECT_EQ(2, s.pz->fails);
    EXPECT_FALSE(second);

    s.drop(0, {1100, 400});
    EXPECT_EQ(3, s.pz->fails);
    EXPECT_NEAR(200, first->localPosition().x, 0.5f); // off the screen: home again
}

TEST(PuzzlePieces, StarSteps) {
    PuzzleScreen s(cardPlist("", {fullPage({{"ContainerElements", arr({hole("h0", 200)})},
                                            {"DraggableElements", arr({piece("pic3.png", "h0", 200)})}})}));
    EXPECT_EQ(1, s.pz->maxFailsFor3Stars);
    s.pz->maxFailsFor3Stars = 2;
    for (auto [fails, stars] :
         std::vector<std::pair<int, int>>{{2, 3}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {7, 0}}) {
        s.pz->currentPage->fails = fails;
        EXPECT_EQ(stars, s.pz->calculateStars()) << fails;
    }
}
