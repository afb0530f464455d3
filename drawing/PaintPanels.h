#pragma once
#include <engine/Behaviour.h>

// Opens the sticker and background panels of a painting screen from the paint menu's buttons: one panel
// at a time, a second tap on its button closes it. Sits beside the paint menu; the buttons send the menu's
// "Click_btnSticker" / "Click_btnBg" on press and "toggleStickers" / "toggleBackgrounds" on click.
class PaintPanels : public eng::Behaviour {
    ENG_COMPONENT(PaintPanels)
public:
    eng::Ref<eng::GameObject> stickerPanel, backgroundPanel;

    void toggleStickers();
    void toggleBackgrounds();
    void closePanels();

    // "stickerPanel", "backgroundPanel" (object paths).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void toggle(eng::GameObject* open, eng::GameObject* other);
};
