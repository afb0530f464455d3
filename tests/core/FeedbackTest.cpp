/*
 * Checks the boxes shown over the game: the result splash, the tint by age, the info box and the
 * pause box. Each test opens a scene in a headless engine, places a prefab and starts its steps by
 * hand, then moves time on with advance or frame and looks at the state between waits. The times
 * are chosen to fall just before or after a change, so altering a duration in the scripts means
 * altering them here. Pause, stars and age are held in the shared GameState, so a value left set
 * would reach the next test.
 */
#include "CoreTestSupport.h"

#include <core/ExitoScript.h>
#include <core/GameState.h>
#include <core/InfoBoxScript.h>

#include <engine/Audio.h>
#include <engine/Particles.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace coretest;

namespace {
struct Screen {
    TempDir dir;
    std::unique_ptr<eng::Engine> e = makeEngine(dir.path());
    Screen() {
        // A scene is open before any prefab is placed, and its name lets the tests tell whether
        // the splash has left it.
        e->openSceneNow("UnitSelector");
        e->frame();
    }
    template <class T> T* place(const std::string& prefab) {
        auto* o = e->instantiate(prefab);
        EXPECT_TRUE(o) << prefab;
        // One frame passes before the component is handed out, so what the prefab does on its
        // first frame is already done.
        e->frame();
        return o ? o->getComponent<T>() : nullptr;
    }
};
struct Host : eng::Behaviour {
    // It does nothing itself; it gives the splash test an active object to run showExito on while
    // the splash is switched off.
    ENG_COMPONENT(Host)
};
} // namespace

TEST(ExitoSplash, ShowsScalesInPlaysAndRainsInTheSameFrame) {
    Screen s;
    auto* exito = s.place<ExitoScript>("Prefabs/Viewer/ExitoSplashPrefab");
    ASSERT_TRUE(exito);
    // The viewer switches the splash off and runs its showing step on the card's controller.
    exito->gameObject()->setActive(false);
    // The splash's exitoPrefab is its own object, so showExito switches itself back on through
    // this reference.
    ASSERT_EQ(exito->exitoPrefab.get(), exito->gameObject());
    auto* host = s.e->createObject("controller")->addComponent<Host>();
    auto* image = exito->imageExito->getComponent<eng::Sprite>();
    int pictureBefore = image->spriteId();

    exito->starts = 3; // ignored while stars are off
    // No time passes between this call and the checks below, so everything up to the step's first
    // wait must happen inside startStep.
    host->startStep(exito->showExito());
    EXPECT_TRUE(exito->exitoPrefab->activeInHierarchy());
    EXPECT_TRUE(exito->audioSourceExito->isPlaying());
    EXPECT_TRUE(exito->confetiDelante->isPlaying());
    EXPECT_TRUE(exito->confetiDetras->isPlaying());
    EXPECT_TRUE(exito->particulasEstrella1->isPlaying());
    EXPECT_EQ(ExitoScript::kConfettiRate, exito->confetiDelante->count);

    // Just over a second, enough for the picture to finish growing to full size.
    s.e->advance(1.05f);
    EXPECT_EQ((eng::Vec3{1, 1, 1}), exito->imageExito->localScale());
    // With stars off, the three set above must change neither picture nor tint.
    EXPECT_EQ(pictureBefore, image->spriteId());
    EXPECT_EQ((eng::Color{1, 1, 1, 1}), image->color);

    // The splash does not end itself: five seconds on, it still shows and the screen stays.
    s.e->advance(4.0f);
    EXPECT_TRUE(exito->exitoPrefab->activeInHierarchy());
    EXPECT_FALSE(exito->audioSourceExito->isPlaying());
    EXPECT_EQ("UnitSelector", s.e->activeSceneName());
    EXPECT_FALSE(GameState::Instance().gamePaused);
}

TEST(ExitoSplash, StarsPickThePictureTintAndClip) {
    struct Case {
        int stars;
        int sprite;
        const char* clip;
    };
    // A sprite of -2 means the picture stays as it was. Seven stars match no case, so the picture
    // and the source's own clip, "propio", are kept, while the tint still follows the age.
    for (auto [stars, sprite, clip] :
         {Case{0, ExitoScript::kImageMal, "cero"}, Case{1, ExitoScript::kImageMal, "uno"},
          Case{2, ExitoScript::kImageBien, "dos"}, Case{3, ExitoScript::kImageBien, "tres"},
          Case{7, -2, "propio"}}) {
        SCOPED_TRACE(stars);
        Screen s;
        auto* exito = s.place<ExitoScript>("Prefabs/Viewer/ExitoSplashPrefab");
        ASSERT_TRUE(exito);
        exito->clip0Estrellas = eng::AudioClip::silence("cero", 1);
        exito->clip1Estrella = eng::AudioClip::silence("uno", 1);
        exito->clip2Estrellas = eng::AudioClip::silence("dos", 1);
        exito->clip3Estrellas = eng::AudioClip::silence("tres", 1);
        exito->audioSourceExito->clip = eng::AudioClip::silence("propio", 1);
        auto* image = exito->imageExito->getComponent<eng::Sprite>();
        int before = image->spriteId();
        GameState::Instance().showStars = true;
        GameState::Instance().activeUserAge = 3;
        exito->starts = stars;
        eng::LogCapture log;
        exito->startStep(exito->showExito());
        // The flag goes off as soon as startStep returns, so the step has to settle its choice
        // before its first wait. It also keeps stars off for later tests.
        GameState::Instance().showStars = false;
        EXPECT_EQ(sprite == -2 ? before : sprite, image->spriteId());
        // Green is 148 here, while ExitoScript2 uses 184 for the same age of 3; the two tints are
        // separate values.
        EXPECT_EQ(eng::Color::rgba8(4, 148, 225), image->color);
        EXPECT_TRUE(log.contains("(showWithStars : " + std::to_string(stars)));
        // The clip is checked only after two more frames, since the sound may start later than the
        // picture.
        s.e->frame();
        s.e->frame();
        EXPECT_EQ(clip, exito->audioSourceExito->clip->name());
        EXPECT_TRUE(exito->audioSourceExito->isPlaying());
    }
}

TEST(ExitoSplash, ReleasePausesAtOnceAndLeavesOneFrameLater) {
    Screen s;
    auto* exito = s.place<ExitoScript>("Prefabs/Viewer/ExitoSplashPrefab");
    ASSERT_TRUE(exito);
    exito->startStep(exito->showExito());
    eng::LogCapture log;
    eng::tap(*s.e, {100, 100}); // the background layer's release
    EXPECT_TRUE(GameState::Instance().gamePaused);
    EXPECT_TRUE(log.contains("On release del exito..."));
    // The tap itself only pauses; the change of scene comes with this extra frame.
    s.e->frame();
    EXPECT_EQ("JuegosSelectorScene", s.e->activeSceneName());
    GameState::Instance().gamePaused = false;
}

TEST(ExitoSplash, AgeTintOfTheSecondBehaviour) {
    struct Case {
        int age;
        eng::Color color;
    };
    // Ages 3, 4 and 5 have a tint; 6 has none, so the sprite keeps the grey it was given before
    // the behaviour was added.
    for (auto [age, color] :
         {Case{3, eng::Color::rgba8(4, 184, 225)}, Case{4, eng::Color::rgba8(167, 200, 51)},
          Case{5, eng::Color::rgba8(252, 192, 12)}, Case{6, eng::Color{0.5f, 0.5f, 0.5f, 1}}}) {
        SCOPED_TRACE(age);
        Screen s;
        GameState::Instance().activeUserAge = age;
        auto* o = s.e->createObject("tinted");
        o->addComponent<eng::Sprite>()->color = {0.5f, 0.5f, 0.5f, 1};
        o->addComponent<ExitoScript2>();
        s.e->frame();
        EXPECT_EQ(color, o->getComponent<eng::Sprite>()->color);
    }
    GameState::Instance().activeUserAge = 3;
}

namespace {
struct BoxScreen : Screen {
    // The base class is built first, so the engine and its scene are ready when this initialiser
    // places the prefab.
    InfoBoxScript* box = place<InfoBoxScript>("Prefabs/Viewer/InfoBox");
    eng::GameObject* panel() { return box->gameObject()->findChild("Box"); }
    void tapBox() { eng::tap(*e, {512, 384}); }
};
} // namespace

TEST(InfoBox, EarlyTapIsIgnoredAndALaterOneCloses) {
    BoxScreen s;
    ASSERT_TRUE(s.box);
    EXPECT_FALSE(s.box->gameObject()->activeSelf());
    s.box->audioInstruccionesFicha->clip = eng::AudioClip::silence("narracion", 3);

    s.box->showInfoBox();
    EXPECT_TRUE(GameState::Instance().gamePaused);
    EXPECT_TRUE(s.box->gameObject()->activeSelf());
    // The panel starts flat in x and y and grows from there, while z stays 1.
    EXPECT_EQ((eng::Vec3{0, 0, 1}), s.panel()->localScale());
    EXPECT_TRUE(s.box->audioSourceInfoBox->isPlaying());
    EXPECT_FALSE(s.box->audioInstruccionesFicha->isPlaying());

    s.e->advance(0.28f);
    s.tapBox(); // about 0.3 s after opening: not fully shown yet
    EXPECT_FALSE(s.box->clicked);
    EXPECT_FALSE(s.box->outside);
    EXPECT_EQ(1.0f, s.panel()->localScale().x);
    s.e->advance(0.25f);
    // outside turns true somewhere between 0.3 and 0.55 s after opening; from then on a tap closes
    // the box, and the narration has begun.
    EXPECT_TRUE(s.box->outside);
    EXPECT_TRUE(s.box->audioInstruccionesFicha->isPlaying());
    EXPECT_TRUE(GameState::Instance().gamePaused);

    s.tapBox(); // the same child a moment later
    EXPECT_TRUE(s.box->clicked);
    s.e->advance(0.25f);
    EXPECT_EQ(0.0f, s.panel()->localScale().x);
    EXPECT_TRUE(GameState::Instance().gamePaused); // the gate waits 0.8 s, not for the panel
    // This makes about 0.75 s since the closing tap, just short of the 0.8 s gate; the next 0.1 s
    // passes it.
    s.e->advance(0.5f);
    EXPECT_TRUE(GameState::Instance().gamePaused);
    s.e->advance(0.1f);
    EXPECT_FALSE(GameState::Instance().gamePaused);
    EXPECT_FALSE(s.box->outside);
    EXPECT_FALSE(s.box->gameObject()->activeSelf());
}

TEST(InfoBox, OwnHandlerClosesEveryShowing) {
    BoxScreen s;
    ASSERT_TRUE(s.box);
    // Repeated showings prove that clicked and outside are reset: a leftover value would block or
    // skip a later close. The waits of 0.6 and 0.9 s clear the opening and the 0.8 s gate.
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        s.box->showInfoBox();
        s.e->advance(0.6f);
        s.tapBox();
        s.e->advance(0.9f);
        EXPECT_FALSE(GameState::Instance().gamePaused);
        EXPECT_FALSE(s.box->gameObject()->activeSelf());
    }
    // The activity's own close works too.
    s.box->showInfoBox();
    s.e->advance(0.6f);
    // hide is run directly here, without a tap, and must release the pause within the same time.
    s.box->startStep(s.box->hide());
    s.e->advance(0.85f);
    EXPECT_FALSE(GameState::Instance().gamePaused);
}

TEST(InfoBox, TextsAndNarrationAddress) {
    BoxScreen s;
    ASSERT_TRUE(s.box);
    s.box->setTitle("Colorea los círculos");
    s.box->setDescription("Toca los círculos rojos");
    // The accented í must become Í as well, which a conversion of plain ASCII letters would miss.
    EXPECT_EQ("COLOREA LOS CÍRCULOS", s.box->txtTitle->text());
    EXPECT_EQ("Toca los círculos rojos", s.box->txtDescription->text());

    std::filesystem::copy_file(kAssets + "/audios/core/infoShow.wav", s.dir / "mi audio.wav");
    eng::LogCapture log;
    // The / binds tighter than the +, so the folder and name are joined first and the scheme is
    // put in front. The space is logged as %20, yet the file with a real space in its name must
    // still load.
    s.box->setTitleNarration("file://" + s.dir / "mi audio.wav");
    EXPECT_TRUE(log.contains("auidioPath : file://" + s.dir / "mi%20audio.wav"));
    auto clip = s.box->audioInstruccionesFicha->clip;
    ASSERT_TRUE(clip);
    // An empty address is logged but leaves the earlier clip in place.
    s.box->setTitleNarration("");
    EXPECT_EQ(clip, s.box->audioInstruccionesFicha->clip);
    EXPECT_TRUE(log.contains("setTitleNarration: "));
}

TEST(PauseBox, HideShrinksThenRemovesThePanel) {
    Screen s;
    auto* pause = s.place<PauseBoxScript>("Prefabs/Viewer/PauseBox");
    ASSERT_TRUE(pause);
    pause->setTitle("Pausa");
    EXPECT_EQ("Pausa", pause->txtTitle->text());
    // The Ref turns false once its object is destroyed, so the last check can use it when the
    // plain pause pointer no longer can.
    eng::Ref<eng::GameObject> panel = pause->gameObject();
    pause->startStep(pause->hide());
    s.e->advance(0.6f);
    EXPECT_EQ(0.0f, panel->findChild("sprBackground")->localScale().x);
    // At 0.6 s the background has shrunk to nothing but the panel may still exist; by 1.1 s it is
    // destroyed, not just switched off like the info box.
    s.e->advance(0.5f);
    EXPECT_FALSE(panel);
}
