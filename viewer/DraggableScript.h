#pragma once
#include "viewer/ElementScript.h"

#include "engine/Math.h"

class CardRules;
namespace eng {
class AudioSource;
class DragHandle;
} // namespace eng

// A draggable piece: held with the finger, judged against the current page's containers on release,
// placed in a right one and reported to the drag rule host ("SeleccionArrastreController").
class DraggableScript : public ElementScript {
    ENG_COMPONENT(DraggableScript)
public:
    static constexpr const char* kRuleHostName = "SeleccionArrastreController";
    static constexpr const char* kFreeControllerName = "LibreController";
    static constexpr int kZMax = 10;

    eng::Ref<eng::AudioSource> audioSourceSound;
    bool selected = false;
    bool stiked = false;
    eng::Vec2 stikedPosition;
    std::shared_ptr<ElementDraggable> draggable;
    eng::Ref<eng::GameObject> placeHolderPrefab;
    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::GameObject> containerWhereDragged;
    int kZStandard = 8;
    float kOriginalScale = 1;
    float kBigScale = 1.5f;
    float kSmallScale = 0.5f;
    bool isPlacedOnContainer = false;

    void showDraggable();
    void showDraggableAtPosition(eng::Vec3 position);
    void showLabel();
    void onDown();
    void onRelease();
    void playSound();
    eng::Step loadSound();
    eng::Step loadSoundAndPlay();
    eng::Step playSoundWithDelay(float delay);
    void stopSound();
    void effectMoveToInitialPosition(float time);
    void effectMoveToPositionWithSine(eng::Vec3 position, float time);
    void moveToPosition(eng::Vec3 pos);
    void moveToInitialPosition();
    void moveToFinalPosition();
    bool hasFinalPosition() const;
    bool checkForContainer(eng::GameObject* containerPrefab);
    bool checkForRightContainer(eng::GameObject* containerPrefab);
    void releaseOnDraggable();
    // `right` false: a wrong drop on an `errorEnabled` card, which only moves onto the container (the
    // rule then leaves its one copy there and sends the piece home).
    eng::Step movedToRightContainer(eng::GameObject* container, bool right = true);
    void effectScaleDownAndDissapear(float time);
    void onCompleteEffectScaleDownAndDissapear();

    // The drag rule host of the screen, or nullptr.
    CardRules* ruleHost() const;
    eng::DragHandle* dragHandle() const;

    void start() override;
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void findController();
    bool isUsed(eng::GameObject* container) const;
};
