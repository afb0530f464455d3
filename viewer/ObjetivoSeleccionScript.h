/*
 * Declares a clue behaviour whose two flags, showing and found, decide which animations may run.
 * Give it an objective first, and a card before loading sound, as the sound address is built from
 * both.
 */
#pragma once
#include "viewer/Elements.h"

#include "engine/Behaviour.h"

class Card;
namespace eng {
class AudioSource;
}

// An objective shown as a clue at the top of a selection screen.
class ObjetivoSeleccionScript : public eng::Behaviour {
    ENG_COMPONENT(ObjetivoSeleccionScript)
public:
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementObjective> objective;
    std::shared_ptr<Card> card;
    eng::Ref<eng::GameObject> mainController;
    // Starts true, so the first effective call is hideClue(); showClue() needs a hidden clue.
    bool showing = true;
    // Setting this leads to the object's destruction through update().
    bool found = false;
    eng::Ref<eng::AudioSource> audioSourceNarration;

    // The objective, with the log lines of its accessor.
    std::shared_ptr<ElementObjective> getObjective() const;
    void setObjective(std::shared_ptr<ElementObjective> o);

    void update() override;
    void showObjective();
    void showObjectiveWithFirstTimeScaleEffect();
    void showObjectiveFromTop();
    void showClue();
    void hideClue();
    void dissapearClue();
    void destroyClue();
    void onClick();
    void playSound();
    eng::Step loadSoundAndPlay();
    eng::Step loadSound();
    // Plays only a clip that is already loaded when the delay ends.
    eng::Step playSoundWithDelay(float delay);
    void stopSound();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
