#pragma once
#include "viewer/Elements.h"

#include "core/FollowedFinger.h"

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Card;
namespace eng {
class AudioSource;
}

// A picture that plays its sound when tapped, with the button bounce.
class FreeStaticPrefabScript : public eng::Behaviour {
    ENG_COMPONENT(FreeStaticPrefabScript)
public:
    std::shared_ptr<Card> card;
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementStatic> eStatic;
    eng::Ref<eng::GameObject> mainController;
    bool enabled = true;
    bool down = false;
    eng::Ref<eng::AudioSource> audioSourceStatic;

    void showStatics();
    void showStaticAtPosition(eng::Vec3 position);
    void onDown();
    void onRelease();
    void playSound();
    eng::Step loadSound();
    eng::Step loadSoundAndPlay();
    eng::Step playSoundWithDelay(float delay);
    void stopSound();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};

// Sums the horizontal drag of the first touch over a viewer background.
class BackgroundScrollVisoresScript : public eng::Behaviour {
    ENG_COMPONENT(BackgroundScrollVisoresScript)
public:
    static constexpr float kMinDesp = 15.0f;
    eng::Ref<eng::GameObject> mainController;
    eng::Vec2 fingerStartPos;
    eng::Vec2 previusPos;
    float desp = 0;
    FollowedFinger finger;

    // Phases 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
    void HandleTouch(int touchFingerId, eng::Vec2 touch, int touchPhase);
    void update() override;
};
