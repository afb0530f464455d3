/*
 * Shows and hides two panels through one shared helper that closes the other panel before flipping
 * the requested one, so both are never left open by a toggle.
 */
#include "drawing/PaintPanels.h"

#include <engine/Engine.h>

void PaintPanels::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "stickerPanel", stickerPanel);
    ctx.ref(data, "backgroundPanel", backgroundPanel);
}

void PaintPanels::remap(const eng::CloneMap& map) {
    eng::remapRef(stickerPanel, map);
    eng::remapRef(backgroundPanel, map);
}

const eng::HandlerTable& PaintPanels::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("toggleStickers", &PaintPanels::toggleStickers)
                              .on("toggleBackgrounds", &PaintPanels::toggleBackgrounds)
                              .on("closePanels", &PaintPanels::closePanels);
    return t;
}

// Either pointer may be null and is then skipped. The state is flipped from the object's own
// active flag, so a panel closed elsewhere opens on the next tap.
void PaintPanels::toggle(eng::GameObject* open, eng::GameObject* other) {
    if (other) other->setActive(false);
    if (open) open->setActive(!open->activeSelf());
}

void PaintPanels::toggleStickers() {
    toggle(stickerPanel.get(), backgroundPanel.get());
}

void PaintPanels::toggleBackgrounds() {
    toggle(backgroundPanel.get(), stickerPanel.get());
}

// With no panel to open, toggle only closes the other one.
void PaintPanels::closePanels() {
    toggle(nullptr, stickerPanel.get());
    toggle(nullptr, backgroundPanel.get());
}
