/*
 * Puts the keyboard's rules on screen: KeyboardModel and KeyModel decide, and the two behaviours
 * here add the tweens, the sound and the colliders. A slide starts in show or hide, and the tween
 * calls completedShow or completedHide by name to let the model finish it. A key press goes
 * through keyPressed, which plays the sound, starts the key's effect and then raises the event for
 * the listeners.
 */
#include "activities/words/KeyboardScript.h"

#include "activities/words/CrucigramaScript.h"
#include "activities/words/WordsAudio.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"

void KeyboardScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.refs(d, "listKeys", listKeys);
    ctx.ref(d, "layer", layer);
    ctx.ref(d, "audioSourceKeyboard", audioSourceKeyboard);
    ctx.ref(d, "crucigramaController", crucigramaController);
    eng::getClip(d, "clipKeyPressed", clipKeyPressed);
    eng::get(d, "offset", offset);
}

const eng::HandlerTable& KeyboardScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("keyPressed", &KeyboardScript::keyPressed)
                              .on("layerClick", &KeyboardScript::layerClick)
                              .on("backgroundClick", &KeyboardScript::backgroundClick)
                              .on("completedShow", &KeyboardScript::completedShow)
                              .on("completedHide", &KeyboardScript::completedHide);
    return t;
}

// Fits each key's collider to its sprite. The sprite's bounds are divided by the key's world scale
// because the box size is scaled again with the object: a sprite 120 wide on a key of scale 2 gets
// a box 60 wide. A zero scale skips the division.
void KeyboardScript::start() {
    for (auto& k : listKeys) {
        if (!k) continue;
        auto* box = k->getComponent<eng::BoxCollider>();
        auto* sprite = k->getComponent<eng::Sprite>();
        if (!box || !sprite) continue;
        eng::Vec3 s = k->lossyScale();
        eng::Vec2 size = sprite->bounds().size();
        box->size = {s.x != 0 ? size.x / s.x : size.x, s.y != 0 ? size.y / s.y : size.y};
        box->enabled = false;
        box->enabled = true;
    }
}

// Moves the layer by dy from where it stands now, not to a fixed place, so show and hide must
// alternate and never overlap. onComplete must be a name registered in handlers().
void KeyboardScript::slide(float dy, const char* onComplete) {
    if (!layer) return;
    eng::TweenDef def;
    def.time = 0.2f;
    def.ease = eng::Ease::InSine;
    def.local = true;
    def.onComplete = onComplete;
    def.onCompleteTarget = gameObject();
    eng::Vec3 p = layer->localPosition();
    eng::moveTo(layer.get(), {p.x, p.y + dy, p.z}, def);
}

void KeyboardScript::show() {
    // Tested here as well as in the model, since the tween starts before model_.show() could
    // refuse.
    if (model_.moving() || model_.showing()) return;
    slide(offset, "completedShow");
    model_.show();
}

void KeyboardScript::hide() {
    if (model_.moving() || !model_.showing()) return;
    slide(-offset, "completedHide");
    model_.hide();
}

void KeyboardScript::completedShow() {
    model_.completedShow();
}
void KeyboardScript::completedHide() {
    model_.completedHide();
}

void KeyboardScript::backgroundClick() {
    model_.backgroundClick();
}

// Repeats the model's decision instead of handing it over, because the model's own show and hide
// raise the events but move nothing. Only the tap that clears the typing flag goes to the model.
void KeyboardScript::layerClick() {
    if (model_.moving()) return;
    if (model_.typing()) {
        model_.layerClick();
        return;
    }
    if (model_.showing())
        hide();
    else
        show();
}

void KeyboardScript::playAudioKey() {
    wordsaudio::playClip(audioSourceKeyboard, clipKeyPressed);
}

void KeyboardScript::keyPressed(eng::GameObject* item) {
    auto* k = item ? item->getComponent<Keyboard_Key_Script>() : nullptr;
    // A refused key returns before the sound, so it stays silent.
    if (!k || k->key.blocked || k->key.pressed) return;
    playAudioKey();
    keyController = k;
    k->key.press();
    k->efectoClick();
    // Raised last: listeners find the key already marked as pressed and keyController pointing to
    // it.
    Events::onKeyPressed.raise(k->key.letter);
}

void Keyboard_Key_Script::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtLetter", txtLetter);
    ctx.ref(d, "keyboardController", keyboardController);
    eng::get(d, "letter", key.letter);
    eng::get(d, "blocked", key.blocked);
    eng::get(d, "timePressed", timePressed);
    eng::get(d, "timeReleased", timeReleased);
}

const eng::HandlerTable& Keyboard_Key_Script::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onCompleteEfectoClick", &Keyboard_Key_Script::onCompleteEfectoClick);
    return t;
}

// Grows the key to 1.1 and back; the second tween waits for the first through its delay. With the
// default times the key refuses presses for about 0.05 + 0.05 = 0.1 s, until onCompleteEfectoClick
// releases it.
void Keyboard_Key_Script::efectoClick() {
    eng::TweenDef down;
    down.time = timePressed;
    down.ease = eng::Ease::InSine;
    eng::scaleTo(gameObject(), {1.1f, 1.1f, 1}, down);
    eng::TweenDef up;
    up.time = timeReleased;
    up.delay = timePressed;
    up.ease = eng::Ease::InSine;
    up.onComplete = "onCompleteEfectoClick";
    // Without a tween (an object scaled already) the key must still come back.
    if (!eng::scaleTo(gameObject(), {1, 1, 1}, up)) key.released();
}

void Keyboard_Key_Script::onCompleteEfectoClick() {
    key.released();
}
