/*
 * Runs two behaviours: a picture that plays a sound when tapped, and a background that measures a
 * horizontal drag. For the picture, onDown arms the tap and onRelease completes it, bouncing the
 * button and calling playSound, which plays the clip already held or starts a coroutine to fetch
 * it from the card's folder. The background polls the input each update and passes the followed
 * finger's touches to HandleTouch, which keeps the running distance in desp.
 */
#include "viewer/FreeStaticPrefabScript.h"

#include "viewer/ButtonScript.h"
#include "viewer/ElementScript.h"
#include "viewer/Sound.h"

#include "core/Card.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Sprite.h"

void FreeStaticPrefabScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "audioSourceStatic", audioSourceStatic);
    ctx.ref(d, "mainController", mainController);
}

const eng::HandlerTable& FreeStaticPrefabScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &FreeStaticPrefabScript::onDown)
                              .on("onRelease", &FreeStaticPrefabScript::onRelease)
                              .on("stopSound", &FreeStaticPrefabScript::stopSound);
    return t;
}

void FreeStaticPrefabScript::showStatics() {
    if (eStatic) showStaticAtPosition({eStatic->posInitialX, eStatic->posInitialY, 0});
}

// posInitialZ holds the negated depth, so negating it again gives the drawing order: a stored -3
// sorts at 3. The z of `position` is ignored and the object stays at 0.
void FreeStaticPrefabScript::showStaticAtPosition(eng::Vec3 position) {
    if (!eStatic) return;
    if (auto* s = gameObject()->getComponent<eng::Sprite>()) {
        s->sortingOrder = -eStatic->posInitialZ;
        s->scale = {1, 1};
    }
    gameObject()->setLocalPosition({position.x, position.y, 0});
}

void FreeStaticPrefabScript::onDown() {
    down = true;
}

// Acts only after an onDown, and clears the flag first so that one press gives at most one tap. A
// picture with no sound in the active language does not bounce either.
void FreeStaticPrefabScript::onRelease() {
    if (!down) return;
    down = false;
    if (!eStatic || eStatic->getSoundForLanguage(activeLanguage()).empty()) return;
    if (auto* b = gameObject()->getComponent<ButtonScript>()) b->effectScale(gameObject(), false);
    playSound();
}

// A tap during playback is ignored, so the sound is not restarted.
void FreeStaticPrefabScript::playSound() {
    if (!eStatic || eStatic->getSoundForLanguage(activeLanguage()).empty()) return;
    if (sound::isPlaying(audioSourceStatic.get())) return;
    if (sound::hasClip(audioSourceStatic.get()))
        sound::play(audioSourceStatic.get());
    else
        startStep(loadSoundAndPlay());
}

eng::Step FreeStaticPrefabScript::loadSound() {
    if (sound::hasClip(audioSourceStatic.get())) co_await eng::nextFrame();
    if (!eStatic) co_return;
    std::string file = eStatic->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceStatic, cardFolderSoundAddress(card.get(), file), false);
}

eng::Step FreeStaticPrefabScript::loadSoundAndPlay() {
    if (sound::hasClip(audioSourceStatic.get())) co_await eng::nextFrame();
    if (!eStatic) co_return;
    std::string file = eStatic->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceStatic, cardFolderSoundAddress(card.get(), file), true);
}

// The clip is checked after the delay, so one that arrives meanwhile still plays. Without a clip
// it stays silent and starts no load.
eng::Step FreeStaticPrefabScript::playSoundWithDelay(float delay) {
    co_await eng::seconds(delay);
    if (sound::hasClip(audioSourceStatic.get()) && !sound::isPlaying(audioSourceStatic.get()))
        sound::play(audioSourceStatic.get());
}

void FreeStaticPrefabScript::stopSound() {
    if (sound::isPlaying(audioSourceStatic.get())) sound::stop(audioSourceStatic.get());
}

void BackgroundScrollVisoresScript::update() {
    auto* input = eng::engine().system<eng::Input>();
    if (!input) return;
    // A scroll carries nothing: a finger landing later takes it over.
    finger.poll(*input, {},
                [this](const eng::Touch& t) { HandleTouch(t.fingerId, t.worldPosition, int(t.phase)); });
}

// The steps add up to start x minus current x, so leftward is positive: from 100 to 90 gives 10,
// then to 70 gives 10 + 20 = 30. An empty previusPos marks that no move has come yet, and the
// first step is then measured from the start point. The end of the touch zeroes desp, so it must
// be read while the drag lasts. Touches are ignored while the box is missing or disabled.
void BackgroundScrollVisoresScript::HandleTouch(int, eng::Vec2 touch, int phase) {
    auto* box = gameObject()->getComponent<eng::BoxCollider>();
    if (!box || !box->enabled) return;
    if (phase == 0) {
        fingerStartPos = touch;
        previusPos = {};
        desp = 0;
    } else if (phase == 1) {
        if (previusPos == eng::Vec2{})
            desp = fingerStartPos.x - touch.x;
        else
            desp += previusPos.x - touch.x;
        previusPos = touch;
    } else if (phase == 3) {
        previusPos = {};
        desp = 0;
    }
}
