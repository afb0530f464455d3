/*
 * Declares the component that makes a picture or word tile react to taps.
 * ViewerController::getTouchables() clones the tile from a template and fills in prefab,
 * eTouchable, card and mainController before switching the tile on. A tap then comes in through
 * one of the onRelease methods, and the feedback methods show the result with marks, scaling,
 * pictures and sound. Methods that return eng::Step are coroutines and can stretch over several
 * frames, so tile state may change between their waits.
 */
#pragma once
#include "viewer/ElementScript.h"

#include "engine/Math.h"

namespace eng {
class AudioSource;
class AudioClip;
} // namespace eng

// A touchable picture or word tile: takes a tap and hands it to the card type's rule; offers the
// check marks, card faces, pulses and sounds that the rules use.
class TouchableScript : public ElementScript {
    ENG_COMPONENT(TouchableScript)
public:
    eng::Ref<eng::AudioSource> audioSourceFlipCard;
    eng::Ref<eng::AudioSource> audioSourceSuccess;
    eng::Ref<eng::AudioSource> audioSourceFail;
    eng::Ref<eng::AudioSource> audioSourceShowHint;
    std::shared_ptr<eng::AudioClip> audioClipShowCard;
    std::shared_ptr<eng::AudioClip> audioClipReverseCard;
    std::shared_ptr<eng::AudioClip> audioClipSuccessCard;
    ObjectList listCeldasCrucigrama;
    // The tile's own copy of its card record, so changing it does not touch the parsed page
    // content or other tiles.
    std::shared_ptr<ElementTouchable> eTouchable;
    bool enabled = true;
    bool correctOne = false;
    bool cheked = false;
    eng::Ref<ViewerController> viewerController;
    bool successImageShowed = false;
    bool wasPainted = false;
    eng::Vec3 tappedPosition;

    // Showing.
    void showTouchable();
    void showTouchableAtPosition(eng::Vec3 position);
    void showLabel();
    bool isWordTile() const; // "Translation" card without pictures
    static constexpr float kWordTileScale = 0.5f;

    // Input.
    void onDown() {}
    void onRelease();
    void onReleaseCrucigrama();
    // This tap has no rule of its own and goes straight to the description.
    void onReleaseSopaLetras() { showDescription(); }
    eng::Step onReleaseMemory();
    eng::Step onReleaseMemoryObjectives();
    void onReleaseDifference();
    void onReleaseSeleccionObjetivos();
    void onReleaseSelectPaint();
    void onReleaseSelectLibre();
    bool checkPixelHasAlpha();
    // Constant answer: no state of the tile can turn a tap into a scroll.
    bool checkForScroll() const { return false; }
    bool checkContainer();
    void update() override; // records tappedPosition

    // Feedback.
    void showCheck();
    void showCheck(float posX, float posY, float posZ);
    eng::Step hideCheckIn(float delay);
    void hideLastCheck();
    void effectScaleUpDown(float scaleUp, float time);
    void effectScaleDownUp(float scaleDown, float time);
    void onCompleteEffectScaleUpDown();
    void onCompleteEffectScaleDownUp();
    void onCompleteRestoreSortingOrder();
    void showDescription();
    void descriptionHide();
    void playAudioShowHint();
    void showTouchableImage(eng::Sprite* sprite);
    void showCeldaImage(eng::Sprite* sprite);
    eng::Step showTouchableImageWithDelay(float delay);
    eng::Step showCeldaImageWithDelay(float delay);
    void showSubstitutionImage();
    void showCircleAnimation();
    eng::Step setEnabledWithDelay(float delay, bool enabledValue);
    bool checkMemoryParity(const ElementTouchable& static1, const ElementTouchable& static2) const;
    void playAudioSuccess();
    void playAudioFail();
    void playSoundShowCard();
    void playSoundReverseCard();
    void playSoundSuccessCard();
    eng::Step loadSound();
    eng::Step selectCeldasCrucigrama();
    eng::Step unselectCeldasCrucigrama();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    // Tiles are clones of a template that is destroyed after loading, so a reference into the
    // template must be re-pointed at the clone here.
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void sizeWordTile();
};
