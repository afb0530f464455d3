#pragma once
#include "engine/Behaviour.h"
#include "engine/Texture.h"

#include <memory>
#include <string>

// Clears a painting screen of its menus and buttons for a picture, brings them back once the picture is
// saved, and writes a texture it is given to the data folder as "MyImage.png".
class HiResScreenShots : public eng::Behaviour {
    ENG_COMPONENT(HiResScreenShots)
public:
    static constexpr const char* kFileName = "MyImage.png";

    eng::Ref<eng::GameObject> go_Menu, go_RotuMenu, go_PencilMenu, go_WaxMenu, go_StickerMenu, go_BgMenu,
        go_EraserMenu, go_ActiveTool, backButton, cameraButton;
    std::shared_ptr<eng::Texture> texture;
    std::string textureName = "MyImage";
    bool saved = false;
    bool saved2 = false;
    bool takeHiResShot = false;

    void TakeHiResShot();
    eng::Step hazlo();
    void ScreenshotSaved();
    void ImageSaved();
    eng::Step SaveAssetImage();
    // Encodes the texture and replaces the picture file; false (logged) without a readable texture.
    bool writeImage();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void showMenus(bool on);
};

// The camera button's capture: clears the screen through the screen's HiResScreenShots, renders the frame
// (page and painting) to a texture, hands it over, saves it and reports both saves.
class PaintingCapture : public eng::Behaviour {
    ENG_COMPONENT(PaintingCapture)
public:
    eng::Ref<eng::GameObject> shots;   // carries the HiResScreenShots
    eng::Ref<eng::GameObject> painter; // its snapshot when there is no renderer
    bool busy = false;

    eng::Step capture();
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
