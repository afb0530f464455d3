#pragma once
#include "activities/cards/ScrollInController.h"

#include <memory>
#include <vector>

struct ElementObjective;

// What the selection and select-and-paint cards share: objectives picked one after another at random
// (the first once the instruction box is first closed, or once the background has scrolled in) and
// their counter.
class ObjectivesController : public ScrollInController {
    ENG_COMPONENT(ObjectivesController)
public:
    static constexpr float kFirstObjectiveDelay = 0.5f;

    eng::Ref<eng::GameObject> objetivosCounter;
    std::shared_ptr<ElementObjective> objetivo;
    eng::Ref<eng::GameObject> objetivoPrefab;
    int kNumObjetivosToShow = 6;
    bool backgroundScrolling = false;

    eng::Step getNewRandomObjetivo();
    eng::Step showFirstObjetivo(float delay);
    void clickInfoBox(eng::GameObject* item);

    // Steps that nothing starts by itself; a screen may bind them.
    eng::Step resetObjetivosCounter(float delay);
    void removeIndexFromObjectivesList(const std::vector<int>& indexes);

    bool isObjetivoUnicoCard() const { return HasObjetivoUnico; }
    eng::GameObject* getObjetivoPrefab() const { return objetivoPrefab.get(); }
    bool isBackgroundScrolling() const { return backgroundScrolling; }
    void setBackgroundScrolling(bool v) { backgroundScrolling = v; }

    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    const eng::HandlerTable& handlers() const override;

protected:
    void scrollEnded() override;
    // Whether the current page shows its objectives by picks.
    virtual bool picksObjectives() const { return true; }
};
