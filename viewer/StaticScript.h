/*
 * Describes a picture that shows itself and reacts to taps. Its data sits in eStatic, its sounds
 * in the audio sources and clips, and the list of cells links it to the crossword. Methods
 * returning eng::Step are coroutines that run across frames, while descriptionHide() and the
 * onComplete methods are called back by name when a tween ends.
 */
#pragma once
#include "viewer/ElementScript.h"

#include "engine/Math.h"

namespace eng {
class AudioSource;
class AudioClip;
} // namespace eng

// A static picture of a page: shows itself, plays its narration when tapped and hands the tap to
// the memory, crossword or word-search rule by card type.
class StaticScript : public ElementScript {
    ENG_COMPONENT(StaticScript)
public:
    eng::Ref<eng::AudioSource> audioSourceFlipCard;
    eng::Ref<eng::AudioSource> audioSourceSuccess;
    eng::Ref<eng::AudioSource> audioSourceFail;
    eng::Ref<eng::AudioSource> audioSourceShowHint;
    // This clip and the next two are played in turn on audioSourceFlipCard.
    std::shared_ptr<eng::AudioClip> audioClipShowCard;
    std::shared_ptr<eng::AudioClip> audioClipReverseCard;
    std::shared_ptr<eng::AudioClip> audioClipSuccessCard;
    // In walking order: the first entry gets the marker once the cells are selected.
    ObjectList listCeldasCrucigrama;
    // Not read by load(). Until it is set, showing, tapping and narrating do nothing.
    std::shared_ptr<ElementStatic> eStatic;
    // When false, onReleaseCrucigrama() drops the tap.
    bool enabled = true;
    // Source of the narration. A clip already on it lets playSound() skip the load.
    eng::Ref<eng::AudioSource> audioSourceStatic;

    void showStatics();
    void showStaticAtPosition(eng::Vec3 position);
    void showLabel();
    void onDown() {}
    void onRelease();

    void playSound();
    eng::Step loadSoundAndPlay();
    eng::Step loadSound();
    eng::Step playSoundWithDelay(float delay);
    void stopSound();

    eng::Step onReleaseMemory();
    void onReleaseCrucigrama();
    void onReleaseSopaLetras() { showDescription(); }

    void showDescription();
    void descriptionHide();
    void playAudioShowHint();

    void effectScaleUpDown(float scaleUp, float time);
    void effectScaleDownUp(float scaleDown, float time);
    void onCompleteEffectScaleUpDown();
    void onCompleteEffectScaleDownUp();
    void onCompleteRestoreSortingOrder();

    void showStaticImage(eng::Sprite* sprite);
    void showCeldaImage(eng::Sprite* sprite);
    eng::Step showStaticImageWithDelay(float delay);
    eng::Step showCeldaImageWithDelay(float delay);
    eng::Step setEnabledWithDelay(float delay, bool enabledValue);
    bool checkMemoryParity(const ElementStatic& static1, const ElementStatic& static2) const;

    void playSoundShowCard();
    void playSoundReverseCard();
    void playSoundSuccessCard();
    void playAudioSuccess();
    void playAudioFail();
    eng::Step selectCeldasCrucigrama();
    eng::Step unselectCeldasCrucigrama();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
