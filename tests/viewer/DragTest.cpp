/*
 * Checks what happens when a piece is let go: over its own container, over a wrong one, outside,
 * or with the rules held back. A test opens the card, closes the instruction box, sets flags on
 * the card and drops pieces by a simulated drag or through dropAt. The outcome is read from the
 * calls recorded in s.rules, such as "drop:right:in", and from the state of the piece and the
 * container. The card's flags are set after the card is built, since they are read at the time of
 * the drop.
 */
#include "ViewerTestUtil.h"

#include "viewer/ContainerScript.h"
#include "viewer/DraggableScript.h"

#include "engine/Collider.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

using vt::CardScreen;

namespace {

// A screen with the drag card open. piece and slot index the lists of the current page, so they
// are used after openAndCloseBox, when that page exists.
struct DragScreen : CardScreen {
    // Without the host the controller goes by another name (as on the free card's screen), so no
    // object carries the drag rule.
    explicit DragScreen(bool withHost = true) : CardScreen("card_drag.plist", "Arrastre") {
        // The rename comes in time because the card is built in a later frame and not in the
        // constructor.
        if (!withHost) controllerObject->setName("LibreController");
    }
    DraggableScript* piece(size_t i) {
        return element(vc->currentPage->listDraggablesPrefabs, i)->getComponent<DraggableScript>();
    }
    eng::GameObject* slot(size_t i) { return element(vc->currentPage->listContainersPrefabs, i); }
    // Presses the piece, puts its anchor at `to` and lets go.
    void dropAt(DraggableScript* d, eng::Vec2 to) {
        // Calls the handlers directly, without pointer input, so the piece lands on the exact
        // point. The press must come first, as it puts the piece in the held state that the
        // release ends.
        d->onDown();
        d->gameObject()->setPosition({to.x, to.y, 0});
        d->onRelease();
        e->frame();
    }
    int order(DraggableScript* d) { return d->gameObject()->getComponent<eng::Sprite>()->sortingOrder; }
};

} // namespace

TEST(Drop, ARealDragIntoTheRightContainer) {
    DragScreen s;
    s.openAndCloseBox();
    DraggableScript* d = s.piece(0);
    // The only drop here that goes through simulated input. The card keeps its default flags, so
    // the piece returns home and leaves a copy.
    eng::drag(*s.e, d->gameObject()->position().xy(), s.slot(0)->position().xy(), 0.3f);
    s.e->runFrames(2);
    EXPECT_EQ(std::vector<std::string>{"drop:right:in"}, s.rules->calls);
    EXPECT_EQ(1, s.vc->currentPage->successCounter);
    // the piece goes home with its own image and a small copy stays in the container
    EXPECT_EQ(eng::Vec3(300, 600, 0), d->gameObject()->localPosition());
    EXPECT_EQ(7, s.vc->currentPage->pageContainer->childCount()); // 2 slots, 2 pieces, 2 places and the copy
    auto* slot = s.slot(0)->getComponent<ContainerScript>();
    // The container has swapped its own picture for the substitute one.
    EXPECT_FALSE(slot->sprImage->rendererEnabled);
    EXPECT_TRUE(slot->sprSusticionImage->rendererEnabled);
}

TEST(Drop, RightWrongAndOutside) {
    struct Case {
        const char* what;
        size_t piece;
        eng::Vec2 to;
        const char* call;
        int order;
    };
    // Container A is at (300, 300) and B at (600, 300). The edge case lands 50 off A on both axes
    // and still counts as inside. The sorting order tells the outcomes apart: 0 after a right
    // drop, 9 on a wrong container, and 10, the value of a held piece, outside.
    for (const Case& c :
         std::array<Case, 4>{{{"right", 1, {600, 300}, "drop:right:in", 0},
                              {"wrong container", 1, {300, 300}, "drop:wrong:in", 9},
                              {"outside", 1, {450, 500}, "drop:wrong:out", 10},
                              {"on the container's edge", 0, {350, 250}, "drop:right:in", 0}}}) {
        SCOPED_TRACE(c.what);
        // A new screen for each case, so calls holds just the one drop.
        DragScreen s;
        s.openAndCloseBox();
        s.card->draggablesConsumibles = true; // no copies, the piece stays where it went
        DraggableScript* d = s.piece(c.piece);
        s.dropAt(d, c.to);
        EXPECT_EQ(std::vector<std::string>{c.call}, s.rules->calls);
        EXPECT_EQ(c.order, s.order(d));
    }
}

TEST(Drop, ARightContainerWinsOverAWrongOneUnderThePiece) {
    DragScreen s;
    s.openAndCloseBox();
    s.card->draggablesConsumibles = true;
    s.slot(1)->setLocalPosition({300, 300, 0}); // B now lies over A, before it in no order
    // With B first in the list, a search that stopped at the first container under the piece would
    // report "drop:wrong:in".
    std::swap(s.vc->currentPage->listContainersPrefabs[0], s.vc->currentPage->listContainersPrefabs[1]);
    s.dropAt(s.piece(0), {300, 300});
    EXPECT_EQ(std::vector<std::string>{"drop:right:in"}, s.rules->calls);
}

TEST(Drop, ErrorEnabledTakesTheFirstContainerAndUsedOnesAreIgnored) {
    DragScreen s;
    s.openAndCloseBox();
    s.card->errorEnabled = true;
    s.card->draggablesConsumibles = true;
    s.dropAt(s.piece(0), {300, 300});
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(1u, s.rules->used.size());
    EXPECT_EQ(s.slot(0), s.rules->used[0].get());
    s.dropAt(s.piece(1), {300, 300}); // a used container is no container
    // Container A still lies under the second piece. Had it not been skipped as used, the report
    // would be "drop:wrong:in", as in the table of RightWrongAndOutside.
    EXPECT_EQ((std::vector<std::string>{"drop:right:in", "drop:wrong:out"}), s.rules->calls);
}

TEST(Drop, ConsumableContainerTakesOnePiece) {
    DragScreen s;
    s.openAndCloseBox();
    s.card->containerConsumibles = true;
    s.card->draggablesConsumibles = true;
    DraggableScript* d = s.piece(0);
    s.dropAt(d, {300, 300});
    auto* slot = s.slot(0)->getComponent<ContainerScript>();
    EXPECT_TRUE(d->isPlacedOnContainer);
    // Taking the piece empties the container's id, so no later piece can match it.
    EXPECT_EQ("", slot->container->id);
    EXPECT_FALSE(s.slot(0)->getComponent<eng::BoxCollider>()->enabled);
    // another piece for the same container now finds a wrong one
    s.piece(1)->draggable->listContainersIds = {"A"};
    // The piece now asks for "A", but the id is empty, so the drop is wrong. It is still reported
    // as "in": the container is found even though its collider is off, unlike a used one under
    // errorEnabled.
    s.dropAt(s.piece(1), {300, 300});
    EXPECT_EQ((std::vector<std::string>{"drop:right:in", "drop:wrong:in"}), s.rules->calls);
}

TEST(Drop, WithoutTheRuleHostNothingIsTestedOrReported) {
    DragScreen s(false);
    s.openAndCloseBox();
    DraggableScript* d = s.piece(0);
    s.dropAt(d, {300, 300});
    EXPECT_TRUE(s.rules->calls.empty());
    // The piece lies right over container A, yet it stays where it was dropped and the container
    // keeps its picture. It gets its original scale back, but its sorting order remains at the
    // held value of 10.
    EXPECT_EQ(eng::Vec3(300, 300, 0), d->gameObject()->position());
    EXPECT_EQ(10, s.order(d));
    EXPECT_FLOAT_EQ(d->kOriginalScale, d->gameObject()->getComponent<eng::Sprite>()->scale.x);
    auto* slot = s.slot(0)->getComponent<ContainerScript>();
    EXPECT_TRUE(slot->sprImage->rendererEnabled);
}

TEST(Drop, ReleaseWhilePausedKeepsTheHeldLook) {
    DragScreen s;
    s.openAndCloseBox();
    // Set before the press, so both handlers run under the pause. The press still selects the
    // piece, while the release changes nothing, which leaves selected true and the order at 10.
    GameState::Instance().gamePaused = true;
    DraggableScript* d = s.piece(0);
    s.dropAt(d, {300, 300});
    EXPECT_TRUE(s.rules->calls.empty());
    EXPECT_TRUE(d->selected);
    EXPECT_EQ(10, s.order(d));
}

TEST(Drop, PiecesShowBySizeOfTheirCardType) {
    struct Case {
        const char* type;
        float big, small;
    };
    for (auto [type, big, small] :
         std::array<Case, 3>{{{"Arrastre", 1, 1}, {"Puzzle", 2, 0.5f}, {"Libre", 1.5f, 0.5f}}}) {
        SCOPED_TRACE(type);
        // Uses CardScreen itself, since DragScreen fixes the type to "Arrastre". The same content
        // is opened under each type, so the differences in scale come from the type alone.
        CardScreen s("card_drag.plist", type);
        s.openAndCloseBox();
        auto* d = s.element(s.vc->currentPage->listDraggablesPrefabs, 0)->getComponent<DraggableScript>();
        EXPECT_FLOAT_EQ(big, d->kBigScale);
        // The scale of a piece at rest, before any press.
        EXPECT_FLOAT_EQ(small, d->gameObject()->localScale().x);
    }
}
