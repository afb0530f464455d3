#include "activities/cards/Register.h"

#include "activities/cards/InsertImageScript.h"
#include "activities/cards/MisImagenesActivityScript.h"
#include "activities/cards/TrazoScript.h"

#include "engine/Engine.h"

void registerCardsComponents(eng::Engine& e) {
    e.registerComponent<TrazoScript>("TrazoScript");
    e.registerComponent<MIsImagenesActivityScript>("MIsImagenesActivityScript");
    e.registerComponent<InsertImageScript>("InsertImageScript");
}
