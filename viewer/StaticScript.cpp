/*
 * Runs a static picture on a card page: places it, answers taps and plays the sounds and scale
 * pulses around it. A tap enters at onRelease(), which starts the narration and then branches on
 * the card type, passing memory and crossword taps on to CardRules. What is shown and narrated
 * comes from eStatic, so the methods that read it return early while it is empty. Delayed work
 * runs as steps, and tweens come back through the names listed in handlers().
 */
#include "viewer/StaticScript.h"

#include "viewer/CardRules.h"
#include "viewer/ElementEffects.h"
#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"

void StaticScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ElementScript::load(d, ctx);
    ctx.ref(d, "audioSourceFlipCard", audioSourceFlipCard);
    ctx.ref(d, "audioSourceSuccess", audioSourceSuccess);
    ctx.ref(d, "audioSourceFail", audioSourceFail);
    ctx.ref(d, "audioSourceShowHint", audioSourceShowHint);
    ctx.ref(d, "audioSourceStatic", audioSourceStatic);
    eng::getClip(d, "audioClipShowCard", audioClipShowCard);
    eng::getClip(d, "audioClipReverseCard", audioClipReverseCard);
    eng::getClip(d, "audioClipSuccessCard", audioClipSuccessCard);
}

const eng::HandlerTable& StaticScript::handlers() const {
    // Built once on the first call and shared by all instances. Tweens name their callback by
    // these strings, such as "descriptionHide", so the spelling must match on both sides.
    static const auto t =
        eng::HandlerTable::extend(eng::Behaviour::handlers())
            .on("onDown", &StaticScript::onDown)
            .on("onRelease", &StaticScript::onRelease)
            .on("showLabel", &StaticScript::showLabel)
            .on("stopSound", &StaticScript::stopSound)
            .on("descriptionHide", &StaticScript::descriptionHide)
            .on("onCompleteEffectScaleUpDown", &StaticScript::onCompleteEffectScaleUpDown)
            .on("onCompleteEffectScaleDownUp", &StaticScript::onCompleteEffectScaleDownUp)
            .on("onCompleteRestoreSortingOrder", &StaticScript::onCompleteRestoreSortingOrder)
            .on("playAudioSuccess", &StaticScript::playAudioSuccess)
            .on("playAudioFail", &StaticScript::playAudioFail);
    return t;
}

void StaticScript::showStatics() {
    if (!eStatic) return;
    showStaticAtPosition({eStatic->posInitialX, eStatic->posInitialY, 0});
}

void StaticScript::showStaticAtPosition(eng::Vec3 position) {
    if (!eStatic) return;
    // The depth goes into the sorting order, negated: a depth of 3 gives order -3, so a smaller
    // depth gets a higher order. The local z stays 0.
    setSortingOrder(-eStatic->posInitialZ);
    setSpriteScale(1);
    gameObject()->setLocalPosition({position.x, position.y, 0});
    ElementScript::showLabel(*eStatic);
}

void StaticScript::showLabel() {
    if (eStatic) ElementScript::showLabel(*eStatic);
}

void StaticScript::onRelease() {
    if (inputGatesClosed() || !eStatic) return;
    // The narration comes before the card type is looked at, so it is also heard on types that
    // have no branch below.
    if (!eStatic->getSoundForLanguage(activeLanguage()).empty()) playSound();
    ViewerController* vc = controllerOn(mainController.get());
    if (!vc || !vc->card) return;
    const std::string& type = vc->card->type;
    if (type == "Memory") {
        // With 0 or 1 pieces listed as touched the tap goes through; with two it is dropped.
        if (vc->listTouchedTouchablesPrefabs.size() < 2) startStep(onReleaseMemory());
    } else if (type == "Crucigrama") {
        onReleaseCrucigrama();
    } else if (type == "Wordsearch") {
        showDescription();
    }
}

eng::Step StaticScript::onReleaseMemory() {
    CardRules* r = rules();
    return r ? r->onReleaseMemory(*this) : eng::Step{};
}

void StaticScript::onReleaseCrucigrama() {
    if (!enabled) return;
    if (CardRules* r = rules()) r->onReleaseTouchableCrucigrama(gameObject());
}

// ---- Own sound ----

void StaticScript::playSound() {
    eng::Log::info("playSound...");
    if (!eStatic || eStatic->getSoundForLanguage(activeLanguage()).empty()) return;
    // A tap while the narration is running leaves it running instead of starting it again.
    // Otherwise a clip already on the source plays at once, and a source without one goes through
    // the load first.
    if (sound::isPlaying(audioSourceStatic.get())) return;
    if (sound::hasClip(audioSourceStatic.get()))
        sound::play(audioSourceStatic.get());
    else
        startStep(loadSoundAndPlay());
}

eng::Step StaticScript::loadSoundAndPlay() {
    eng::Log::info("loadSoundAndPlay...");
    if (sound::hasClip(audioSourceStatic.get())) co_await eng::nextFrame();
    // Tested after the possible one-frame wait, since eStatic may have changed by then.
    if (!eStatic) co_return;
    std::string file = eStatic->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceStatic, cardFolderSoundAddress(card.get(), file), true);
}

eng::Step StaticScript::loadSound() {
    eng::Log::info("YloadSound...");
    if (sound::hasClip(audioSourceStatic.get())) co_await eng::nextFrame();
    if (!eStatic) co_return;
    std::string file = eStatic->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceStatic, cardFolderSoundAddress(card.get(), file), false);
}

eng::Step StaticScript::playSoundWithDelay(float delay) {
    co_await eng::seconds(delay);
    // Both tests run after the delay, so a clip that arrived meanwhile is played and a sound
    // already running is not restarted.
    if (sound::hasClip(audioSourceStatic.get()) && !sound::isPlaying(audioSourceStatic.get()))
        sound::play(audioSourceStatic.get());
}

void StaticScript::stopSound() {
    if (sound::isPlaying(audioSourceStatic.get())) sound::stop(audioSourceStatic.get());
}

// ---- Word-search description ----

void StaticScript::showDescription() {
    playAudioShowHint();
    fx::scaleXY(gameObject(), 1.3f, 0.5f, eng::Ease::OutElastic);
    if (eng::GameObject* d = gameObject()->findChild("txtDescription")) {
        if (auto* r = d->getComponent<eng::Renderable>()) r->rendererEnabled = true;
        // Starting from zero makes the text grow anew, whatever scale an earlier showing left.
        d->setLocalScale({0, 0, 1});
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::OutElastic;
        def.onComplete = "descriptionHide";
        // The tween runs on the child, but the handler belongs to this object, so the target has
        // to be named.
        def.onCompleteTarget = gameObject();
        eng::scaleTo(d, {1, 1, 1}, def);
    }
}

// Second half of showDescription(), reached when the text has finished growing. The renderer stays
// enabled; the zero scale is what hides the text.
void StaticScript::descriptionHide() {
    fx::scaleXY(gameObject(), 1, 0.5f, eng::Ease::OutExpo, 1);
    if (eng::GameObject* d = gameObject()->findChild("txtDescription"))
        fx::scaleXY(d, 0, 0.5f, eng::Ease::OutExpo, 1);
}

void StaticScript::playAudioShowHint() {
    sound::play(audioSourceShowHint.get());
}

// ---- Scale pulses ----

void StaticScript::effectScaleUpDown(float scaleUp, float time) {
    // First half of the pulse. At its end the named handler brings the scale back to 1, and that
    // second tween names onCompleteRestoreSortingOrder in turn.
    fx::scaleXY(gameObject(), scaleUp, time, eng::Ease::OutElastic, 0, "onCompleteEffectScaleUpDown");
}
void StaticScript::effectScaleDownUp(float scaleDown, float time) {
    fx::scaleXY(gameObject(), scaleDown, time, eng::Ease::OutElastic, 0, "onCompleteEffectScaleDownUp");
}
void StaticScript::onCompleteEffectScaleUpDown() {
    fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo, 0.2f, "onCompleteRestoreSortingOrder");
}
void StaticScript::onCompleteEffectScaleDownUp() {
    fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo, 0.2f);
}
void StaticScript::onCompleteRestoreSortingOrder() {
    ViewerController* vc = controllerOn(mainController.get());
    // Takes one off the order at each call, 5 becoming 4, so without a raise beforehand the
    // picture sinks by one with every pulse on a memory card.
    if (vc && vc->card && vc->card->type == "Memory")
        if (auto* s = sprite()) s->sortingOrder -= 1;
}

// ---- Memory faces ----

void StaticScript::showStaticImage(eng::Sprite* s) {
    ViewerController* vc = controllerOn(mainController.get());
    if (!s || !vc || !eStatic) return;
    // The picture is taken from the controller's sprite collection, by image name without its
    // extension. With no controller the old face stays.
    s->setAtlas(vc->spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(eStatic->imageName));
}

void StaticScript::showCeldaImage(eng::Sprite* s) {
    ViewerController* vc = controllerOn(mainController.get());
    if (!s || !vc || !eStatic || !eStatic->celda) return;
    s->setAtlas(vc->spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(eStatic->celda->imageName));
}

eng::Step StaticScript::showStaticImageWithDelay(float delay) {
    co_await eng::seconds(delay);
    showStaticImage(sprite());
}
eng::Step StaticScript::showCeldaImageWithDelay(float delay) {
    co_await eng::seconds(delay);
    showCeldaImage(sprite());
}
eng::Step StaticScript::setEnabledWithDelay(float delay, bool enabledValue) {
    co_await eng::seconds(delay);
    enabled = enabledValue;
}

bool StaticScript::checkMemoryParity(const ElementStatic& a, const ElementStatic& b) const {
    // Only the image names decide, extension included.
    bool same = a.imageName == b.imageName;
    eng::Log::info(same ? "Pareja" : "NO Pareja");
    return same;
}

void StaticScript::playSoundShowCard() {
    // The show, reverse and success sounds share one source, so the clip must be set before each
    // play, or the previous one would sound again.
    sound::setClip(effectSource(audioSourceFlipCard, "Flip", nullptr), audioClipShowCard);
    sound::play(effectSource(audioSourceFlipCard, "Flip", nullptr));
}
void StaticScript::playSoundReverseCard() {
    sound::setClip(effectSource(audioSourceFlipCard, "Flip", nullptr), audioClipReverseCard);
    sound::play(effectSource(audioSourceFlipCard, "Flip", nullptr));
}
void StaticScript::playSoundSuccessCard() {
    sound::setClip(effectSource(audioSourceFlipCard, "Flip", nullptr), audioClipSuccessCard);
    sound::play(effectSource(audioSourceFlipCard, "Flip", nullptr));
}
void StaticScript::playAudioSuccess() {
    sound::play(effectSource(audioSourceSuccess, "Success", "audios/core/exito"));
}
void StaticScript::playAudioFail() {
    sound::play(effectSource(audioSourceFail, "Fail", "audios/core/fallo"));
}

// The list is taken by value: the coroutine keeps its own copy, so the caller's list may change
// during the waits. Each entry costs 0.02 s, empty ones too, so ten cells take 0.2 s.
eng::Step walkCrucigramaCells(ObjectList cells, bool select) {
    for (auto& ref : cells) {
        auto* c = ref ? ref->getComponent<CrucigramaCell>() : nullptr;
        if (c) {
            if (select) {
                c->selectCelda();
            } else {
                c->unselectCelda();
                c->hideMarcador();
            }
        }
        co_await eng::seconds(0.02f);
    }
    // The marker is shown after the walk, when the other cells are already selected. An empty
    // list, or a first entry without a CrucigramaCell, shows none.
    if (select && !cells.empty())
        if (auto* first = cells.front() ? cells.front()->getComponent<CrucigramaCell>() : nullptr)
            first->showMarcador();
}

eng::Step StaticScript::selectCeldasCrucigrama() {
    return walkCrucigramaCells(listCeldasCrucigrama, true);
}
eng::Step StaticScript::unselectCeldasCrucigrama() {
    return walkCrucigramaCells(listCeldasCrucigrama, false);
}

void StaticScript::remap(const eng::CloneMap& map) {
    ElementScript::remap(map);
    // Copied handles still point at the original's sources; without this step a cloned picture
    // would play its sounds there. The clips are shared and need no change.
    for (auto* r : {&audioSourceFlipCard, &audioSourceSuccess, &audioSourceFail, &audioSourceShowHint,
                    &audioSourceStatic})
        eng::remapRef(*r, map);
}
