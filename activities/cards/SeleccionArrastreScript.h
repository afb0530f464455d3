#pragma once
#include "activities/cards/DragRuleController.h"

#include "viewer/CardRules.h"

// The drag-and-drop card (and the puzzle card, on the same screen): draggables are dropped on the
// containers they name. All at once, at their places or shuffled, or one at a time in a carousel;
// with faint ghosts at their start places when the card asks for them.
class SeleccionArrastreScript : public DragRuleController, public CardRules {
    ENG_COMPONENT(SeleccionArrastreScript)
public:
    int index = 0;

    void showElements() override;

    // The drag rule host.
    std::vector<eng::Ref<eng::GameObject>>* listContainersUsed() override {
        return &(this->GeneralControllerScript::listContainersUsed);
    }
    using CardRules::selectedIsCorrect;
    eng::Step selectedIsCorrect(bool correct, eng::GameObject* draggable, bool movedToContainer) override;
    void onReleaseArrastre(ButtonScript& b) override;

    void nextDraggable();
    void previousDraggable();
    void duplicateElement(eng::GameObject* draggable);
    void createDraggale(eng::GameObject* draggable);
    void showDraggablesAtRandomPositionsAtPage(Page& page);

private:
    void showContainers();
    void showDraggables();
    void showInCarousel(int i, bool on);
};
