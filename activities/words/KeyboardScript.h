/*
 * Declares the scene side of the on-screen keyboard: one behaviour for the whole board and one for
 * each key. The board owns the slide state and handles presses; a key holds its own KeyModel and
 * plays its press effect. Links, clip and timings come from the scene data through load.
 */
#pragma once
#include "activities/words/KeyboardEvents.h"

#include "engine/Behaviour.h"

#include <memory>

class CrucigramaScript;
namespace eng {
class AudioSource;
class AudioClip;
class TextMesh;
} // namespace eng

class Keyboard_Key_Script;

// The on-screen letter keyboard: slides its layer in and out and tells its listeners through the
// five class-wide events of KeyboardEvents.
class KeyboardScript : public eng::Behaviour {
    ENG_COMPONENT(KeyboardScript)
public:
    using Events = KeyboardEvents;

    // Keys whose colliders start() fits to their sprites; empty entries are skipped.
    std::vector<eng::Ref<eng::GameObject>> listKeys;
    eng::Ref<eng::GameObject> layer;
    eng::Ref<eng::AudioSource> audioSourceKeyboard;
    std::shared_ptr<eng::AudioClip> clipKeyPressed;
    eng::Ref<CrucigramaScript> crucigramaController;
    // How far the layer travels in local y: added by show, subtracted by hide.
    float offset = 800;
    // The last key whose press was accepted.
    eng::Ref<Keyboard_Key_Script> keyController;

    bool showing() const { return model_.showing(); }
    bool moving() const { return model_.moving(); }
    bool typing() const { return model_.typing(); }
    bool isMoving() const { return moving(); }

    void start() override;
    void show();
    void hide();
    void keyPressed(eng::GameObject* item);
    void layerClick();
    void backgroundClick();
    void playAudioKey();
    void completedShow();
    void completedHide();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    // Tweens the layer by dy, then calls the named handler on this object.
    void slide(float dy, const char* onComplete);
    // Decides whether a slide may start; the public show and hide ask it before they move the
    // layer.
    KeyboardModel model_;
};

// One key of the keyboard.
class Keyboard_Key_Script : public eng::Behaviour {
    ENG_COMPONENT(Keyboard_Key_Script)
public:
    eng::Ref<eng::TextMesh> txtLetter;
    eng::Ref<KeyboardScript> keyboardController;
    KeyModel key; // letter ("" for the delete key), blocked, pressed
    // Seconds for growing and for shrinking back; their sum is how long a press blocks the key.
    float timePressed = 0.05f;
    float timeReleased = 0.05f;

    const std::string& getLetter() const { return key.letter; }
    void efectoClick();
    void onCompleteEfectoClick();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
