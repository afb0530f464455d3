#pragma once
#include "activities/cards/ObjectivesController.h"
#include "viewer/CardRules.h"

#include "engine/Math.h"

// The select-and-paint card: the child picks a colour on the palette and taps the regions of a picture
// that the objective names; a tap on an opaque pixel of such a region paints it.
class PintarSeleccionScript : public ObjectivesController, public CardRules {
    ENG_COMPONENT(PintarSeleccionScript)
public:
    eng::Color colorSelected{0, 0, 0, 0};
    ObjectList paletaList;
    eng::Ref<eng::GameObject> selectedButton;

    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

    void onReleaseSelectPaint(TouchableScript& t) override;
    void onReleaseSelectPaint(ButtonScript& b) override;
    bool checkPixelHasAlpha(const TouchableScript& t) override;

    void selectedIsCorrect(bool correct, bool wasPainted);
    void calculateMaxFails();
    int calculateStars();

    // Steps that nothing starts by itself; a screen may bind them.
    void calculateGoals();

    int Fails() const { return fails; }
    eng::Color ColorSelected() const { return colorSelected; }
    void hideSelectedImage() {}

private:
    eng::Step showSplashAfter(float delay);
};

// Whether the pixel of a picture under a world point is fully opaque: the picture spans `bounds` at one
// world unit per pixel; a point outside it is not.
bool pixelIsOpaque(const eng::Sprite& sprite, eng::Rect bounds, eng::Vec2 point);
