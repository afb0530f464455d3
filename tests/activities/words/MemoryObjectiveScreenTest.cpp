/*
 * Runs the objective memory scene on a card built in memory, from the first look at the cards to
 * the end of the page. The player must pick the cards whose ids the objective lists, while a
 * count-down runs. GameState holds the gate shared by the instruction box, the counter and the
 * taps, so the steps depend on the order in which time is advanced.
 */
#include "WordsTestUtil.h"

#include "activities/words/MemoryDeal.h"
#include "activities/words/MemoryObjectiveScript.h"
#include "activities/words/WordsAudio.h"

#include "viewer/CounterScript.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace wt;

namespace {

// Deals six cards, t1 to t6, in three columns, and one objective that asks for the given ids. An
// id may be repeated or match no card.
std::string objectiveCard(const std::vector<std::string>& ids) {
    std::vector<std::string> t, idList;
    for (int k = 1; k <= 6; ++k)
        t.push_back(
            element("pic" + std::to_string(k) + ".png", 0, 0, kv("touchableId", s("t" + std::to_string(k)))));
    for (auto& id : ids)
        idList.push_back(s(id));
    return cardPlist(kv("txtMemColumns", i(3)),
                     {page({{"CellElements", arr({cell("back.png", "", 150, 600)})},
                            {"TouchableElements", arr(t)},
                            {"ObjectiveElements",
                             arr({element("pic1.png", 900, 600, kv("touchableIds", arr(idList)))})}})});
}

// The deal order is random, so a card is looked up by its id and not by its place. Gives -1 when
// no dealt card has the id.
int cardWithId(const MemoryObjectiveScript& m, const std::string& id) {
    for (size_t k = 0; k < m.randomList.size(); ++k)
        if (memorydeal::touchableOf(m.randomList[k])->eTouchable->id == id) return int(k);
    return -1;
}

} // namespace

TEST(MemoryObjectiveScreen, GoalGatesCounterAndPicks) {
    WordsScreen w(objectiveCard({"t1", "t3", "t3", "tX"}), "MemoryObjective", "MemoryObjective");
    auto* m = w.controller<MemoryObjectiveScript>();
    ASSERT_NE(nullptr, m);
    ASSERT_NE(nullptr, m->currentPage);
    auto* counter = m->counterPrefab->getComponent<CounterScript>();
    auto tap = [&](const std::string& id) {
        eng::tap(*w.e, m->randomList[size_t(cardWithId(*m, id))]->position().xy());
    };
    // t3 listed twice and tX on no card: two cards to find.
    EXPECT_EQ(2, m->currentPage->successGoals);

    w.e->advance(0.6f);
    // The cards are down, but the instruction box still holds the gate.
    EXPECT_TRUE(GameState::Instance().gamePaused);
    w.e->advance(2.0f);
    EXPECT_TRUE(m->firstPhaseOver());
    // The counter still stands at 60 here: it waits for the box to be closed, not just for the
    // first phase to end.
    EXPECT_FLOAT_EQ(60, counter->getCounter());
    // First close after the first phase: the count-down starts.
    eng::tap(*w.e, {512, 384});
    w.e->advance(2.0f);
    EXPECT_LT(counter->getCounter(), 59.5f);
    EXPECT_FALSE(GameState::Instance().gamePaused);

    tap("t1");
    EXPECT_EQ(1, m->currentPage->successCounter);
    tap("t2");
    EXPECT_EQ(1, m->currentPage->fails);
    // A wrong pick also takes back the right ones: after its steps the success count is 0 again
    // and t1 shows its back.
    w.e->advance(2.1f);
    EXPECT_EQ(0, m->currentPage->successCounter);
    EXPECT_EQ("back", m->randomList[size_t(cardWithId(*m, "t1"))]->getComponent<eng::Sprite>()->spriteName());

    // The count-down sound plays below 10 s and stops at 0.
    counter->counter = 5;
    w.e->frame();
    EXPECT_TRUE(wordsaudio::isPlaying(m->audioSourceCountDown));
    counter->counter = 0;
    w.e->frame();
    EXPECT_FALSE(wordsaudio::isPlaying(m->audioSourceCountDown));
    // Time is put back so that the last picks are made with the count-down still running.
    counter->counter = 50;

    // t1 has to be picked again, because the wrong pick cleared it.
    tap("t1");
    tap("t3");
    w.e->advance(0.2f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    w.e->advance(0.2f);
    EXPECT_TRUE(m->successSplashShowing);
}

TEST(MemoryObjectiveScreen, NothingToFindEndsThePage) {
    WordsScreen w(objectiveCard({"tX"}), "MemoryObjective", "MemoryObjective");
    auto* m = w.controller<MemoryObjectiveScript>();
    ASSERT_NE(nullptr, m);
    // The only id asked for is on no card, so the goal is 0. No pick could ever end such a page,
    // so it ends by itself once the box is closed.
    EXPECT_EQ(0, m->currentPage->successGoals);
    w.e->advance(0.6f);
    w.closeInfoBox();
    w.e->advance(0.5f);
    EXPECT_TRUE(GameState::Instance().gameOver);
    EXPECT_TRUE(w.log.contains("se da por completada"));
}
