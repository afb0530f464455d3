#pragma once
#include "viewer/CardRules.h"
#include "viewer/GeneralControllerScript.h"

#include "engine/Math.h"

#include <memory>

struct ElementObjective;

// The select-and-paint card: the child picks a colour on the palette and taps the regions of a picture
// that the objective names; a tap on an opaque pixel of such a region paints it.
class PintarSeleccionScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(PintarSeleccionScript)
public:
    eng::Ref<eng::GameObject> objetivosCounter;
    eng::Color colorSelected{0, 0, 0, 0};
    std::shared_ptr<ElementObjective> objetivo;
    eng::Ref<eng::GameObject> objetivoPrefab;
    int kNumObjetivosToShow = 6;
    bool backgroundScrolling = false;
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
    eng::Step getNewRandomObjetivo();
    eng::Step showFirstObjetivo(float delay);
    void clickInfoBox(eng::GameObject* item);
    void calculateMaxFails();
    int calculateStars();

    // Steps that nothing starts by itself; a screen may bind them.
    void doScroll();
    void scrollToRight();
    void scrollToCenter();
    void onCompleteScroll();
    eng::Step resetObjetivosCounter(float delay);
    void removeIndexFromObjectivesList(const std::vector<int>& indexes);
    void calculateGoals();

    int Fails() const { return fails; }
    eng::Color ColorSelected() const { return colorSelected; }
    bool isObjetivoUnicoCard() const { return HasObjetivoUnico; }
    eng::GameObject* getObjetivoPrefab() const { return objetivoPrefab.get(); }
    bool isBackgroundScrolling() const { return backgroundScrolling; }
    void setBackgroundScrolling(bool v) { backgroundScrolling = v; }
    void hideSelectedImage() {}

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::Step showSplashAfter(float delay);
};

// Whether the pixel of a picture under a world point is fully opaque: the picture spans `bounds` at one
// world unit per pixel; a point outside it is not.
bool pixelIsOpaque(const eng::Sprite& sprite, eng::Rect bounds, eng::Vec2 point);
