#include "activities/cards/Register.h"

#include "engine/Engine.h"

void registerCardsComponents(eng::Engine& e) {
    (void)e;
}
