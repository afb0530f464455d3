// Judged cards played as a child plays: every right answer given three times quickly, and again while
// the page waits to turn. Each page takes exactly its goals, pages turn one at a time, and the card
// ends after its last page.
#include "CardsTestUtil.h"

#include "activities/cards/DifferencesScript.h"
#include "activities/cards/SeleccionArrastreScript.h"

#include "core/Card.h"
#include "core/GameState.h"

#include "engine/Input.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ct;

namespace {

// Two pictures of two differences: "aK" above, "bK" below, paired by objectives.
std::string spots() {
    std::vector<std::string> s, o;
    for (int k = 0; k < 2; ++k) {
        std::string n = std::to_string(k);
        s.push_back(touchable("pic1.png", "a" + n, 200 + 300 * k, 500));
        s.push_back(touchable("pic2.png", "b" + n, 200 + 300 * k, 250));
        o.push_back(objective("pic3.png", {"a" + n, "b" + n}, 0, 0));
    }
    return page({{"TouchableElements", arr(s)}, {"ObjectiveElements", arr(o)}});
}

// Two homes below, their two pieces above.
std::string homes() {
    auto home = [](const char* img, const char* id, float x) {
        return element(img, x, 250, kv("containerId", s(id)));
    };
    auto piece = [](const char* img, const char* id, float x) {
        return element(img, x, 550, kv("containerIds", arr({s(id)})) + kv("initialZ", s("6")));
    };
    return fullPage({{"ContainerElements", arr({home("pic1.png", "a", 300), home("pic2.png", "b", 700)})},
                     {"DraggableElements", arr({piece("pic3.png", "a", 300), piece("pic4.png", "b", 700)})}});
}

struct JudgedCard {
    const char* label;
    std::string page;
    const char* type;
    const char* scene;
    bool errorEnabled;
    // Every right answer of the page shown, given once.
    std::function<void(CardsScreen&, ViewerController&)> answer;
};

// Each difference with two fingers at once, one on each spot, then a tap on each spot.
void tapSpots(CardsScreen& w, ViewerController&) {
    auto* in = w.e->system<eng::Input>();
    for (float x : {200.f, 500.f}) {
        in->scriptPress({x, 500}, 0);
        in->scriptPress({x, 250}, 1);
        w.e->frame();
        in->scriptRelease(0);
        in->scriptRelease(1);
        w.e->frame();
        eng::tap(*w.e, {x, 500});
        eng::tap(*w.e, {x, 250});
    }
}

void dropPieces(CardsScreen& w, ViewerController&) {
    eng::drag(*w.e, {300, 550}, {300, 250}, 0.2f);
    eng::drag(*w.e, {700, 550}, {700, 250}, 0.2f);
}

void PrintTo(const JudgedCard& c, std::ostream* os) {
    *os << c.label;
}

class JudgedOnce : public ::testing::TestWithParam<JudgedCard> {};

TEST_P(JudgedOnce, EachPageTakesItsGoalsAndTheCardEndsAfterItsPages) {
    const JudgedCard& c = GetParam();
    CardsScreen w(cardPlist("", {c.page, c.page}), c.type, c.scene, false);
    w.card->draggablesConsumibles = true;
    w.card->errorEnabled = c.errorEnabled;
    w.open();
    auto* vc = w.e->findComponents<ViewerController>().front();
    w.closeInfoBox();
    for (size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        ASSERT_EQ(vc->listPages[p], vc->currentPage);
        Page& page = *vc->currentPage;
        for (int k = 0; k < 3; ++k)
            c.answer(w, *vc);
        w.e->frame();
        EXPECT_EQ(page.successGoals, page.successCounter);
        EXPECT_EQ(0, page.fails);
        c.answer(w, *vc);
        EXPECT_EQ(page.successGoals, page.successCounter);
        w.e->advance(1.6f);
    }
    EXPECT_TRUE(GameState::Instance().gameOver);
    EXPECT_EQ(vc->listPages[1], vc->currentPage);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, JudgedOnce,
    ::testing::Values(JudgedCard{"differences", spots(), "Difference", "Differences", false, tapSpots},
                      JudgedCard{"dragAndDrop", homes(), "Arrastre", "Arrastre", false, dropPieces},
                      JudgedCard{"dragAndDropErrorsShown", homes(), "Arrastre", "Arrastre", true,
                                 dropPieces}),
    [](const auto& i) { return std::string(i.param.label); });

} // namespace
