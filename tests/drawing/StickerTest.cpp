/*
 * Tests stickers and backgrounds from the menu cell that loads a picture to the object on the
 * page. StickerScreen puts one sticker over a live painter, because holding a sticker must switch
 * the painter's tool to None and letting go must restore it. The gesture tests script fingers or
 * mouse events and read the sticker's transform. The cell tests write real PNG files, run the
 * loading steps with a frame after each, and then inspect the resulting sprites and colliders.
 */
#include "drawing/Sticker.h"
#include "drawing/Background.h"
#include "drawing/CanvasPainter.h"

#include "DrawingTestUtil.h"

#include "engine/Atlas.h"
#include "engine/Gesture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Pictures written for one test, removed with it.
struct TempPictures {
    // The process id keeps test processes running side by side out of each other's folder. Two
    // instances alive in one process would share it, and the first to go would delete the other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("stickers-" + std::to_string(::getpid()));
    TempPictures() { fs::create_directories(dir); }
    ~TempPictures() { fs::remove_all(dir); }
    // Returns a file URL, the form the cells load from. The picture is one flat colour, since the
    // tests care about its size alone.
    std::string write(const std::string& name, int w, int h) {
        eng::Texture t(w, h);
        t.fill({0.9f, 0.6f, 0.1f, 1});
        t.savePNG((dir / name).string());
        return "file://" + (dir / name).string();
    }
};

// A page with a painter over it and one sticker of 100 x 100 at (500, 400).
struct StickerScreen : dt::Rig {
    Sticker* sticker = nullptr;
    CanvasPainter* painter = nullptr;
    StickerScreen() {
        open([&](eng::Engine& e, eng::Scene&) {
            auto* p = e.createObject("Painter");
            painter = p->addComponent<CanvasPainter>();
            painter->setArea({{0, 0}, {1024, 768}});
            auto* o = e.createObject("SrikerPrefabFicha");
            o->setLocalPosition({500, 400, -3});
            o->addComponent<eng::BoxCollider>()->size = {100, 100};
            // The button starts hidden, so a test that finds it active knows the sticker showed
            // it.
            e.createObject("Delete", o)->setActive(false);
            sticker = o->addComponent<Sticker>();
            sticker->Painter = p;
        });
    }
    eng::GameObject* o() const { return sticker->gameObject(); }
};

} // namespace

TEST(Sticker, GestureHelpers) {
    struct AngleCase {
        eng::Vec2 to;
        float degrees;
    };
    // Angles run from 0 up to 360, so a direction down and to the right gives 315, not -45.
    for (auto c : std::array<AngleCase, 5>{
             {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(c.degrees, Sticker::Angle({0, 0}, c.to), 1e-3);
    }
    struct NameCase {
        const char *in, *out;
    };
    // The suffix goes in front of ".png"; a name without that ending, the empty one included,
    // comes back unchanged.
    for (auto c : std::array<NameCase, 4>{{{"file:///s/star.png", "file:///s/star-ipadhd.png"},
                                           {".png", "-ipadhd.png"},
                                           {"a.b", "a.b"},
                                           {"", ""}}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.out, Sticker::HDfilename(c.in));
    }
    struct FitCase {
        eng::Vec2 size;
        float f;
    };
    // In a 130 cell a picture is fitted to 120: 200 on the longer side gives 120 / 200 = 0.6,
    // whichever side it is. Smaller pictures differ by shape: 100 x 60 is enlarged to 120 wide,
    // while 60 x 100 keeps its size.
    for (auto c : std::array<FitCase, 5>{{{{200, 100}, 0.6f},
                                          {{100, 200}, 0.6f},
                                          {{60, 100}, 1},
                                          {{100, 60}, 1.2f},
                                          {{260, 130}, 120.f / 260}}}) {
        SCOPED_TRACE(c.size.x);
        EXPECT_FLOAT_EQ(c.f, Sticker_MenuItem::obtenerFactorEscalado(c.size, {130, 130}));
    }
}

TEST(Sticker, OneFingerDragsItWhilePaintingPauses) {
    StickerScreen s;
    // The sticker covers x 450 to 550 and y 350 to 450, so this press is inside but 10 off the
    // centre each way.
    s.press({510, 410});
    EXPECT_TRUE(s.sticker->touching);
    EXPECT_EQ(PaintTool::None, s.painter->tool());
    EXPECT_TRUE(s.o()->findChild("Delete")->activeSelf());
    s.move({600, 300});
    s.move({700, 200});
    // The centre ends exactly under the finger, so the offset of the press is not kept. The depth
    // of -3 is.
    EXPECT_EQ((eng::Vec3{700, 200, -3}), s.o()->position());
    s.release();
    EXPECT_FALSE(s.sticker->touching);
    EXPECT_EQ(PaintTool::Marker, s.painter->tool());
    // Nothing was painted along the way.
    EXPECT_FLOAT_EQ(0, s.painter->canvas().pixel(600, 300).a);
    // A press beside the sticker paints and leaves it where it is.
    s.press({100, 100});
    s.move({120, 100});
    s.release();
    EXPECT_FALSE(s.sticker->touching);
    EXPECT_EQ((eng::Vec3{700, 200, -3}), s.o()->position());
}

TEST(Sticker, ACancelledTouchLetsGoAsALiftDoes) {
    StickerScreen s;
    s.press({500, 400});
    // A cancelled touch brings no lift, so the sticker has to notice the end of the hold in
    // another way or painting would stay off.
    s.in->scriptCancel();
    s.e.frame();
    EXPECT_FALSE(s.sticker->touching);
    EXPECT_EQ(PaintTool::Marker, s.painter->tool());
    // The next touch elsewhere does not drag it.
    s.press({100, 100});
    s.move({150, 150});
    s.release();
    EXPECT_EQ((eng::Vec3{500, 400, -3}), s.o()->position());
}

TEST(Sticker, PaintingComesBackHoweverTheHoldEnds) {
    StickerScreen s;
    // Two fingers lifted in the same frame.
    s.in->scriptPress({500, 400}, 1);
    s.e.frame();
    // The second finger lands on the sticker as well, 40 to the right of the first.
    s.in->scriptPress({540, 400}, 2);
    s.e.frame();
    EXPECT_EQ(PaintTool::None, s.painter->tool());
    s.in->scriptRelease(1);
    s.in->scriptRelease(2);
    s.e.frame();
    EXPECT_FALSE(s.sticker->touching);
    EXPECT_EQ(PaintTool::Marker, s.painter->tool());
    // Deleted with its button while held.
    s.press({500, 400});
    EXPECT_EQ(PaintTool::None, s.painter->tool());
    // The sticker goes away before the finger lifts, so its removal must not leave the painter on
    // None.
    s.sticker->DeleteSticker();
    s.release();
    EXPECT_EQ(PaintTool::Marker, s.painter->tool());
}

TEST(Sticker, GuiMouseEventsTurnWithTheRealWindowHeight) {
    StickerScreen s;
    s.in->setViewport(512, 384); // half the design size
    // GUI events count y from the top in real window pixels. Here 384 - 184 = 200, doubled to 400,
    // and x = 250 doubles to 500: the sticker's centre. The drag to (300, 84) becomes (600, 600)
    // in the same way.
    s.sticker->handleGuiEvent(Sticker::GuiEvent::MouseDown, {250, 184});
    EXPECT_TRUE(s.sticker->touching);
    s.sticker->handleGuiEvent(Sticker::GuiEvent::MouseDrag, {300, 84});
    EXPECT_EQ((eng::Vec3{600, 600, -3}), s.o()->position());
    s.sticker->handleGuiEvent(Sticker::GuiEvent::MouseUp, {300, 84});
    s.e.frame();
    EXPECT_FALSE(s.sticker->touching);
    EXPECT_EQ(PaintTool::Marker, s.painter->tool());
    // A finger elsewhere on the screen: the mouse's GUI events are skipped.
    s.press({100, 100}, 1);
    // This point is exactly where the sticker now lies, so only the finger held elsewhere can
    // explain why it is not picked up.
    s.sticker->handleGuiEvent(Sticker::GuiEvent::MouseDown, {300, 84});
    EXPECT_FALSE(s.sticker->touching);
}

TEST(Sticker, TwoFingersPinchAndTurnIt) {
    StickerScreen s;
    // 10 pixels wider in one frame: 0.1 a pass, two passes.
    eng::twoFingerGesture(s.e, {480, 400}, {520, 400}, {480, 400}, {530, 400}, 1.f / 60);
    EXPECT_NEAR(1.2f, s.o()->localScale().x, 1e-4);
    // The first finger rests 20 left of the centre, so a drag would have moved the sticker; with
    // two fingers down it stays.
    EXPECT_EQ((eng::Vec3{500, 400, -3}), s.o()->position());
    // Far apart: clamped to 2, depth scale 1; close together: 0.5.
    eng::twoFingerGesture(s.e, {480, 400}, {520, 400}, {480, 400}, {900, 400}, 0.1f);
    EXPECT_EQ((eng::Vec3{2, 2, 1}), s.o()->localScale());
    eng::twoFingerGesture(s.e, {420, 400}, {580, 400}, {495, 400}, {505, 400}, 0.2f);
    EXPECT_EQ((eng::Vec3{0.5f, 0.5f, 1}), s.o()->localScale());
    // Turning the second finger 10 degrees about the first turns the sticker about 31.4 degrees.
    float a = 10 * 3.14159265f / 180;
    eng::twoFingerGesture(s.e, {500, 400}, {540, 400}, {500, 400},
                          {500 + 40 * std::cos(a), 400 + 40 * std::sin(a)}, 1.f / 60);
    EXPECT_NEAR(31.4f, s.o()->localRotation().z, 0.05f);
    // The first finger off the sticker: nothing changes.
    eng::Vec3 scale = s.o()->localScale(), turn = s.o()->localRotation();
    eng::twoFingerGesture(s.e, {100, 100}, {140, 100}, {100, 100}, {300, 130}, 0.1f);
    EXPECT_EQ(scale, s.o()->localScale());
    EXPECT_EQ(turn, s.o()->localRotation());
}

TEST(Sticker, DeleteButtonShowsForAMomentAfterEachTouch) {
    StickerScreen s;
    s.tap({500, 400});
    EXPECT_TRUE(s.o()->findChild("Delete")->activeSelf());
    s.e.advance(1.5f);
    EXPECT_TRUE(s.o()->findChild("Delete")->activeSelf());
    // 1.5 and 2 seconds add up to 3.5, past the 3 seconds a touch gives the button.
    s.e.advance(2.f);
    EXPECT_FALSE(s.o()->findChild("Delete")->activeSelf());
    EXPECT_LE(s.sticker->DeleteTimer, 0);
    s.tap({500, 400});
    // A new touch sets the full time again after it has run out.
    EXPECT_EQ(3, s.sticker->DeleteTimer);
    s.sticker->DeleteSticker();
    s.e.frame();
    EXPECT_EQ(nullptr, s.e.find("SrikerPrefabFicha"));
}

TEST(Sticker, MenuCellPlacesALoadedSticker) {
    TempPictures pics;
    std::string url = pics.write("star.png", 60, 40);
    // Twice the size of the plain picture and named as HDfilename() would name it, so the "2x"
    // step below can find it.
    pics.write("star-ipadhd.png", 120, 80);
    dt::Rig r;
    Sticker_MenuItem* cell = nullptr;
    r.open([&](eng::Engine& e, eng::Scene&) {
        auto* t = e.createObject("SrikerPrefabFicha");
        t->addComponent<eng::Sprite>();
        auto* st = t->addComponent<Sticker>();
        st->ImageSprite = t->getComponent<eng::Sprite>();
        e.createObject("Delete", t)->setLocalPosition({0, 0, -1});
        // The template stays inactive, and its name lacks "(Clone)", so the counts below do not
        // include it.
        t->setActive(false);
        auto* c = e.createObject("Cell");
        c->addComponent<eng::Sprite>();
        cell = c->addComponent<Sticker_MenuItem>();
        cell->ItemSprite = c->getComponent<eng::Sprite>();
        cell->Sticker = t;
    });
    r.e.frame();
    cell->startStep(cell->createStickerItem(url));
    r.e.frame();
    EXPECT_FLOAT_EQ(2.f, cell->ItemSprite->scale.x); // 60 wide, brought to 120
    // No URL is passed: the step uses the one the cell was built with, until Path is replaced
    // further down.
    cell->startStep(cell->CreateNewSticker());
    r.e.frame();
    auto* placed = r.e.find("SrikerPrefabFicha(Clone)");
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ((eng::Vec3{512, 400, 8}), placed->position());
    auto* box = placed->getComponent<eng::BoxCollider>();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ((eng::Vec2{60, 40}), box->size);
    // Half the width to the left and half the height up, which is the picture's top left corner.
    // The depth of -1 comes from the template.
    EXPECT_EQ((eng::Vec3{-30, 20, -1}), placed->findChild("Delete")->localPosition());
    EXPECT_FALSE(placed->findChild("Delete")->activeSelf());

    // On "2x" the high-resolution picture at half scale.
    eng::SpriteAtlas::setPlatform("2x");
    cell->startStep(cell->CreateNewSticker());
    r.e.frame();
    // The platform is a global setting, so it is put back at once; otherwise later loads in this
    // process would still run as "2x".
    eng::SpriteAtlas::setPlatform("1x");
    int hd = 0;
    for (auto& root : r.e.activeScene()->roots())
        if (auto* st = root->getComponent<Sticker>(); st && st->imagePath.ends_with("star-ipadhd.png")) {
            ++hd;
            // 120 x 80 at half scale covers the same 60 x 40 as the plain picture, so the collider
            // does not change.
            EXPECT_FLOAT_EQ(0.5f, st->ImageSprite->scale.x);
            EXPECT_EQ((eng::Vec2{60, 40}), root->getComponent<eng::BoxCollider>()->size);
        }
    EXPECT_EQ(1, hd);

    // A picture that fails to load leaves the sticker invisible.
    eng::LogCapture log;
    cell->Path = url + ".missing";
    cell->startStep(cell->CreateNewSticker());
    r.e.frame();
    EXPECT_TRUE(log.contains("URL ERROR*********"));
    int active = 0;
    for (auto& root : r.e.activeScene()->roots())
        active += root->name() == "SrikerPrefabFicha(Clone)" && root->activeSelf();
    // The two stickers placed before stay active; the failed one adds nothing to the count.
    EXPECT_EQ(2, active);
}

TEST(Background, CellLoadsTheFullPictureWithoutMenu) {
    EXPECT_EQ("a/fondo3.png", Background_MenuItem::fullPicturePath("a/fondo3_menu.png"));
    // The marker is removed wherever it occurs in the path, so a folder name containing it changes
    // too.
    EXPECT_EQ("a_x/fondo.png", Background_MenuItem::fullPicturePath("a_menu_x/fondo_menu.png"));
    TempPictures pics;
    std::string thumb = pics.write("fondo_menu.png", 260, 130);
    pics.write("fondo.png", 400, 300);
    dt::Rig r;
    Background_MenuItem* cell = nullptr;
    eng::Sprite* bg = nullptr;
    r.open([&](eng::Engine& e, eng::Scene&) {
        auto* b = e.createObject("Fondo");
        bg = b->addComponent<eng::Sprite>();
        // A scale other than 1 and an inactive object let the checks below show that loading
        // switches the background on but leaves its scale alone.
        b->setLocalScale({2, 2, 1});
        b->setActive(false);
        auto* c = e.createObject("Cell");
        c->addComponent<eng::Sprite>();
        cell = c->addComponent<Background_MenuItem>();
        cell->ItemSprite = c->getComponent<eng::Sprite>();
        cell->BackgroundImage = bg;
    });
    cell->startStep(cell->createBackgroundItem(thumb));
    r.e.frame();
    // The thumbnail goes through the same fitting as a sticker cell: 260 wide is brought to 120.
    EXPECT_NEAR(120.f / 260, cell->ItemSprite->scale.x, 1e-5);
    cell->startStep(cell->updateBackgroundImage());
    r.e.frame();
    ASSERT_TRUE(bg->runtimeTexture());
    EXPECT_EQ(400, bg->runtimeTexture()->width());
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_EQ((eng::Vec3{2, 2, 1}), bg->gameObject()->localScale());
    // A failed load keeps the background and says so.
    eng::LogCapture log;
    auto before = bg->runtimeTexture();
    cell->Path = thumb + ".missing";
    cell->startStep(cell->updateBackgroundImage());
    r.e.frame();
    EXPECT_TRUE(log.contains("URL ERROR*********"));
    EXPECT_EQ(before, bg->runtimeTexture());
}
