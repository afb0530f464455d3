/*
 * Declares a panel that holds references to its own sprites and markers and to the toolbox object,
 * whose ControllerPaintMenu does the real work. The public methods without parameters are button
 * handlers; the private helpers carry their common steps.
 */
#pragma once
#include "engine/Behaviour.h"
#include "engine/Sprite.h"

class ControllerPaintMenu;

// The detail panel of the paint menu: colour swatches, tip sizes, the eraser and clear-all.
class PaintToolDetail : public eng::Behaviour {
    ENG_COMPONENT(PaintToolDetail)
public:
    // Sprite numbers handed to setSprite() on gomaBtn.
    static constexpr int kEraserSelected = 20;
    static constexpr int kEraserUnselected = 22;

    // Must carry a ControllerPaintMenu, or choices change only the panel's own look.
    eng::Ref<eng::GameObject> toolbox;
    eng::Ref<eng::Sprite> gomaBtn;
    // Markers of the three tip sizes; mark() leaves at most one of them active.
    eng::Ref<eng::GameObject> finaSel, mediaSel, gordaSel;

    void selectPencilColorGris();
    void selectPencilColorNegro();
    void selectPencilColorNaranja();
    void selectPencilColorMarron();
    void selectPencilColorRojo();
    void selectPencilColorAmarillo();
    void selectPencilColorCeleste();
    void selectPencilColorVerde();
    void selectPencilColorAzul();
    void selectPencilColorRosa();
    void selectPencilColorMorado();
    void deselectAll();
    void selectSmallTipPen();
    void selectMediumTipPen();
    void selectBigTipPen();
    void goma();
    void borrarTodo();

    // "toolbox", "gomaBtn", "finaSel", "mediaSel", "gordaSel" (object paths).
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    ControllerPaintMenu* menu() const;
    // Expects 0xRRGGBB, without alpha.
    void swatch(uint32_t rgb);
    void mark(eng::GameObject* on);
};
