#include "WordsTestUtil.h"

#include "activities/words/CeldaCrucigrama.h"
#include "activities/words/CrucigramaScript.h"
#include "activities/words/KeyboardScript.h"
#include "activities/words/WordsText.h"

#include <gtest/gtest.h>

using namespace wt;

namespace {

std::string clue(const std::string& pic, const std::string& word, float y, int valueTag) {
    std::string more = kv("valueTag", s(std::to_string(valueTag)));
    if (!word.empty()) more += kv("solution", es(word));
    return element(pic, 150, y, more);
}

std::string crosswordCard() {
    return cardPlist("", {page({{"CellElements", arr({cell("cell.png", "cellon.png", 300, 600)})},
                                {"TouchableElements",
                                 arr({clue("pic1.png", "SOL", 600, 0), clue("pic2.png", "ÑU", 500, 1),
                                      clue("pic3.png", "", 400, 0), clue("pic4.png", "MAR", 200, 0)})}})});
}

struct Crossword {
    WordsScreen w{crosswordCard(), "Crucigrama", "Crucigrama"};
    CrucigramaScript* cw = w.controller<CrucigramaScript>();
    KeyboardScript* kb = w.controller<KeyboardScript>();

    eng::GameObject* clueObject(int i) const {
        return cw->currentPage->listTouchablesPrefabs[size_t(i)].get();
    }
    void tapClue(int i) {
        eng::tap(*w.e, clueObject(i)->position().xy());
        w.e->advance(0.3f);
    }
    void type(const std::string& letters) {
        for (auto& l : words::chars(letters)) {
            auto* key = w.e->find("Keyboard/Layer/Key" + l);
            ASSERT_NE(nullptr, key) << l;
            eng::tap(*w.e, key->position().xy());
            w.e->advance(0.12f);
        }
    }
    std::string texts(int i) const {
        std::string out;
        for (auto* b : cw->boxesOf(clueObject(i)))
            out += b->letter().empty() ? "_" : b->letter();
        return out;
    }
    float layerY() const { return kb->layer->localPosition().y; }
};

} // namespace

TEST(CrucigramaScreen, CluesTypingAndTheWordCheck) {
    Crossword c;
    ASSERT_NE(nullptr, c.cw);
    ASSERT_NE(nullptr, c.cw->currentPage);
    c.w.closeInfoBox();
    Page* page = c.cw->currentPage.get();
    // The clue without a solution has no boxes and is not in the goal.
    EXPECT_EQ(3, page->successGoals);
    EXPECT_TRUE(c.cw->boxesOf(c.clueObject(2)).empty());
    // Boxes: rows 61 apart (60 high + 1) under the default cell, valueTag columns to the right.
    auto nu = c.cw->boxesOf(c.clueObject(1));
    ASSERT_EQ(2u, nu.size());
    EXPECT_FLOAT_EQ(360, nu[0]->gameObject()->position().x);
    EXPECT_FLOAT_EQ(539, nu[0]->gameObject()->position().y);
    EXPECT_EQ("Ñ", nu[0]->letterGoal);
    // One hint box per clue.
    for (int i : {0, 1, 3}) {
        int shown = 0;
        for (auto* b : c.cw->boxesOf(c.clueObject(i)))
            shown += b->letter() == b->letterGoal ? 1 : 0;
        EXPECT_EQ(1, shown) << c.texts(i);
    }

    c.tapClue(0);
    EXPECT_TRUE(c.kb->showing());
    EXPECT_FLOAT_EQ(0, c.layerY());
    c.tapClue(0); // shown already: the keyboard stays where it is
    EXPECT_FLOAT_EQ(0, c.layerY());

    c.type("SOX");
    c.w.e->advance(0.35f);
    EXPECT_EQ("___", c.texts(0)); // cleared, the hint box too
    EXPECT_EQ(0, c.cw->indexCurrentCelda);
    EXPECT_TRUE(c.kb->showing());

    // Switching clues: the old clue goes dark, the new one lights up.
    c.tapClue(1);
    for (auto* b : c.cw->boxesOf(c.clueObject(0)))
        EXPECT_FALSE(b->selected);
    for (auto* b : c.cw->boxesOf(c.clueObject(1)))
        EXPECT_TRUE(b->selected);
    c.type("ÑU");
    c.w.e->advance(0.5f);
    EXPECT_EQ(1, page->successCounter);
    EXPECT_FALSE(c.clueObject(1)->getComponent<TouchableScript>()->enabled);
    EXPECT_FALSE(c.kb->showing());
    EXPECT_FALSE(c.cw->selectedTouchable);

    // A wrong word whose keyboard is put away before its reset: the reset still clears that clue.
    c.tapClue(0);
    c.type("SOX");
    eng::tap(*c.w.e, c.w.e->find("Keyboard/Layer/KeyboardTab")->position().xy());
    c.w.e->advance(0.5f);
    EXPECT_FALSE(c.cw->selectedTouchable);
    EXPECT_EQ("___", c.texts(0));

    // A clue below the keyboard is raised to 384 and comes back once the word is solved.
    c.tapClue(3);
    EXPECT_NEAR(184, c.cw->containerCrucigrama->localPosition().y, 0.5f);
    c.type("MAR");
    c.w.e->advance(0.6f);
    EXPECT_EQ(2, page->successCounter);
    EXPECT_NEAR(0, c.cw->containerCrucigrama->localPosition().y, 0.5f);

    c.tapClue(0);
    c.type("SOL");
    c.w.e->advance(0.5f);
    EXPECT_EQ(3, page->successCounter);
    EXPECT_TRUE(GameState::Instance().gameOver);
    c.w.e->advance(1.6f);
    EXPECT_TRUE(c.cw->exitoSplashPrefab);
    EXPECT_EQ(3, c.cw->stars);
}

TEST(CrucigramaScreen, ListenersLeaveWithTheirObject) {
    Crossword c;
    ASSERT_NE(nullptr, c.cw);
    EXPECT_EQ(1, KeyboardEvents::onKeyPressed.size());
    EXPECT_EQ(1, KeyboardEvents::onCompleteHide.size());
    c.cw->gameObject()->setActive(false);
    EXPECT_EQ(0, KeyboardEvents::onKeyPressed.size());
    EXPECT_EQ(0, KeyboardEvents::onShow.size());
    c.cw->gameObject()->setActive(true);
    EXPECT_EQ(1, KeyboardEvents::onShow.size());
    c.w.e->destroy(c.cw->gameObject());
    c.w.e->frame();
    EXPECT_EQ(0, KeyboardEvents::onKeyPressed.size());
    EXPECT_EQ(0, KeyboardEvents::onHide.size());
}

TEST(CrucigramaScreen, CluesThatAllLackASolutionAreAWarningNamingTheCard) {
    WordsScreen w(cardPlist("", {page({{"CellElements", arr({cell("cell.png", "cellon.png", 300, 600)})},
                                       {"TouchableElements", arr({clue("pic1.png", "", 600, 0),
                                                                  clue("pic2.png", "", 500, 0)})}})}),
                  "Crucigrama", "Crucigrama");
    EXPECT_EQ(1, w.log.count("Crucigrama: ninguna pista tiene solucion; la pagina no se puede completar (" +
                             (w.cardDir / "C00009F01.plist").string() + ", pagina 1)"));
}
