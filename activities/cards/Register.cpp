#include "activities/cards/Register.h"

#include "activities/cards/TrazoScript.h"

#include "engine/Engine.h"

void registerCardsComponents(eng::Engine& e) {
    e.registerComponent<TrazoScript>("TrazoScript");
}
