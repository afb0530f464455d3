#pragma once
#include "activities/cards/ObjectivesController.h"
#include "viewer/CardRules.h"

#include "core/FollowedFinger.h"

#include "engine/Math.h"

// The selection card: the child taps the pictures that the objective names. A page with fewer than
// two objectives shows its one objective at once; with more, they come one after another in random
// order and a counter shows how many were found.
class SeleccionObjetivosScript : public ObjectivesController, public CardRules {
    ENG_COMPONENT(SeleccionObjetivosScript)
public:
    static constexpr float kPickDelay = 1.1f;

    int countCorrect = 0;
    bool nextObjective = false;

    void start() override;
    void update() override;
    void showElements() override;
    void showExitoSplash() override;

    void onReleaseSeleccionObjetivos(TouchableScript& t) override;
    void onReleaseSeleccionObjetivos(ButtonScript& b) override;

    void selectedIsCorrect(bool correct);
    void calculateMaxFails();
    void calculateGoals();
    int calculateStars();
    void playAudioFail();

    // Steps that nothing starts by itself; a screen may bind them.
    std::vector<int> populateRandomDraggablesIndexList();

    int Fails() const;
    int CountCorrect() const { return countCorrect; }

protected:
    bool picksObjectives() const override { return !HasObjetivoUnico; }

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
    FollowedFinger finger;

    void update() override;
    // Phases 0 began, 1 moved, 3 ended.
    void HandleTouch(int touchFingerId, eng::Vec2 touch, int touchPhase);
    void click(eng::GameObject* item);
    void hideClue();

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;
};
