/*
 * Pages through the unit's story one picture at a time and hands the page on show or the story
 * video to the external viewer. The current page number is the shared state: the page buttons
 * change it and start showImage, which reads it together with the active unit from GameState. Each
 * page button also updates which of the two buttons are visible.
 */
#include "menus/VisorCuentosControllerScript.h"

#include "menus/UnitContent.h"
#include "menus/WorksheetOverlays.h"

#include <core/GameState.h>

#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Url.h>

// Story pages carry no leading zero: page 3 is "3.jpg" in the unit's "cuento" folder.
std::string VisorCuentosControllerScript::pageUrl(int unitNumber, int page) {
    return "file://" + unit::unitFolder(unitNumber, "cuento") + std::to_string(page) + ".jpg";
}

std::string VisorCuentosControllerScript::videoUrl(const std::string& videoName) {
    return unit::blanksEncoded("file:///" + unit::contentRoot() + "/videos/" + videoName);
}

// Puts the page number and the page count back to their starting values before showImage reads
// them.
void VisorCuentosControllerScript::start() {
    indexEnciclopedia = 1;
    maxPagesEnciclopedia = 9;
    startStep(showImage());
    if (botonImprimir) botonImprimir->setActive(true);
}

eng::Step VisorCuentosControllerScript::showImage() {
    int page = indexEnciclopedia;
    auto tex = unit::loadPicture(pageUrl(GameState::Instance().activeUserUnit, page));
    // On a failed load the previous picture and the frame width stay, although the page number has
    // already moved on.
    if (!tex) co_return;
    spriteData = tex;
    if (placeholder) {
        placeholder->setTexture(tex);
        placeholder->gameObject()->setLocalScale({1, 1, 1});
    }
    // The first and last pages are single sheets and the others double spreads: with nine pages, 1
    // and 9 get the 524 frame and 2 to 8 the 1034 one.
    bool single = page == 1 || page == maxPagesEnciclopedia;
    if (storyFrameSprite)
        storyFrameSprite->setLocalScale({single ? kSingleWidth : kSpreadWidth, kFrameHeight, 1});
}

void VisorCuentosControllerScript::adelante() {
    if (indexEnciclopedia < maxPagesEnciclopedia) {
        ++indexEnciclopedia;
        startStep(showImage());
    }
    // Checked after the step, so going from 8 to 9 hides the button at once.
    if (adelanteButton && indexEnciclopedia >= maxPagesEnciclopedia) adelanteButton->setActive(false);
    if (atrasButton) atrasButton->setActive(true);
}

void VisorCuentosControllerScript::atras() {
    // On page 1 nothing is loaded again; from page 2 the step reaches page 1 and hides the button
    // below.
    if (indexEnciclopedia == 1) {
        if (atrasButton) atrasButton->setActive(false);
    } else {
        --indexEnciclopedia;
        startStep(showImage());
        if (atrasButton && indexEnciclopedia == 1) atrasButton->setActive(false);
    }
    if (adelanteButton) adelanteButton->setActive(true);
}

void VisorCuentosControllerScript::goToVideo() {
    auto& gs = GameState::Instance();
    // Unit 3 gives "Cuento_3.mp4"; the name is stored in GameState with its extension, while the
    // address is built separately from it.
    gs.currentVideoSelected = "Cuento_" + std::to_string(gs.activeUserUnit);
    if (gs.currentVideoSelected.find(".mp4") == std::string::npos) gs.currentVideoSelected += ".mp4";
    std::string url = videoUrl(gs.currentVideoSelected);
    eng::Log::info("nombreVideo: " + url);
    openInViewer(url);
}

// Builds the address from the page number, not from the loaded texture, so it does not depend on
// the picture having loaded.
void VisorCuentosControllerScript::imprimir() {
    openInViewer(pageUrl(GameState::Instance().activeUserUnit, indexEnciclopedia));
}

void VisorCuentosControllerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "placeholder", placeholder);
    ctx.ref(d, "adelanteButton", adelanteButton);
    ctx.ref(d, "atrasButton", atrasButton);
    ctx.ref(d, "storyFrameSprite", storyFrameSprite);
    ctx.ref(d, "botonImprimir", botonImprimir);
}

const eng::HandlerTable& VisorCuentosControllerScript::handlers() const {
    using S = VisorCuentosControllerScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("adelante", &S::adelante)
                              .on("atras", &S::atras)
                              .on("goToVideo", &S::goToVideo)
                              .on("imprimir", &S::imprimir);
    return t;
}
