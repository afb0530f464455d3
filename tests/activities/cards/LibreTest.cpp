#include "CardsTestUtil.h"

#include "activities/cards/LibreScript.h"

#include "viewer/DraggableScript.h"

#include "core/GameState.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace ct;

// Taps switch a picture between its two images; a piece goes where it is let go, even onto a container
// (no drag rule judges it), but comes home when let go off the screen; no page ever ends.
TEST(LibreScreen, SwitchMoveAndNoJudge) {
    std::string p1 = fullPage(
        {{"ContainerElements", arr({element("pic1.png", 700, 250, kv("containerId", s("a")))})},
         {"TouchableElements",
          arr({touchable("pic2.png", "t", 200, 550, kv("succesImageName", s("pic3.png")))})},
         {"DraggableElements", arr({element("pic4.png", 300, 250, kv("containerIds", arr({s("a")})))})}});
    CardsScreen w(cardPlist("", {p1, page({})}), "Libre", "Libre");
    auto* c = w.controller<LibreScript>();
    ASSERT_NE(nullptr, c);
    w.closeInfoBox();
    auto picture = c->currentPage->listTouchablesPrefabs[0];
    for (const char* shown : {"pic3", "pic2", "pic3"}) {
        eng::tap(*w.e, {200, 550});
        w.e->advance(0.1f);
        EXPECT_EQ(shown, picture->getComponent<eng::Sprite>()->spriteName());
    }
    auto piece = c->currentPage->listDraggablesPrefabs[0];
    eng::drag(*w.e, {300, 250}, {700, 250}, 0.3f);
    w.e->advance(0.6f);
    EXPECT_NEAR(700, piece->position().x, 1);
    eng::drag(*w.e, {700, 250}, {1150, 250}, 0.3f);
    w.e->advance(1.0f);
    EXPECT_NEAR(300, piece->position().x, 1);
    EXPECT_NEAR(250, piece->position().y, 1);
    EXPECT_EQ(0, c->currentPage->successCounter + c->currentPage->fails);
    w.e->advance(5);
    EXPECT_EQ(c->listPages[0], c->currentPage);
    EXPECT_FALSE(GameState::Instance().gameOver);
}
