#pragma once
#include "viewer/Elements.h"
#include "viewer/GeneralControllerScript.h"

#include <optional>

// What the drag-and-drop and ordering cards share: the opening without the time counter, the
// background, buttons (the last one that speaks by itself for the active language plays when the
// instruction box closes) and statics of a page, and the star rule.
class DragRuleController : public GeneralControllerScript {
    ENG_COMPONENT(DragRuleController)
public:
    std::optional<Element> elementAutoSound;

    void start() override;
    void update() override;
    void showExitoSplash() override;

    // The drag card's goals of a page.
    int getNumGoals(const Page& page) const;
    void calculateMaxFails();
    int calculateStars();
    void clickInfoBox(eng::GameObject* item);
    void checkElementsAutoSound();

    const eng::HandlerTable& handlers() const override;

protected:
    void showBackground();
    void showButtons();
    void showStatics();
};
