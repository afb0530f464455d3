#include "games/Register.h"

#include "games/SumasScript.h"

#include <engine/Engine.h>

#include "games/RegisterSecondHalf.h"

void registerGamesComponents(eng::Engine& e) {
    registerSecondHalfGames(e);
    e.registerComponent<SumasScript>("SumasScript");
}
