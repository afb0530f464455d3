/*
 * Plays drag-and-drop cards in a headless engine and checks the page's counters, where the pieces
 * end up and which copies stay behind. Each test builds its page as plist text and reads the
 * results from the controller's current page. Tests that need card flags create the screen
 * unopened, set the flags and then open it. Those that drag first close the information box, then
 * advance the clock after the drop so that movements finish before positions are compared.
 */
#include "CardsTestUtil.h"

#include "activities/cards/SeleccionArrastreScript.h"

#include "viewer/DraggableScript.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Sprite.h"
#include "engine/UI.h"

#include <gtest/gtest.h>

using namespace ct;

namespace {

// The id is what a piece must list in its containerIds for this container to be its home.
std::string container(const std::string& image, const std::string& id, float x, float y) {
    return element(image, x, y, kv("containerId", s(id)));
}
// An empty containerId gives an empty containerIds array, that is, a piece without any home.
std::string draggable(const std::string& image, const std::string& containerId, float x, float y) {
    std::vector<std::string> ids;
    if (!containerId.empty()) ids.push_back(s(containerId));
    return element(image, x, y, kv("containerIds", arr(ids)) + kv("initialZ", s("6")));
}

// Two homes below, two pieces above: pic3 belongs in "a" (left), pic4 in "b" (right).
std::string twoPairs() {
    return fullPage({{"ContainerElements",
                      arr({container("pic1.png", "a", 300, 250), container("pic2.png", "b", 700, 250)})},
                     {"DraggableElements",
                      arr({draggable("pic3.png", "a", 300, 550), draggable("pic4.png", "b", 700, 550)})}});
}

// Drops the depth, so the result can serve both as the start of a drag and for comparing places on
// the screen.
eng::Vec2 at(const eng::Ref<eng::GameObject>& o) {
    return o->position().xy();
}

} // namespace

// Each case drags the left piece from (300, 550) to one target on a fresh screen. Its own home is
// at (300, 250); the one at (700, 250) belongs to the other piece.
TEST(ArrastreScreen, DropOutcomes) {
    struct Case {
        const char* name;
        bool returnDraggable, errorEnabled;
        eng::Vec2 to;
        int successes, fails;
        bool backHome, copyLeft;
    };
    // The last two rows are not judged at all, yet they differ: a piece dropped beside the homes
    // stays there, while one dropped off the screen comes back even with returnDraggable off.
    // Showing errors also sends the piece back, but leaves a copy on the wrong home.
    const Case cases[] = {
        {"right", true, false, {300, 250}, 1, 0, false, false},
        {"wrong, sent back", true, false, {700, 250}, 0, 1, true, false},
        {"wrong, left there", false, false, {700, 250}, 0, 1, false, false},
        {"wrong with errors shown", false, true, {700, 250}, 0, 1, true, true},
        {"beside every home", false, false, {500, 420}, 0, 0, false, false},
        {"off the screen", false, false, {1100, 420}, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardsScreen w(cardPlist("", {twoPairs()}), "Arrastre", "Arrastre", false);
        // The flags go in before open, so the page is built with them.
        w.card->draggablesConsumibles = true;
        w.card->returnDraggable = c.returnDraggable;
        w.card->errorEnabled = c.errorEnabled;
        w.open();
        auto* ctl = w.controller<SeleccionArrastreScript>();
        ASSERT_NE(nullptr, ctl);
        w.closeInfoBox();
        Page& p = *ctl->currentPage;
        EXPECT_EQ(2, p.successGoals);
        auto piece = p.listDraggablesPrefabs[0];
        // Counted before the drag, so that a copy left on the page shows up as an extra child.
        int before = int(p.pageContainer->children().size());
        eng::drag(*w.e, at(piece), c.to, 0.3f);
        w.e->advance(1.0f);
        EXPECT_EQ(c.successes, p.successCounter);
        EXPECT_EQ(c.fails, p.fails);
        eng::Vec2 home{300, 550};
        if (c.backHome) {
            EXPECT_NEAR(home.x, at(piece).x, 1);
            EXPECT_NEAR(home.y, at(piece).y, 1);
        } else {
            // The drop targets are at least 300 from home by this sum, so 50 tells a piece that
            // stayed away from one that returned slightly off.
            EXPECT_GT(std::abs(at(piece).x - home.x) + std::abs(at(piece).y - home.y), 50);
        }
        EXPECT_EQ(c.copyLeft, int(p.pageContainer->children().size()) > before);
        // A consumable piece that has been placed must not be draggable again.
        if (c.successes) {
            EXPECT_FALSE(piece->getComponent<eng::DragHandle>()->enabled);
        }
    }
}

// The third piece lists no container, so it can never be placed. Counting it as a goal would leave
// the page impossible to complete, whether pieces are consumable or not.
TEST(ArrastreScreen, GoalsCountOnlyPiecesWithAHome) {
    std::string p =
        fullPage({{"ContainerElements",
                   arr({container("pic1.png", "a", 300, 250), container("pic2.png", "b", 700, 250)})},
                  {"DraggableElements",
                   arr({draggable("pic3.png", "a", 200, 550), draggable("pic4.png", "b", 500, 550),
                        draggable("pic5.png", "", 800, 550)})}});
    for (bool consumable : {true, false}) {
        CardsScreen w(cardPlist("", {p}), "Arrastre", "Arrastre", false);
        w.card->draggablesConsumibles = consumable;
        w.open();
        EXPECT_EQ(2, w.controller<SeleccionArrastreScript>()->currentPage->successGoals);
    }
}

// One piece at a time: the first one shown is one of the first three of four, and the arrows wrap.
TEST(ArrastreScreen, CarouselWrapsAndShowsGhosts) {
    // Four pieces, pic3 to pic6, share one spot and one home, so only their active state tells
    // which is shown.
    std::vector<std::string> pieces;
    for (int k = 3; k <= 6; ++k)
        pieces.push_back(draggable("pic" + std::to_string(k) + ".png", "a", 512, 550));
    std::string p =
        fullPage({{"ContainerElements", arr({container("pic1.png", "a", 300, 250)})},
                  {"DraggableElements", arr(pieces)},
                  {"ButtonElements", arr({button("pic7.png", "Backward", "arrastrable", 300, 550),
                                          button("pic8.png", "Forward", "arrastrable", 724, 550)})}});
    CardsScreen w(cardPlist("", {p}), "Arrastre", "Arrastre", false);
    w.card->draggablesCarousel = true;
    w.card->createPlaceholderDraggableElements = 0.3f;
    w.open();
    auto* ctl = w.controller<SeleccionArrastreScript>();
    auto& list = ctl->currentPage->listDraggablesPrefabs;
    // The list indexes of the active pieces; comparing the whole vector also proves that no second
    // piece is visible.
    auto shown = [&] {
        std::vector<int> v;
        for (int k = 0; k < 4; ++k)
            if (list[size_t(k)]->activeSelf()) v.push_back(k);
        return v;
    };
    ASSERT_EQ(1u, shown().size());
    EXPECT_LT(ctl->index, 3);
    EXPECT_EQ(std::vector<int>{ctl->index}, shown());
    auto* ghost = list[size_t(ctl->index)]->getComponent<DraggableScript>()->placeHolderPrefab.get();
    ASSERT_NE(nullptr, ghost);
    EXPECT_TRUE(ghost->activeSelf());
    w.closeInfoBox();
    // The starting index is 0, 1 or 2, so one to three steps reach the last piece whichever was
    // chosen first.
    while (ctl->index != 3)
        ctl->nextDraggable();
    EXPECT_EQ(std::vector<int>{3}, shown());
    // From index 3 a step forward wraps to 0, and the step back below wraps from 0 to 3.
    ctl->nextDraggable();
    EXPECT_EQ(0, ctl->index);
    EXPECT_EQ(std::vector<int>{0}, shown());
    ctl->previousDraggable();
    EXPECT_EQ(3, ctl->index);
    // Through the buttons as the child taps them.
    eng::tap(*w.e, {724, 550});
    w.e->frame();
    EXPECT_EQ(0, ctl->index);
    // The Backward button stands at x 300, so this tap wraps from 0 back to 3, undoing the Forward
    // tap at x 724.
    eng::tap(*w.e, {300, 550});
    w.e->frame();
    EXPECT_EQ(3, ctl->index);
}

// Without ghosts the carousel still turns; a carousel page without pieces is a content error.
TEST(ArrastreScreen, CarouselWithoutGhostsOrPieces) {
    // The second page lists a container but no pieces, which is the content error expected after
    // turning to it.
    CardsScreen w(cardPlist("", {twoPairs(), fullPage({{"ContainerElements",
                                                        arr({container("pic1.png", "a", 300, 250)})}})}),
                  "Arrastre", "Arrastre", false);
    w.card->draggablesCarousel = true;
    w.open();
    auto* ctl = w.controller<SeleccionArrastreScript>();
    // Nothing is asserted about the index here: the two calls only have to get through without a
    // ghost to move along.
    ctl->nextDraggable();
    ctl->previousDraggable();
    ctl->showNextPage();
    EXPECT_TRUE(w.log.contains("el carrusel no tiene arrastrables"));
}

// Holes stand at y 400 and pieces at y 120, both at x 200, 500 and 800, with one id per pair. The
// card needs no flags, so the screen opens on construction.
TEST(ArrastreScreen, PuzzlePiecesShuffleAmongTheirPlacesAndHideWhenPlaced) {
    std::vector<std::string> holes, pieces;
    for (int k = 0; k < 3; ++k) {
        std::string id = "h" + std::to_string(k);
        holes.push_back(container("pic1.png", id, 200 + 300 * k, 400));
        pieces.push_back(draggable("pic" + std::to_string(k + 3) + ".png", id, 200 + 300 * k, 120));
    }
    CardsScreen w(
        cardPlist("", {fullPage({{"ContainerElements", arr(holes)}, {"DraggableElements", arr(pieces)}})}),
        "Puzzle", "Arrastre");
    auto* ctl = w.controller<SeleccionArrastreScript>();
    Page& p = *ctl->currentPage;
    EXPECT_EQ(3, p.successGoals);
    std::vector<float> xs;
    for (auto& d : p.listDraggablesPrefabs)
        xs.push_back(d->position().x);
    std::sort(xs.begin(), xs.end());
    // Sorted, the places must be exactly the three original ones: the shuffle may swap pieces but
    // not move one elsewhere or stack two.
    EXPECT_EQ((std::vector<float>{200, 500, 800}), xs);
    w.closeInfoBox();
    // The first listed piece belongs to the hole at (200, 400) wherever the shuffle put it, so the
    // drag starts from its current place.
    auto piece = p.listDraggablesPrefabs[0];
    eng::drag(*w.e, at(piece), {200, 400}, 0.3f);
    w.e->advance(0.5f);
    EXPECT_EQ(1, p.successCounter);
    EXPECT_FALSE(piece->activeSelf());
    // No half-size copy stays in the hole.
    int copies = 0;
    for (auto* o : p.pageContainer->children())
        if (o->activeSelf() && o->getComponent<DraggableScript>()) ++copies;
    // Of the three pieces the placed one is hidden, which leaves two active; a copy in the hole
    // would make three.
    EXPECT_EQ(2, copies);
}

// A reusable piece dropped on the wrong home of an errorEnabled card: one copy, with the fail
// picture, stays on that home; the piece is back home with its own picture.
TEST(ArrastreScreen, AWrongDropWithErrorsShownLeavesOneFailCopy) {
    std::string p = fullPage(
        {{"ContainerElements",
          arr({container("pic1.png", "a", 300, 250), container("pic2.png", "b", 700, 250)})},
         {"DraggableElements", arr({element("pic3.png", 300, 550,
                                            kv("containerIds", arr({s("a")})) + kv("initialZ", s("6")) +
                                                kv("failImageName", s("pic5.png")))})}});
    CardsScreen w(cardPlist("", {p}), "Arrastre", "Arrastre", false);
    w.card->draggablesConsumibles = false;
    w.card->errorEnabled = true;
    w.open();
    auto* ctl = w.controller<SeleccionArrastreScript>();
    w.closeInfoBox();
    Page& page = *ctl->currentPage;
    auto piece = page.listDraggablesPrefabs[0];
    // The children are remembered by pointer, so whatever is new after the drop can be picked out,
    // not merely counted.
    auto before = page.pageContainer->children();
    eng::drag(*w.e, at(piece), {700, 250}, 0.3f);
    w.e->advance(1.0f);
    EXPECT_EQ(1, page.fails);
    std::vector<eng::GameObject*> copies;
    for (auto* c : page.pageContainer->children())
        if (std::find(before.begin(), before.end(), c) == before.end()) copies.push_back(c);
    // An assertion that stops the test, because the checks below read the first copy.
    ASSERT_EQ(1u, copies.size());
    EXPECT_EQ("pic5", copies[0]->getComponent<eng::Sprite>()->spriteName());
    EXPECT_NEAR(700, copies[0]->position().x, 1);
    EXPECT_NEAR(250, copies[0]->position().y, 1);
    EXPECT_EQ("pic3", piece->getComponent<eng::Sprite>()->spriteName());
    EXPECT_NEAR(300, at(piece).x, 1);
    EXPECT_NEAR(550, at(piece).y, 1);
    // It can still be taken to its own home.
    eng::drag(*w.e, at(piece), {300, 250}, 0.3f);
    w.e->advance(0.6f);
    // The earlier fail neither blocks the piece nor the copy on the other home: the right drop
    // still counts.
    EXPECT_EQ(1, page.successCounter);
}

// While a complete page waits to turn, a drop is not judged: no fail, and the piece goes home.
TEST(ArrastreScreen, ACompletePageJudgesNoMoreDrops) {
    // Two pages, so that the completed first one has a page to turn to.
    CardsScreen w(cardPlist("", {twoPairs(), twoPairs()}), "Arrastre", "Arrastre", false);
    // Reusable pieces go home after a right drop, so the left one can be dragged again once the
    // page is complete.
    w.card->draggablesConsumibles = false;
    w.open();
    auto* ctl = w.controller<SeleccionArrastreScript>();
    w.closeInfoBox();
    Page& page = *ctl->currentPage;
    auto left = page.listDraggablesPrefabs[0], right = page.listDraggablesPrefabs[1];
    eng::drag(*w.e, at(left), {300, 250}, 0.2f);
    eng::drag(*w.e, at(right), {700, 250}, 0.2f);
    w.e->advance(0.6f);
    ASSERT_EQ(2, page.successCounter);
    // On an unfinished page this would be a wrong drop, as (700, 250) is the right piece's home;
    // here the counters must stay at 0 fails and 2 successes.
    eng::drag(*w.e, at(left), {700, 250}, 0.2f);
    w.e->advance(0.6f);
    EXPECT_EQ(0, page.fails);
    EXPECT_EQ(2, page.successCounter);
    EXPECT_NEAR(300, at(left).x, 1);
    EXPECT_NEAR(550, at(left).y, 1);
    // The page reference still names the first page, so the turn is checked on the controller
    // instead.
    w.e->advance(1.f);
    EXPECT_EQ(ctl->listPages[1], ctl->currentPage);
}
