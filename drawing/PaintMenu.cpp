/*
 * Keeps the chosen tool, tip width and colour of a paint panel and turns each choice into named
 * commands for the painter object. Choices come in through the handler tables or direct calls and
 * leave through send. Pictures travel the other way, as UpdateTile commands that fill
 * spriteDataArray and re-point the tile sprites. NUMTILES has to be loaded before awake, which
 * sizes that array, and awake has to run before the first picture arrives. The tracing controller
 * reuses this flow and alters it through virtual hooks for pencil widths, tile clean-up and the
 * reset index.
 */
#include "drawing/PaintMenu.h"

#include "engine/Atlas.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"

// Static, so the flag outlives any one panel object. Each class has its own, and puntaFina() picks
// the right one for the shared code.
bool ControllerPaintMenu::sharedPuntaFina = true;
bool TrazoController::sharedPuntaFina = true;

void PaintMenuBase::awake() {
    // One empty slot per tile; UpdateTile fills them on demand. The clamp matters because a
    // negative NUMTILES cast to size_t would ask for a huge array.
    spriteDataArray.assign(size_t(std::max(0, NUMTILES)), nullptr);
}

// Lays the tiles out in two columns of 512 units, then resets the tool state. The loop stops at
// the shorter of NUMTILES and drawTiles, and empty references are skipped.
void PaintMenuBase::start() {
    float screenHeight = eng::engine().designSize().y;
    for (int i = 0; i < NUMTILES && i < int(drawTiles.size()); ++i) {
        auto* s = drawTiles[size_t(i)].get();
        if (!s) continue;
        // Small offsets that shift neighbouring tiles by a fraction of a unit; tile 0 has none in
        // x.
        float dx = i == 0 ? 0 : (i % 2 == 1 ? 0.1f : -0.1f);
        float dy = i < 2 ? 0.2f : 0;
        auto* o = s->gameObject();
        float z = o->position().z;
        // Integer division gives two tiles the same row: tiles 0 and 1 get 5 / 2 = 4 / 2 = 2, so y
        // is near 1024, and tiles 2 and 3 get 1, so y is 512. Tile 3 lands at x = 512 - 0.1 =
        // 511.9.
        eng::Vec3 at{512.f * float(i % 2) - dx, 512.f * float((5 - i) / 2) - dy, z};
        o->setPosition(at);
        auto* box = o->getComponent<eng::BoxCollider>();
        if (!box) box = o->addComponent<eng::BoxCollider>();
        auto b = s->bounds();
        // A sprite with empty bounds leaves the collider's size as it is, so the box never shrinks
        // to nothing.
        if (b.size().x > 0 && b.size().y > 0) box->size = b.size();
        o->setLocalScale({1, 1, 1});
        eng::Log::info(std::to_string(int(screenHeight)) + " POSICION TILE " + std::to_string(i + 1) + ": (" +
                       std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
                       ")");
    }
    eng::Log::info("**************************************** current Platform " +
                   eng::SpriteAtlas::platform());
    initTool();
}

void PaintMenuBase::send(const std::string& command, const eng::CommandArg& arg) {
    eng::sendCommand(painterObject(), command, arg);
}

// The big tip is the fallback: goldo breaks out of the switch to the last return, as would a value
// outside the enum.
const char* PaintMenuBase::tipCommand(typeGrosor g) {
    switch (g) {
    case typeGrosor::fino:
        return "SelectSmallTip";
    case typeGrosor::medio:
        return "SelectMediumTip";
    case typeGrosor::goldo:
        break;
    }
    return "SelectBigTip";
}

const char* PaintMenuBase::waxCommand(typeGrosor g) {
    switch (g) {
    case typeGrosor::fino:
        return "SelectSmallWax";
    case typeGrosor::medio:
        return "SelectMediumWax";
    case typeGrosor::goldo:
        break;
    }
    return "SelectBigWax";
}

// Resets the menu's own state and tells the painter only to select the brush; no width or colour
// command goes out here. currentTool changes only where setsToolOnInit says so, which the tracing
// controller does.
void PaintMenuBase::initTool() {
    grosor = typeGrosor::medio;
    if (setsToolOnInit()) currentTool = typeTool::rotu;
    currentColor = kBlack;
    send("SelectBrush");
}

void PaintMenuBase::Click_btnRotu() {
    currentTool = typeTool::rotu;
    send("SelectBrush");
}
void PaintMenuBase::Click_btnPencil() {
    currentTool = typeTool::pencil;
    send("SelectPencil");
}
void PaintMenuBase::Click_btnWax() {
    currentTool = typeTool::wax;
    send("SelectWax");
}
// The eraser button starts with the big eraser. The two size methods leave currentTool alone, so
// it is set here.
void PaintMenuBase::Click_btnEraser() {
    currentTool = typeTool::eraser;
    Click_BigEraser();
}
void PaintMenuBase::Click_BigEraser() {
    // lastTool is 1, 2 or 3 after a brush, pencil or wax colour was picked. Erasers, stickers and
    // backgrounds put it back to 0.
    lastTool = 0;
    send("SelectBigEraser");
}
void PaintMenuBase::Click_SmallEraser() {
    lastTool = 0;
    send("SelectSmallEraser");
}
void PaintMenuBase::Click_btnSticker() {
    lastTool = 0;
    currentTool = typeTool::stickers;
}
void PaintMenuBase::Click_btnBg() {
    lastTool = 0;
    currentTool = typeTool::backgrounds;
}

// Empties the slots but keeps their number, so a later UpdateTile builds a new entry in the same
// slot. initialite is not touched, so once setup is over those new entries get premultipliedAlpha
// false.
void PaintMenuBase::Click_Clear() {
    eng::Log::info("Click_Clear todo");
    for (auto& e : spriteDataArray)
        e.reset();
    send("ResetBackground");
    send("SelectBrush");
}

void PaintMenuBase::tip(typeGrosor g, const char* command) {
    // Indexed by the enum's value, so the order must stay that of typeGrosor.
    static const char* logs[3] = {"fino", "medio", "goldo"};
    eng::Log::info(std::string("Voy a decirle al painter que cambie el tamaño a ") + logs[int(g)]);
    // puntaFina() returns a reference, so this writes the static flag of the concrete panel's
    // class.
    puntaFina() = g == typeGrosor::fino;
    grosor = g;
    send(command);
}

void PaintMenuBase::selectSmallTip() {
    tip(typeGrosor::fino, tipCommand(typeGrosor::fino));
}
void PaintMenuBase::selectMediumTip() {
    tip(typeGrosor::medio, tipCommand(typeGrosor::medio));
}
void PaintMenuBase::selectBigTip() {
    tip(typeGrosor::goldo, tipCommand(typeGrosor::goldo));
}
// The pen methods ask the virtual penCommand for their command: the plain menu sends
// SelectSmallTip here, the tracing controller SelectSmallPencil.
void PaintMenuBase::selectSmallTipPen() {
    puntaFina() = true;
    grosor = typeGrosor::fino;
    send(penCommand(grosor));
}
void PaintMenuBase::selectMediumTipPen() {
    eng::Log::info("Voy a decirle al painter que cambie el tamaño a medio");
    puntaFina() = false;
    grosor = typeGrosor::medio;
    send(penCommand(grosor));
}
void PaintMenuBase::selectBigTipPen() {
    puntaFina() = false;
    grosor = typeGrosor::goldo;
    send(penCommand(grosor));
}
void PaintMenuBase::selectSmallTipWax() {
    puntaFina() = true;
    grosor = typeGrosor::fino;
    send(waxCommand(grosor));
}
void PaintMenuBase::selectMediumTipWax() {
    eng::Log::info("Voy a decirle al painter que cambie el tamaño a medio");
    puntaFina() = false;
    grosor = typeGrosor::medio;
    send(waxCommand(grosor));
}
void PaintMenuBase::selectBigTipWax() {
    puntaFina() = false;
    grosor = typeGrosor::goldo;
    send(waxCommand(grosor));
}

// Sends the tool, the colour and then the width again, so the tip chosen earlier follows
// SelectBrush. With grosor at medio the painter gets SelectBrush, SetColor and SelectMediumTip.
// currentTool is not changed.
void PaintMenuBase::selectColor(eng::Color c) {
    lastTool = 1;
    currentColor = c;
    send("SelectBrush");
    send("SetColor", c);
    send(tipCommand(grosor));
}
// No separate tool command here: the width command goes first and the colour after it.
// selectWaxColor works the same way.
void PaintMenuBase::selectPencilColor(eng::Color c) {
    lastTool = 2;
    currentColor = c;
    send(penCommand(grosor));
    send("SetColor", c);
}
void PaintMenuBase::selectWaxColor(eng::Color c) {
    lastTool = 3;
    currentColor = c;
    send(waxCommand(grosor));
    send("SetColor", c);
}
// Black goes to the painter only; currentColor and lastTool keep their values.
void PaintMenuBase::selectPencil() {
    send("SelectPencil");
    send("SetColor", kBlack);
}

void PaintMenuBase::UpdateTile(int index, std::shared_ptr<eng::Texture> texture) {
    // Must come before the range check, since the tracing controller's 99 is a signal and not a
    // slot. The texture is ignored in that case, even when null.
    if (resetIndex(index)) return;
    if (index < 0 || index >= int(spriteDataArray.size())) {
        eng::Log::warning("UpdateTile: no tile " + std::to_string(index));
        return;
    }
    if (!texture) {
        eng::Log::warning("UpdateTile: no texture for tile " + std::to_string(index));
        return;
    }
    auto& entry = spriteDataArray[size_t(index)];
    if (!entry) {
        entry = std::make_shared<TileCollection>();
        entry->texture = texture;
        // Entries built before setup is over are marked premultiplied. The flag flips only at the
        // end of this method, so the last setup tile, 3 here or 1 for tracing, still gets true
        // when it is first built.
        entry->premultipliedAlpha = !initialite;
        // The hook may empty other slots, but it must not resize spriteDataArray, because entry is
        // a reference into it and is used again below.
        collectionBuilt(*entry);
    } else {
        entry->texture = texture;
    }
    if (index < int(drawTiles.size()))
        if (auto* s = drawTiles[size_t(index)].get()) s->setTexture(entry->texture, 1, {0, 0});
    if (index == lastSetupTile()) initialite = true;
}

bool PaintMenuBase::command(const std::string& name, const eng::CommandArg& arg) {
    // False means the name is not ours. A known name with the wrong kind of argument is logged and
    // still counts as handled.
    if (name != "UpdateTile") return false;
    if (const auto* t = std::get_if<eng::IndexedTexture>(&arg))
        UpdateTile(t->index, t->texture);
    else
        eng::Log::error("UpdateTile needs a tile index and a texture");
    return true;
}

const eng::HandlerTable& PaintMenuBase::handlers() const {
    // Built once, on the first call, and shared by all objects. It lists only methods without
    // arguments; UpdateTile needs an index and a texture and comes in through command instead.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("initTool", &PaintMenuBase::initTool)
                              .on("Click_btnRotu", &PaintMenuBase::Click_btnRotu)
                              .on("Click_btnPencil", &PaintMenuBase::Click_btnPencil)
                              .on("Click_btnWax", &PaintMenuBase::Click_btnWax)
                              .on("Click_btnEraser", &PaintMenuBase::Click_btnEraser)
                              .on("Click_BigEraser", &PaintMenuBase::Click_BigEraser)
                              .on("Click_SmallEraser", &PaintMenuBase::Click_SmallEraser)
                              .on("Click_btnSticker", &PaintMenuBase::Click_btnSticker)
                              .on("Click_btnBg", &PaintMenuBase::Click_btnBg)
                              .on("Click_Clear", &PaintMenuBase::Click_Clear)
                              .on("selectSmallTip", &PaintMenuBase::selectSmallTip)
                              .on("selectMediumTip", &PaintMenuBase::selectMediumTip)
                              .on("selectBigTip", &PaintMenuBase::selectBigTip)
                              .on("selectSmallTipPen", &PaintMenuBase::selectSmallTipPen)
                              .on("selectMediumTipPen", &PaintMenuBase::selectMediumTipPen)
                              .on("selectBigTipPen", &PaintMenuBase::selectBigTipPen)
                              .on("selectSmallTipWax", &PaintMenuBase::selectSmallTipWax)
                              .on("selectMediumTipWax", &PaintMenuBase::selectMediumTipWax)
                              .on("selectBigTipWax", &PaintMenuBase::selectBigTipWax)
                              .on("selectPencil", &PaintMenuBase::selectPencil);
    return t;
}

void PaintMenuBase::loadMenu(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.refs(d, "drawTiles", drawTiles);
    eng::get(d, "NUMTILES", NUMTILES);
}

void PaintMenuBase::remapMenu(const eng::CloneMap& map) {
    for (auto& t : drawTiles)
        eng::remapRef(t, map);
}

void ControllerPaintMenu::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "Painter", Painter);
    loadMenu(d, ctx);
}
void ControllerPaintMenu::remap(const eng::CloneMap& map) {
    eng::remapRef(Painter, map);
    remapMenu(map);
}

void TrazoController::start() {
    // Names are numbered from the list's size, so clearing it makes them start at TEXTURA1 again.
    spriteCollectionsList.clear();
    PaintMenuBase::start();
}

void TrazoController::UnDo() {
    send("UnDoTexture");
}
void TrazoController::ShowDraw() {
    send("ShowDraw");
}
void TrazoController::canDraw(bool on) {
    send("SetShouldDraw", on);
}

// Clones the current painter under the same parent and makes the clone current, so later commands
// go to it. The old painter is not removed here.
void TrazoController::addNewPainter() {
    auto* p = currentPainter.get();
    if (!p) {
        eng::Log::error("addNewPainter: no painter");
        return;
    }
    currentPainter = eng::engine().clone(*p, p->parent());
}

const char* TrazoController::penCommand(typeGrosor g) const {
    switch (g) {
    case typeGrosor::fino:
        return "SelectSmallPencil";
    case typeGrosor::medio:
        return "SelectMediumPencil";
    case typeGrosor::goldo:
        break;
    }
    return "SelectBigPencil";
}

// Names the new entry and retires the one built before it. If tile 0 is built and then tile 1,
// tile 1 becomes TEXTURA2 and slot 0 is emptied, so the next picture for tile 0 builds a fresh
// entry.
void TrazoController::collectionBuilt(TileCollection& c) {
    spriteCollectionsList.push_back("TEXTURA" + std::to_string(spriteCollectionsList.size() + 1));
    c.name = spriteCollectionsList.back();
    // Only the newest collection stays: the older ones give their pictures up.
    for (auto& w : built_)
        if (auto old = w.lock()) {
            // Dropping the texture first releases it even if someone else still holds the entry.
            // The locked pointer keeps the entry alive while its slots are cleared.
            old->texture.reset();
            for (auto& e : spriteDataArray)
                if (e == old) e.reset();
        }
    built_.clear();
    // built_ needs a weak pointer but c is a plain reference, so the owning slot is looked up by
    // address.
    for (auto& e : spriteDataArray)
        if (e && e.get() == &c) built_.push_back(e);
}

// Index 99 forgets tile 0's entry and reopens setup, so new entries are marked premultiplied again
// until tile 1 arrives. Returning true ends UpdateTile.
bool TrazoController::resetIndex(int index) {
    if (index != 99) return false;
    if (!spriteDataArray.empty()) spriteDataArray[0].reset();
    initialite = false;
    return true;
}

bool TrazoController::command(const std::string& name, const eng::CommandArg& arg) {
    if (name == "canDraw") {
        // canDraw without a bool is reported as not handled and does not fall through to the base
        // class.
        if (const bool* b = std::get_if<bool>(&arg)) {
            canDraw(*b);
            return true;
        }
        return false;
    }
    return PaintMenuBase::command(name, arg);
}

const eng::HandlerTable& TrazoController::handlers() const {
    static const auto t = eng::HandlerTable::extend(PaintMenuBase::handlers())
                              .on("UnDo", &TrazoController::UnDo)
                              .on("ShowDraw", &TrazoController::ShowDraw)
                              .on("addNewPainter", &TrazoController::addNewPainter);
    return t;
}

void TrazoController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "currentPainter", currentPainter);
    loadMenu(d, ctx);
}
void TrazoController::remap(const eng::CloneMap& map) {
    eng::remapRef(currentPainter, map);
    remapMenu(map);
}
