/*
 * Turns button presses on the detail panel into calls on the ControllerPaintMenu that sits on the
 * toolbox object. A handler first changes what the panel itself shows, the eraser's sprite or the
 * tip markers, and then looks up the menu and passes the choice on. Nothing about the current
 * colour or tip is kept here, so the panel's state lives in those sprites and active flags. The
 * handler table at the end ties the button names to the methods.
 */
#include "drawing/PaintToolDetail.h"

#include "drawing/PaintMenu.h"

#include "engine/Engine.h"
#include "engine/Log.h"

// Looked up afresh on each call, so no pointer to the menu is held between presses. An empty
// toolbox reference and a toolbox without the component both end in the logged error and null,
// which callers must test for.
ControllerPaintMenu* PaintToolDetail::menu() const {
    auto* o = toolbox.get();
    auto* m = o ? o->getComponent<ControllerPaintMenu>() : nullptr;
    if (!m) eng::Log::error("PaintToolDetail: no paint menu on the toolbox");
    return m;
}

// Takes the colour as 0xRRGGBB and cuts it into bytes by shifting: 0xF39400 gives red 0xF3 (243),
// green 0x94 (148) and blue 0. The eraser's sprite is reset first, because choosing a colour means
// drawing again; that happens even if no menu is found.
void PaintToolDetail::swatch(uint32_t rgb) {
    deselectAll();
    if (auto* m = menu())
        m->selectColor(eng::Color::rgba8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)));
}

void PaintToolDetail::selectPencilColorGris() {
    swatch(0xD9D9D9);
}
void PaintToolDetail::selectPencilColorNegro() {
    swatch(0x000000);
}
void PaintToolDetail::selectPencilColorNaranja() {
    swatch(0xF39400);
}
void PaintToolDetail::selectPencilColorMarron() {
    swatch(0xCE5514);
}
void PaintToolDetail::selectPencilColorRojo() {
    swatch(0xFF0000);
}
void PaintToolDetail::selectPencilColorAmarillo() {
    swatch(0xF3C800);
}
void PaintToolDetail::selectPencilColorCeleste() {
    swatch(0x75F9E9);
}
void PaintToolDetail::selectPencilColorVerde() {
    swatch(0x12B23A);
}
void PaintToolDetail::selectPencilColorAzul() {
    swatch(0x0095DC);
}
void PaintToolDetail::selectPencilColorRosa() {
    swatch(0xF80174);
}
void PaintToolDetail::selectPencilColorMorado() {
    swatch(0xAD00D8);
}

void PaintToolDetail::deselectAll() {
    if (auto* s = gomaBtn.get()) s->setSprite(kEraserUnselected);
}

// Switches on the marker passed in and switches off the other two in one pass. With null, the
// markers that exist all go off.
void PaintToolDetail::mark(eng::GameObject* on) {
    for (auto* o : {finaSel.get(), mediaSel.get(), gordaSel.get()})
        if (o) o->setActive(o == on);
}

// The marker moves before the menu is asked for, so it changes even when the menu is absent. The
// eraser's sprite is left as it is, here and in the other two tips.
void PaintToolDetail::selectSmallTipPen() {
    mark(finaSel.get());
    if (auto* m = menu()) m->selectSmallTipPen();
}
void PaintToolDetail::selectMediumTipPen() {
    mark(mediaSel.get());
    if (auto* m = menu()) m->selectMediumTipPen();
}
void PaintToolDetail::selectBigTipPen() {
    mark(gordaSel.get());
    if (auto* m = menu()) m->selectBigTipPen();
}

// The selected sprite has to be set after deselectAll(), which would otherwise put the unselected
// one back.
void PaintToolDetail::goma() {
    deselectAll();
    if (auto* s = gomaBtn.get()) s->setSprite(kEraserSelected);
    if (auto* m = menu()) m->Click_SmallEraser();
}

void PaintToolDetail::borrarTodo() {
    if (auto* s = gomaBtn.get()) s->setSprite(kEraserUnselected);
    if (auto* m = menu()) m->Click_Clear();
}

void PaintToolDetail::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "toolbox", toolbox);
    ctx.ref(d, "gomaBtn", gomaBtn);
    ctx.ref(d, "finaSel", finaSel);
    ctx.ref(d, "mediaSel", mediaSel);
    ctx.ref(d, "gordaSel", gordaSel);
}

// Covers the same five references as load(); a new one has to be entered in both.
void PaintToolDetail::remap(const eng::CloneMap& map) {
    eng::remapRef(toolbox, map);
    eng::remapRef(gomaBtn, map);
    eng::remapRef(finaSel, map);
    eng::remapRef(mediaSel, map);
    eng::remapRef(gordaSel, map);
}

const eng::HandlerTable& PaintToolDetail::handlers() const {
    using P = PaintToolDetail;
    // Built on the first call and shared by every instance; being static, it outlives the call
    // that returns a reference to it.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("selectPencilColorGris", &P::selectPencilColorGris)
                              .on("selectPencilColorNegro", &P::selectPencilColorNegro)
                              .on("selectPencilColorNaranja", &P::selectPencilColorNaranja)
                              .on("selectPencilColorMarron", &P::selectPencilColorMarron)
                              .on("selectPencilColorRojo", &P::selectPencilColorRojo)
                              .on("selectPencilColorAmarillo", &P::selectPencilColorAmarillo)
                              .on("selectPencilColorCeleste", &P::selectPencilColorCeleste)
                              .on("selectPencilColorVerde", &P::selectPencilColorVerde)
                              .on("selectPencilColorAzul", &P::selectPencilColorAzul)
                              .on("selectPencilColorRosa", &P::selectPencilColorRosa)
                              .on("selectPencilColorMorado", &P::selectPencilColorMorado)
                              .on("deselectAll", &P::deselectAll)
                              .on("selectSmallTipPen", &P::selectSmallTipPen)
                              .on("selectMediumTipPen", &P::selectMediumTipPen)
                              .on("selectBigTipPen", &P::selectBigTipPen)
                              .on("goma", &P::goma)
                              .on("borrarTodo", &P::borrarTodo);
    return t;
}
