#include "CardsTestUtil.h"

#include "activities/cards/CardsCommon.h"
#include "activities/cards/SeleccionObjetivosScript.h"

#include "viewer/ObjectiveScript.h"
#include "viewer/TouchableScript.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ct;

namespace {

std::string threePictures() {
    return arr({touchable("pic1.png", "a", 200, 300), touchable("pic2.png", "b", 500, 300),
                touchable("pic3.png", "c", 800, 300)});
}

eng::GameObject* touchableWithId(const Page& p, const std::string& id) {
    for (auto& r : p.listTouchablesPrefabs)
        if (auto* t = r->getComponent<TouchableScript>(); t->eTouchable->id == id) return r.get();
    return nullptr;
}

} // namespace

// Page 1: one objective and its own "Forward" button; page 2: two objectives one after another and no
// button, so its turn must not wait for page 1's hidden button.
TEST(SeleccionScreen, ModesPerPageForwardButtonAndStars) {
    std::string p1 = page({{"TouchableElements", threePictures()},
                           {"ObjectiveElements", arr({objective("pic4.png", {"b"}, 512, 600)})},
                           {"ButtonElements", arr({button("pic5.png", "Forward", "pagina", 900, 100)})}});
    std::string p2 =
        page({{"TouchableElements", threePictures()},
              {"ObjectiveElements",
               arr({objective("pic4.png", {"a"}, 512, 600), objective("pic6.png", {"c"}, 512, 600)})}});
    CardsScreen w(cardPlist("", {p1, p2}), "Seleccion", "SeleccionObjetivos");
    auto* c = w.controller<SeleccionObjetivosScript>();
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(2u, c->listPages.size());
    EXPECT_TRUE(c->HasObjetivoUnico);
    w.closeInfoBox();
    Page& page1 = *c->listPages[0];
    // Wrong, then right: the page waits for its button.
    w.tapOn(touchableWithId(page1, "a"));
    w.e->frame();
    EXPECT_EQ(1, page1.fails);
    w.tapOn(touchableWithId(page1, "b"));
    w.e->advance(0.2f);
    EXPECT_EQ(1, page1.successCounter);
    EXPECT_EQ(1, page1.successGoals);
    // The found picture takes no second tap.
    w.tapOn(touchableWithId(page1, "b"));
    w.e->frame();
    EXPECT_EQ(1, page1.successCounter);
    EXPECT_EQ(1, page1.fails);
    w.e->advance(2);
    EXPECT_EQ(c->listPages[0], c->currentPage);
    ASSERT_TRUE(c->buttonNextPage);
    EXPECT_TRUE(c->buttonNextPage->activeSelf());
    w.tapOn(c->buttonNextPage);
    w.e->advance(0.2f);
    ASSERT_EQ(c->listPages[1], c->currentPage);
    EXPECT_FALSE(c->HasObjetivoUnico);
    EXPECT_FALSE(c->buttonNextPage);

    Page& page2 = *c->listPages[1];
    for (int found = 0; found < 2; ++found) {
        w.e->advance(1.7f);
        auto* os = c->objetivoPrefab->getComponent<ObjectiveScript>();
        ASSERT_TRUE(os && c->objetivoPrefab->activeSelf());
        std::string id = os->eObjective->listTouchablesIds.front();
        w.tapOn(touchableWithId(page2, id));
        w.e->frame();
        EXPECT_EQ(found + 1, page2.successCounter);
    }
    EXPECT_TRUE(page2.listObjectivesPrefabs.empty());
    w.e->advance(0.2f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    // M = 1: one fail keeps the three stars.
    EXPECT_EQ(3, c->stars);
    w.e->advance(8);
    EXPECT_EQ("JuegosSelectorScene", w.e->activeSceneName());
}

TEST(SeleccionScreen, MarkAllSolutionsNeedsEveryNamedPicture) {
    for (bool markAll : {false, true}) {
        SCOPED_TRACE(markAll);
        std::string p =
            page({{"TouchableElements", threePictures()},
                  {"ObjectiveElements", arr({objective("pic4.png", {"a", "b", "c"}, 512, 600)})}});
        CardsScreen w(cardPlist("", {p}), "Seleccion", "SeleccionObjetivos", false);
        w.card->markAllObjectives = markAll;
        w.open();
        auto* c = w.controller<SeleccionObjetivosScript>();
        w.closeInfoBox();
        Page& pg = *c->currentPage;
        for (const char* id : {"a", "b", "c"}) {
            w.tapOn(touchableWithId(pg, id));
            w.e->frame();
        }
        EXPECT_EQ(markAll ? 3 : 1, pg.successGoals);
        EXPECT_EQ(markAll ? 3 : 1, pg.successCounter);
        EXPECT_EQ(0, pg.fails);
        w.e->advance(0.5f);
        EXPECT_TRUE(GameState::Instance().gameOver);
    }
}

// A wrong tap is one fail; M = 1 + 0 + 1 on a card whose second page has four pictures.
TEST(SeleccionScreen, StarThresholdFromPages) {
    std::string four = arr({touchable("pic1.png", "a", 150, 300), touchable("pic2.png", "b", 350, 300),
                            touchable("pic3.png", "c", 550, 300), touchable("pic5.png", "d", 750, 300)});
    std::string obj = arr({objective("pic4.png", {"a"}, 512, 600)});
    CardsScreen w(cardPlist("", {page({{"TouchableElements", threePictures()}, {"ObjectiveElements", obj}}),
                                 page({{"TouchableElements", four}, {"ObjectiveElements", obj}})}),
                  "Seleccion", "SeleccionObjetivos");
    auto* c = w.controller<SeleccionObjetivosScript>();
    EXPECT_EQ(2, c->maxFailsFor3Stars);
    for (auto [fails, stars] : std::vector<std::pair<int, int>>{{0, 3}, {2, 3}, {3, 0}}) {
        c->listPages[0]->fails = fails;
        EXPECT_EQ(stars, c->calculateStars()) << fails;
    }
}

TEST(SeleccionScreen, PageWithoutObjectiveIsAContentError) {
    CardsScreen w(cardPlist("", {page({{"TouchableElements", threePictures()}})}), "Seleccion",
                  "SeleccionObjetivos");
    EXPECT_TRUE(w.log.contains("no tiene objetivo"));
    w.closeInfoBox();
    eng::tap(*w.e, {60, 708});
    w.e->advance(0.2f);
    EXPECT_EQ("JuegosSelectorScene", w.e->activeSceneName());
}

// The selection shuffle: a permutation in which the last item keeps the last place.
TEST(CardShuffles, KeepLastAndFromAll) {
    eng::Random seeded(11);
    for (int n : {1, 2, 4, 7}) {
        auto a = cards::drawKeepingLast(n, seeded);
        auto b = cards::drawFromAll(n, seeded);
        std::vector<int> sa = a, sb = b;
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(i, sa[size_t(i)]);
            EXPECT_EQ(i, sb[size_t(i)]);
        }
        EXPECT_EQ(n - 1, a.back());
    }
}

TEST(CardStars, Tables) {
    struct Case {
        int f, m, pages, drag, steps;
    };
    for (auto c : std::vector<Case>{{1, 1, 1, 3, 3},
                                    {2, 1, 1, 2, 2},
                                    {3, 1, 1, 1, 1},
                                    {4, 1, 1, 0, 0},
                                    {0, 0, 1, 3, 3},
                                    {1, 0, 1, 2, 0},
                                    {2, 0, 1, 0, 0},
                                    {4, 2, 1, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.f << " fails, M " << c.m);
        EXPECT_EQ(c.drag, cards::starsDragRule(c.f, c.m, c.pages));
        EXPECT_EQ(c.steps, cards::starsSteps(c.f, c.m));
    }
    EXPECT_EQ(3, cards::starsDifferences(5, 5));
    EXPECT_EQ(2, cards::starsDifferences(2, 5));
    EXPECT_EQ(0, cards::starsDifferences(1, 5));
}

// The background follows a finger sideways by whole moves of 5 units or more, never to within 5 units
// of the screen's edges.
TEST(ScrollController, MovesAndRefusals) {
    CardsScreen w(
        cardPlist("", {page({{"TouchableElements", threePictures()},
                             {"ObjectiveElements", arr({objective("pic4.png", {"a"}, 512, 600)})}})}),
        "Seleccion", "SeleccionObjetivos");
    GameState::Instance().gamePaused = false;
    eng::GameObject* bg = w.e->createObject("Fondo");
    bg->setPosition({500, 384, 0});
    bg->addComponent<eng::BoxCollider>()->size = {2048, 768};
    auto* sc = bg->addComponent<ScrollController>();
    struct Move {
        float to;
        float x;
    };
    sc->HandleTouch(0, {100, 300}, 0);
    for (auto [to, x] :
         std::vector<Move>{{104, 500}, {110, 510}, {130, 530}, {700, 530}, {-400, 530}, {120, 520}}) {
        sc->HandleTouch(0, {to, 300}, 1);
        EXPECT_FLOAT_EQ(x, bg->position().x) << to;
    }
    sc->HandleTouch(0, {120, 300}, 3);
    EXPECT_EQ(0, sc->previusPos.x);
}

// A finger resting on the screen first: the background still follows another finger's swipe.
TEST(ScrollController, ALaterFingerScrollsPastAResting) {
    CardsScreen w(
        cardPlist("", {page({{"TouchableElements", threePictures()},
                             {"ObjectiveElements", arr({objective("pic4.png", {"a"}, 512, 600)})}})}),
        "Seleccion", "SeleccionObjetivos");
    GameState::Instance().gamePaused = false;
    eng::GameObject* bg = w.e->createObject("Fondo");
    bg->setPosition({500, 384, 0});
    bg->addComponent<eng::BoxCollider>()->size = {2048, 768};
    bg->addComponent<ScrollController>();
    auto* in = w.e->system<eng::Input>();
    in->scriptPress({900, 700}, 1);
    w.e->frame();
    in->scriptPress({100, 300}, 2);
    w.e->frame();
    in->scriptMove({130, 300}, 2);
    w.e->frame();
    EXPECT_FLOAT_EQ(530, bg->position().x);
    in->scriptRelease(2);
    in->scriptRelease(1);
    w.e->frame();
}

// Steps a screen may bind: the background's scroll-in and back, and dropping objectives by index.
TEST(SeleccionScreen, ScrollInAndObjectivesRemovedByIndex) {
    std::string objectives =
        arr({objective("pic4.png", {"a"}, 512, 600), objective("pic5.png", {"b"}, 512, 600),
             objective("pic6.png", {"c"}, 512, 600)});
    CardsScreen w(
        cardPlist("", {page({{"TouchableElements", threePictures()}, {"ObjectiveElements", objectives}})}),
        "Seleccion", "SeleccionObjetivos");
    auto* c = w.controller<SeleccionObjetivosScript>();
    w.closeInfoBox();
    eng::GameObject* bg = c->sprBackground->gameObject();
    auto* box = bg->addComponent<eng::BoxCollider>();
    float x0 = bg->position().x;
    c->doScroll();
    w.e->advance(1.5f);
    EXPECT_FALSE(box->enabled);
    EXPECT_GT(bg->position().x, x0 + 100);
    w.e->advance(5);
    EXPECT_NEAR(x0, bg->position().x, 1);
    EXPECT_TRUE(box->enabled);
    EXPECT_FALSE(GameState::Instance().gamePaused);

    auto& list = c->currentPage->listObjectivesPrefabs;
    size_t before = list.size();
    auto last = list.back();
    c->removeIndexFromObjectivesList({0, 7});
    EXPECT_EQ(before - 1, list.size());
    EXPECT_EQ(last.get(), list.back().get());
    EXPECT_TRUE(w.log.contains("no hay objetivo 7"));
}
