/*
 * Follows a card from loading to leaving it: building the pages, the instruction box, turning
 * pages on success, the final splash, the back button and the counter. The card is read in the
 * first frame after CardScreen is constructed, so a test can still change the card or its file
 * before that. After loading, the box holds the game paused until openAndCloseBox or hideInfoBox
 * ends it, and only then do taps count. Timed behaviour is checked by advancing the engine to just
 * before and just after the expected moment.
 */
#include "ViewerTestUtil.h"

#include "viewer/ButtonScript.h"
#include "viewer/CounterScript.h"
#include "viewer/PagesIndicatorScript.h"
#include "viewer/StaticScript.h"

#include "core/ExitoScript.h"
#include "core/InfoBoxScript.h"

#include "engine/Collider.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

using vt::CardScreen;

namespace {
eng::Vec2 at(eng::GameObject* o) {
    return o->position().xy();
}
// The first touchable of the page shown now, which is a right answer in these cards. It must be
// fetched again after each page turn.
eng::GameObject* okTouchable(CardScreen& s) {
    return s.element(s.vc->currentPage->listTouchablesPrefabs, 0);
}
} // namespace

TEST(CardLoad, BuildsPagesElementsAndDots) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.e->frame();
    auto& pages = s.vc->listPages;
    ASSERT_EQ(3u, pages.size());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Page& p = *pages[size_t(i)];
        EXPECT_EQ(i + 1, p.numPage);
        EXPECT_EQ("Pagina" + std::to_string(i + 1), p.pageContainer->name());
        EXPECT_EQ(s.e->find("ContainerPages"), p.pageContainer->parent());
        EXPECT_EQ(2u, p.listTouchablesPrefabs.size());
        EXPECT_EQ(1u, p.listStaticsPrefabs.size()); // the General static, one copy a page
        // Only one of the two touchables counts towards the goal, so a single right tap completes
        // the page.
        EXPECT_EQ(1, p.successGoals);
        // All pages are built at once, but only the first is active.
        EXPECT_EQ(i == 0, p.pageContainer->activeSelf());
    }
    // Each page has its own object for the shared static, not a pointer to the same one.
    EXPECT_NE(pages[0]->listStaticsPrefabs[0].get(), pages[1]->listStaticsPrefabs[0].get());
    // the touchable's collider takes its sprite's size; its behaviour points at the controller
    eng::GameObject* t = okTouchable(s);
    EXPECT_EQ(eng::Vec2(40, 40), t->getComponent<eng::BoxCollider>()->size);
    EXPECT_EQ(s.controllerObject, t->getComponent<TouchableScript>()->mainController.get());
    EXPECT_EQ(eng::Vec3(300, 400, 0), t->localPosition());
    EXPECT_EQ(2, t->getComponent<eng::Sprite>()->sortingOrder);
    // three dots, the instruction box holds input
    auto* dots = s.e->find("PagesIndicator")->getComponent<PagesIndicatorScript>();
    ASSERT_EQ(3u, dots->listIndicators.size());
    EXPECT_EQ("PageIndicator3", dots->listIndicators[2]->name());
    EXPECT_TRUE(GameState::Instance().gamePaused);
    EXPECT_TRUE(s.e->find("InfoBox"));
}

TEST(CardLoad, OnePageHasNoDots) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.e->frame();
    EXPECT_EQ(1u, s.vc->listPages.size());
    // The dots are not created at all for a single page.
    EXPECT_FALSE(s.e->find("PagesIndicator"));
}

TEST(CardLoad, BadOrEmptyCardsLeaveNothingAndTheBackButtonWorks) {
    for (const char* f : {"card_bad_late.plist", "card_no_pages.plist", "missing.plist"}) {
        SCOPED_TRACE(f);
        // For the missing file a valid card is set up and then renamed to "Nope". The program
        // looks for Nope.plist in the card's folder, where only C1.plist exists.
        std::string fixture = std::string(f) == "missing.plist" ? "card_one_page.plist" : f;
        CardScreen s(fixture, "Seleccion");
        if (std::string(f) == "missing.plist") s.card->folderName = "Nope";
        s.e->frame();
        s.e->runFrames(3);
        EXPECT_TRUE(
            s.log.contains((s.cardDir / (s.card->folderName + ".plist")).string())); // the error names it
        EXPECT_TRUE(s.vc->listPages.empty());
        EXPECT_FALSE(s.vc->currentPage);
        EXPECT_FALSE(s.e->find("Pagina1")); // nothing half-built
        // No box opened, so nothing holds the pause and the back button below can react.
        EXPECT_FALSE(GameState::Instance().gamePaused);
        eng::tap(*s.e, at(s.e->find("BackButton")));
        s.e->runFrames(3);
        EXPECT_EQ("JuegosSelectorScene", s.e->activeSceneName());
    }
}

TEST(CardLoad, APictureTheAtlasLacksIsLoggedWithTheCardAndTheElement) {
    CardScreen s("card_one_page.plist", "Seleccion");
    std::string text = vt::fixtureText("card_one_page.plist");
    // The 8 is the length of "blue.png". If the fixture no longer had that name, find would return
    // npos and replace would throw.
    text.replace(text.find("blue.png"), 8, "green.png");
    const std::string file = (s.cardDir / "C1.plist").string();
    eng::Files::writeAtomic(file, text);
    s.e->frame();
    // A missing picture is only logged, and the page is still built.
    ASSERT_EQ(1u, s.vc->listPages.size());
    EXPECT_EQ(1, s.log.count("Falta la imagen \"green.png\" en el atlas de la ficha (" + file));
    // Counts the message without its details, so no other picture is reported.
    EXPECT_EQ(1, s.log.count("Falta la imagen"));
}

TEST(PageFlow, TurnsPagesAfterOneAndAHalfSecondsAndEndsWithTheSplash) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.openAndCloseBox();
    ASSERT_FALSE(GameState::Instance().gamePaused);
    auto* dots = s.e->find("PagesIndicator")->getComponent<PagesIndicatorScript>();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(page, s.vc->currentPage->numPage);
        eng::tap(*s.e, at(okTouchable(s)));
        EXPECT_EQ(1, s.vc->currentPage->successCounter);
        if (page < 3) {
            // 1.4 s is just short of the 1.5 s wait, and the 0.2 s that follow take it past.
            s.e->advance(1.4f);
            EXPECT_EQ(page, s.vc->currentPage->numPage);
            s.e->advance(0.2f);
            EXPECT_EQ(page + 1, s.vc->currentPage->numPage);
            // The indicator counts from 0, so after the turn from page 1 to page 2 it is 1.
            EXPECT_EQ(page, dots->currentIndicator);
        }
    }
    EXPECT_TRUE(GameState::Instance().gameOver); // the last page ends on the frame it is complete
    EXPECT_EQ((std::vector<std::string>{"Seleccion:ok", "Seleccion:ok", "Seleccion:ok"}), s.rules->calls);
    // taps after the end are dropped
    eng::tap(*s.e, at(okTouchable(s)));
    EXPECT_EQ(3u, s.rules->calls.size());
    s.e->advance(1.1f);
    ASSERT_TRUE(s.vc->exitoSplashPrefab);
    EXPECT_EQ(1, s.e->findComponents<ExitoScript>(true).size());
    // The splash stays for this long, and the scene changes within the next 0.3 s.
    s.e->advance(4.8f);
    EXPECT_EQ("CardViewer", s.e->activeSceneName());
    s.e->advance(0.3f);
    EXPECT_EQ("JuegosSelectorScene", s.e->activeSceneName());
}

TEST(PageFlow, CardFromAWorksheetKeepsItsScreenAfterTheSplash) {
    CardScreen s("card_one_page.plist", "Seleccion");
    // The previous test leaves the card with the default lesson of -1. Here a lesson is set, and
    // the screen must remain.
    GameState::Instance().activeUserLesson = 4;
    s.openAndCloseBox();
    eng::tap(*s.e, at(okTouchable(s)));
    // Longer than the roughly six seconds after which the previous test has left the screen.
    s.e->advance(8);
    EXPECT_EQ("CardViewer", s.e->activeSceneName());
    EXPECT_TRUE(s.vc->exitoSplashPrefab);
    EXPECT_FALSE(s.e->find("InfoBox"));
}

TEST(PageFlow, NextPageButtonWaitsForItsTapAndAnExtraSuccessDoesNotLockThePage) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.openAndCloseBox();
    eng::GameObject* button = s.element(s.vc->currentPage->listButtonsPrefabs, 0);
    // With a button set here, a completed page shows the button and waits for its tap instead of
    // turning after the delay.
    s.vc->buttonNextPage = button;
    // Hidden first, so that finding it active later proves that completing the page showed it.
    button->setActive(false);
    eng::tap(*s.e, at(okTouchable(s)));
    s.e->runFrames(2);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FALSE(s.vc->buttonNextPageTapped);
    eng::tap(*s.e, at(okTouchable(s))); // one more success while the button shows
    // The counter is now 2 with a goal of 1. A test for equality would no longer see the page as
    // complete, and the tap on the button would lead nowhere.
    EXPECT_EQ(2, s.vc->currentPage->successCounter);
    // Twice the usual wait, and the page must not turn by itself.
    s.e->advance(3);
    EXPECT_EQ(1, s.vc->currentPage->numPage);
    eng::tap(*s.e, at(button)); // the button rule sets buttonNextPageTapped
    s.e->runFrames(2);
    EXPECT_EQ(2, s.vc->currentPage->numPage);
    // The turn hides the button and clears the flag, otherwise the next page would start with the
    // tap already given.
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(s.vc->buttonNextPageTapped);
}

TEST(PageFlow, PageGates) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.openAndCloseBox();
    Page& p = *s.vc->currentPage;
    p.successGoals = 0;
    p.successCounter = 3;
    s.e->advance(2);
    EXPECT_EQ(1, s.vc->currentPage->numPage); // no goals: never complete
    p.successGoals = 1;
    GameState::Instance().gamePaused = true;
    // Longer than the 1.5 s wait, so without the pause the page would have turned.
    s.e->advance(2);
    EXPECT_EQ(1, s.vc->currentPage->numPage); // held while paused
    GameState::Instance().gamePaused = false;
    s.e->advance(1.6f);
    EXPECT_EQ(2, s.vc->currentPage->numPage);
}

TEST(PageFlow, TheSplashStartsOnceAlsoWhilePending) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    // Five requests are pending together, each with a delay of 0.5 s, and only one may create the
    // splash.
    for (int i = 0; i < 5; ++i)
        s.vc->startStep(s.vc->showExitoSplashWithStarsAndDelay(2, 0.5f));
    s.e->advance(0.7f);
    EXPECT_EQ(1, s.e->findComponents<ExitoScript>(true).size());
    // A direct request after the splash exists must not add a second one either.
    s.vc->showExitoSplashDelayed();
    EXPECT_EQ(1, s.e->findComponents<ExitoScript>(true).size());
    // The 2 passed as the first argument reaches the splash.
    EXPECT_EQ(2, s.vc->exitoSplashPrefab->getComponent<ExitoScript>()->starts);
}

TEST(PageFlow, BackButtonLeavesOnceAndPauses) {
    CardScreen s("card_flow.plist", "Seleccion");
    s.openAndCloseBox();
    eng::GameObject* back = s.e->find("BackButton");
    eng::tap(*s.e, at(back));
    EXPECT_TRUE(GameState::Instance().gamePaused);
    // Blocks a second tap during the frames before the scene changes.
    EXPECT_TRUE(s.vc->blockBackButton);
    s.e->runFrames(2);
    EXPECT_EQ("JuegosSelectorScene", s.e->activeSceneName());
}

TEST(InstructionBox, OpensWithTheCardTextsAndRecordsOnlyAnAcceptedClose) {
    CardScreen s("card_one_page.plist", "Seleccion");
    // The texts are set before the first frame because the box opens in it. The title is shown in
    // capitals.
    auto title = std::make_shared<eng::plist::Dict>();
    title->add("ES", "Colorea");
    s.card->title = title;
    s.card->description = nullptr; // a header without these dictionaries reads as empty texts
    s.card->narration = nullptr;
    s.e->frame();
    auto* box = s.e->find("InfoBox");
    ASSERT_TRUE(box);
    EXPECT_TRUE(GameState::Instance().gamePaused);
    EXPECT_EQ("COLOREA", box->findDescendant("Title")->getComponent<eng::TextMesh>()->text());
    // Logged because the missing dictionaries have no text for the active language.
    EXPECT_TRUE(s.log.contains("NO EXISTE EL IDIOMA EN EL PLIST -> ES"));
    // taps are held while the box shows
    eng::Vec2 t = at(okTouchable(s));
    s.vc->hideInfoBox(); // too early: ignored, not recorded
    EXPECT_FALSE(s.vc->infoShow);
    // After this time the box accepts being closed. infoShow is set at once, but the pause lasts
    // until the closing has run, which the next 0.9 s cover.
    s.e->advance(0.6f);
    s.vc->hideInfoBox();
    EXPECT_TRUE(s.vc->infoShow);
    s.e->advance(0.9f);
    EXPECT_FALSE(GameState::Instance().gamePaused);
    eng::tap(*s.e, t);
    EXPECT_EQ(1u, s.rules->calls.size());
}

TEST(InstructionBox, NarrationAddress) {
    CardScreen s("card_one_page.plist", "Seleccion");
    std::string base = s.content.string() + "/Resources/N0001/C1/";
    struct Case {
        const char* entry;
        std::string address;
    };
    // One ".ogg" at the end is dropped and ".mp3" is added unless already there, so "a.ogg.ogg"
    // becomes "a.ogg.mp3". Other extensions are kept, as in "voz.wav.mp3", and a space is written
    // as %20. A name that leads out of the folder gives an empty address.
    for (const Case& c : {Case{"voz.ogg", base + "voz.mp3"}, Case{"voz", base + "voz.mp3"},
                          Case{"voz.mp3", base + "voz.mp3"}, Case{"mi voz.wav", base + "mi%20voz.wav.mp3"},
                          Case{"a.ogg.ogg", base + "a.ogg.mp3"}, Case{"../x.mp3", ""}}) {
        SCOPED_TRACE(c.entry);
        // No frame has run, so the address needs only the entry and the current card, not a built
        // page.
        EXPECT_EQ(c.address, cardResourceSoundAddress(c.entry));
    }
}

TEST(Counter, CountsDownPausesAndStopsAtZero) {
    CardScreen s("card_one_page.plist", "Seleccion");
    s.openAndCloseBox();
    auto* text = s.e->find("Counter")->getComponent<eng::TextMesh>();
    s.vc->initCounter(60, true, true);
    EXPECT_EQ("60", text->text());
    // The first second is taken off in the very next frame, not a second later.
    s.e->runFrames(1);
    EXPECT_EQ("59", text->text());
    s.vc->pauseCounter();
    s.e->advance(10);
    EXPECT_EQ("59", text->text());
    s.vc->resumeCounter();
    auto* c = s.e->find("Counter")->getComponent<CounterScript>();
    c->increaseCounter(5);
    // Added to the 59 left, and the text changes without waiting for a frame.
    EXPECT_EQ("64", text->text());
    // More than the 64 seconds left, so the count has to stop at 0 and not go below.
    s.e->advance(70);
    EXPECT_EQ("0", text->text());
    s.vc->showInfoBox(); // pauses the counter
    EXPECT_FALSE(c->timeCounterStarted);
}
