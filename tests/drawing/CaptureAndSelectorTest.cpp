/*
 * Checks the saving of a finished painting and the list of tracing thumbnails. The capture tests
 * cover the image file, which lands in the data folder, and the timed hiding of the buttons around
 * a screenshot. The selector test runs one frame per unit and counts the thumbnails copied from a
 * template.
 */
#include "drawing/HiResScreenShots.h"
#include "drawing/TrazosSelectorScript.h"

#include "core/GameState.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct TempData {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("capture-" + std::to_string(::getpid()));
    TempData() {
        eng::Log::setEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Files::setDataDir(dir.string());
    }
    ~TempData() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path image() const { return dir / "MyImage.png"; }
};

TEST(PaintingCapture, TheImageIsReplacedWholeAndNeverWrittenWithoutATexture) {
    TempData d;
    eng::Engine e;
    auto* s = e.createObject("Shots")->addComponent<HiResScreenShots>();
    eng::LogCapture log;
    EXPECT_FALSE(s->writeImage());
    EXPECT_TRUE(log.contains("no hay textura"));
    EXPECT_FALSE(fs::exists(d.image()));

    // The second pass writes over an existing file; reading back a width of 7 shows that the newer
    // image replaced the one of width 4.
    for (int w : {4, 7}) {
        s->texture = std::make_shared<eng::Texture>(w, 3);
        EXPECT_TRUE(s->writeImage());
    }
    auto back = eng::Texture::load(d.image().string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 7);
    int files = 0;
    for (auto& entry : fs::directory_iterator(d.dir))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1); // no temporary file left behind
}

TEST(PaintingCapture, HazloHidesTheMenusAtOnceAndTheCameraAfterHalfASecond) {
    eng::Engine e;
    eng::Log::setEcho(false);
    auto* s = e.createObject("Shots")->addComponent<HiResScreenShots>();
    auto* menu = e.createObject("Menu");
    auto* camera = e.createObject("Camera");
    auto* back = e.createObject("Back");
    s->go_Menu = menu;
    s->cameraButton = camera;
    s->backButton = back;
    s->startStep(s->hazlo());
    // No frame has run yet, so the menu and back button must vanish in the routine's very first
    // step.
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    // 0.4 seconds is still short of the half-second wait, and the further 0.2 brings it to 0.6,
    // just past it.
    e.advance(0.4f);
    EXPECT_TRUE(camera->activeSelf());
    e.advance(0.2f);
    EXPECT_FALSE(camera->activeSelf());
    s->ScreenshotSaved();
    EXPECT_TRUE(menu->activeSelf() && camera->activeSelf() && back->activeSelf() && s->saved);
}

TEST(TracingSelector, ThumbnailsByUnit) {
    struct Case {
        int unit, count;
    };
    for (auto c : {Case{1, 4}, Case{2, 7}, Case{3, 7}, Case{-1, 0}}) {
        SCOPED_TRACE(c.unit);
        eng::Engine e;
        eng::Log::setEcho(false);
        GameState::resetForTests();
        GameState::Instance().activeUserUnit = c.unit;
        // A value other than -1, so the check below proves that the selector resets it.
        GameState::Instance().activeUserAuxiliarIndex = 5;
        auto* tmpl = e.createObject("Mini");
        tmpl->addComponent<TrazoMiniScript>();
        // An inactive template stays out of the search below, so only copies are counted; unit -1
        // could not give 0 otherwise.
        tmpl->setActive(false);
        auto* sel = e.createObject("Selector")->addComponent<TrazosSelectorScript>();
        sel->miniatura = tmpl;
        e.frame();
        EXPECT_EQ(GameState::Instance().activeUserAuxiliarIndex, -1);
        std::vector<TrazoMiniScript*> minis;
        for (auto* m : e.findComponents<TrazoMiniScript>())
            minis.push_back(m);
        ASSERT_EQ(int(minis.size()), c.count);
        // Four thumbnails fit in a row: the fourth sits at x 828, and the fifth starts again at x
        // 195, 156 lower. Their index counts from 1, so the seventh holds 7.
        if (c.count == 7) {
            EXPECT_EQ(minis[3]->gameObject()->position(), (eng::Vec3{828, 561, -2}));
            EXPECT_EQ(minis[4]->gameObject()->position(), (eng::Vec3{195, 405, -2}));
            EXPECT_EQ(minis[6]->index, 7);
        }
    }
}

} // namespace
