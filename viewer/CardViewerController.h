#pragma once
#include "viewer/GeneralControllerScript.h"

// The controller of the generic card screen "CardViewer": a card whose activity is not built on a
// screen of its own. It opens the card as every activity does (initCard, initPages, the instruction
// box), shows every element of a page at its place and ends with the splash. It has no rules: an
// activity (or a test) adds a CardRules component to its object; without one no card opens here.
class CardViewerController : public GeneralControllerScript {
    ENG_COMPONENT(CardViewerController)
public:
    static constexpr float kSplashDelay = 1.0f;

    void start() override;
    void showElements() override;
    void showExitoSplash() override;
};
