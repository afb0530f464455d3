#pragma once
#include "viewer/CardRules.h"
#include "viewer/GeneralControllerScript.h"

#include "engine/Math.h"

#include <memory>

struct ElementObjective;

// The selection card: the child taps the pictures that the objective names. A page with fewer than
// two objectives shows its one objective at once; with more, they come one after another in random
// order and a counter shows how many were found.
class SeleccionObjetivosScript : public GeneralControllerScript, public CardRules {
    ENG_COMPONENT(SeleccionObjetivosScript)
public:
    static constexpr float kPickDelay = 1.1f;

    eng::Ref<eng::GameObject> objetivosCounter;
    std::shared_ptr<ElementObjective> objetivo;
    eng::Ref<eng::GameObject> objetivoPrefab;
    int kNumObjetivosToShow = 6;
    bool backgroundScrolling = false;
    int countCorrect = 0;
    bool nextObjective = false;

    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

    void onReleaseSeleccionObjetivos(TouchableScript& t) override;
    void onReleaseSeleccionObjetivos(ButtonScript& b) override;

    void selectedIsCorrect(bool correct);
    eng::Step getNewRandomObjetivo();
    eng::Step showFirstObjetivo(float delay);
    void clickInfoBox(eng::GameObject* item);
    void calculateMaxFails();
    void calculateGoals();
    int calculateStars();
    void playAudioFail();

    // Steps that nothing starts by itself; a screen may bind them.
    void doScroll();
    void scrollToRight();
    void scrollToCenter();
    void onCompleteScroll();
    eng::Step resetObjetivosCounter(float delay);
    std::vector<int> populateRandomDraggablesIndexList();
    void removeIndexFromObjectivesList(const std::vector<int>& indexes);

    int Fails() const;
    int CountCorrect() const { return countCorrect; }
    bool isBackgroundScrolling() const { return backgroundScrolling; }
    void setBackgroundScrolling(bool v) { backgroundScrolling = v; }
    bool isObjetivoUnicoCard() const { return HasObjetivoUnico; }
    eng::GameObject* getObjetivoPrefab() const { return objetivoPrefab.get(); }

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

private:
    void showTouchables();
    void showTouchablesAtRandomPositionsAtPage();
    void showObjective();
    void showStatics();
    void showButtons();
    bool pageDone() const;
};

// Lets the child drag a background wider than the screen sideways.
class ScrollController : public eng::Behaviour {
    ENG_COMPONENT(ScrollController)
public:
    static constexpr float kMinMove = 5;

    eng::Ref<eng::GameObject> mainController;
    eng::Vec2 fingerStartPos{0, 0};
    eng::Vec2 previusPos{0, 0};

    void update() override;
    // Phases 0 began, 1 moved, 3 ended.
    void HandleTouch(int touchFingerId, eng::Vec2 touch, int touchPhase);
    void click(eng::GameObject* item);
    void hideClue();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
