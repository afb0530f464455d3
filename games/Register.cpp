#include "games/Register.h"

#include "engine/Engine.h"

void registerGamesComponents(eng::Engine& e) {
    (void)e;
}
