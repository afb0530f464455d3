#pragma once
#include "viewer/CardRules.h"
#include "viewer/Elements.h"
#include "viewer/GeneralControllerScript.h"

#include <optional>

// The drag-and-drop card (and the puzzle card, on the same screen): draggables are dropped on the
// containers they name. All at once, at their places or shuffled, or one at a time in a carousel;
// with faint ghosts at their start places when the card asks for them.
class SeleccionArrastreScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(SeleccionArrastreScript)
public:
    int index = 0;
    std::optional<Element> elementAutoSound;

    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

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
    int getNumGoals(const Page& page) const;
    void createDraggale(eng::GameObject* draggable);
    void showDraggablesAtRandomPositionsAtPage(Page& page);
    void calculateMaxFails();
    int calculateStars();
    void clickInfoBox(eng::GameObject* item);
    void checkElementsAutoSound();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void showContainers();
    void showButtons();
    void showStatics();
    void showDraggables();
    void showInCarousel(int i, bool on);
};
