/*
 * Builds counting cards from generated content, opens them on a CardsScreen and checks the digit
 * slots that ContarScript lays out and how they judge dropped number tokens. The helpers make the
 * card text, collect the slots in list order and give the screen point of a digit's tile. The drop
 * tests then drag from those points and read the page's successCounter, the controller's fails and
 * the flags of the slots. Drags in one test build on each other, since slots keep their state
 * between them.
 */
#include "CardsTestUtil.h"

#include "activities/cards/ContarScript.h"

#include "core/GameState.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace ct;

namespace {

std::string counted(float y, const std::string& result, const std::string& position = "DERECHA") {
    return element("pic1.png", 200, y, kv("result", s(result)) + kv("resultPosition", s(position)));
}

// The root statics and a first page with `goals` container elements.
std::string countCard(const std::vector<std::string>& statics, int goals) {
    std::vector<std::string> containers;
    // The ids run c0, c1 and so on. The tests pass as many containers as the digits that get
    // slots, because successGoals is expected to equal this number.
    for (int k = 0; k < goals; ++k)
        containers.push_back(element("pic2.png", 0, 0, kv("containerId", s("c" + std::to_string(k)))));
    return cardPlist(kv("StaticElements", arr(statics)),
                     {fullPage({{"ContainerElements", arr(containers)}})});
}

std::vector<ResultadoPrefabScript*> slots(ContarScript& c) {
    std::vector<ResultadoPrefabScript*> out;
    for (auto& r : c.listContenedores)
        out.push_back(r->getComponent<ResultadoPrefabScript>());
    return out;
}

eng::Vec2 tile(int digit) {
    // Tile centres stand 96 apart on the line y = 80, so digit 1 is picked up at x = 176 and digit
    // 2 at x = 272.
    return {80.f + 96.f * float(digit), 80};
}

} // namespace

// Slots to the right of each picture that asks for them, one per digit, 50 after its edge and 5 apart.
TEST(ContarScreen, SlotLayoutAndBadResults) {
    // Only "12" gets slots. The "7" has its position in lower case and yields none, while "-3" and
    // "tres" are logged as not being numbers; the four pictures still appear on the page.
    CardsScreen w(
        countCard(
            {counted(600, "12"), counted(400, "7", "derecha"), counted(250, "-3"), counted(120, "tres")}, 2),
        "Count", "Contar");
    auto* c = w.controller<ContarScript>();
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(4u, c->currentPage->listStaticsPrefabs.size());
    auto s = slots(*c);
    ASSERT_EQ(2u, s.size());
    EXPECT_EQ(1, s[0]->number);
    EXPECT_EQ(2, s[1]->number);
    EXPECT_NEAR(300, s[0]->gameObject()->position().x, 0.5f);
    EXPECT_NEAR(405, s[1]->gameObject()->position().x, 0.5f);
    EXPECT_NEAR(600, s[1]->gameObject()->position().y, 0.5f);
    EXPECT_EQ(2, c->currentPage->successGoals);
    EXPECT_TRUE(w.log.contains("resultado que no es un numero: -3"));
    EXPECT_TRUE(w.log.contains("resultado que no es un numero: tres"));
    // The pictures are on the page, where their records place them.
    EXPECT_NEAR(400, c->currentPage->listStaticsPrefabs[1]->position().y, 0.5f);
}

TEST(ContarScreen, Drops) {
    CardsScreen w(countCard({counted(600, "12")}, 2), "Count", "Contar");
    auto* c = w.controller<ContarScript>();
    w.closeInfoBox();
    auto s = slots(*c);
    Page& p = *c->currentPage;
    struct Step {
        const char* what;
        eng::Vec2 from, to;
        int successes, fails;
        bool firstGreen, secondRed;
    };
    // The counts are running totals. Centres at 300 and 405 with a gap of 5 make slots 100 wide,
    // so x = 352.5 falls between the edges 350 and 355 and touches neither.
    for (auto st : std::vector<Step>{
             {"between the slots: smoke", tile(1), {352.5f, 600}, 0, 0, false, false},
             {"a 1 in the slot of the 2", tile(1), {405, 600}, 0, 1, false, true},
             {"a green slot stays, a red one is dragged out", {405, 600}, {300, 600}, 1, 1, true, false},
             {"a green slot cannot be dragged out", {300, 600}, {405, 600}, 1, 1, true, false},
             {"the 2", tile(2), {405, 620}, 2, 1, true, false},
         }) {
        SCOPED_TRACE(st.what);
        eng::drag(*w.e, st.from, st.to, 0.3f);
        w.e->advance(0.6f);
        EXPECT_EQ(st.successes, p.successCounter);
        EXPECT_EQ(st.fails, c->fails);
        EXPECT_EQ(st.firstGreen, s[0]->solved);
        // Red means occupied but not solved, so this turns false both when the wrong token is
        // dragged out and when the right one lands.
        EXPECT_EQ(st.secondRed, s[1]->ocupied && !s[1]->solved);
    }
    EXPECT_EQ(0u, w.e->findComponents<PrefabNumeroArrastreContarScript>().size());
    w.e->advance(0.5f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    // The single wrong drop above still leaves three stars.
    EXPECT_EQ(3, c->stars);
}

// A token over two overlapping slots is judged by both.
TEST(ContarScreen, OverlappingSlotsBothJudge) {
    CardsScreen w(
        countCard({counted(600, "11"),
                   element("pic1.png", 200, 600, kv("result", s("1")) + kv("resultPosition", s("DERECHA")))},
                  3),
        "Count", "Contar");
    auto* c = w.controller<ContarScript>();
    w.closeInfoBox();
    // The point {300, 600} lies in the first slot of "11" and in the slot of the "1", so one token
    // scores 2 of the 3 goals.
    eng::drag(*w.e, tile(1), {300, 600}, 0.3f);
    w.e->advance(0.6f);
    EXPECT_EQ(2, c->currentPage->successCounter);
}
