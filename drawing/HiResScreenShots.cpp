/*
 * Takes a picture of a painting screen and writes it as a PNG. PaintingCapture::capture runs the
 * sequence: it waits for hazlo to hide menus and buttons, obtains the picture from the render
 * system or else from the painter, hands it over through texture, brings the menus back and then
 * saves. HiResScreenShots supplies the hiding, restoring and writing steps, which can also be
 * called by handler name.
 */
#include "drawing/HiResScreenShots.h"

#include "drawing/CanvasPainter.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Render.h"

// Empty references are skipped, so a screen may lack some of these menus. go_ActiveTool is not in
// the list and keeps its state.
void HiResScreenShots::showMenus(bool on) {
    for (auto* r :
         {&go_Menu, &go_RotuMenu, &go_PencilMenu, &go_WaxMenu, &go_StickerMenu, &go_BgMenu, &go_EraserMenu})
        if (auto* o = r->get()) o->setActive(on);
}

void HiResScreenShots::TakeHiResShot() {
    takeHiResShot = true;
    if (auto* b = backButton.get()) b->setActive(false);
    showMenus(false);
    if (auto* c = cameraButton.get()) c->setActive(false);
}

// The camera button goes half a second after the rest. The last wait lets that frame finish before
// the awaiting capture draws its own.
eng::Step HiResScreenShots::hazlo() {
    if (auto* b = backButton.get()) b->setActive(false);
    showMenus(false);
    co_await eng::seconds(0.5f);
    if (auto* c = cameraButton.get()) c->setActive(false);
    co_await eng::endOfFrame();
}

void HiResScreenShots::ScreenshotSaved() {
    eng::Log::info("screenshot finished saving");
    saved = true;
    if (auto* b = backButton.get()) b->setActive(true);
    if (auto* c = cameraButton.get()) c->setActive(true);
    showMenus(true);
}

void HiResScreenShots::ImageSaved() {
    eng::Log::info(textureName + " finished saving");
    saved2 = true;
}

// Both early failures return before the file is touched, so a picture saved earlier stays in
// place.
bool HiResScreenShots::writeImage() {
    if (!texture) {
        eng::Log::error("SaveAssetImage: no hay textura; no se escribe " + std::string(kFileName));
        return false;
    }
    auto png = texture->encodePNG();
    if (png.empty()) {
        eng::Log::error("SaveAssetImage: la textura no se puede leer; no se escribe " +
                        std::string(kFileName));
        return false;
    }
    std::string path = eng::Files::join(eng::Files::dataDir(), kFileName);
    if (!eng::Files::writeAtomic(path, png)) {
        eng::Log::error("SaveAssetImage: no se puede escribir " + path);
        return false;
    }
    return true;
}

// The write is done before the wait, so it is over by the time an awaiting caller resumes.
eng::Step HiResScreenShots::SaveAssetImage() {
    writeImage();
    co_await eng::endOfFrame();
}

void HiResScreenShots::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "go_Menu", go_Menu);
    ctx.ref(d, "go_RotuMenu", go_RotuMenu);
    ctx.ref(d, "go_PencilMenu", go_PencilMenu);
    ctx.ref(d, "go_WaxMenu", go_WaxMenu);
    ctx.ref(d, "go_StickerMenu", go_StickerMenu);
    ctx.ref(d, "go_BgMenu", go_BgMenu);
    ctx.ref(d, "go_EraserMenu", go_EraserMenu);
    ctx.ref(d, "go_ActiveTool", go_ActiveTool);
    ctx.ref(d, "backButton", backButton);
    ctx.ref(d, "cameraButton", cameraButton);
}

void HiResScreenShots::remap(const eng::CloneMap& map) {
    for (auto* r : {&go_Menu, &go_RotuMenu, &go_PencilMenu, &go_WaxMenu, &go_StickerMenu, &go_BgMenu,
                    &go_EraserMenu, &go_ActiveTool, &backButton, &cameraButton})
        eng::remapRef(*r, map);
}

const eng::HandlerTable& HiResScreenShots::handlers() const {
    using H = HiResScreenShots;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("TakeHiResShot", &H::TakeHiResShot)
                              .on("hazlo", &H::hazlo)
                              .on("ScreenshotSaved", &H::ScreenshotSaved)
                              .on("ImageSaved", &H::ImageSaved)
                              .on("SaveAssetImage", &H::SaveAssetImage);
    return t;
}

eng::Step PaintingCapture::capture() {
    auto* o = shots.get();
    auto* s = o ? o->getComponent<HiResScreenShots>() : nullptr;
    if (!s) {
        eng::Log::error("PaintingCapture: no hay HiResScreenShots");
        co_return;
    }
    // The steps below wait across frames; a second call in that time would hide and restore the
    // menus in the middle of the first, so it ends at once.
    if (busy) co_return;
    busy = true;
    co_await s->hazlo();
    std::shared_ptr<eng::Texture> picture;
    auto& e = eng::engine();
    if (auto* r = e.system<eng::RenderSystem>()) {
        // Draws a frame now, with the menus already hidden, so that lastFrame holds the cleared
        // screen.
        r->drawFrame(e);
        picture = r->lastFrame();
    } else if (auto* p = painter.get()) {
        if (auto* cp = p->getComponent<CanvasPainter>()) picture = cp->snapshot();
    }
    s->texture = picture;
    // Must come after the picture is taken, because it switches the menus and buttons back on.
    s->ScreenshotSaved();
    co_await s->SaveAssetImage();
    // Without a picture the menus still return and writeImage logs the error, but saved2 is not
    // set.
    if (picture) s->ImageSaved();
    busy = false;
}

void PaintingCapture::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "shots", shots);
    ctx.ref(d, "painter", painter);
}

void PaintingCapture::remap(const eng::CloneMap& map) {
    eng::remapRef(shots, map);
    eng::remapRef(painter, map);
}

const eng::HandlerTable& PaintingCapture::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("capture", &PaintingCapture::capture);
    return t;
}
