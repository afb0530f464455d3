/*
 * Drives a flip book of five picture strips and a splash that announces a prize, and holds the
 * references of a prize item. Each strip has a zero-based position in siceIndex; a turn moves it,
 * wraps it at either end and then sets the sprite whose name is derived from strip and position.
 * The splash sets its texts and plays a sound at start, and a tap plays the closing sound, hides
 * the pieces and destroys the object a moment later.
 */
#include "menus/FlipBookAndPrize.h"

#include "menus/UnitContent.h"

#include <core/UtilitiesViewers.h>

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

// Strip 3 at index 9 gives "03_10": the index is zero-based, the picture number is not. The
// leading "0" is fixed, so the pattern holds for strips of one digit.
std::string LibroMovilScript::spriteName(int strip, int index) {
    return "0" + std::to_string(strip) + "_" + unit::twoDigits(index + 1);
}

// No sprite is set here, so the scene's own pictures stay until the first turn; one step up from
// this state shows picture 2.
void LibroMovilScript::start() {
    siceIndex.fill(0);
}

void LibroMovilScript::show(int strip) {
    // The strip must be 1 to 5, as the array index is not checked. Without an object the position
    // has still moved, but nothing is drawn.
    auto& o = img[size_t(strip - 1)];
    if (!o) return;
    if (auto* s = o->getComponent<eng::Sprite>())
        s->setSprite(spriteName(strip, siceIndex[size_t(strip - 1)]));
}

void LibroMovilScript::up(int strip) {
    int& i = siceIndex[size_t(strip - 1)];
    // sizeArray is the last index, not the number of pictures: with 9 there are ten positions, and
    // going up from 9 gives 10 > 9 and so 0.
    i = i + 1 > sizeArray ? 0 : i + 1;
    show(strip);
}

void LibroMovilScript::down(int strip) {
    int& i = siceIndex[size_t(strip - 1)];
    // Going down from 0 gives -1, which wraps to sizeArray: with 9, the tenth picture.
    i = i - 1 < 0 ? sizeArray : i - 1;
    show(strip);
}

void LibroMovilScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    for (int k = 0; k < 5; ++k) {
        std::string key = "img" + std::to_string(k + 1);
        ctx.ref(d, key.c_str(), img[size_t(k)]);
    }
    eng::get(d, "sizeArray", sizeArray);
}

// The handlers take no argument, so each strip and direction has its own entry, and the small up
// and down wrappers supply the strip number.
const eng::HandlerTable& LibroMovilScript::handlers() const {
    using S = LibroMovilScript;
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("up1", &S::up1)
                              .on("up2", &S::up2)
                              .on("up3", &S::up3)
                              .on("up4", &S::up4)
                              .on("up5", &S::up5)
                              .on("down1", &S::down1)
                              .on("down2", &S::down2)
                              .on("down3", &S::down3)
                              .on("down4", &S::down4)
                              .on("down5", &S::down5);
    return t;
}

void NewPrizeSplashScript::start() {
    // For a language other than exactly "ES" the texts placed in the scene stay as they are; the
    // sound plays either way.
    if (UtilitiesViewers::defaultLanguage == "ES") {
        if (txtDescription) txtDescription->setText(msgDescriptionEs);
        if (txtDescription2) txtDescription2->setText(msgDescription2Es);
        if (txtTitle) txtTitle->setText(msgTitleEs);
    }
    playShowSound();
}

void NewPrizeSplashScript::onClick() {
    playHideSound();
    startStep(closeScreen());
}

void NewPrizeSplashScript::playShowSound() {
    if (audioSourceShow) audioSourceShow->play();
}

void NewPrizeSplashScript::playHideSound() {
    if (audioSourceHide) audioSourceHide->play();
}

eng::Step NewPrizeSplashScript::closeScreen() {
    // The pieces are scaled to zero rather than destroyed, because the object must live on for
    // this step to finish its wait.
    for (const char* child : {"sprCaja", "backgroundLayer"})
        if (auto* c = gameObject()->findDescendant(child)) c->setLocalScale({0, 0, 0});
    co_await eng::seconds(0.25f);
    // This takes the script away with its object, so it has to stay the last action of the step.
    eng::engine().destroy(gameObject());
}

void NewPrizeSplashScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "audioSourceShow", audioSourceShow);
    ctx.ref(d, "audioSourceHide", audioSourceHide);
    ctx.ref(d, "txtTitle", txtTitle);
    ctx.ref(d, "txtDescription", txtDescription);
    ctx.ref(d, "txtDescription2", txtDescription2);
}

void NewPrizeSplashScript::remap(const eng::CloneMap& map) {
    eng::remapRef(audioSourceShow, map);
    eng::remapRef(audioSourceHide, map);
    eng::remapRef(txtTitle, map);
    eng::remapRef(txtDescription, map);
    eng::remapRef(txtDescription2, map);
}

const eng::HandlerTable& NewPrizeSplashScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("onClick", &NewPrizeSplashScript::onClick);
    return t;
}

void PrizeItemScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "goCandado", goCandado);
    ctx.ref(d, "goPrize", goPrize);
    ctx.ref(d, "audioSourceShow", audioSourceShow);
}

void PrizeItemScript::remap(const eng::CloneMap& map) {
    eng::remapRef(goCandado, map);
    eng::remapRef(goPrize, map);
    eng::remapRef(audioSourceShow, map);
}
