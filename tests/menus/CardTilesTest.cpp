// The card scene table, card and notebook tiles, and the card grid's layout.
#include "../support/TempCard.h"
#include "MenusTestSupport.h"

#include <menus/CardSceneTable.h>
#include <menus/CardTiles.h>
#include <menus/SelectorCuadernosControllerScript.h>

#include <engine/Atlas.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/UI.h>

using namespace menustest;

// Each name goes through sceneFor, which answers with an optional. A mapped type must give the
// exact scene, an unmapped one no value. The last rows show how strict the lookup is: an empty
// name, lower-case "arrastre" and "Arrastre " with a trailing blank find nothing.
TEST(CardSceneTable, EveryCardTypeAndTheUnmappedOnes) {
    struct Case {
        const char* type;
        const char* scene; // nullptr: no entry
    };
    for (auto [type, scene] : {Case{"Arrastre", "Arrastre"},
                               Case{"Translation", "SeleccionOrdenadoTexto"},
                               Case{"Seleccion", "SeleccionObjetivos"},
                               Case{"Memory", "Memory"},
                               Case{"Trazo", "Trazo"},
                               Case{"Difference", "Differences"},
                               Case{"Pintar", "Paint"},
                               Case{"Count", "Contar"},
                               Case{"Ahorcado", "Ahorcado"},
                               Case{"Crucigrama", "Crucigrama"},
                               Case{"Laberinto", "Laberinto"},
                               Case{"Wordsearch", "SopaLetrasScene"},
                               Case{"Puzzle", "Arrastre"},
                               Case{"SelectPaint", "PintarSeleccion"},
                               Case{"Libre", "Libre"},
                               Case{"MemoryObjective", nullptr},
                               Case{"", nullptr},
                               Case{"arrastre", nullptr},
                               Case{"Vocabulary", nullptr},
                               Case{"Arrastre ", nullptr}}) {
        SCOPED_TRACE(type);
        auto s = CardSceneTable::sceneFor(type);
        EXPECT_EQ(s.has_value(), scene != nullptr);
        // For an unmapped type the optional holds nothing to read, so the checks on the scene are
        // left out.
        if (scene) {
            EXPECT_EQ(*s, scene);
            // A scene name can match here and still lead nowhere, so it must also be one that a
            // screen is registered under.
            EXPECT_TRUE(screens::isRegistered(*s));
        }
    }
}

namespace {
// Notebook C00001 with cards whose thumbnails (240 x 180) are in their atlases.
struct Catalogue {
    // Declared first because content and data are built from it, and members are initialised in
    // the order they are declared.
    TempDir dir;
    std::string content = dir / "content", data = dir / "data";
    // Writes the cards' atlases first and the notebook that lists them last. With 0 cards the loop
    // does nothing and the notebook gets an empty list. The cards share one type, so a test picks
    // the screen a tap leads to by passing another.
    explicit Catalogue(int cards, const std::string& type = "Seleccion") {
        std::vector<CardDef> defs;
        for (int i = 1; i <= cards; ++i) {
            // Starting from 10 keeps the number at two digits for up to 89 cards: card 1 is
            // C00001F11, card 8 is C00001F18, card 60 is C00001F70.
            std::string id = "C00001F" + std::to_string(10 + i);
            defs.push_back({id, type, "Ficha ñandú " + std::to_string(i)});
            fs::create_directories(content + "/Resources/C00001/" + id);
            // The grid tests scale this height of 180 by 0.8 to get their row height of 144, so
            // another size here moves the places they expect.
            testsupport::writeCardAtlas(content + "/Resources/C00001/" + id, {{"miniatura", 240, 180}},
                                        {0.3f, 0.6f, 0.9f, 1});
        }
        writeNotebook(data, "C00001", "Mis fichas", defs);
    }
};
} // namespace

// The tile starts without a card, which must give an empty title and a log line instead of a
// failure. Once it has a card, itemUpdate puts the title on the label in capitals, accented
// letters included.
TEST(CardTiles, TitleIsLookedUpExactlyAndUpperCased) {
    Catalogue cat(0);
    auto e = makeEngine(cat.content, cat.data);
    e->openSceneNow("SelectorCuadernosScene");
    auto* tile = e->createObject("Tile")->addComponent<CardItemController>();
    auto* label = e->createObject("Label")->addComponent<eng::TextMesh>();
    // This tile is made by hand and not by the grid, so the label that itemUpdate writes to has to
    // be attached here.
    tile->name = label;
    eng::LogCapture log;
    EXPECT_EQ(tile->getCardTitle(), "");
    EXPECT_TRUE(log.contains("No se encuentra la card para extraer el titulo"));

    auto card = std::make_shared<Card>();
    // The title is parsed from a property list, so the conversion in makeLanguageTextDict is
    // checked along with the lookup.
    auto root = eng::plist::parse(plist(dict("t", str("ES", "¿Dónde está el búho?"))), "test");
    card->title = makeLanguageTextDict(root.at("t"));
    tile->notebook = card;
    // The title exists under "ES" alone, so that must be the active language at this point for the
    // label to change.
    tile->startStep(tile->itemUpdate());
    EXPECT_EQ(label->text(), "¿DÓNDE ESTÁ EL BÚHO?");
    GameState::Instance().activeUserLanguaje = "es"; // the card lookup does not upper-case the code
    EXPECT_EQ(tile->getCardTitle(), "");
}

// One tile is updated three times with different picture names. "mi" is too short and leaves the
// sprite alone, "miniatura.v2.png" must not be cut back as far as "miniatura", and "miniatura.png"
// loses its extension and is found.
TEST(CardTiles, ThumbnailNeedsThreeCharactersAndDropsTheExtension) {
    Catalogue cat(1);
    auto e = makeEngine(cat.content, cat.data);
    e->openSceneNow("SelectorCuadernosScene");
    // The card's atlas lies in Resources/C00001/C00001F11, so the notebook code here and the
    // folder name below are set before itemUpdate looks for it.
    GameState::Instance().currentNotebookCode = "C00001";
    auto* o = e->createObject("Tile");
    auto* tile = o->addComponent<CardItemController>();
    auto* sprite = o->addComponent<eng::Sprite>();
    // Gives the sprite a known picture to start from, so that the first update can be seen to
    // leave it unchanged.
    sprite->setAtlas(eng::SpriteAtlas::resource("Atlases/menus"), 0);
    tile->cardSprite = sprite;
    tile->notebook = std::make_shared<Card>();
    tile->notebook->folderName = "C00001F11";
    tile->notebook->imageLocation = "mi";
    tile->startStep(tile->itemUpdate());
    EXPECT_EQ(sprite->spriteId(), 0);                   // the template's picture stays
    tile->notebook->imageLocation = "miniatura.v2.png"; // no such picture: the atlas has "miniatura"
    tile->startStep(tile->itemUpdate());
    EXPECT_NE(sprite->spriteName(), "miniatura");
    tile->notebook->imageLocation = "miniatura.png";
    tile->startStep(tile->itemUpdate());
    EXPECT_EQ(sprite->spriteName(), "miniatura");
}

// The tap has two effects at different times: clickCard makes the card current at once, while the
// change of scene waits. The type "Seleccion" leads to SeleccionObjetivos through the scene table.
TEST(CardTiles, TapOpensTheCardsScreenAfterATenthAndAFrame) {
    Catalogue cat(1);
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    // Lets the grid make its tiles first, as the message below needs CardTile1 to exist.
    e->advance(0.2f);
    send(*e, "CardTile1", "clickCard");
    EXPECT_EQ(GameState::Instance().currentCard->folderName, "C00001F11");
    // 0.09 s stays just short of the tenth, so the grid must still be open. The 0.03 s after it
    // makes 0.12 s in all, which leaves 0.02 s for the frame that follows the wait.
    e->advance(0.09f);
    EXPECT_EQ(e->activeSceneName(), "SelectorCuadernosScene");
    e->advance(0.03f);
    EXPECT_EQ(e->activeSceneName(), "SeleccionObjetivos");
}

// MemoryObjective has no entry in the scene table. The tap still makes the card current, but half
// a second later, well past the tenth a mapped card needs, the grid is still the open scene.
TEST(CardTiles, CardWithoutScreenOpensNothing) {
    Catalogue cat(1, "MemoryObjective");
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    e->advance(0.2f);
    send(*e, "CardTile1", "clickCard");
    e->advance(0.5f);
    EXPECT_EQ(e->activeSceneName(), "SelectorCuadernosScene");
    EXPECT_EQ(GameState::Instance().currentCard->type, "MemoryObjective");
}

// Nine cards make rows of four, four and one. Columns are 216 apart, so tile 4 stands at 190 + 3 x
// 216 = 838. Rows are 144 apart, so tile 9 stands at 571 - 288 = 283.
TEST(CardGrid, FourTilesARowLoweredByTheRowsThumbnail) {
    Catalogue cat(9);
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    auto* scroll = e->find("Scroll")->getComponent<eng::ScrollArea>();
    // The content is as long as the rows laid out: from the frame's top (660) to the lowest tile's
    // bottom (half the template's 147 below its middle), and a margin of 16.
    for (int i = 0; i < 20 && grid->placeholderArray.empty(); ++i)
        e->runFrames(1);
    // The loop above stops at the first tile, to catch the layout while one row is begun, and
    // gives up after 20 frames, so a grid that makes nothing fails here instead of hanging.
    ASSERT_EQ(grid->placeholderArray.size(), 1u);
    // With one row the tile's bottom is at 571 - 73.5 = 497.5, which gives a length of 162.5 + 16
    // = 178.5.
    EXPECT_FLOAT_EQ(scroll->contentLength, 660 - (571 - 73.5f) + 16);
    e->advance(1);
    ASSERT_EQ(grid->placeholderArray.size(), 9u);
    EXPECT_EQ(e->find("Titulo")->getComponent<eng::TextMesh>()->text(), "Mis fichas");
    const float rowH = 180 * 0.8f; // the thumbnail as the tile shows it
    struct Case {
        int tile;
        float x, y;
    };
    for (auto c : {Case{1, 190, 571}, Case{2, 406, 571}, Case{4, 838, 571}, Case{5, 190, 571 - rowH},
                   Case{9, 190, 571 - 2 * rowH}}) {
        SCOPED_TRACE(c.tile);
        // Tiles are numbered from 1 and the array from 0, hence the 1 taken off.
        auto p = grid->placeholderArray[size_t(c.tile - 1)]->position();
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, -2);
    }
    // The third row's bottom is at 571 - 288 - 73.5 = 209.5, so the length is 450.5 + 16 = 466.5.
    // That is less than the frame's 660, which is why the range below is 0 while the scroll area
    // stays enabled.
    EXPECT_FLOAT_EQ(scroll->contentLength, 660 - (571 - 2 * rowH - 73.5f) + 16);
    EXPECT_EQ(scroll->range(), 0) << "three rows fit the frame";
    EXPECT_TRUE(scroll->enabled);
    auto* name = grid->placeholderArray[2]->findChild("Nombre");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getComponent<eng::TextMesh>()->text(), "FICHA ÑANDÚ 3");
}

// A row is lowered by the size of the card that ends it. Cards 4 and 8 both end a row without a
// picture to measure, so the tile's own height of 147 is used instead of 144: tile 5 stands at 424
// and tile 9 at 277.
TEST(CardGrid, RowEndingOnACardWithoutPictureTakesTheTilesSize) {
    // Card 4 names no thumbnail; card 8's atlas is missing, so its thumbnail has no picture.
    Catalogue cat(9);
    // Replaces the record of card 4, whose id is C00001F14, by one with a type and a title but no
    // picture name.
    writeFile(cat.data + "/C00001/C00001F14/C00001F14.plist",
              plist(dict("Cabecera", str("Tipo", "Seleccion") + dict("Titulo", str("ES", "Sin miniatura")))));
    // Takes away the pictures of card 8 and leaves its record as it was, so the card is still
    // listed.
    fs::remove_all(cat.content + "/Resources/C00001/C00001F18");
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    e->advance(1);
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    ASSERT_EQ(grid->placeholderArray.size(), 9u);
    const float tileH = 147;
    // The first element names std::pair, and the braces after it take that type. The f on 571
    // makes the second member a float, as EXPECT_FLOAT_EQ needs.
    for (auto [tile, y] : {std::pair{1, 571.f}, {5, 571 - tileH}, {9, 571 - 2 * tileH}}) {
        SCOPED_TRACE(tile);
        EXPECT_FLOAT_EQ(grid->placeholderArray[size_t(tile - 1)]->position().y, y);
    }
}

// An unreadable card is left out (logged) and the next one takes its place, with its whole record.
TEST(CardGrid, UnreadableCardIsLeftOutAndTheNextTakesItsPlace) {
    Catalogue cat(6);
    // Spoils card 3 of 6. Five tiles must remain, and the third place passes to card 4, C00001F14.
    writeFile(cat.data + "/C00001/C00001F13/C00001F13.plist", "not a property list");
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00001";
    // Listens from before the scene opens, so that a line logged while the notebook is being read
    // is caught too.
    eng::LogCapture log;
    e->openSceneNow("SelectorCuadernosScene");
    e->advance(1);
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    ASSERT_EQ(grid->placeholderArray.size(), 5u);
    EXPECT_TRUE(log.contains("C00001F13"));
    // Index 2 is the third place. Folder, type and title are checked together because a mix of two
    // cards, with a field left over from the failed one, would pass a check of the title alone.
    auto* item = grid->placeholderArray[2]->getComponent<CardItemController>();
    ASSERT_TRUE(item->notebook);
    EXPECT_EQ(item->notebook->folderName, "C00001F14");
    EXPECT_EQ(item->notebook->type, "Seleccion");
    EXPECT_EQ(item->name->text(), "FICHA ÑANDÚ 4");
    EXPECT_FLOAT_EQ(grid->placeholderArray[4]->position().y, 571 - 180 * 0.8f); // the first row is full
}

// Drawing a full grid must not keep pictures at their stored size: a tile's atlas holds one frame,
// and its texture has the 192 x 144 the tile shows.
TEST(CardGrid, TilesHoldOnlyTheirThumbnailAtItsDrawnSizeDecodedWhenSeen) {
    Catalogue cat(28); // seven rows; the last two lie below the screen
    auto e = makeEngine(cat.content, cat.data);
    // The onRenderer checks below are about tiles that have been drawn, so drawing is switched on
    // before the scene opens.
    e->drawEnabled = true;
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    e->advance(1);
    ASSERT_EQ(grid->placeholderArray.size(), 28u);
    // Takes the tile's number from 1. The tile must have been made, since a place in the array can
    // hold null and is not checked here.
    auto thumbOf = [&](int tile) {
        return grid->placeholderArray[size_t(tile - 1)]->getComponent<CardItemController>()->cardSprite.get();
    };
    auto expectAtDrawnSize = [&](int tile) {
        SCOPED_TRACE(tile);
        auto& atlas = thumbOf(tile)->atlas();
        EXPECT_EQ(atlas->frameCount(), 1);
        EXPECT_EQ(atlas->texture()->width(), 192); // 240 x 180 drawn at 0.8
        EXPECT_EQ(atlas->texture()->height(), 144);
        EXPECT_EQ(thumbOf(tile)->spriteName(), "miniatura");
    };
    // Tile 20 ends the fifth row, whose middle is at 571 - 4 x 144 = -5. Its upper half still
    // shows above 0, so its picture must be decoded like that of tile 1.
    for (int tile : {1, 20})
        expectAtDrawnSize(tile);
    EXPECT_TRUE(thumbOf(1)->atlas()->texture()->onRenderer());
    EXPECT_TRUE(thumbOf(20)->atlas()->texture()->onRenderer());
    // Made only near the view: scrolled in, it is made and decoded.
    EXPECT_EQ(grid->placeholderArray[27], nullptr);
    // Tile 28 is in the seventh row, whose middle is at 571 - 6 x 144 = -293, below the frame. The
    // scroll lifts it into view.
    e->find("Scroll")->getComponent<eng::ScrollArea>()->scrollBy(400);
    e->runFrames(3);
    // Stops the test if the tile was not made, because thumbOf would read through the null place.
    ASSERT_NE(grid->placeholderArray[27], nullptr);
    expectAtDrawnSize(28);
    EXPECT_TRUE(thumbOf(28)->atlas()->texture()->onRenderer());
}

// The array keeps its sixty places throughout, but a place holds a tile just while its row is near
// the view. A tile made again must get the same name, column, row, title and picture as before.
TEST(CardGrid, TilesAreMadeNearTheViewOnlyAndComeBackInTheirPlace) {
    Catalogue cat(60); // fifteen rows
    auto e = makeEngine(cat.content, cat.data);
    e->drawEnabled = true;
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    auto* scroll = e->find("Scroll")->getComponent<eng::ScrollArea>();
    auto* content = scroll->content.get();
    e->advance(3);
    ASSERT_EQ(grid->placeholderArray.size(), 60u);
    // The content's height before any scroll. What it differs by later is how far the tiles have
    // moved with it.
    const float rowH = 180 * 0.8f, top = content->position().y;
    // The column is the remainder of tile - 1 by 4 and the row its quotient: tile 13 gives column
    // 0 and row 3, so x is 190 and y is 571 - 432 = 139 before any scroll. A failed ASSERT_NE
    // leaves this lambda but not the test.
    auto expectPlaced = [&](int tile) {
        SCOPED_TRACE(tile);
        auto* t = grid->placeholderArray[size_t(tile - 1)].get();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->activeSelf());
        EXPECT_EQ(t->name(), "CardTile" + std::to_string(tile));
        EXPECT_FLOAT_EQ(t->position().x, 190 + 216 * float((tile - 1) % 4));
        EXPECT_FLOAT_EQ(t->position().y, 571 - rowH * float((tile - 1) / 4) + content->position().y - top);
        auto* item = t->getComponent<CardItemController>();
        EXPECT_EQ(item->name->text(), "FICHA ÑANDÚ " + std::to_string(tile));
        EXPECT_EQ(item->cardSprite->spriteName(), "miniatura");
    };
    // Fewer than half the sixty places may hold a tile at once. The same bound is checked after
    // both scrolls, so tiles that were not let go would show up there.
    EXPECT_LT(grid->builtCount(), 30);
    for (int tile : {1, 4, 13})
        expectPlaced(tile);
    EXPECT_EQ(grid->placeholderArray[59], nullptr);
    EXPECT_EQ(e->find("CardTile60"), nullptr);
    // To the end and back: the far rows are let go, those scrolled in made again in their place.
    for (float by : {scroll->range(), -scroll->range()}) {
        // Both distances were worked out before the loop began, so the second scroll takes back
        // exactly the first.
        scroll->scrollBy(by);
        e->runFrames(3);
        EXPECT_LT(grid->builtCount(), 30);
        // The sign tells which end was reached: going down, tile 60 must be there and tile 1 gone;
        // going back, the reverse.
        int shown = by > 0 ? 60 : 1, gone = by > 0 ? 1 : 60;
        expectPlaced(shown);
        EXPECT_EQ(grid->placeholderArray[size_t(gone - 1)], nullptr);
        auto* item = grid->placeholderArray[size_t(shown - 1)]->getComponent<CardItemController>();
        EXPECT_TRUE(item->cardSprite->atlas()->texture()->onRenderer());
    }
}

// Whatever a scroll moves in one frame, every tile reaching into the frame is drawn in that frame, with its
// title: no row shows empty while its tiles are made.
TEST(CardGrid, TilesScrolledInAreShownInTheFrameTheyReachIt) {
    Catalogue cat(60);
    auto e = makeEngine(cat.content, cat.data);
    e->drawEnabled = true;
    GameState::Instance().currentNotebookCode = "C00001";
    e->openSceneNow("SelectorCuadernosScene");
    auto* grid = e->find("GridController")->getComponent<SelectorCuadernosControllerScript>();
    auto* scroll = e->find("Scroll")->getComponent<eng::ScrollArea>();
    e->advance(3);
    ASSERT_EQ(grid->placeholderArray.size(), 60u);
    const float rowH = 180 * 0.8f, top = scroll->content->position().y;
    // The steps include 143 and 150, on either side of the row height of 144, and 700, more than
    // the frame's 660. The last, -2000, asks for more than the 1856 the steps before it add up to,
    // so it runs past the start.
    for (float by : {3.f, 80.f, 143.f, 150.f, 290.f, 700.f, -60.f, -450.f, 1000.f, -2000.f}) {
        SCOPED_TRACE(by);
        scroll->scrollBy(by);
        // Exactly one frame lies between the scroll and the checks; a second one would hide a tile
        // that was made too late.
        e->frame();
        // Measured from the content and not added up from the steps, since a step past either end
        // moves it by less than was asked.
        float moved = scroll->content->position().y - top;
        for (size_t k = 0; k < 60; ++k) {
            float y = 571 - rowH * float(k / 4) + moved; // the frame spans 0 to 660
            // A row that merely touches the frame's edge counts as outside: with its middle at
            // -72, its top is at 0 and it is passed over.
            if (y + rowH / 2 <= 0 || y - rowH / 2 >= 660) continue;
            SCOPED_TRACE(k + 1);
            auto* t = grid->placeholderArray[k].get();
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->activeInHierarchy());
            EXPECT_FLOAT_EQ(t->position().y, y);
            EXPECT_EQ(t->getComponent<CardItemController>()->name->text(),
                      "FICHA ÑANDÚ " + std::to_string(k + 1));
        }
    }
}

// The content holds C00001 alone, so C00009 cannot be found. The scene must still open and run,
// with a log line that names the code and no tile.
TEST(CardGrid, UnknownNotebookIsLoggedAndMakesNoTile) {
    Catalogue cat(2);
    auto e = makeEngine(cat.content, cat.data);
    GameState::Instance().currentNotebookCode = "C00009";
    eng::LogCapture log;
    e->openSceneNow("SelectorCuadernosScene");
    e->advance(0.3f);
    EXPECT_TRUE(log.contains("No se ha encontrado el notebook C00009"));
    EXPECT_EQ(e->find("CardTile1"), nullptr);
}

// Tiles are numbered from 1, one for each notebook, so with two notebooks NotebookTile3 must be
// absent. The tap stores the notebook's code, which the grid needs to know what to show. C00002
// has no cards and must open all the same.
TEST(NotebookTiles, OnePerNotebookOpeningItsGrid) {
    Catalogue cat(1);
    writeNotebook(cat.data, "C00002", "Otro", {});
    auto e = makeEngine(cat.content, cat.data);
    e->openSceneNow("SelectorTrimesteScene");
    e->advance(0.3f);
    ASSERT_NE(e->find("NotebookTile2"), nullptr);
    EXPECT_EQ(e->find("NotebookTile3"), nullptr);
    EXPECT_EQ(e->find("NotebookTile2/Titulo")->getComponent<eng::TextMesh>()->text(), "OTRO");
    send(*e, "NotebookTile2", "click");
    e->advance(0.1f);
    EXPECT_EQ(GameState::Instance().currentNotebookCode, "C00002");
    EXPECT_EQ(e->activeSceneName(), "SelectorCuadernosScene");
}
