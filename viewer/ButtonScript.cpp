/*
 * Runs a page button: places it, plays its sounds, swaps its image and hands a release on to the
 * rules of the card. The engine reaches it by name through the handler table. onRelease starts the
 * sound first and then picks one of three onRelease methods by card type, each of which passes the
 * button to CardRules. The description in eButton may be unset, so the methods that use it check
 * it first. The click sound has an audio source of its own, made on first use, and blocked keeps
 * two bounces from overlapping.
 */
#include "viewer/ButtonScript.h"

#include "viewer/CardRules.h"
#include "viewer/ElementEffects.h"
#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

// Reads the two audio references and whatever the base class loads; eButton is not among them and
// has to be set separately.
void ButtonScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ElementScript::load(d, ctx);
    ctx.ref(d, "audioSourceButton", audioSourceButton);
    ctx.ref(d, "audioSourceClick", audioSourceClick);
}

// The table is static, so it is built on the first call and shared by all buttons. A method that
// content calls by name must be listed here.
const eng::HandlerTable& ButtonScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onRelease", &ButtonScript::onRelease)
                              .on("showLabel", &ButtonScript::showLabel)
                              .on("playSoundClick", &ButtonScript::playSoundClick)
                              .on("showSubstitutionImage", &ButtonScript::showSubstitutionImage)
                              .on("onReleaseLibre", &ButtonScript::onReleaseLibre);
    return t;
}

void ButtonScript::showButton() {
    if (!eButton) return;
    // readButton stores the depth negated, so this second minus gives back the written value: a 3
    // in the content is held as -3 and sorts at 3.
    setSortingOrder(-eButton->posInitialZ);
    setSpriteScale(1);
    gameObject()->setLocalPosition({eButton->posInitialX, eButton->posInitialY, 0});
}

void ButtonScript::showLabel() {
    if (eButton) ElementScript::showLabel(*eButton);
}

void ButtonScript::onRelease() {
    if (inputGatesClosed()) return;
    ViewerController* vc = controllerOn(mainController.get());
    // A recording in the active language comes first, but it needs the controller to load it.
    // Otherwise the clip already in the source is played, and with neither the release goes on in
    // silence.
    if (eButton && eButton->dictSound && eButton->dictSound->contains(activeLanguage()) && vc)
        startStep(vc->loadSoundType(*eButton, eButton->dictSound));
    else if (sound::hasClip(audioSourceButton.get()))
        sound::play(audioSourceButton.get());
    viewerController = vc;
    // The controller's current card wins over the one this button holds, which serves only when
    // there is no controller or it has no card.
    const Card* cd = vc && vc->card ? vc->card.get() : card.get();
    if (!cd) return;
    const std::string& type = cd->type;
    // Card types other than these three get the sound and nothing more.
    if (type == "SelectPaint")
        onReleaseSelectPaint();
    else if (type == "Arrastre")
        onReleaseArrastre();
    else if (type == "Seleccion")
        onReleaseSeleccionObjetivos();
}

void ButtonScript::onReleaseSelectPaint() {
    if (CardRules* r = rules()) r->onReleaseSelectPaint(*this);
}
void ButtonScript::onReleaseArrastre() {
    if (CardRules* r = rules()) r->onReleaseArrastre(*this);
}
void ButtonScript::onReleaseSeleccionObjetivos() {
    if (CardRules* r = rules()) r->onReleaseSeleccionObjetivos(*this);
}

// Grows the item to 1.1 in 0.05 s and shrinks it back in the next 0.05 s. The flag belongs to this
// button and not to the item, so a call during that tenth of a second is dropped even for another
// item.
void ButtonScript::effectScale(eng::GameObject* item, bool withSound) {
    if (blocked || !item) return;
    blocked = true;
    if (withSound) playSoundClick();
    eng::TweenDef up;
    up.time = 0.05f;
    up.ease = eng::Ease::InSine;
    eng::scaleTo(item, {1.1f, 1.1f, 1}, up);
    // Copies time and easing from the first tween; the delay equals that tween's length, so the
    // shrinking starts as the growing ends. A longer time needs a longer delay here and in the
    // unblocking below.
    eng::TweenDef down = up;
    down.delay = 0.05f;
    eng::scaleTo(item, {1, 1, 1}, down);
    startStep(unBlockAfterDelay(0.1f));
}

void ButtonScript::playSoundClick() {
    if (!audioSourceClick) {
        auto* src = gameObject()->addComponent<eng::AudioSource>();
        src->clip = sound::resource(audioClipClick);
        audioSourceClick = src;
    }
    sound::play(audioSourceClick.get());
}

void ButtonScript::playSound(const std::string& soundName) {
    if (!audioSourceClick) {
        auto* src = gameObject()->addComponent<eng::AudioSource>();
        src->clip = sound::resource(soundName);
        audioSourceClick = src;
    }
    sound::play(audioSourceClick.get());
}

// Does nothing while the sound is still playing, so repeated presses do not restart it. The clip
// is loaded only when the source has none yet.
void ButtonScript::playSound() {
    eng::Log::info("playSound...");
    if (!eButton || eButton->getSoundForLanguage(activeLanguage()).empty()) return;
    if (sound::isPlaying(audioSourceButton.get())) return;
    if (sound::hasClip(audioSourceButton.get()))
        sound::play(audioSourceButton.get());
    else
        startStep(loadSoundAndPlay());
}

eng::Step ButtonScript::loadSoundAndPlay() {
    eng::Log::info("loadSoundAndPlay...");
    if (sound::hasClip(audioSourceButton.get())) co_await eng::nextFrame();
    // Checked after the possible wait of a frame, because the button may have changed meanwhile.
    if (!eButton) co_return;
    std::string file = eButton->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceButton, cardFolderSoundAddress(card.get(), file), true);
}

eng::Step ButtonScript::unBlockAfterDelay(float delay) {
    co_await eng::seconds(delay);
    blocked = false;
}

void ButtonScript::showSubstitutionImage() {
    if (eButton) setSpriteImage(eButton->imageSustitucionName);
}

// Works on the object passed in, not on this button: it puts back that object's own imageName,
// without the extension. An object lacking a ButtonScript, a description or a sprite is left as it
// is.
void ButtonScript::hideSubstitutionImage(eng::GameObject* o) {
    eng::Log::info("hideSubstitutionImage -> " + (eButton ? eButton->imageSustitucionName : std::string()));
    if (!o) return;
    auto* other = o->getComponent<ButtonScript>();
    auto* s = o->getComponent<eng::Sprite>();
    if (other && other->eButton && s)
        s->setSprite(UtilitiesViewers::stringWithoutExtension(other->eButton->imageName));
}

// After a clone, points the two audio references at what the map gives for them. The base class
// has to do the same for its own.
void ButtonScript::remap(const eng::CloneMap& map) {
    ElementScript::remap(map);
    eng::remapRef(audioSourceButton, map);
    eng::remapRef(audioSourceClick, map);
}
