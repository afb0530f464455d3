/*
 * Declares the objective element, which adds narration and entrance animations to ElementScript,
 * and a separate counter behaviour. Set eObjective before calling the show or sound methods, since
 * they return early while it is null.
 */
#pragma once
#include "viewer/ElementScript.h"

namespace eng {
class AudioSource;
class TextMesh;
} // namespace eng

// An objective: the picture of what the child must find, with its spoken prompt.
class ObjectiveScript : public ElementScript {
    ENG_COMPONENT(ObjectiveScript)
public:
    eng::Ref<eng::AudioSource> audioSourceNarration;
    std::shared_ptr<ElementObjective> eObjective;
    bool enabled = true;
    // Starts true, so hideClue() works on a fresh objective; hideClue() clears it.
    bool showing = true;
    // Once true, hideClue() no longer moves or shrinks the picture.
    bool found = false;

    void showObjective();
    void showObjectiveWithFirstTimeScaleEffect();
    void showObjectiveFromTop();
    void showLabel();
    void hideClue();
    void playSound();
    // Runs over several frames; playSound() hands it to startStep().
    eng::Step loadSoundAndPlay();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Objectives found over objectives in total.
class ObjetivosCounterScript : public eng::Behaviour {
    ENG_COMPONENT(ObjetivosCounterScript)
public:
    eng::Ref<eng::TextMesh> txtCounter;
    int total = 0;
    int counter = 0;

    void initWithTotalObjetivos(int totalObjetivos);
    void addObjetivoConseguido();
    void showCounter();
    void load(const eng::Json& data, eng::LoadContext& ctx) override;

private:
    // Must follow any change to total or counter, or the text goes stale.
    void refresh();
};
