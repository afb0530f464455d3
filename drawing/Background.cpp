/*
 * Fills a painting screen's background from cells that fetch pictures by path and from tiles that
 * pick a sprite by number. A cell fetches its thumbnail when it starts; the
 * "updateBackgroundImage" message later fetches the full picture and puts it into BackgroundImage.
 * Both fetches are coroutines that give up a frame at a time until the request is done, and Path
 * links them: createBackgroundItem stores it, updateBackgroundImage derives the full picture's
 * path from it.
 */
#include "drawing/Background.h"

#include "drawing/PaintMenu.h"
#include "drawing/Sticker.h"

#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>
#include <engine/UI.h>
#include <engine/Url.h>

// ---- Background_MenuItem

void Background_MenuItem::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "ItemSprite", ItemSprite);
    ctx.ref(data, "BackgroundImage", BackgroundImage);
    ctx.ref(data, "CPMenu", CPMenu);
    eng::get(data, "Path", Path);
}

void Background_MenuItem::remap(const eng::CloneMap& map) {
    eng::remapRef(ItemSprite, map);
    eng::remapRef(BackgroundImage, map);
    eng::remapRef(CPMenu, map);
    // button is found in start, not read by load, so this line matters for a cell cloned after it
    // has started.
    eng::remapRef(button, map);
}

const eng::HandlerTable& Background_MenuItem::handlers() const {
    // Built on the first call and then shared by every cell; extend keeps the handlers of
    // Behaviour.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("updateBackgroundImage", &Background_MenuItem::updateBackgroundImage)
                              .on("ButtonPressed", &Background_MenuItem::ButtonPressed);
    return t;
}

void Background_MenuItem::start() {
    auto* b = gameObject()->getComponent<eng::UIItem>();
    button = b;
    // An onPress that is already set wins over this default.
    if (b && b->onPress.empty()) b->onPress = "ButtonPressed";
    if (!Path.empty()) startStep(createBackgroundItem(Path));
}

void Background_MenuItem::ButtonPressed(eng::GameObject*) {}

std::string Background_MenuItem::fullPicturePath(std::string path) {
    // The search resumes where the piece was cut out, so neighbouring pieces go too:
    // "a_menu_menu.png" becomes "a_menu.png", then "a.png".
    for (auto at = path.find("_menu"); at != std::string::npos; at = path.find("_menu", at))
        path.erase(at, 5);
    return path;
}

// path is taken by value because the coroutine outlives the call; a reference could dangle after
// the first co_await.
eng::Step Background_MenuItem::createBackgroundItem(std::string path) {
    eng::Log::info("create background :" + path);
    // Stored before the fetch, so updateBackgroundImage can use the path even while the thumbnail
    // is loading or after it has failed.
    Path = path;
    auto request = eng::fetch(path);
    while (!request->done)
        co_await eng::nextFrame();
    auto tex = panelPicture(*request, "Imagen de background vacia");
    if (!tex) co_return;
    if (auto* s = ItemSprite.get()) Sticker_MenuItem::showThumbnail(*s, tex);
}

eng::Step Background_MenuItem::updateBackgroundImage() {
    auto request = eng::fetch(fullPicturePath(Path));
    while (!request->done)
        co_await eng::nextFrame();
    // A failed load keeps the background there is.
    auto tex = panelPicture(*request, "Imagen de background vacia");
    if (!tex) co_return;
    tex->filter = eng::FilterMode::Point;
    // Looked up after the wait, since the sprite may have gone while the request ran.
    auto* s = BackgroundImage.get();
    if (!s) co_return;
    s->setTexture(tex, 1, {0.5f, 0.5f});
    // Activated only once the texture is in place, so a hidden background appears with its new
    // picture.
    s->gameObject()->setActive(true);
    eng::Log::info("Creando nuevo background: " + Path);
}

// ---- BackgroundsScroll, Background, Paint_bg_item_Script

void BackgroundsScroll::CreateStickerMenuItem(Sticker_MenuItem*, const std::string&) {}

void Background::load(const eng::Json& data, eng::LoadContext& ctx) {
    eng::get(data, "imagePath", imagePath);
    ctx.ref(data, "ImageSprite", ImageSprite);
}

eng::Step Background::updateImage() {
    eng::Log::info("updateImage, Bckground");
    co_await eng::nextFrame();
}

void Paint_bg_item_Script::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "paintToolBox", paintToolBox);
    ctx.ref(data, "backgroundSprite", backgroundSprite);
    eng::get(data, "spriteID", spriteID);
    eng::get(data, "spriteMiniID", spriteMiniID);
}

void Paint_bg_item_Script::remap(const eng::CloneMap& map) {
    eng::remapRef(paintToolBox, map);
    eng::remapRef(backgroundSprite, map);
}

const eng::HandlerTable& Paint_bg_item_Script::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("click", &Paint_bg_item_Script::click);
    return t;
}

void Paint_bg_item_Script::click() {
    if (auto* s = backgroundSprite.get()) s->setSprite(spriteID);
}
