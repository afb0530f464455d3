// Unit content past its bounds or malformed: counts refused with their file and key, oversized pictures
// decoded at the size they are drawn, and names with a "%" opened as they stand.
#include "MenusTestSupport.h"

#include <menus/PictureViewers.h>
#include <menus/UnitContent.h>
#include <menus/WorksheetOverlays.h>

#include <engine/Sprite.h>

#include <algorithm>
#include <chrono>

using namespace menustest;

namespace {

// Both paths hang on dir, which therefore stands first. Nothing is written here: a test decides
// which files exist, and a file it leaves out is a missing file.
struct Folders {
    TempDir dir;
    std::string content = dir / "content", data = dir / "data";
};

// Takes the value as text, so a test can write any number, such as 2147483647 or -1, exactly as it
// should stand in the file.
std::string integer(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><integer>" + value + "</integer>\n";
}

} // namespace

// Both ends of the range belong to it, so 500 is read and 501 refused. A refused, mistyped or
// missing count gives 0 pages and one message with the file and key; a good count must log
// nothing.
TEST(UnitContentLimits, WorksheetIndexCountsAreBoundedAndNamedWithTheirFile) {
    struct Case {
        std::string body;
        int pages;
        const char* logged; // "" when nothing is wrong
    };
    const Case cases[] = {
        {integer("NumeroFichas", "3"), 3, ""},
        {integer("NumeroFichas", "500"), 500, ""},
        {integer("NumeroFichas", "501"), 0, "NumeroFichas: 501 is outside 0 to 500"},
        {integer("NumeroFichas", "2147483647"), 0, "NumeroFichas: 2147483647 is outside"},
        {integer("NumeroFichas", "-1"), 0, "NumeroFichas: -1 is outside"},
        {str("NumeroFichas", "tres"), 0, "NumeroFichas: not an integer"},
        {str("otra", "x"), 0, "NumeroFichas: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // New folders and a new engine for each case, so that no index from the case before can be
        // read.
        Folders f;
        writeFile(f.content + "/unidad1/fichas/infoFicha.plist", plist(c.body));
        auto e = makeEngine(f.content, f.data);
        // Begins after the engine is made, so that lines from its start do not count. The good
        // cases need a log that is entirely empty.
        eng::LogCapture log;
        EXPECT_EQ(c.pages, unit::readWorksheetIndex(1).pages);
        // An empty text marks the good cases, so its first character, the closing zero, tells them
        // apart.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(std::string("unidad1/fichas/infoFicha.plist: ") + c.logged))
                << testing::PrintToString(log.lines());
        } else {
            EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
        }
    }
    // Unit 2 has no folder at all. That gives 0 pages too, but the message says the file cannot be
    // read and names no key.
    Folders none;
    auto e = makeEngine(none.content, none.data);
    eng::LogCapture log;
    EXPECT_EQ(0, unit::readWorksheetIndex(2).pages);
    EXPECT_TRUE(log.contains("No se puede leer unidad2/fichas/infoFicha.plist"));
}

// Counts past the limit reach four screens: pictograms, dictionary, worksheet selector and
// worksheet viewer. They must open and run on without making tiles for them, and in the dictionary
// one refused letter must not spoil the rest.
TEST(UnitContentLimits, HugeCountsMakeNoTilesAndTheScreensGoOn) {
    Folders f;
    writeFile(f.content + "/unidad1/picto/infoFicha.plist", plist(integer("NumHistorias", "2147483647")));
    writeFile(f.content + "/diccionario.plist", plist(integer("A", "2147483647") + integer("B", "1")));
    writeFile(f.content + "/diccionariAudio.plist", plist(""));
    writeFile(f.content + "/unidad1/fichas/infoFicha.plist", plist(integer("NumeroFichas", "100000")));
    auto e = makeEngine(f.content, f.data);
    eng::LogCapture log;
    // The 10 seconds checked at the end cover the four screens together. They are generous for
    // normal work but far too short for a loop that makes 2147483647 tiles.
    auto start = std::chrono::steady_clock::now();

    e->openSceneNow("PictosScene");
    e->runFrames(3);
    EXPECT_EQ(e->find("Picto01"), nullptr);
    EXPECT_TRUE(log.contains("unidad1/picto/infoFicha.plist: NumHistorias: 2147483647 is outside 0 to 500"));

    e->openSceneNow("DiccionarioScene");
    e->runFrames(3);
    // The dictionary opens on the letter a, whose count is refused, so it shows no picture. The
    // letter b, with a count of 1, shows one when it is chosen below.
    EXPECT_EQ(e->find("imagenesLetra(Clone)"), nullptr);
    EXPECT_TRUE(log.contains("diccionario.plist: A: 2147483647 is outside 0 to 500"));
    e->find("Letra_b")->getComponent<letraPrefab>()->selected();
    EXPECT_NE(e->find("imagenesLetra(Clone)"), nullptr); // the other letters still show
    e->find("Letra_c")->getComponent<letraPrefab>()->selected();
    EXPECT_TRUE(log.contains("diccionario.plist: C: missing"));

    e->openSceneNow("FichasSelector");
    e->runFrames(3);
    EXPECT_EQ(e->find("Ficha1"), nullptr);
    // The viewer reads the same index as the selector and so has 0 pages to show; it must stay
    // open even so.
    e->openSceneNow("VisorFichasScene");
    e->runFrames(3);
    EXPECT_EQ(e->activeSceneName(), "VisorFichasScene");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The pictures are larger than their places, except the 110 x 110 one, which must keep its size to
// show that small pictures are not scaled. Widths are compared with the constants of the classes
// that draw them, so the bounds follow a change there.
TEST(UnitContentLimits, OversizedPicturesAreDecodedAtTheSizeTheyAreDrawn) {
    Folders f;
    std::string p = f.content + "/unidad1/picto/";
    writeFile(p + "infoFicha.plist",
              plist(num("NumHistorias", 2) + str("picto_01", "grande") + str("picto_02", "normal") +
                    str("audio_01", "") + str("audio_02", "")));
    writePicture(p + "picto_01.png", 3000, 2000);
    writePicture(p + "picto_02.png", 110, 110);
    writePicture(f.content + "/unidad1/fichas/01_min.jpg", 2400, 1800);
    writeFile(f.content + "/unidad1/fichas/infoFicha.plist", plist(num("NumeroFichas", 1)));
    auto e = makeEngine(f.content, f.data);
    e->openSceneNow("PictosScene");
    e->runFrames(3);
    auto tile = [&](const char* name) {
        return e->find(name)->getComponent<PictoImageScript>()->imagen->runtimeTexture();
    };
    EXPECT_EQ(tile("Picto02")->width(), 110); // as it is
    EXPECT_LE(tile("Picto01")->width(), int(PictogramasScript::kStep));
    // The texture's width says nothing about the size on screen, so the sprite is measured as
    // well, with half a unit allowed for rounding.
    auto* big = e->find("Picto01")->getComponent<PictoImageScript>()->imagen.get();
    EXPECT_LE(big->untrimmedBounds().size().x, PictogramasScript::kStep + 0.5f); // fits its place in the grid

    auto* viewer = e->find("Pictos")->getComponent<PictogramasScript>();
    ASSERT_TRUE(viewer);
    // showImage is a step, so it is started on the viewer and given frames to run. The enlarged
    // view has a bound of its own, kEnlargedBox, which holds for the drawn size and for the
    // texture.
    viewer->startStep(viewer->showImage("picto_01"));
    e->runFrames(2);
    auto enlarged = viewer->mostrarLetraImagen->bounds().size();
    EXPECT_LE(enlarged.x, PictogramasScript::kEnlargedBox.x + 0.5f);
    EXPECT_LE(enlarged.y, PictogramasScript::kEnlargedBox.y + 0.5f);
    EXPECT_LE(viewer->mostrarLetraImagen->runtimeTexture()->width(), int(PictogramasScript::kEnlargedBox.x));

    e->openSceneNow("FichasSelector");
    e->runFrames(3);
    auto* thumb = e->find("Ficha1")->getComponent<PlaceHolderScripd>();
    EXPECT_LE(thumb->imgen->runtimeTexture()->width(), int(PlaceHolderScripd::kDrawnSize.x));
}

// A blank becomes %20 and a percent sign %25. A name that already contains "%20" therefore turns
// into "%2520", which decodes back to the name on disk; left as it was, it would decode to a blank
// and point to another file.
TEST(UnitContentLimits, APercentInANameIsOpenedAsItStands) {
    EXPECT_EQ(unit::blanksEncoded("file:///a b/50%20off 100%.pdf"), "file:///a%20b/50%2520off%20100%25.pdf");
    Folders f;
    std::string fichas = f.content + "/unidad1/fichas/";
    writeFile(fichas + "infoFicha.plist",
              plist(num("NumeroFichas", 1) +
                    dict("0001", str("ActividadInteractica", "") + str("adaptacion", "Ficha%20uno.pdf") +
                                     str("orientacion", "Ficha_01_Mi%20guia.pdf") + str("trazo", ""))));
    writePicture(fichas + "01.jpg", 20, 10);
    auto e = makeEngine(f.content, f.data);
    GameState::Instance().activeUserLesson = 1;
    e->openSceneNow("VisorFichasScene");
    e->runFrames(3);
    // The list is static and outlives a single call, so earlier entries are dropped before the two
    // openings below are counted.
    RecordingPlatform::opened.clear();
    send(*e, "Visor", "showAdaptacion");
    send(*e, "Visor", "showRecursosScene");
    // showRecursosScene has to come first, as it brings up the buttons. The first of them opens
    // the file given under "orientacion".
    send(*e, "Recursos/Boton1", "goTo");
    ASSERT_EQ(RecordingPlatform::opened.size(), 2u);
    EXPECT_EQ(RecordingPlatform::opened[0],
              "file://" + unit::contentRoot() + "/unidad1/fichas/Ficha%2520uno.pdf");
    EXPECT_EQ(RecordingPlatform::opened[1],
              "file://" + unit::contentRoot() + "/unidad1/fichas/Ficha_01_Mi%2520guia.pdf");
}

// Two different failures: a file that is no picture and a file that does not exist. Both must give
// null and a message naming the file by its path within the content folder.
TEST(UnitContentLimits, PicturesThatFailNameTheirFileAsWarnings) {
    Folders f;
    writeFile(f.content + "/unidad1/cuento/1.jpg", "no es una imagen");
    auto e = makeEngine(f.content, f.data);
    std::vector<std::string> warnings;
    int sink = eng::Log::addSink([&](eng::LogLevel level, const std::string& line) {
        // Info lines are left out, so a message with the right words but logged as mere
        // information would not satisfy the checks.
        if (level != eng::LogLevel::Info) warnings.push_back(line);
    });
    EXPECT_EQ(nullptr, unit::loadPicture("file://" + unit::contentRoot() + "/unidad1/cuento/1.jpg"));
    EXPECT_EQ(nullptr, unit::loadPicture("file://" + unit::contentRoot() + "/unidad1/cuento/2.jpg"));
    // The sink writes to a local vector through a reference, so it has to be removed before that
    // vector goes out of scope.
    eng::Log::removeSink(sink);
    auto named = [&](const std::string& text) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(named("imagen vacia: unidad1/cuento/1.jpg")) << testing::PrintToString(warnings);
    EXPECT_TRUE(named("URL ERROR*********File not found: unidad1/cuento/2.jpg"));
}
