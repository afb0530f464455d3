/*
 * Places an objective's picture on screen, animates it, and loads and plays its narration; it also
 * runs a found-over-total counter. The show methods read position and depth from eObjective and do
 * nothing without it. playSound() reuses a clip already on the audio source and otherwise starts
 * loadSoundAndPlay(), which spreads the download over frames and stores the clip for the next
 * call. The counter keeps its numbers and its text in step through refresh().
 */
#include "viewer/ObjectiveScript.h"

#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Url.h"

void ObjectiveScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ElementScript::load(d, ctx);
    ctx.ref(d, "audioSourceNarration", audioSourceNarration);
}

const eng::HandlerTable& ObjectiveScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("playSound", &ObjectiveScript::playSound)
                              .on("showLabel", &ObjectiveScript::showLabel);
    return t;
}

// A missing sprite counts as height 0, so callers can still compute a position.
static float spriteHeight(eng::Sprite* s, bool untrimmed) {
    if (!s) return 0;
    return (untrimmed ? s->untrimmedBounds() : s->bounds()).size().y;
}

void ObjectiveScript::showObjective() {
    if (!eObjective) return;
    gameObject()->setActive(true);
    // Depth and sorting order run in opposite directions: a posInitialZ of 3 gives order -3.
    setSortingOrder(-eObjective->posInitialZ);
    setSpriteScale(1);
    gameObject()->setLocalPosition({eObjective->posInitialX, eObjective->posInitialY, 0});
    showLabel();
}

void ObjectiveScript::showObjectiveWithFirstTimeScaleEffect() {
    if (!eObjective) return;
    // Uses the final depth here, where showObjective() uses the initial one.
    setSortingOrder(-eObjective->posFinalZ);
    float W = UtilitiesViewers::getDesignResolutionWidth(), H = UtilitiesViewers::getDesignResolutionHeight();
    // Centred across the screen and 0.65 of the sprite's height below the top: with H 600 and a
    // height of 100, y is 535.
    gameObject()->setLocalPosition({W * 0.5f, H - 0.65f * spriteHeight(sprite(), false), 0});
    eng::TweenDef def;
    def.time = 1;
    def.ease = eng::Ease::OutElastic;
    // Grows from whatever scale the object has now, so the caller must have set a smaller one for
    // the effect to show.
    eng::scaleTo(gameObject(), {1, 1, 1}, def);
    showLabel();
}

void ObjectiveScript::showObjectiveFromTop() {
    if (!eObjective) return;
    gameObject()->setActive(true);
    setSortingOrder(2);
    float H = UtilitiesViewers::getDesignResolutionHeight();
    float z = float(eObjective->posInitialZ);
    // Starts one full untrimmed sprite height above the design height, then slides down to the
    // initial position.
    gameObject()->setLocalPosition({eObjective->posInitialX, H + spriteHeight(sprite(), true), z});
    eng::TweenDef def;
    def.time = 0.5f;
    def.ease = eng::Ease::InSine;
    // The start was set as a local position, so the move must use local coordinates too.
    def.local = true;
    eng::moveTo(gameObject(), {eObjective->posInitialX, eObjective->posInitialY, z}, def);
}

void ObjectiveScript::showLabel() {
    if (eObjective) ElementScript::showLabel(*eObjective);
}

void ObjectiveScript::hideClue() {
    // A found objective is left where it is, and a second call during the tween does nothing
    // because showing is already false.
    if (!showing || found) return;
    float W = UtilitiesViewers::getDesignResolutionWidth(), H = UtilitiesViewers::getDesignResolutionHeight();
    eng::TweenDef def;
    def.time = 0.3f;
    auto* o = gameObject();
    eng::scaleTo(o, {0.4f, 0.4f, o->localScale().z}, def);
    // The height is read before the shrink begins: with H 600 and a height of 100, the target y is
    // 570.
    eng::moveTo(o, {W * 0.5f, H - 0.3f * spriteHeight(sprite(), false), o->position().z}, def);
    showing = false;
}

void ObjectiveScript::playSound() {
    // The checks run from cheapest outcome to dearest: no sound for the language, already playing,
    // clip ready to replay, and only then a download.
    if (!eObjective || eObjective->getSoundForLanguage(activeLanguage()).empty()) {
        eng::Log::info("no tiene audio");
        return;
    }
    if (sound::isPlaying(audioSourceNarration.get())) {
        eng::Log::info("ya esta sonando");
        return;
    }
    if (sound::hasClip(audioSourceNarration.get())) {
        sound::play(audioSourceNarration.get());
        return;
    }
    eng::Log::info("cargamos");
    startStep(loadSoundAndPlay());
}

eng::Step ObjectiveScript::loadSoundAndPlay() {
    if (sound::hasClip(audioSourceNarration.get())) co_await eng::nextFrame();
    if (!eObjective) co_return;
    std::string file = eObjective->getSoundForLanguage(activeLanguage());
    // The automatic sound is tried only when the language has no sound of its own.
    if (file.empty()) file = eObjective->getAutoSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    std::string address = cardResourceSoundAddress(file);
    eng::Log::info("auidioPath   -------->  " + address);
    if (address.empty()) co_return;
    auto req = eng::fetch(address);
    // Yields once per frame until the request ends, so the game keeps running during the download.
    while (!req->done)
        co_await eng::nextFrame();
    auto clip = req->audioClip();
    // On failure no clip is set, so a later playSound() finds none and tries the load again.
    if (!clip) {
        eng::Log::info("No se ha podido cargar el audio: " + address);
        co_await eng::nextFrame();
        co_return;
    }
    sound::setClip(audioSourceNarration.get(), clip);
    // The clip is attached first, but playback waits until it has settled.
    while (!sound::settled(clip.get()))
        co_await eng::nextFrame();
    sound::play(audioSourceNarration.get());
    co_await eng::nextFrame();
}

void ObjetivosCounterScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtCounter", txtCounter);
}

void ObjetivosCounterScript::refresh() {
    // Without a text object the numbers still advance; only the display is skipped.
    if (txtCounter) txtCounter->setText(std::to_string(counter) + " / " + std::to_string(total));
}

// Also restarts the count: a total of 5 shows "0 / 5".
void ObjetivosCounterScript::initWithTotalObjetivos(int totalObjetivos) {
    total = totalObjetivos;
    counter = 0;
    refresh();
}

// Adds one per call and does not stop at total, so call it once for each objective found.
void ObjetivosCounterScript::addObjetivoConseguido() {
    ++counter;
    refresh();
}

void ObjetivosCounterScript::showCounter() {
    eng::TweenDef in;
    in.time = 0.2f;
    in.ease = eng::Ease::InSine;
    eng::scaleTo(gameObject(), {1, 1, 1}, in);
    // Copies time and ease, so the shrink also takes 0.2 s. Its 1 s delay runs from the same call:
    // full size at 0.2 s, shrinking from 1 s, gone at 1.2 s.
    eng::TweenDef out = in;
    out.delay = 1;
    eng::scaleTo(gameObject(), {0, 0, 1}, out);
}

// Passes the narration reference through the clone map after the base class has handled its own. A
// new Ref member needs a line here as well as in load().
void ObjectiveScript::remap(const eng::CloneMap& map) {
    ElementScript::remap(map);
    eng::remapRef(audioSourceNarration, map);
}
