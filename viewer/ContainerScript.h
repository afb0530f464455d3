#pragma once
#include "viewer/Elements.h"

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Card;
class ViewerController;
namespace eng {
class Sprite;
}

// A drop target of a page.
class ContainerScript : public eng::Behaviour {
    ENG_COMPONENT(ContainerScript)
public:
    eng::Ref<eng::Sprite> sprImage;
    eng::Ref<eng::Sprite> sprSusticionImage;
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementContainer> container;
    std::shared_ptr<Card> card;
    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::GameObject> mainController;

    void showContainer();
    void showSustitucionImage();
    // Follow-and-stick of a held draggable; phases 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled.
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase);

    void start() override;
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
};

// A marked place of a page; its record gives the page's goals and the answer places.
class PositionScript : public eng::Behaviour {
    ENG_COMPONENT(PositionScript)
public:
    std::shared_ptr<Card> card;
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementPosition> ePosition;
    eng::Ref<eng::GameObject> mainController;
    bool enabled = true;

    void showPosition();
    void remap(const eng::CloneMap& map) override;
};
