/*
 * Checks the single elements of a card page: touchables, buttons, labels, check marks and statics
 * with sound. A test opens a small card under a chosen type, closes the instruction box, and then
 * taps an element or calls its methods directly. Results are read from the rule calls recorded in
 * s.rules, from the log and from the objects themselves. Effects that take time are started as
 * steps or by a tap and need frames or advance before they can be checked.
 */
#include "ViewerTestUtil.h"

#include "viewer/ButtonScript.h"
#include "viewer/CheckScript.h"
#include "viewer/StaticScript.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

using vt::CardScreen;

namespace {
// The point on which a tap hits the object.
eng::Vec2 at(eng::GameObject* o) {
    return o->position().xy();
}
} // namespace

TEST(TouchableRelease, DispatchesByTheExactCardType) {
    struct Case {
        const char* type;
        const char* call; // "" for nothing
    };
    // The type is matched exactly: "seleccion" in lower case calls nothing, and "Arrastre" has no
    // rule for touchables. The first four types also report the result as ":ok", the next four
    // only their name.
    for (auto [type, call] : std::array<Case, 10>{{{"Seleccion", "Seleccion:ok"},
                                                   {"Difference", "Difference:ok"},
                                                   {"SelectPaint", "SelectPaint:ok"},
                                                   {"Libre", "Libre:ok"},
                                                   {"Translation", "Translation"},
                                                   {"Memory", "Memory"},
                                                   {"MemoryObjective", "MemoryObjective"},
                                                   {"Crucigrama", "Crucigrama"},
                                                   {"seleccion", ""},
                                                   {"Arrastre", ""}}}) {
        SCOPED_TRACE(type);
        CardScreen s("card_one_page.plist", type);
        s.openAndCloseBox();
        eng::tap(*s.e, at(s.element(s.vc->currentPage->listTouchablesPrefabs, 0)));
        // An empty text must become an empty list, because a list holding "" would still count as
        // one call.
        EXPECT_EQ(call[0] ? std::vector<std::string>{call} : std::vector<std::string>{}, s.rules->calls);
    }
}

TEST(TouchableRelease, MemoryTapWhileTwoCardsAreTurnedDoesNothing) {
    CardScreen s("card_one_page.plist", "Memory");
    s.openAndCloseBox();
    // The controller object is entered twice instead of two real cards, so it is the two entries
    // that block the tap. With the list left alone the same tap reports "Memory", as the table in
    // the test above shows.
    s.vc->listTouchedTouchablesPrefabs = {s.controllerObject, s.controllerObject};
    eng::tap(*s.e, at(s.element(s.vc->currentPage->listTouchablesPrefabs, 0)));
    EXPECT_TRUE(s.rules->calls.empty());
}

TEST(ElementGates, ReleasesAreDroppedWhilePausedOrOver) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over);
        CardScreen s("card_one_page.plist", "Seleccion");
        s.openAndCloseBox();
        // The conditional below yields a reference to one of the two flags, so the same expression
        // sets it here and clears it later.
        auto& gs = GameState::Instance();
        (over ? gs.gameOver : gs.gamePaused) = true;
        auto* t = s.element(s.vc->currentPage->listTouchablesPrefabs, 0)->getComponent<TouchableScript>();
        // Makes the touchable a right answer, so the flag is the only thing that can make
        // checkContainer return false.
        t->correctOne = true;
        // Calls the handlers directly instead of tapping, so it is the elements' own check that is
        // tested and not the input.
        t->onRelease();
        s.element(s.vc->currentPage->listButtonsPrefabs, 0)->getComponent<ButtonScript>()->onRelease();
        EXPECT_FALSE(t->checkContainer());
        EXPECT_FALSE(t->cheked);
        EXPECT_TRUE(s.rules->calls.empty());
        (over ? gs.gameOver : gs.gamePaused) = false;
        // With the flag cleared, the same call succeeds and marks the touchable, which shows that
        // the refusal left nothing behind.
        EXPECT_TRUE(t->checkContainer());
        EXPECT_TRUE(t->cheked);
    }
}

TEST(ButtonRelease, DispatchesByCardType) {
    struct Case {
        const char* type;
        const char* call;
    };
    // Buttons have their own table of types: "Libre" calls a rule for a touchable but none for a
    // button.
    for (auto [type, call] : std::array<Case, 4>{{{"Seleccion", "ButtonSeleccion"},
                                                  {"Arrastre", "ButtonArrastre"},
                                                  {"SelectPaint", "ButtonSelectPaint"},
                                                  {"Libre", ""}}}) {
        SCOPED_TRACE(type);
        CardScreen s("card_one_page.plist", type);
        s.openAndCloseBox();
        eng::tap(*s.e, at(s.element(s.vc->currentPage->listButtonsPrefabs, 0)));
        EXPECT_EQ(call[0] ? std::vector<std::string>{call} : std::vector<std::string>{}, s.rules->calls);
    }
}

TEST(ButtonScript, BounceBlocksForATenthOfASecond) {
    CardScreen s("card_one_page.plist", "Seleccion");
    // One frame builds the card. The instruction box is still open, so the bounce runs while the
    // game is paused.
    s.e->frame();
    auto* b = s.e->find("BackButton")->getComponent<ButtonScript>();
    b->effectScale(b->gameObject(), false);
    EXPECT_TRUE(b->blocked);
    // Slightly more than the tenth of a second, after which the button takes input again and is
    // back at its full scale.
    s.e->advance(0.12f);
    EXPECT_FALSE(b->blocked);
    EXPECT_EQ(eng::Vec3(1, 1, 1), b->gameObject()->localScale());
}

TEST(Labels, PlacedFromTheBoxEveryTime) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    auto* t = s.element(s.vc->currentPage->listTouchablesPrefabs, 0)->getComponent<TouchableScript>();
    auto label = std::make_shared<eng::plist::Dict>();
    // The text is stored under the language code, here "ES", the language TempCard makes active.
    label->add("ES", "gato");
    t->eTouchable->dictLabel = label;
    eng::GameObject* lo = t->txtLabel->gameObject();
    struct Case {
        const char* position;
        const char* align;
        eng::Vec3 place;
        eng::TextAnchor anchor;
    };
    // No computed place has these x and y values, so finding them again proves that nothing moved
    // the label. The z of 5 is kept in the other cases too.
    const eng::Vec3 untouched{3, 4, 5};
    // The position sets y and the alignment sets x and the anchor: "cabecera" with "izquierda"
    // gives (-20, 20) and MiddleLeft. Both are read without regard to case, and "NINGUNO" places
    // like the centre. If either one is empty, place and anchor stay as they were, but the text
    // and the order of 9 are still set.
    for (const Case& c :
         std::array<Case, 6>{{{"cabecera", "izquierda", {-20, 20, 5}, eng::TextAnchor::MiddleLeft},
                              {"PIE", "DERECHA", {20, -20, 5}, eng::TextAnchor::MiddleRight},
                              {"NINGUNO", "CENTRO", {0, 0, 5}, eng::TextAnchor::MiddleCenter},
                              {"centro", "izquierda", {-20, 0, 5}, eng::TextAnchor::MiddleLeft},
                              {"", "CENTRO", untouched, eng::TextAnchor::UpperLeft},
                              {"CENTRO", "", untouched, eng::TextAnchor::UpperLeft}}}) {
        SCOPED_TRACE(std::string(c.position) + "/" + c.align);
        // Undoes the previous case, because all six share one label.
        lo->setLocalPosition(untouched);
        t->txtLabel->anchor = eng::TextAnchor::UpperLeft;
        t->txtLabel->sortingOrder = 0;
        t->eTouchable->labelPosition = c.position;
        t->eTouchable->labelAlign = c.align;
        t->showLabel();
        // An offset added to the current place would go from -20 to -40 here.
        t->showLabel(); // a second call keeps the place
        EXPECT_EQ(c.place, lo->localPosition());
        EXPECT_EQ(c.anchor, t->txtLabel->anchor);
        EXPECT_EQ(9, t->txtLabel->sortingOrder);
        EXPECT_EQ("gato", t->txtLabel->text());
    }
}

TEST(CheckMarks, PopInAndGoAtThePageTurnOrWhenRemovedTwice) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.openAndCloseBox();
    auto* t = s.element(s.vc->currentPage->listTouchablesPrefabs, 0)->getComponent<TouchableScript>();
    auto* u = s.element(s.vc->currentPage->listTouchablesPrefabs, 1)->getComponent<TouchableScript>();
    t->showCheck();
    t->showCheck();
    s.e->advance(0.5f);
    auto marks = s.e->findComponents<CheckScript>();
    // Each call adds a mark of its own, even on the same touchable.
    ASSERT_EQ(2u, marks.size());
    EXPECT_NEAR(0.7f, marks[0]->gameObject()->localScale().x, 0.01f);
    // two touchables remove the same marks; a page turn hides what is left
    t->startStep(t->hideCheckIn(0));
    // Starts a tenth of a second after the first removal, so it meets marks that are already going
    // or gone and must cope with that.
    u->startStep(u->hideCheckIn(0.1f));
    s.e->advance(1.5f);
    EXPECT_TRUE(s.e->findComponents<CheckScript>(true).empty());
    t->showCheck();
    s.vc->showNextPage();
    // The plain search finds active objects only, and with true it includes inactive ones. The
    // page turn thus hides the mark with its page and does not destroy it.
    EXPECT_TRUE(s.e->findComponents<CheckScript>().empty());
    EXPECT_EQ(1u, s.e->findComponents<CheckScript>(true).size());
}

TEST(CheckMarks, SuccessImageReplacesTheMark) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    auto* t = s.element(s.vc->currentPage->listTouchablesPrefabs, 0)->getComponent<TouchableScript>();
    // With a success image set, showCheck changes the touchable's own sprite and creates no mark.
    // The sprite is named without the extension.
    t->eTouchable->successImageName = "blue.png";
    t->showCheck();
    EXPECT_TRUE(s.e->findComponents<CheckScript>(true).empty());
    EXPECT_EQ("blue", t->gameObject()->getComponent<eng::Sprite>()->spriteName());
}

TEST(StaticSound, AMissingSoundLeavesNoClipAndIsLogged) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    eng::GameObject* st = s.element(s.vc->currentPage->listStaticsPrefabs, 0);
    auto* script = st->getComponent<StaticScript>();
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        // Emptied for each tap, so the message found below belongs to this one.
        s.log.clear();
        eng::tap(*s.e, at(st));
        s.e->runFrames(3);
        EXPECT_FALSE(script->audioSourceStatic->clip);
        EXPECT_TRUE(s.log.contains("No se ha podido cargar el audio")); // tried again on the second tap
    }
}

TEST(StaticSound, LoadsOnFirstTapThenReplays) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    eng::GameObject* st = s.element(s.vc->currentPage->listStaticsPrefabs, 0);
    // The file is put in place after the card was built, so the clip can only load if the sound is
    // looked up at the tap.
    auto* script = st->getComponent<StaticScript>();
    // a real sound in the card's folder
    std::filesystem::copy_file(PUPITRE_SOURCE_DIR "/assets/audios/core/exito.wav",
                               std::filesystem::path(s.card->folderLocation) / "missing.mp3");
    eng::tap(*s.e, at(st));
    s.e->runFrames(2);
    ASSERT_TRUE(script->audioSourceStatic->clip);
    EXPECT_TRUE(script->audioSourceStatic->isPlaying());
    // stopAllStaticsAudios only returns a step. startStep has to run it, and the time advanced
    // below lets it finish.
    s.vc->startStep(s.vc->stopAllStaticsAudios());
    s.e->advance(1.1f);
    EXPECT_FALSE(script->audioSourceStatic->isPlaying());
}
