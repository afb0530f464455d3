// Every way between the screens of the menus: each handler row opens the screen its row names, and that
// screen is in the registry.
#include "MenusTestSupport.h"

#include <core/SmallBehaviours.h>
#include <menus/CardTiles.h>
#include <menus/MenuScripts.h>
#include <menus/ScreenNames.h>
#include <menus/WorksheetOverlays.h>

#include <engine/Sprite.h>
#include <engine/Text.h>

#include <functional>

using namespace menustest;

namespace {

// One unit of two pages and the notebook C00001, enough for every screen to open.
struct NavFixture {
    // Declared first, because the paths below are built from it in declaration order.
    TempDir dir;
    std::string content = dir / "content", data = dir / "data";
    // The values are what the rows below expect: page 1 asks for tracing sheet 3, and page 2 for
    // the activity C00001F02, the one card written to the data folder. C00001F05 of page 1 has no
    // card there.
    NavFixture() {
        std::string f = content + "/unidad1/fichas/";
        writeFile(f + "infoFicha.plist",
                  plist(num("NumeroFichas", 2) +
                        dict("0001", str("ActividadInteractica", "C00001F05") + str("adaptacion", "") +
                                         str("orientacion", "") + str("trazo", "3")) +
                        dict("0002", str("ActividadInteractica", "C00001F02") + str("adaptacion", "") +
                                         str("orientacion", "") + str("trazo", ""))));
        writePicture(f + "01.jpg", 40, 30);
        writePicture(f + "02.jpg", 40, 30);
        writeNotebook(data, "C00001", "Palabras", {{"C00001F02", "Seleccion", "Busca"}});
    }
};

struct Row {
    const char* from;   // screen opened first
    const char* object; // object whose handler runs
    const char* handler;
    const char* to; // screen expected afterwards
    // Runs between makeEngine, which resets GameState, and the opening of the first screen, so its
    // values are in place when that screen starts.
    std::function<void()> before = [] {};
    // Runs last, with the engine still alive, to check what the handler left in GameState.
    std::function<void()> after = [] {};
};

} // namespace

TEST(Navigation, EveryHandlerRowOpensItsRegisteredScreen) {
    NavFixture fx;
    // Names the function and not its object, so gs() asks for the current GameState at the moment
    // a row runs, long after the table was built.
    auto& gs = GameState::Instance;
    // Makes a check for later; u is copied because the parameter is gone when the row runs.
    auto unitIs = [&](int u) { return [&gs, u] { EXPECT_EQ(gs().activeUserUnit, u); }; };
    auto lesson = [&](int l) { return [&gs, l] { gs().activeUserLesson = l; }; };
    // Some handlers choose by state and so have two rows: atrasEnciclopedia goes to
    // SelectorFichasScene while the lesson is -1 and to VisorFichasScene with lesson 2. It also
    // empties currentVideoSelected, which atrasSelectorCanciones leaves as it was. Rows that give
    // neither function keep the empty defaults.
    std::vector<Row> rows = {
        {"UnitSelector", "AgeController", "go1", "JuegosSelectorScene", [] {}, unitIs(1)},
        {"AgeSelector", "AgeController", "go2", "JuegosSelectorScene", [] {}, unitIs(2)},
        {"MainMenu_scene", "AgeController", "go3", "JuegosSelectorScene", [] {}, unitIs(3)},
        {"SelectorFichasScene", "RecursosController", "goToGenerador", "CreateTextScene"},
        {"SelectorFichasScene", "RecursosController", "goToBits", "DiccionarioScene"},
        {"SelectorFichasScene", "RecursosController", "goToTrazo", "TrazoSelector"},
        {"SelectorFichasScene", "RecursosController", "goToPictos", "PictosScene"},
        {"SelectorFichasScene", "RecursosController", "goToCuento", "CuentosScene"},
        {"SelectorFichasScene", "RecursosController", "goToLibro", "LibroScene"},
        {"SelectorFichasScene", "RecursosController", "goToAlumnos", "AlumnosScene"},
        {"SelectorFichasScene", "RecursosController", "goToJuegos", "JuegosSelectorScene"},
        {"SelectorFichasScene", "RecursosController", "goToFichas", "FichasSelector"},
        {"SelectorCuadernosScene", "GridController", "atras", "AgeSelector"},
        {"CreateTextScene", "AtrasSelector", "atras", "AgeSelector"},
        {"AlumnosScene", "AtrasSelector", "atrasTrimestreSelector", "SelectorTrimesteScene"},
        {"CreateTextScene", "AtrasSelector", "atrasVisorFichas", "SelectorFichasScene"},
        {"CuentosScene", "AtrasSelector", "atrasEnciclopedia", "SelectorFichasScene",
         [&] { gs().currentVideoSelected = "Cuento_1.mp4"; },
         [&] { EXPECT_EQ(gs().currentVideoSelected, ""); }},
        {"CuentosScene", "AtrasSelector", "atrasEnciclopedia", "VisorFichasScene", lesson(2)},
        {"PictosScene", "AtrasSelector", "atrasSelectorCanciones", "SelectorFichasScene",
         [&] { gs().currentVideoSelected = "Cuento_1.mp4"; },
         [&] { EXPECT_EQ(gs().currentVideoSelected, "Cuento_1.mp4"); }},
        {"LibroScene", "AtrasSelector", "atrasSelectorCanciones", "VisorFichasScene", lesson(1)},
        {"DiccionarioScene", "AtrasSelector", "atrasSelectorCanciones", "SelectorFichasScene"},
        {"JuegosSelectorScene", "UpperBar", "atrasFicha", "UnitSelector"},
        {"JuegosSelectorScene", "AtrasSelector", "atrasVisorFichas", "SelectorFichasScene"},
        {"JuegosSelectorScene", "AtrasSelector", "atrasTrimestreSelector", "SelectorTrimesteScene"},
        {"JuegosSelectorScene", "JuegosController", "goToNumeros", "BanyoScene", [] {},
         [&] { EXPECT_EQ(gs().activeUserAuxiliarIndex, 1); }},
        {"SelectorTrimesteScene", "NotebookTile1", "click", "SelectorCuadernosScene", [] {},
         [&] { EXPECT_EQ(gs().currentNotebookCode, "C00001"); }},
        {"SelectorCuadernosScene", "CardTile1", "clickCard", "SeleccionObjetivos",
         [&] { gs().currentNotebookCode = "C00001"; },
         [&] {
             // Ends this check before an empty card is read; the row loop goes on.
             ASSERT_TRUE(gs().currentCard);
             EXPECT_EQ(gs().currentCard->folderName, "C00001F02");
         }},
        {"FichasSelector", "Ficha2", "goToFicha", "VisorFichasScene", [] {},
         [&] { EXPECT_EQ(gs().activeUserLesson, 2); }},
        {"VisorFichasScene", "Visor", "atrasFicha", "FichasSelector"},
        {"VisorFichasScene", "Visor", "goToTrazo", "TrazoViewer", lesson(1),
         [&] { EXPECT_EQ(gs().activeUserAuxiliarIndex, 3); }},
        {"VisorFichasScene", "Visor", "goInteractiva", "TrazoInteractivoViewer", lesson(1)},
        {"VisorFichasScene", "Visor", "goInteractiva", "SeleccionObjetivos", lesson(2),
         [&] { EXPECT_EQ(gs().currentNotebookCode, "C00001"); }},
    };
    // The games selector's buttons: every game screen.
    const std::pair<const char*, const char*> games[] = {{"goToCantidadesScene", "CantidadesScene"},
                                                         {"goToTelefono", "TelefonoScene"},
                                                         {"goToEquivalencias", "EquivalenciaScene"},
                                                         {"goToFiguras", "FigurasScene"},
                                                         {"goToLaberinto", "LaberintoScene"},
                                                         {"goToSeries", "SeriesScene"},
                                                         {"goToIguales", "SenyalaIgualesScene"},
                                                         {"goToDiferente", "DiferenteScene"},
                                                         {"goToOrdenar", "OrdenarScene"},
                                                         {"goToMaquina", "MaquinaScene"},
                                                         {"goToSumas", "SumasScene"},
                                                         {"goToTabla", "TablaScene"},
                                                         {"goToOrdenarNivel2", "Ordenar2Scene"},
                                                         {"goToPosiciones", "PosicionesScene"},
                                                         {"goToSeries2", "Series2Scene"},
                                                         {"goToMonstruos", "MonstruosScene"},
                                                         {"goToVentanas", "VentanasScene"},
                                                         {"goToSudokus", "SudokusScene"},
                                                         {"goToDireccion", "PajarosScene"},
                                                         {"goToOrdenarNivel3", "Ordenar3Scene"},
                                                         {"goToPatrones", "PatronesScene"}};
    for (auto [handler, scene] : games)
        rows.push_back({"JuegosSelectorScene", "JuegosController", handler, scene});

    // A new engine per row keeps the GameState of one row out of the next, while the folders of
    // the fixture are shared.
    for (auto& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " " + row.object + "." + row.handler);
        auto e = makeEngine(fx.content, fx.data);
        row.before();
        e->openSceneNow(row.from);
        // Fatal, since a handler run from the wrong screen says nothing about the row; it ends the
        // test and the later rows with it.
        ASSERT_EQ(e->activeSceneName(), row.from);
        e->advance(0.5f); // tiles and thumbnails are made over a few frames
        send(*e, row.object, row.handler);
        // The change of screen gets 0.3 seconds of frames to take place.
        e->advance(0.3f);
        EXPECT_EQ(e->activeSceneName(), row.to);
        EXPECT_TRUE(screens::isRegistered(e->activeSceneName()));
        row.after();
    }
}

TEST(Navigation, DecidedScreensOpenFromTheirData) {
    NavFixture fx;
    for (const char* name :
         {"UnitSelector", "AgeSelector", "Empty_scene", "MainMenu_scene", "JuegosSelectorScene",
          "SelectorFichasScene", "FichasSelector", "SelectorTrimesteScene", "SelectorCuadernosScene",
          "CreateTextScene", "AlumnosScene", "VisorFichasScene", "CuentosScene", "PictosScene",
          "DiccionarioScene", "LibroScene", "Laberinto"}) {
        SCOPED_TRACE(name);
        auto e = makeEngine(fx.content, fx.data, false);
        // Made after the engine, so messages from starting up do not count.
        eng::LogCapture log;
        e->openSceneNow(name);
        e->advance(0.5f);
        // The maze card hands over to the maze game once its screen is there.
        bool maze = std::string(name) == "Laberinto" && screens::isBuilt("LaberintoScene");
        EXPECT_EQ(e->activeSceneName(), maze ? "LaberintoScene" : name);
        // A missing screen leaves a line in the log and the current screen up, so the log is
        // searched as well as the screen's name.
        EXPECT_FALSE(log.contains("Screen not found")) << name;
        EXPECT_FALSE(log.contains("No handler"));
        EXPECT_TRUE(screens::isRegistered(name));
    }
}

TEST(Navigation, HubsForgetTheWorksheetAndQuitGoesToThePlatform) {
    NavFixture fx;
    for (const char* hub :
         {"SelectorFichasScene", "FichasSelector", "UnitSelector", "SelectorCuadernosScene"}) {
        SCOPED_TRACE(hub);
        auto e = makeEngine(fx.content, fx.data);
        // makeEngine sets -1 and the hub must do the same, so a 4 in between is what tells whether
        // the hub did it.
        GameState::Instance().activeUserLesson = 4;
        e->openSceneNow(hub);
        e->runFrames(2);
        EXPECT_EQ(GameState::Instance().activeUserLesson, -1);
    }
    // A new engine sets quits back to zero; cerrar must then ask the platform exactly once.
    auto e = makeEngine(fx.content, fx.data);
    e->openSceneNow("UnitSelector");
    e->runFrames(2);
    send(*e, "AgeController", "cerrar");
    EXPECT_EQ(RecordingPlatform::quits, 1);
}

TEST(Navigation, GameWithoutItsScreenIsLoggedAndTheMenuStays) {
    // Assets holding only the games selector: no game screen is built.
    NavFixture fx;
    TempDir assets;
    fs::create_directories(assets / "scenes");
    for (const char* f : {"JuegosSelectorScene", "Laberinto"})
        fs::copy_file(kAssets + "/scenes/" + f + ".json", assets / ("scenes/" + std::string(f) + ".json"));
    // A link is enough, and TempDir's remove_all deletes the link itself without following it into
    // the real assets.
    fs::create_directory_symlink(kAssets + "/Atlases", assets / "Atlases");
    auto e = makeEngine(fx.content, fx.data, false, assets.path());
    e->openSceneNow("JuegosSelectorScene");
    e->runFrames(2);
    eng::LogCapture log;
    // Two jumps in a row from one menu: the first must not leave it, and both names have to show
    // in the log.
    send(*e, "JuegosController", "goToSumas");
    send(*e, "JuegosController", "goToNumeros");
    e->advance(0.3f);
    EXPECT_EQ(e->activeSceneName(), "JuegosSelectorScene");
    EXPECT_TRUE(log.contains("SumasScene"));
    EXPECT_TRUE(log.contains("BanyoScene"));
    // When BanyoScene can open, goToNumeros leaves 1 here, as the table above checks; a jump that
    // cannot be made leaves -1.
    EXPECT_EQ(GameState::Instance().activeUserAuxiliarIndex, -1);

    // The maze card without the maze game: its title and a card's way back.
    e->openSceneNow("Laberinto");
    // Without LaberintoScene the card has nowhere to hand over to and stays up for the whole 0.2
    // seconds.
    e->advance(0.2f);
    EXPECT_EQ(e->activeSceneName(), "Laberinto");
    send(*e, "Laberinto", "atras");
    e->advance(0.2f);
    EXPECT_EQ(e->activeSceneName(), "JuegosSelectorScene");
    EXPECT_TRUE(GameState::Instance().gamePaused);
}

TEST(Navigation, MazeCardOpensTheMazeGameOnceItIsThere) {
    NavFixture fx;
    auto e = makeEngine(fx.content, fx.data);
    e->openSceneNow("Laberinto");
    e->advance(0.2f);
    EXPECT_EQ(e->activeSceneName(), "LaberintoScene");
}

TEST(Navigation, TopBarBackActsOnlyOnTheGamesSelector) {
    NavFixture fx;
    auto e = makeEngine(fx.content, fx.data);
    e->openSceneNow("SelectorFichasScene");
    // The bar is put on a screen where its back button has no effect; on JuegosSelectorScene the
    // same handler opens UnitSelector, as the table above checks.
    auto* bar = e->createObject("Bar")->addComponent<UpperBarScript>();
    e->runFrames(1);
    bar->atrasFicha();
    e->advance(0.2f);
    EXPECT_EQ(e->activeSceneName(), "SelectorFichasScene");
}

TEST(Navigation, LevelScreensShowTheLevelsWorm) {
    NavFixture fx;
    // One level: the worm's sprite, and for Nivel1 to Nivel3 whether the object can be found. Unit
    // 2 expects sprite 29, Nivel2 alone and the title NIVEL 2.
    struct Case {
        int unit, sprite;
        bool n1, n2, n3;
    };
    for (auto c :
         {Case{1, 5, true, false, false}, Case{2, 29, false, true, false}, Case{3, 7, false, false, true}}) {
        SCOPED_TRACE(c.unit);
        auto e = makeEngine(fx.content, fx.data);
        // After makeEngine, which sets unit 1, and before the screen opens, which shows the unit
        // it finds then.
        GameState::Instance().activeUserUnit = c.unit;
        e->openSceneNow("JuegosSelectorScene");
        e->runFrames(2);
        EXPECT_EQ(e->find("Gusano")->getComponent<eng::Sprite>()->spriteId(), c.sprite);
        // Compared with the flag, so the two other levels must be missing as well as the right one
        // present.
        EXPECT_EQ(e->find("Nivel1") != nullptr, c.n1);
        EXPECT_EQ(e->find("Nivel2") != nullptr, c.n2);
        EXPECT_EQ(e->find("Nivel3") != nullptr, c.n3);
        EXPECT_EQ(e->find("UpperBar/Titulo")->getComponent<eng::TextMesh>()->text(),
                  "NIVEL " + std::to_string(c.unit));
        EXPECT_EQ(GameState::Instance().activeUserAuxiliarIndex, -1);
    }
}

TEST(Navigation, BackKeyScreensShowTheLevelChoice) {
    NavFixture fx;
    auto e = makeEngine(fx.content, fx.data);
    e->openSceneNow("JuegosSelectorScene");
    // gotoBack leads to two screens at once, Empty_scene and after it MainMenu_scene, with the
    // unit at -1 until a level is chosen.
    e->createObject("Back")->addComponent<ButtonController>()->gotoBack();
    e->runFrames(2);
    // Fatal, because the next two lines index the list.
    ASSERT_EQ(e->scenes().size(), 2u);
    EXPECT_EQ(e->scenes()[0]->name(), "Empty_scene");
    EXPECT_EQ(e->scenes()[1]->name(), "MainMenu_scene");
    EXPECT_EQ(GameState::Instance().activeUserUnit, -1);
    // Choosing a level replaces both screens by a single one, so neither of the pair stays behind.
    send(*e, "AgeController", "go2");
    e->runFrames(2);
    EXPECT_EQ(e->activeSceneName(), "JuegosSelectorScene");
    EXPECT_EQ(e->scenes().size(), 1u);
}
