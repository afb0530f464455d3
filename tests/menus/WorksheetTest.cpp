// The worksheet browser: addresses as built, resources, the page and face state machine, painter commands
// around the overlays, favourites in a real database, and bad content.
#include "MenusTestSupport.h"

#include <menus/UnitContent.h>
#include <menus/VisorCuentosControllerScript.h>
#include <menus/VisorFichasScript.h>
#include <menus/WorksheetOverlays.h>

#include <core/DBManager.h>

#include <engine/Render.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/UI.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

using namespace menustest;

namespace {

// Writes the four keys even when a value is empty; the empty string stands for a page without that
// thing. trazo is text, which lets page 2 hold dos where a number belongs.
std::string page(const std::string& key, const std::string& inter, const std::string& adapt,
                 const std::string& orient, const std::string& trazo) {
    return dict(key, str("ActividadInteractica", inter) + str("adaptacion", adapt) +
                         str("orientacion", orient) + str("trazo", trazo));
}

// Unit 1 with three pages: backs on 1 and 3, resources on 1, a tracing sheet that is no number on 2.
struct Unit {
    TempDir dir;
    std::string content = dir / "content", data = dir / "data";
    std::string fichas = content + "/unidad1/fichas/";
    // The count goes into NumeroFichas alone; entries and pictures are written for three pages
    // whatever it says. Unit(0) therefore has pictures that must not be shown, and Unit(500) has
    // pages without a picture or an entry.
    explicit Unit(int pages = 3) {
        writeFile(fichas + "infoFicha.plist",
                  plist(num("NumeroFichas", pages) +
                        page("0001", "C00001F05", "Ficha_01_adaptada.pdf",
                             "Ficha_01_Mi_cancion.mp3,Ficha_01_Guia.pdf", "2") +
                        page("0002", "", "../../secreto.pdf", "", "dos") + page("0003", "", "", "", "")));
        // The widths tell pictures apart: fronts are 21, 22 and 23 pixels wide, the backs below
        // 50. Page 2 has no back.
        for (int p = 1; p <= 3; ++p)
            writePicture(fichas + unit::twoDigits(p) + ".jpg", 20 + p, 10);
        writePicture(fichas + "01_2.jpg", 50, 10);
        writePicture(fichas + "03_2.jpg", 50, 10);
        writePicture(fichas + "01_info.jpg", 100, 60);
    }
};

// Opens the worksheet browser on a unit and keeps the engine. The Unit must outlive it, since
// pictures are read from its folder as pages are turned.
struct Browser {
    std::unique_ptr<eng::Engine> e;
    VisorFichasScript* visor = nullptr;
    explicit Browser(const Unit& u, int lesson) {
        e = makeEngine(u.content, u.data);
        // After makeEngine, which sets -1, and before the screen opens, which reads it.
        GameState::Instance().activeUserLesson = lesson;
        e->openSceneNow("VisorFichasScene");
        // Commands to the painter and the paint menu are recorded.
        e->find("Painter")->addComponent<CommandRecorder>();
        e->find("Visor")->addComponent<CommandRecorder>();
        e->runFrames(3);
        visor = e->find("Visor")->getComponent<VisorFichasScript>();
        // Drops what was sent while opening, so counts start at the first tap.
        CommandRecorder::commands.clear();
    }
    eng::GameObject* obj(const std::string& n) { return e->find(n); }
    int sprite(const std::string& n) { return obj(n)->getComponent<eng::Sprite>()->spriteId(); }
    float alpha(const std::string& n) { return obj(n)->getComponent<eng::Sprite>()->color.a; }
    bool enabled(const std::string& n) { return obj(n)->getComponent<eng::UIItem>()->enabled; }
    // The shown picture's own width in pixels (it is decoded at the size it is drawn): its width on the
    // screen, at one unit a pixel, before the page's scale.
    int shownWidth() {
        auto* page = obj("Pagina");
        if (!visor->spriteData) return 0;
        float w = page->getComponent<eng::Sprite>()->untrimmedBounds().size().x;
        // Page 1 measures about 16.17 on the screen at scale 0.77, which divides back to 21;
        // rounding takes out the float error.
        return int(std::lround(w / page->localScale().x));
    }
    // Three frames follow the handler, so checks after a tap see the loaded page. Where the moment
    // itself matters, tests use send.
    void tap(const std::string& handler) {
        send(*e, "Visor", handler);
        e->runFrames(3);
    }
    int count(const std::string& c) {
        return int(std::count(CommandRecorder::commands.begin(), CommandRecorder::commands.end(), c));
    }
};

} // namespace

TEST(WorksheetContent, AddressesAreBuiltExactly) {
    eng::Files::setContentDir("/sa");
    struct Case {
        std::string have, want;
    };
    // The number of slashes is part of what is checked: with a root that starts with a slash,
    // frontUrl gives one, infoUrl three and fichasFileUrl four. viewerAddress brings four back to
    // three and encodes byte by byte, so ñ becomes %C3%B1 and a percent sign %25. Numbers are
    // padded and not cut: page 7 gives 07, and page 100 stays 100.
    for (auto c : std::vector<Case>{
             {unit::indexPath(2), "/sa/unidad2/fichas/infoFicha.plist"},
             {unit::frontUrl(2, 7), "file:/sa/unidad2/fichas/07.jpg"},
             {unit::frontUrl(2, 12), "file:/sa/unidad2/fichas/12.jpg"},
             {unit::frontUrl(1, 100), "file:/sa/unidad1/fichas/100.jpg"},
             {unit::backPath(2, 7), "/sa/unidad2/fichas/07_2.jpg"},
             {unit::backUrl(2, 7), "file:/sa/unidad2/fichas/07_2.jpg"},
             {unit::infoUrl(3, 7), "file:///sa/unidad3/fichas/07_info.jpg"},
             {unit::thumbnailUrl(3, 7), "file:///sa/unidad3/fichas/07_min.jpg"},
             {unit::fichasFileUrl(1, "A b.pdf"), "file:////sa/unidad1/fichas/A b.pdf"},
             {unit::fourDigits(7), "0007"},
             {unit::fourDigits(23), "0023"},
             {unit::twoDigits(7), "07"},
             {VisorCuentosControllerScript::pageUrl(2, 9), "file:///sa/unidad2/cuento/9.jpg"},
             {VisorCuentosControllerScript::videoUrl("Cuento_2.mp4"), "file:////sa/videos/Cuento_2.mp4"},
             {unit::blanksEncoded("file:///a b/c d.pdf"), "file:///a%20b/c%20d.pdf"},
             {*unit::viewerAddress("file:////sa/a b/ñ#?%.pdf"), "file:///sa/a%20b/%C3%B1%23%3F%25.pdf"},
         }) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(c.have, c.want);
    }
}

TEST(WorksheetContent, OnlyBareFileNamesReachPaths) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Blanks and letters outside ASCII pass. Refused are both kinds of slash, two points in a row
    // even inside x..pdf, a colon, a tab and the empty name.
    for (auto [name, ok] : {Case{"Ficha_01_Guia.pdf", true}, Case{" A b.pdf", true}, Case{"ñu.ogg", true},
                            Case{"a/b.pdf", false}, Case{"a\\b.pdf", false}, Case{"..", false},
                            Case{"x..pdf", false}, Case{"C:x.pdf", false}, Case{"/etc/passwd", false},
                            Case{"file:x.pdf", false}, Case{"a\tb.pdf", false}, Case{"", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(unit::isBareName(name), ok);
    }
}

TEST(WorksheetContent, ResourceEntriesGiveLabelKindAndAddress) {
    eng::Files::setContentDir("/sa");
    eng::LogCapture log;
    // The list is split at commas and not trimmed, so the third entry keeps its leading blank in
    // label and address. The label loses the prefix Ficha_07_ and the ending, and underscores
    // become blanks. sinpunto and ../x.pdf are dropped with a log line, which leaves four of six
    // entries.
    auto r = resourceEntries(
        "Ficha_07_Mi_cancion.mp3,Guia.PDF, Ficha_07_La_ficha.pdf,sinpunto,../x.pdf,b.pdf.zip", 7, 2);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].label, "Mi cancion");
    EXPECT_EQ(r[0].sprite, 16);
    EXPECT_EQ(r[0].url, "file:////sa/unidad2/fichas/Ficha_07_Mi_cancion.mp3");
    EXPECT_EQ(r[1].sprite, 16); // only "pdf" in lower case is a document
    EXPECT_EQ(r[2].label, " La ficha");
    EXPECT_EQ(r[2].sprite, 17);
    EXPECT_EQ(r[2].url, "file:////sa/unidad2/fichas/ Ficha_07_La_ficha.pdf");
    EXPECT_EQ(r[3].sprite, 17); // the kind lies between the first and second point
    EXPECT_TRUE(log.contains("auxStr: sinpunto"));
    EXPECT_TRUE(log.contains("Recurso sin extensión"));
    EXPECT_TRUE(log.contains("Recurso no válido"));
    EXPECT_TRUE(resourceEntries("", 1, 1).empty());
}

TEST(WorksheetBrowser, PagesAndFacesFollowTheirStateMachine) {
    Unit u;
    Browser b(u, 1);
    EXPECT_EQ(b.e->find("FichaNum")->getComponent<eng::TextMesh>()->text(), "FICHA 1");
    EXPECT_EQ(b.e->find("Nombre")->getComponent<eng::TextMesh>()->text(), "Unidad 1: Yo soy así");
    EXPECT_EQ(b.obj("Anterior"), nullptr);
    EXPECT_NE(b.obj("Siguiente"), nullptr);
    EXPECT_EQ(b.shownWidth(), 21);
    EXPECT_EQ(b.sprite("Reverso"), VisorFichasScript::kFlipFrontSprite);
    EXPECT_TRUE(b.enabled("Reverso"));
    EXPECT_FLOAT_EQ(b.obj("Pagina")->localScale().x, 0.77f);

    b.tap("showReverso"); // front -> back
    EXPECT_FALSE(b.visor->anverso);
    EXPECT_EQ(b.sprite("Reverso"), VisorFichasScript::kFlipBackSprite);
    EXPECT_EQ(b.shownWidth(), 50);

    b.tap("adelante"); // a page turn on the back shows the next front
    EXPECT_TRUE(b.visor->anverso);
    EXPECT_EQ(b.shownWidth(), 22);
    EXPECT_EQ(GameState::Instance().activeUserLesson, 2);
    EXPECT_FALSE(b.enabled("Reverso"));
    EXPECT_FLOAT_EQ(b.alpha("Reverso"), 0.3f);
    for (const char* link : {"Interactiva", "Orientacion"}) { // "" gives a half-faded, dead button
        EXPECT_FALSE(b.enabled(link));
        EXPECT_FLOAT_EQ(b.alpha(link), 0.5f);
    }
    EXPECT_TRUE(b.enabled("Trazo"));

    // The handler is sent past the switched-off button, so it must refuse by itself.
    b.tap("showReverso"); // no back: the face stays
    EXPECT_TRUE(b.visor->anverso);
    EXPECT_EQ(b.shownWidth(), 22);

    b.tap("adelante");
    EXPECT_EQ(b.obj("Siguiente"), nullptr);
    b.tap("adelante"); // past the last page nothing moves
    EXPECT_EQ(b.visor->indexFichas, 3);
    b.tap("showReverso");
    EXPECT_EQ(b.shownWidth(), 50); // the back of page 3
    b.tap("atras");
    EXPECT_NE(b.obj("Siguiente"), nullptr);
    EXPECT_EQ(b.e->find("FichaNum")->getComponent<eng::TextMesh>()->text(), "FICHA 2");
    // Each flip clears the painting; a page turn clears it and so does the page step it begins.
    EXPECT_EQ(b.count("Click_Clear"), 3 + 2 * 3);
}

TEST(WorksheetBrowser, PageIndexIsClampedAndAnEmptyUnitShowsNothing) {
    Unit u;
    // A lesson beyond the unit becomes its last page, and -1 or 0 its first; the corrected number
    // is also written back to GameState.
    for (auto [lesson, shown] : {std::pair{99, 3}, std::pair{-1, 1}, std::pair{0, 1}}) {
        SCOPED_TRACE(lesson);
        Browser b(u, lesson);
        EXPECT_EQ(b.visor->indexFichas, shown);
        EXPECT_EQ(GameState::Instance().activeUserLesson, shown);
    }
    Unit empty(0);
    Browser b(empty, 1);
    EXPECT_EQ(b.shownWidth(), 0);
    EXPECT_EQ(b.obj("Anterior"), nullptr);
    EXPECT_EQ(b.obj("Siguiente"), nullptr);
    b.tap("adelante");
    b.tap("showReverso");
    EXPECT_EQ(b.shownWidth(), 0);
}

TEST(WorksheetBrowser, PaintingIsBackOnlyWhenNoOverlayIsShown) {
    Unit u;
    Browser b(u, 1);
    // The counts below follow from the order of taps. Showing the resources and then the
    // information stops the painter twice; hiding the resources sends nothing, as the information
    // is still up; closing that gives the painter back once. Showing and hiding the information
    // again adds one of each, so the end is three stops and two returns.
    b.tap("showRecursosScene");
    ASSERT_NE(b.obj("Recursos"), nullptr);
    EXPECT_NE(b.obj("Recursos/Boton1"), nullptr);
    EXPECT_NE(b.obj("Recursos/Boton2"), nullptr);
    EXPECT_EQ(b.obj("Recursos/Boton3"), nullptr);
    EXPECT_EQ(b.sprite("Recursos/Boton1"), 16);
    EXPECT_EQ(b.sprite("Recursos/Boton2"), 17);
    EXPECT_EQ(b.obj("Recursos/Boton1/Etiqueta")->getComponent<eng::TextMesh>()->text(), "Mi cancion");
    b.tap("adelante"); // ignored while an overlay is shown
    EXPECT_EQ(b.visor->indexFichas, 1);

    b.tap("toogleInfoScreen");  // both overlays up
    b.tap("showRecursosScene"); // resources down: information still shown, no painting yet
    EXPECT_EQ(b.count("stopDrawing"), 2);
    EXPECT_EQ(b.count("canDrawDrawing"), 0);
    // send runs no frame, so the overlay must be gone and the painter told within the handler
    // itself.
    send(*b.e, "Info", "close"); // the overlay's own close button
    EXPECT_EQ(b.count("canDrawDrawing"), 1);
    EXPECT_EQ(b.obj("Info"), nullptr);

    b.tap("toogleInfoScreen");
    auto* frame = b.obj("Info/Fondo")->getComponent<eng::Sprite>();
    // The picture of 100 by 60 is shown at 0.75 with 40 added in both directions: a frame of 115
    // by 85.
    EXPECT_FLOAT_EQ(frame->dimensions.x, 100 * 0.75f + 40);
    EXPECT_FLOAT_EQ(frame->dimensions.y, 60 * 0.75f + 40);
    b.tap("toogleInfoScreen");
    EXPECT_EQ(CommandRecorder::commands.back(), "canDrawDrawing");
    EXPECT_EQ(b.count("canDrawDrawing"), 2);
    EXPECT_EQ(b.count("stopDrawing"), 3);
}

TEST(WorksheetBrowser, DocumentsOpenProperlyEncodedAndUnsafeNamesAreRefused) {
    Unit u;
    Browser b(u, 1);
    eng::LogCapture log;
    b.tap("showAdaptacion");
    b.tap("showRecursosScene");
    send(*b.e, "Recursos/Boton1", "goTo");
    ASSERT_EQ(RecordingPlatform::opened.size(), 2u);
    // The log keeps the address as built, with four slashes because the root starts with one; the
    // platform gets the encoded form with three.
    EXPECT_EQ(RecordingPlatform::opened[0],
              "file://" + unit::contentRoot() + "/unidad1/fichas/Ficha_01_adaptada.pdf");
    EXPECT_TRUE(log.contains("file:///" + unit::contentRoot() + "/unidad1/fichas/Ficha_01_adaptada.pdf"));
    EXPECT_EQ(RecordingPlatform::opened[1],
              "file://" + unit::contentRoot() + "/unidad1/fichas/Ficha_01_Mi_cancion.mp3");

    // The overlay has to go first, as adelante is ignored while one is shown.
    b.tap("showRecursosScene");
    b.tap("adelante"); // page 2: unsafe adaptation, tracing sheet that is no number
    b.tap("showAdaptacion");
    EXPECT_EQ(RecordingPlatform::opened.size(), 2u);
    EXPECT_TRUE(log.contains("Adaptación no válida"));
    // Set by hand, so that a tracing sheet number written by mistake would show.
    GameState::Instance().activeUserAuxiliarIndex = -1;
    // dos cannot be read as a number, so neither the screen nor the index may change.
    b.tap("goToTrazo");
    b.e->advance(0.2f);
    EXPECT_EQ(b.e->activeSceneName(), "VisorFichasScene");
    EXPECT_EQ(GameState::Instance().activeUserAuxiliarIndex, -1);
}

TEST(WorksheetBrowser, FavouritesLiveInTheDatabase) {
    Unit u;
    {
        Browser b(u, 2);
        EXPECT_EQ(b.sprite("Favorito"), VisorFichasScript::kNoFavSprite);
        b.tap("toogleFav");
        EXPECT_EQ(b.sprite("Favorito"), VisorFichasScript::kFavSprite);
        b.tap("toogleFav");
        EXPECT_EQ(b.sprite("Favorito"), VisorFichasScript::kNoFavSprite);
        // The arguments match the 3, 3 and unit 1 that makeEngine sets, then the page.
        EXPECT_FALSE(DBManager().GetFavoritesLessons(3, 3, 1, 2));
        // The third tap leaves page 2 marked; page 3 must still show the unmarked sprite, since a
        // mark belongs to one page.
        b.tap("toogleFav");
        b.tap("adelante");
        EXPECT_EQ(b.sprite("Favorito"), VisorFichasScript::kNoFavSprite);
    }
    // makeEngine has reset GameState, so the mark has to come from the data folder.
    Browser again(u, 2); // a new run on the same data folder
    EXPECT_EQ(again.sprite("Favorito"), VisorFichasScript::kFavSprite);
    EXPECT_TRUE(DBManager().GetFavoritesLessons(3, 3, 1, 2));
    EXPECT_FALSE(DBManager().GetFavoritesLessons(3, 3, 2, 2));
}

TEST(WorksheetThumbnails, OnePerPageAndBadNumbersAreLogged) {
    Unit u;
    auto e = makeEngine(u.content, u.data);
    writePicture(u.fichas + "02_min.jpg", 200, 150);
    e->openSceneNow("FichasSelector");
    e->runFrames(3);
    for (const char* t : {"Ficha1", "Ficha2", "Ficha3"})
        EXPECT_NE(e->find(t), nullptr) << t;
    EXPECT_EQ(e->find("Ficha4"), nullptr);
    auto* thumb = e->find("Ficha2")->getComponent<PlaceHolderScripd>();
    ASSERT_TRUE(thumb->imgen);
    EXPECT_EQ(thumb->imgen->runtimeTexture()->width(), 200);
    EXPECT_FLOAT_EQ(e->find("Ficha2")->localPosition().x - e->find("Ficha1")->localPosition().x,
                    FichasSelectorScript::kStepX);

    eng::LogCapture log;
    // goToFicha and showImage both take the page from this text. With dos in it they give up and
    // log once apiece, which makes the count of 2.
    thumb->numero->setText("dos");
    thumb->goToFicha();
    thumb->startStep(thumb->showImage());
    e->advance(0.2f);
    EXPECT_EQ(e->activeSceneName(), "FichasSelector");
    EXPECT_EQ(log.count("Miniatura sin número de ficha"), 2);
}

TEST(WorksheetThumbnails, OnlyRowsNearTheFrameAreMadeAsTheyScrollIn) {
    struct Case {
        int pages;
        float range; // how far the thumbnails scroll
        int madeAtOpening;
    };
    // Frame 650 high; rows 200 apart, the first row's middle 90 below the frame's top and each
    // page number 120 below its row's middle. Rows in the frame and one row beyond are made.
    for (auto c : {Case{11, 0, 11}, Case{16, 160, 16}, Case{17, 360, 17}, Case{500, 24360, 20}}) {
        SCOPED_TRACE(c.pages);
        Unit u(c.pages);
        auto e = makeEngine(u.content, u.data);
        e->openSceneNow("FichasSelector");
        e->runFrames(2);
        auto* grid = e->find("FichasController")->getComponent<FichasSelectorScript>();
        auto* scroll = e->find("Scroll")->getComponent<eng::ScrollArea>();
        EXPECT_FLOAT_EQ(scroll->range(), c.range);
        EXPECT_EQ(grid->builtCount(), c.madeAtOpening);
        // Page 1 stands where the template does, whatever the unit's length.
        EXPECT_FLOAT_EQ(e->find("Ficha1")->position().x, 170);
        EXPECT_FLOAT_EQ(e->find("Ficha1")->position().y, 560);

        scroll->setValue(1);
        e->runFrames(1);
        auto* last = e->find("Ficha" + std::to_string(c.pages));
        ASSERT_NE(last, nullptr);
        // The frame runs from 0 up to 650. At the end of the range the last row of a long unit
        // stands at 120, so its page number lies just on the lower edge.
        EXPECT_GE(last->position().y - FichasSelectorScript::kBelowMiddle, 0.f) << "inside the frame";
        EXPECT_LE(grid->builtCount(), 7 * FichasSelectorScript::kPerRow);
        if (c.pages >= 500) {
            EXPECT_EQ(e->find("Ficha1"), nullptr) << "far rows are let go";
        }
        scroll->setValue(0);
        e->runFrames(1);
        EXPECT_NE(e->find("Ficha1"), nullptr);
    }
}

TEST(WorksheetBrowser, PageIsDrawnAtItsScaleOnTheScreen) {
    Unit u;
    Browser b(u, 1);
    auto* r = b.e->system<eng::RenderSystem>();
    ASSERT_NE(r, nullptr);
    r->drawFrame(*b.e);
    // Page 1 is 21 x 10 pixels, shown at 0.77 about (1024, 700): 16 x 8 pixels on the screen.
    auto at = [&](float x, float y) {
        auto p = r->worldToScreen({x, y});
        return r->readPixel(int(p.x), int(p.y));
    };
    // Half the width is about 8, so 6 to either side still hits the picture's green of 0.3, and 10
    // lands on the white ground, where green is 1.
    EXPECT_NEAR(at(1024, 700).r, 0.8f, 0.02f);
    EXPECT_NEAR(at(1024 - 6, 700).g, 0.3f, 0.02f);
    EXPECT_NEAR(at(1024 + 6, 700).g, 0.3f, 0.02f);
    EXPECT_NEAR(at(1024 - 10, 700).g, 1.f, 0.02f);
    EXPECT_NEAR(at(1024 + 10, 700).g, 1.f, 0.02f);
}

// Turning between JPEG pages of one size shows each page in the same texture; a page of another size gets
// its own.
TEST(WorksheetBrowser, PagesOfOneSizeShareTheirTexture) {
    Unit u;
    // Replaces a page's picture from the Unit by a real JPEG in one colour, so it has to run
    // before the browser opens.
    auto jpeg = [&](int page, int w, int h, uint8_t r, uint8_t b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, 40, b));
        ASSERT_EQ(0, IMG_SaveJPG(s, (u.fichas + unit::twoDigits(page) + ".jpg").c_str(), 95));
        SDL_FreeSurface(s);
    };
    // Same size, with red and blue swapped, so the colour at the centre tells which page is in the
    // texture.
    jpeg(1, 400, 300, 220, 30);
    jpeg(2, 400, 300, 30, 220);
    Browser b(u, 1);
    auto* r = b.e->system<eng::RenderSystem>();
    // Draws a fresh frame first, since otherwise the pixel of an earlier page would be read.
    auto centre = [&] {
        r->drawFrame(*b.e);
        auto p = r->worldToScreen(b.obj("Pagina")->position().xy());
        return r->readPixel(int(p.x), int(p.y));
    };
    // Kept as a bare address for comparison: the same address after a turn means the texture was
    // filled again and not replaced.
    auto first = b.visor->spriteData.get();
    EXPECT_NEAR(centre().r, 220 / 255.f, 0.02f);
    b.tap("adelante");
    EXPECT_EQ(first, b.visor->spriteData.get());
    EXPECT_EQ(first, b.obj("Pagina")->getComponent<eng::Sprite>()->runtimeTexture().get());
    EXPECT_NEAR(centre().b, 220 / 255.f, 0.02f);
    b.tap("atras");
    EXPECT_EQ(first, b.visor->spriteData.get());
    EXPECT_NEAR(centre().r, 220 / 255.f, 0.02f);
    b.tap("showReverso"); // the back, a picture of another size
    EXPECT_NE(first, b.visor->spriteData.get());
    EXPECT_EQ(b.shownWidth(), 50);
}

// Turns as a child makes them (fast forward and back, double taps, a turn while the next page is still
// decoding ahead, the back and the front again) show the same frames and log the same warnings, on the same
// turns, with pages decoded ahead as without, good pages and bad (cut, not a picture); no more than three
// pages are held, and none once the browser is put away.
TEST(WorksheetBrowser, PagesDecodedAheadShowWhatTurnsShowWithout) {
    Unit u;
    for (int page = 1; page <= 3; ++page) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 600, 420, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                // Red tells the page (70, 140, 210), green and blue the place in it, so a wrong
                // page or a shifted picture changes the sampled colours.
                p[0] = uint8_t(page * 70), p[1] = uint8_t(x * 255 / s->w), p[2] = uint8_t(y * 255 / s->h);
            }
        ASSERT_EQ(0, IMG_SaveJPG(s, (u.fichas + unit::twoDigits(page) + ".jpg").c_str(), 92));
        SDL_FreeSurface(s);
    }
    // Each entry: the taps sent before one frame.
    const std::vector<std::vector<std::string>> turns{{"adelante"},
                                                      {"adelante"},
                                                      {"atras", "atras"},
                                                      {"adelante"},
                                                      {"atras"},
                                                      {"adelante", "adelante"},
                                                      {"atras"},
                                                      {"showReverso"},
                                                      {"showReverso"},
                                                      {"atras"},
                                                      {"adelante", "atras"},
                                                      {"adelante"}};
    struct Played {
        std::vector<std::vector<float>> frames;
        std::vector<std::vector<std::string>> warnings;
    };
    auto play = [&](bool ahead) {
        // Static, so it is set before the browser opens and put back to true at the end for later
        // tests.
        VisorFichasScript::decodeAhead = ahead;
        Played out;
        eng::LogCapture log;
        Browser b(u, 1);
        auto* r = b.e->system<eng::RenderSystem>();
        for (auto& taps : turns) {
            for (auto& t : taps)
                send(*b.e, "Visor", t);
            // A single frame, where tap runs three, so a turn can meet a page that is still being
            // decoded.
            b.e->frame();
            r->drawFrame(*b.e);
            EXPECT_LE(b.visor->heldPages(), 3u);
            auto& f = out.frames.emplace_back();
            // Every seventh pixel both ways is kept, about one in 49, which holds down the size of
            // the stored frames.
            for (int y = 0; y < r->outputHeight(); y += 7)
                for (int x = 0; x < r->outputWidth(); x += 7) {
                    auto c = r->readPixel(x, y);
                    f.insert(f.end(), {c.r, c.g, c.b});
                }
            auto& w = out.warnings.emplace_back();
            // Keeps the lines that name a worksheet file; the rest of the log is not compared.
            std::copy_if(log.lines().begin(), log.lines().end(), std::back_inserter(w),
                         [](const std::string& l) { return l.find("fichas/") != std::string::npos; });
            log.clear();
        }
        if (ahead) {
            // Without this the comparison could pass with nothing decoded ahead at all.
            EXPECT_GT(b.visor->heldPages(), 0u);
        }
        // No frame follows, so the held pages must be dropped while the object is being switched
        // off.
        b.obj("Visor")->setActive(false);
        EXPECT_EQ(b.visor->heldPages(), 0u);
        VisorFichasScript::decodeAhead = true;
        return out;
    };
    // Good pages first: the damage overwrites the files for the rest of the test.
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "bad pages" : "good pages");
        if (damaged) {
            auto page2 = *eng::Files::readBytes(u.fichas + "02.jpg");
            // Half a file keeps a valid start, so decoding begins and then runs out of data.
            page2.resize(page2.size() / 2);
            writeFile(u.fichas + "02.jpg", std::string(page2.begin(), page2.end()));
            // Begins with the two bytes that open a JPEG file and goes on with plain text.
            writeFile(u.fichas + "03.jpg", "\xff\xd8 no picture");
        }
        auto cold = play(false), ahead = play(true);
        ASSERT_EQ(cold.frames.size(), ahead.frames.size());
        for (size_t i = 0; i < cold.frames.size(); ++i) {
            EXPECT_EQ(cold.frames[i], ahead.frames[i]) << "after turn " << i;
            EXPECT_EQ(cold.warnings[i], ahead.warnings[i]) << "after turn " << i;
        }
        if (damaged) {
            // Counts the matching lines; a result of 1 also rules out a double warning, once while
            // decoding ahead and again on showing the page.
            auto once = [](const std::vector<std::string>& lines, const std::string& what) {
                return std::count_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.find(what) != std::string::npos; });
            };
            // Index 0 is the first turn, to page 2, and index 1 the next, to page 3. Decoding
            // ahead may meet the damage sooner, but the line must come with the turn that shows
            // the page.
            EXPECT_EQ(once(ahead.warnings[0], "Texture: damaged JPEG data"), 1); // page 2, cut
            EXPECT_EQ(once(ahead.warnings[1], "Texture: not a PNG"), 1);         // page 3, no picture
        }
    }
}
