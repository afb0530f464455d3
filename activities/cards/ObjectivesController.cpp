/*
 * Starts a card's first objective at the right moment and passes the picking and counting of
 * objectives to the shared card functions. Either the first closing of the instruction box or the
 * end of the background scroll leads to showFirstObjetivo, which waits, picks an objective and
 * activates the containers.
 */
#include "activities/cards/ObjectivesController.h"

#include "activities/cards/CardsCommon.h"

#include "engine/Engine.h"

void ObjectivesController::load(const eng::Json& d, eng::LoadContext& ctx) {
    ScrollInController::load(d, ctx);
    ctx.ref(d, "objetivosCounter", objetivosCounter);
}

const eng::HandlerTable& ObjectivesController::handlers() const {
    static const auto t = eng::HandlerTable::extend(ScrollInController::handlers())
                              .on("clickInfoBox", &ObjectivesController::clickInfoBox);
    return t;
}

eng::Step ObjectivesController::getNewRandomObjetivo() {
    return cards::pickObjective(currentPage, objetivoPrefab, objetivo);
}

eng::Step ObjectivesController::showFirstObjetivo(float delay) {
    co_await eng::seconds(delay);
    // Checked after the wait, since the page may have gone in the meantime.
    if (!currentPage || !picksObjectives()) co_return;
    startStep(getNewRandomObjetivo());
    activateContainers();
}

void ObjectivesController::clickInfoBox(eng::GameObject*) {
    // The flag is read before and after hideInfoBox; only a change from false to true starts the
    // first objective, so a later closing that finds it already true picks nothing.
    bool first = !infoShow;
    hideInfoBox();
    if (first && infoShow) startStep(showFirstObjetivo(kFirstObjectiveDelay));
}

void ObjectivesController::scrollEnded() {
    startStep(showFirstObjetivo(0));
}

eng::Step ObjectivesController::resetObjetivosCounter(float delay) {
    return cards::resetObjetivosCounter(objetivosCounter, currentPage, delay);
}

void ObjectivesController::removeIndexFromObjectivesList(const std::vector<int>& indexes) {
    if (currentPage) cards::removeObjectivesAt(*this, *currentPage, indexes);
}
