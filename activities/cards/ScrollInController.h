#pragma once
#include "viewer/GeneralControllerScript.h"

// A card controller whose background can scroll in: the steps that nothing starts by itself (a screen
// may bind them). After 1 s the background's collider goes off and it moves half a screen right in
// 1 s ("scrollToRight"), back a whole screen in 2 s after 0.5 s ("scrollToCenter"), half a screen right
// in 1 s after 0.5 s ("onCompleteScroll"), which switches the collider on again and lets play input
// through.
class ScrollInController : public GeneralControllerScript {
    ENG_COMPONENT(ScrollInController)
public:
    void doScroll();
    void scrollToRight();
    void scrollToCenter();
    void onCompleteScroll();
    // Every picture of the current page becomes active.
    void activateContainers();

    const eng::HandlerTable& handlers() const override;

protected:
    // What follows the end of the scroll-in.
    virtual void scrollEnded() {}
};
