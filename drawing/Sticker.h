#pragma once
#include <engine/Behaviour.h>
#include <engine/Input.h>
#include <engine/Math.h>

#include <memory>
#include <string>

namespace eng {
class BoxCollider;
class Texture;
class Sprite;
class UIItem;
class UrlRequest;
} // namespace eng

class ControllerPaintMenu;

// One placed sticker: follows one finger, scales and turns with two, shows its delete button for a moment
// after each touch, and keeps the painter from painting while it is held.
// The picture of a finished request of the panels; a failed or empty one is logged and gives none.
std::shared_ptr<eng::Texture> panelPicture(const eng::UrlRequest& request, const std::string& emptyMessage);

class Sticker : public eng::Behaviour {
    ENG_COMPONENT(Sticker)
public:
    static constexpr float pinchTurnRatio = 1.5707964f;
    static constexpr float minTurnAngle = 0, pinchRatio = 1, minPinchDistance = 0;

    std::string imagePath;
    eng::Ref<eng::Sprite> ImageSprite;
    eng::Ref<eng::BoxCollider> newCollider;
    bool touching = false;
    eng::Ref<eng::GameObject> Painter;
    int DeleteTimer = 3;
    bool lockedTimer = false;
    float turnAngleDelta = 0, turnAngle = 0, pinchDistanceDelta = 0, pinchDistance = 0;

    void DeleteSticker();
    eng::Step updateImage();
    // "-ipadhd" before the last four characters (the extension); shorter names stay as they are.
    static std::string HDfilename(const std::string& FileName);
    // Direction of the step from pos1 to pos2 in degrees, counter-clockwise from +x, 0 to below 360.
    static float Angle(eng::Vec2 pos1, eng::Vec2 pos2);
    void Calculate();
    eng::Step CounterDown();
    void StartCounterDelete();
    eng::Step HandleSlideTouchBegin(int fingerId);
    eng::Step HandleSlideTouchEnd(int fingerId);
    eng::Step HandleSlideTouchMove(int fingerId);

    // A mouse event of the GUI pass, the point in window pixels from the top left; skipped while a finger
    // is on the screen.
    enum class GuiEvent { MouseDown, MouseUp, MouseDrag };
    void handleGuiEvent(GuiEvent kind, eng::Vec2 windowPoint);

    // "imagePath", "ImageSprite", "Painter" (object paths).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    // This frame's mouse press, drag or release as a GUI event.
    void onGUI() override;
    const eng::HandlerTable& handlers() const override;

private:
    void pinchAndTurn();
    bool hits(eng::Vec2 world) const;
    void follow(eng::Vec2 world);
    void letGo();
    eng::GameObject* deleteButton() const;
    // Set by DeleteSticker: the press on the delete button, which lies on the sticker, is not a hold.
    bool deleted_ = false;
};

// One cell of a sticker menu: a thumbnail fitted into 130 x 130 that can place a new sticker.
class Sticker_MenuItem : public eng::Behaviour {
    ENG_COMPONENT(Sticker_MenuItem)
public:
    eng::Ref<eng::Sprite> ItemSprite;
    std::string Path;
    eng::Ref<eng::GameObject> Sticker;
    eng::Ref<ControllerPaintMenu> CPMenu;
    eng::Ref<eng::UIItem> button;

    eng::Step createStickerItem(std::string path);
    eng::Step CreateNewSticker();
    void ButtonPressed(eng::GameObject* source);
    // The uniform scale that fits the sprite's picture into the box.
    static float obtenerFactorEscalado(const eng::Sprite& sprite, eng::Vec2 ContainerSize);
    static float obtenerFactorEscalado(eng::Vec2 pictureSize, eng::Vec2 ContainerSize);
    // A loaded thumbnail shown on a cell's sprite, fitted into 130 x 130.
    static void showThumbnail(eng::Sprite& sprite, std::shared_ptr<eng::Texture> texture);

    // "ItemSprite", "Sticker", "CPMenu" (object paths), "Path": a cell given its path by the screen data
    // loads its thumbnail on opening.
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void start() override;
    const eng::HandlerTable& handlers() const override;
};

// The holder of the sticker menu's scroll area.
class StickersScroll : public eng::Behaviour {
    ENG_COMPONENT(StickersScroll)
public:
    void CreateStickerMenuItem(Sticker_MenuItem* item, const std::string& path);
};

// A sticker tile whose tap only writes a debug line.
class Paint_Sticker_item_Script : public eng::Behaviour {
    ENG_COMPONENT(Paint_Sticker_item_Script)
public:
    eng::Ref<eng::GameObject> painToolBox;
    void click();
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
