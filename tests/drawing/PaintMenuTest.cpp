/*
 * Drives the paint menus and PaintToolDetail against a painter that records what it is told, so
 * most checks compare lists of command strings rather than pixels. MenuRig wires one painter, one
 * menu and its tiles, wakes the menu and runs a frame; a test then usually clears the record,
 * calls menu methods and reads the record back. Both menu types share a base class, so one table
 * of operations runs on each of them. The tile tests look instead at the sprite data and textures
 * the menu holds. sharedPuntaFina is static and outlives a rig.
 */
#include "drawing/PaintMenu.h"
#include "drawing/PaintToolDetail.h"

#include "engine/Atlas.h"
#include "engine/Command.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for the painter: writes down every command, colours as "SetColor(r,g,b)" in bytes.
struct RecordingPainter : eng::Component, eng::CommandTarget {
    ENG_COMPONENT(RecordingPainter)
    std::vector<std::string> got;
    // Colour and bool arguments are written out; any other payload leaves just the command name,
    // so a test cannot tell two such payloads apart.
    bool command(const std::string& name, const eng::CommandArg& arg) override {
        // Adding 0.5 rounds to the nearest byte, so a channel stored as 149/255 prints as 149 even
        // if the float product lands just below it.
        if (const auto* c = std::get_if<eng::Color>(&arg))
            got.push_back(name + "(" + std::to_string(int(c->r * 255 + 0.5f)) + "," +
                          std::to_string(int(c->g * 255 + 0.5f)) + "," +
                          std::to_string(int(c->b * 255 + 0.5f)) + ")");
        else if (const bool* b = std::get_if<bool>(&arg))
            got.push_back(name + (*b ? "(true)" : "(false)"));
        else
            got.push_back(name);
        return true;
    }
};

// The painter and the tile count are set before awake() is called by hand, and the tiles are added
// before the first frame. Keep that order when adding setup, since the tests start from the state
// it leaves.
template <class Menu> struct MenuRig {
    eng::Engine e;
    RecordingPainter* painter;
    Menu* menu;
    explicit MenuRig(int tiles = 1) {
        eng::Log::setEcho(false);
        auto* p = e.createObject("Painter");
        painter = p->addComponent<RecordingPainter>();
        auto* m = e.createObject("Menu");
        menu = m->template addComponent<Menu>();
        // The two menus keep their painter under different field names, so the assignment is
        // chosen at compile time.
        if constexpr (std::is_same_v<Menu, ControllerPaintMenu>)
            menu->Painter = p;
        else
            menu->currentPainter = p;
        menu->NUMTILES = tiles;
        menu->awake();
        for (int i = 0; i < tiles; ++i) {
            auto* t = e.createObject("Tile" + std::to_string(i));
            menu->drawTiles.emplace_back(t->addComponent<eng::Sprite>());
        }
        // By the end of this frame the paint menu has sent its opening SelectBrush, which is why
        // tests clear the record before comparing their own commands.
        e.frame();
    }
};

using Op = std::function<void(PaintMenuBase&)>;
// One operation with the commands it must produce. The operation takes the base class, so the same
// lambda runs on both menus. Because an empty trazo list means "same as menu", a row cannot say
// that the tracing controller alone sends nothing.
struct Row {
    const char* name;
    Op op;
    std::vector<std::string> menu;  // the paint menu
    std::vector<std::string> trazo; // the tracing controller, where it differs (empty: same)
};

const eng::Color kRed{1, 0, 0, 1};

TEST(PaintMenus, EveryOperationSendsItsCommandsInOrder) {
    const std::vector<Row> rows = {
        {"marker", [](auto& m) { m.Click_btnRotu(); }, {"SelectBrush"}, {}},
        {"pencil", [](auto& m) { m.Click_btnPencil(); }, {"SelectPencil"}, {}},
        {"wax", [](auto& m) { m.Click_btnWax(); }, {"SelectWax"}, {}},
        {"eraser button: big", [](auto& m) { m.Click_btnEraser(); }, {"SelectBigEraser"}, {}},
        {"small eraser", [](auto& m) { m.Click_SmallEraser(); }, {"SelectSmallEraser"}, {}},
        {"stickers and backgrounds send nothing",
         [](auto& m) {
             // Both lists of this row are empty, so the check is that the record stays empty after
             // the two clicks.
             m.Click_btnSticker();
             m.Click_btnBg();
         },
         {},
         {}},
        {"clear", [](auto& m) { m.Click_Clear(); }, {"ResetBackground", "SelectBrush"}, {}},
        {"tips",
         [](auto& m) {
             m.selectSmallTip();
             m.selectMediumTip();
             m.selectBigTip();
         },
         {"SelectSmallTip", "SelectMediumTip", "SelectBigTip"},
         {}},
        {"pen tips",
         [](auto& m) {
             m.selectSmallTipPen();
             m.selectMediumTipPen();
             m.selectBigTipPen();
         },
         {"SelectSmallTip", "SelectMediumTip", "SelectBigTip"},
         {"SelectSmallPencil", "SelectMediumPencil", "SelectBigPencil"}},
        {"wax tips",
         [](auto& m) {
             m.selectSmallTipWax();
             m.selectMediumTipWax();
             m.selectBigTipWax();
         },
         {"SelectSmallWax", "SelectMediumWax", "SelectBigWax"},
         {}},
        {"colour at the opening's medium tip",
         [](auto& m) { m.selectColor(kRed); },
         {"SelectBrush", "SetColor(255,0,0)", "SelectMediumTip"},
         {}},
        {"colour after the big tip",
         [](auto& m) {
             // selectColor sends the brush, the colour and then the current tip again. Here that
             // tip is the big one; in the row above no tip was chosen, so the medium one is sent.
             m.selectBigTip();
             m.selectColor(kRed);
         },
         {"SelectBigTip", "SelectBrush", "SetColor(255,0,0)", "SelectBigTip"},
         {}},
        {"pencil colour",
         [](auto& m) {
             // A pencil colour sends the tip before the colour and does not select the brush. The
             // tracing controller has pencil tips of its own, so its middle command differs.
             m.selectSmallTip();
             m.selectPencilColor(kRed);
         },
         {"SelectSmallTip", "SelectSmallTip", "SetColor(255,0,0)"},
         {"SelectSmallTip", "SelectSmallPencil", "SetColor(255,0,0)"}},
        {"wax colour", [](auto& m) { m.selectWaxColor(kRed); }, {"SelectMediumWax", "SetColor(255,0,0)"}, {}},
        {"pencil is always black",
         [](auto& m) {
             // Red is chosen first to show that selectPencil() sends black whatever colour came
             // before.
             m.selectColor(kRed);
             m.selectPencil();
         },
         {"SelectBrush", "SetColor(255,0,0)", "SelectMediumTip", "SelectPencil", "SetColor(0,0,0)"},
         {}},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh rig per menu, so a tip or colour chosen in one row cannot change
        // the commands of the next.
        SCOPED_TRACE(row.name);
        {
            MenuRig<ControllerPaintMenu> r;
            EXPECT_EQ(r.painter->got, std::vector<std::string>{"SelectBrush"}); // the opening
            r.painter->got.clear();
            row.op(*r.menu);
            EXPECT_EQ(r.painter->got, row.menu);
        }
        {
            MenuRig<TrazoController> r;
            r.painter->got.clear();
            row.op(*r.menu);
            EXPECT_EQ(r.painter->got, row.trazo.empty() ? row.menu : row.trazo);
        }
    }
}

TEST(PaintMenus, StateFollowsTheChoices) {
    MenuRig<ControllerPaintMenu> r;
    EXPECT_EQ(r.menu->grosor, typeGrosor::medio);
    r.menu->selectSmallTip();
    // The small tip sets this static flag and the big tip further down clears it.
    EXPECT_TRUE(ControllerPaintMenu::sharedPuntaFina);
    EXPECT_EQ(r.menu->grosor, typeGrosor::fino);
    r.menu->selectWaxColor(kRed);
    EXPECT_EQ(r.menu->lastTool, 3);
    EXPECT_EQ(r.menu->currentColor, kRed);
    // The eraser changes both fields: currentTool becomes eraser, and lastTool drops from the 3
    // left by the wax colour to 0.
    r.menu->Click_btnEraser();
    EXPECT_EQ(r.menu->currentTool, typeTool::eraser);
    EXPECT_EQ(r.menu->lastTool, 0);
    r.menu->selectBigTip();
    EXPECT_FALSE(ControllerPaintMenu::sharedPuntaFina);
    MenuRig<ControllerPaintMenu> next; // a new screen starts at the medium tip again
    EXPECT_EQ(next.menu->grosor, typeGrosor::medio);
    EXPECT_FALSE(ControllerPaintMenu::sharedPuntaFina);
}

TEST(PaintMenus, TrazoControllerUndoShowAndSwitch) {
    MenuRig<TrazoController> r;
    r.painter->got.clear();
    r.menu->UnDo();
    r.menu->ShowDraw();
    r.menu->canDraw(false);
    EXPECT_EQ(r.painter->got, (std::vector<std::string>{"UnDoTexture", "ShowDraw", "SetShouldDraw(false)"}));
    auto* before = r.menu->currentPainter.get();
    r.menu->addNewPainter();
    ASSERT_NE(r.menu->currentPainter.get(), nullptr);
    EXPECT_NE(r.menu->currentPainter.get(), before);
    r.menu->UnDo();
    // The new painter carries a recorder of its own. The second undo lands there, and the first
    // painter's record stays at its three commands.
    EXPECT_EQ(r.menu->currentPainter->getComponent<RecordingPainter>()->got.back(), "UnDoTexture");
    EXPECT_EQ(r.painter->got.size(), 3u);
}

TEST(PaintMenus, TilesAreBuiltOnceThenSwapped) {
    auto a = std::make_shared<eng::Texture>(8, 8), b = std::make_shared<eng::Texture>(8, 8);
    MenuRig<ControllerPaintMenu> r(4);
    r.menu->UpdateTile(0, a);
    auto first = r.menu->spriteDataArray[0];
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->premultipliedAlpha);
    // A second texture for the same tile is put into the existing sprite data, so the pointer
    // stays equal while its texture changes from a to b.
    r.menu->UpdateTile(0, b);
    EXPECT_EQ(r.menu->spriteDataArray[0], first);
    EXPECT_EQ(first->texture, b);
    EXPECT_EQ(r.menu->drawTiles[0]->runtimeTexture(), b);
    // Sent as a command this time, with index and texture in one argument. Tile 3 is the last of
    // four, and updating it sets initialite although tiles 1 and 2 have no texture yet.
    eng::sendCommand(r.menu->gameObject(), "UpdateTile", eng::IndexedTexture{3, a});
    EXPECT_TRUE(r.menu->initialite);
    // Data first built once initialite is set has no premultiplied alpha, unlike tile 0, which was
    // built before.
    r.menu->UpdateTile(1, a);
    EXPECT_FALSE(r.menu->spriteDataArray[1]->premultipliedAlpha);
    // Clearing makes the next update build new sprite data instead of swapping the texture in the
    // old one.
    r.menu->Click_Clear();
    r.menu->UpdateTile(0, a);
    EXPECT_NE(r.menu->spriteDataArray[0], first);
    r.menu->UpdateTile(99, a); // no such tile on the paint menu
    r.menu->UpdateTile(-1, a);
    EXPECT_EQ(r.menu->spriteDataArray.size(), 4u);
    // Neighbouring tiles sit 511.8 apart both ways: 0.1 to 511.9 across and 512 to 1023.8 up. Tile
    // 2 never received a texture, so its place does not depend on UpdateTile.
    EXPECT_EQ(r.menu->drawTiles[2]->gameObject()->position(), (eng::Vec3{0.1f, 512, 0}));
    EXPECT_EQ(r.menu->drawTiles[1]->gameObject()->position(), (eng::Vec3{511.9f, 1023.8f, 0}));
}

TEST(PaintMenus, TracingTilesKeepOnlyTheNewestCollectionAndResetAt99) {
    auto a = std::make_shared<eng::Texture>(8, 8);
    MenuRig<TrazoController> r(2);
    r.menu->UpdateTile(0, a);
    auto first = r.menu->spriteDataArray[0];
    r.menu->UpdateTile(1, a);
    EXPECT_TRUE(r.menu->initialite);
    EXPECT_EQ(r.menu->spriteCollectionsList, (std::vector<std::string>{"TEXTURA1", "TEXTURA2"}));
    EXPECT_FALSE(r.menu->spriteDataArray[0]); // the older collection is gone
    // On this menu index 99 with no texture is a reset signal, not a tile; the paint menu ignores
    // the same index.
    r.menu->UpdateTile(99, nullptr);
    EXPECT_FALSE(r.menu->initialite);
    r.menu->UpdateTile(0, a);
    EXPECT_NE(r.menu->spriteDataArray[0], first);
    EXPECT_TRUE(r.menu->spriteDataArray[0]->premultipliedAlpha);
    // The collection number runs on across the reset: two were made before it, so this one is the
    // third.
    EXPECT_EQ(r.menu->spriteDataArray[0]->name, "TEXTURA3");
}

TEST(PaintToolDetail, SwatchesEraserAndClearCallTheMenu) {
    MenuRig<ControllerPaintMenu> r;
    auto atlasData = eng::AtlasData{};
    atlasData.width = 30;
    atlasData.height = 1;
    // 23 one-pixel entries give ids 0 to 22, enough for the ids 20 and 22 that the eraser button
    // switches between.
    for (int i = 0; i < 23; ++i)
        atlasData.entries.push_back({"s" + std::to_string(i), {i, 0, 1, 1}, {0, 0, 1, 1}, false});
    auto atlas = eng::SpriteAtlas::build(std::make_shared<eng::Texture>(30, 1), 1, atlasData);
    auto* detailObject = r.e.createObject("Detail");
    auto* d = detailObject->addComponent<PaintToolDetail>();
    auto* goma = r.e.createObject("Goma")->addComponent<eng::Sprite>();
    goma->setAtlas(atlas, 0);
    d->toolbox = r.menu->gameObject();
    d->gomaBtn = goma;
    auto* fina = r.e.createObject("Fina");
    auto* media = r.e.createObject("Media");
    d->finaSel = fina;
    d->mediaSel = media;
    r.painter->got.clear();

    d->goma();
    EXPECT_EQ(goma->spriteId(), 20);
    d->selectPencilColorAzul();
    EXPECT_EQ(goma->spriteId(), 22);
    d->selectSmallTipPen();
    EXPECT_TRUE(fina->activeSelf());
    EXPECT_FALSE(media->activeSelf());
    // Called by name, the way an event would reach it, so the handler table is exercised too.
    d->invoke("selectPencilColorNaranja");
    d->borrarTodo();
    // Traced in order: the eraser sends one command, blue sends three ending in the opening's
    // medium tip, the pen tip sends SelectSmallTip, orange sends three ending in that small tip,
    // and clearing sends the last two. The pencil colour methods thus take the menu's brush path.
    EXPECT_EQ(r.painter->got, (std::vector<std::string>{
                                  "SelectSmallEraser", "SelectBrush", "SetColor(0,149,220)",
                                  "SelectMediumTip", "SelectSmallTip", "SelectBrush", "SetColor(243,148,0)",
                                  "SelectSmallTip", "ResetBackground", "SelectBrush"}));
}

} // namespace
