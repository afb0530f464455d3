#pragma once
#include "viewer/Elements.h"
#include "viewer/GeneralControllerScript.h"

#include "engine/Math.h"

#include <memory>

namespace eng {
class Sprite;
}

// A puzzle screen of its own: pieces dropped onto their places. No screen of the app holds it (puzzle
// cards play on the drag-and-drop screen); a screen that does starts showElements(listPages) itself.
class PuzzleScript : public GeneralControllerScript {
    ENG_COMPONENT(PuzzleScript)
public:
    void start() override;
    void update() override;
    void showExitoSplash() override;

    // Every page's elements (the pages not shown stay hidden).
    void showElements(std::vector<std::shared_ptr<Page>>& pages);
    void showDraggablesAtRandomPositionsAtPage(Page& pageItem);
    void calculateMaxFails();
    int calculateStars();
    void showInfoBoxHijo() { showInfoBox(); }
    int Fails() const { return fails; }

    const eng::HandlerTable& handlers() const override;

private:
    void initPuzzlePages();
};

// One piece of such a screen.
class PuzzleDraggableScript : public eng::Behaviour {
    ENG_COMPONENT(PuzzleDraggableScript)
public:
    eng::Ref<eng::GameObject> prefab;
    std::shared_ptr<ElementDraggable> draggable;
    eng::Ref<eng::GameObject> mainController;
    eng::Ref<ViewerController> viewerController;
    eng::Ref<eng::GameObject> containerWhereDragged;
    eng::Ref<eng::Sprite> sustitucion;

    eng::GameObject* Prefab() const { return prefab.get(); }
    const std::shared_ptr<ElementDraggable>& Draggable() const { return draggable; }
    eng::GameObject* MainController() const { return mainController.get(); }
    eng::GameObject* ContainerWhereDragged() const { return containerWhereDragged.get(); }

    void start() override;
    void onDown();
    void onRelease();
    bool checkForContainer(eng::GameObject* containerPrefab);
    bool checkForRightContainer(eng::GameObject* containerPrefab);
    eng::Step movedToRightContainer(eng::GameObject* container);
    bool hasFinalPosition() const;
    void moveToFinalPosition();
    void moveToPosition(eng::Vec3 p);
    void showDraggable();
    void showDraggableAtPosition(eng::Vec3 p);
    void effectMoveToInitialPosition(float time);
    void moveToInitialPosition();
    bool checkForRightContainerWithErrorEnabled() const;

    const eng::HandlerTable& handlers() const override;

private:
    PuzzleScript* puzzle() const;
    void raise();
};
