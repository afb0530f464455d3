/*
 * Shows an objective as a clue, tucks it away or brings it back, plays its sound on a click, and
 * removes it once found. showClue() and hideClue() are a pair switched by showing, while found
 * overrides both by making update() shrink the object until destroyClue() runs. Sound goes through
 * one audio source: playSound() replays a loaded clip or starts a load, and loadSound() fills the
 * source ahead of time without playing.
 */
#include "viewer/ObjetivoSeleccionScript.h"

#include "viewer/ButtonScript.h"
#include "viewer/ElementEffects.h"
#include "viewer/ElementScript.h"
#include "viewer/Sound.h"

#include "core/Card.h"
#include "core/GameState.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"

void ObjetivoSeleccionScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "prefab", prefab);
    ctx.ref(d, "mainController", mainController);
    ctx.ref(d, "audioSourceNarration", audioSourceNarration);
}

const eng::HandlerTable& ObjetivoSeleccionScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onClick", &ObjetivoSeleccionScript::onClick)
                              .on("destroyClue", &ObjetivoSeleccionScript::destroyClue)
                              .on("stopSound", &ObjetivoSeleccionScript::stopSound);
    return t;
}

// Writes a log line on each call, with an empty name when there is no objective.
std::shared_ptr<ElementObjective> ObjetivoSeleccionScript::getObjective() const {
    eng::Log::info("Devuelve el objetivo -> " + (objective ? objective->imageName : std::string()));
    return objective;
}

void ObjetivoSeleccionScript::setObjective(std::shared_ptr<ElementObjective> o) {
    eng::Log::info("Guarda el objetivo -> " + (o ? o->imageName : std::string()));
    objective = std::move(o);
}

// Setting found is all a caller needs to do; the next update starts the removal.
void ObjetivoSeleccionScript::update() {
    if (found) dissapearClue();
}

// Takes the object as a parameter because callers measure either this object or prefab. No object
// or no sprite gives 0.
static float ownSpriteHeight(eng::GameObject* o, bool untrimmed) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    if (!s) return 0;
    return (untrimmed ? s->untrimmedBounds() : s->bounds()).size().y;
}

void ObjetivoSeleccionScript::showObjective() {
    if (!prefab || !objective) return;
    // The negated depth becomes the sorting order, so a posFinalZ of 4 gives -4.
    if (auto* s = prefab->getComponent<eng::Sprite>()) s->sortingOrder = -objective->posFinalZ;
    prefab->setLocalPosition({objective->posInitialX, objective->posInitialY, 0});
}

void ObjetivoSeleccionScript::showObjectiveWithFirstTimeScaleEffect() {
    if (!prefab || !objective) return;
    if (auto* s = prefab->getComponent<eng::Sprite>()) s->sortingOrder = -objective->posFinalZ;
    float W = UtilitiesViewers::getDesignResolutionWidth(), H = UtilitiesViewers::getDesignResolutionHeight();
    // With H 600 and a sprite height of 100, y is 600 - 65 = 535.
    prefab->setLocalPosition({W * 0.5f, H - 0.65f * ownSpriteHeight(gameObject(), false), 0});
    eng::TweenDef def;
    def.time = 1;
    def.ease = eng::Ease::OutElastic;
    eng::scaleTo(gameObject(), {1, 1, 1}, def);
}

void ObjetivoSeleccionScript::showObjectiveFromTop() {
    if (!prefab || !objective) return;
    // A fixed order is used for the drop, independent of the objective's depth.
    if (auto* s = prefab->getComponent<eng::Sprite>()) s->sortingOrder = 2;
    float H = UtilitiesViewers::getDesignResolutionHeight();
    float z = float(objective->posInitialZ);
    // Begins above the design height by the sprite's whole untrimmed height, so the drop starts
    // from beyond the top edge.
    prefab->setLocalPosition({objective->posInitialX, H + ownSpriteHeight(prefab.get(), true), z});
    eng::TweenDef def;
    def.time = 0.5f;
    def.ease = eng::Ease::InSine;
    eng::moveTo(gameObject(), {objective->posInitialX, objective->posInitialY, z}, def);
}

// Undoes hideClue(): back to full size at the initial position in 1 s. It does nothing while the
// clue is already showing, which is the starting state.
void ObjetivoSeleccionScript::showClue() {
    if (showing || !objective) return;
    eng::TweenDef def;
    def.time = 1;
    auto* o = gameObject();
    // z is read back from the object so that the tween changes only x and y.
    eng::scaleTo(o, {1, 1, o->localScale().z}, def);
    eng::moveTo(o, {objective->posInitialX, objective->posInitialY, o->position().z}, def);
    showing = true;
}

void ObjetivoSeleccionScript::hideClue() {
    // found is checked so that this shrink to 0.4 does not compete with the shrink to 0 in
    // dissapearClue().
    if (!showing || found) return;
    float W = UtilitiesViewers::getDesignResolutionWidth(), H = UtilitiesViewers::getDesignResolutionHeight();
    eng::TweenDef def;
    def.time = 0.3f;
    auto* o = gameObject();
    eng::scaleTo(o, {0.4f, 0.4f, o->localScale().z}, def);
    // Parks the clue at mid-width, its centre 0.3 of its present height below the top: 570 for H
    // 600 and height 100.
    eng::moveTo(o, {W * 0.5f, H - 0.3f * ownSpriteHeight(o, false), o->position().z}, def);
    // Cleared at once, not when the tween ends, so showClue() can reverse the move midway.
    showing = false;
}

void ObjetivoSeleccionScript::dissapearClue() {
    // Asked every frame while found; the tween library drops the identical request.
    fx::scaleXY(gameObject(), 0, 0.3f, eng::Ease::OutExpo, 0, "destroyClue");
}

void ObjetivoSeleccionScript::destroyClue() {
    eng::engine().destroy(gameObject());
}

void ObjetivoSeleccionScript::onClick() {
    if (GameState::Instance().gameOver || !objective) return;
    // Checked before the button effect, so a clue with no sound in the active language gives no
    // response to a click.
    if (objective->getSoundForLanguage(activeLanguage()).empty()) return;
    if (prefab)
        if (auto* b = prefab->getComponent<ButtonScript>()) b->effectScale(prefab.get(), false);
    // The button effect has already run by now, so a click during playback still animates but does
    // not restart the sound.
    playSound();
}

void ObjetivoSeleccionScript::playSound() {
    if (!objective || objective->getSoundForLanguage(activeLanguage()).empty()) return;
    // Leaves a running narration alone instead of starting it over.
    if (sound::isPlaying(audioSourceNarration.get())) return;
    if (sound::hasClip(audioSourceNarration.get()))
        sound::play(audioSourceNarration.get());
    else
        startStep(loadSoundAndPlay());
}

eng::Step ObjetivoSeleccionScript::loadSoundAndPlay() {
    if (!objective) co_return;
    std::string file = objective->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    // The last argument is the only difference from loadSound(): true plays the clip once loaded,
    // false just stores it.
    co_await loadClipInto(audioSourceNarration, cardFolderSoundAddress(card.get(), file), true);
}

// Loads ahead of need, so that a later playSound() or playSoundWithDelay() finds the clip ready.
eng::Step ObjetivoSeleccionScript::loadSound() {
    if (!objective) co_return;
    std::string file = objective->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceNarration, cardFolderSoundAddress(card.get(), file), false);
}

eng::Step ObjetivoSeleccionScript::playSoundWithDelay(float delay) {
    co_await eng::seconds(delay);
    // Tested after the wait, so a clip that arrives during the delay is still played. Nothing is
    // loaded here: with no clip by then, the call ends silently.
    if (sound::hasClip(audioSourceNarration.get()) && !sound::isPlaying(audioSourceNarration.get()))
        sound::play(audioSourceNarration.get());
}

void ObjetivoSeleccionScript::stopSound() {
    if (sound::isPlaying(audioSourceNarration.get())) sound::stop(audioSourceNarration.get());
}
