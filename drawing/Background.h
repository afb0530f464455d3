#pragma once
#include <engine/Behaviour.h>

#include <string>

namespace eng {
class Sprite;
class UIItem;
} // namespace eng

class ControllerPaintMenu;
class Sticker_MenuItem;

// One cell of a background menu: a "_menu" thumbnail fitted into 130 x 130; its full picture, at the same
// path without "_menu", goes into the screen's background sprite.
class Background_MenuItem : public eng::Behaviour {
    ENG_COMPONENT(Background_MenuItem)
public:
    eng::Ref<eng::Sprite> ItemSprite;
    std::string Path;
    eng::Ref<eng::Sprite> BackgroundImage;
    eng::Ref<ControllerPaintMenu> CPMenu;
    eng::Ref<eng::UIItem> button;

    eng::Step createBackgroundItem(std::string path);
    eng::Step updateBackgroundImage();
    void ButtonPressed(eng::GameObject* source);
    // The thumbnail path without any "_menu".
    static std::string fullPicturePath(std::string thumbnail);

    // "ItemSprite", "BackgroundImage", "CPMenu" (object paths), "Path": a cell given its path by the
    // screen data loads its thumbnail on opening.
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void start() override;
    const eng::HandlerTable& handlers() const override;
};

// The holder of the background menu's scroll area.
class BackgroundsScroll : public eng::Behaviour {
    ENG_COMPONENT(BackgroundsScroll)
public:
    void CreateStickerMenuItem(Sticker_MenuItem* item, const std::string& path);
};

// A holder for a background picture.
class Background : public eng::Behaviour {
    ENG_COMPONENT(Background)
public:
    std::string imagePath;
    eng::Ref<eng::Sprite> ImageSprite;
    eng::Step updateImage();
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
};

// A background tile: the background sprite shows another picture of its own collection.
class Paint_bg_item_Script : public eng::Behaviour {
    ENG_COMPONENT(Paint_bg_item_Script)
public:
    eng::Ref<eng::GameObject> paintToolBox;
    eng::Ref<eng::Sprite> backgroundSprite;
    int spriteID = 0;
    int spriteMiniID = 0;

    void click();
    // "paintToolBox", "backgroundSprite" (object paths), "spriteID", "spriteMiniID".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// What a brush tile of a paint panel may carry.
class BrushItem : public eng::Behaviour {
    ENG_COMPONENT(BrushItem)
};
