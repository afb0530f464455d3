#pragma once
#include "viewer/CardRules.h"
#include "viewer/GeneralControllerScript.h"

// The free card: pictures that switch between two images when tapped, pieces that go anywhere and
// buttons that speak. Nothing is judged; the back button leaves it.
class LibreScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(LibreScript)
public:
    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;
    void onReleaseSelectLibre(TouchableScript& t) override;
    int calculateStars() { return stars = 3; }
    // Steps that nothing starts by itself; a screen may bind them.
    void doScroll();
    void scrollToRight();
    void scrollToCenter();
    void onCompleteScroll();
    void activateContainers();
    const eng::HandlerTable& handlers() const override;
    bool isObjetivoUnicoCard() const { return HasObjetivoUnico; }

protected:
    virtual bool withDraggables() const { return true; }
    virtual float splashDelay() const { return 0.25f; }
};

// The paint card: the page's pictures, statics and buttons over the background, with no rule.
class PaintScript : public LibreScript {
    ENG_COMPONENT(PaintScript)
public:
    void onReleaseSelectLibre(TouchableScript&) override {}

protected:
    bool withDraggables() const override { return false; }
    float splashDelay() const override { return 1.5f; }
};
