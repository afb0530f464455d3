#include "games/Register.h"

#include "games/LaberintoScript.h"
#include "games/SudokusScript.h"
#include "games/SumasScript.h"
#include "games/TablaScript.h"

#include <engine/Engine.h>

#include "games/RegisterSecondHalf.h"

void registerGamesComponents(eng::Engine& e) {
    registerSecondHalfGames(e);
    e.registerComponent<SumasScript>("SumasScript");
    e.registerComponent<SudokusScript>("SudokusScript");
    e.registerComponent<TablaScript>("TablaScript");
    e.registerComponent<LaberintoScript>("LaberintoScript");
    e.registerComponent<LaberintoBotonScript>("LaberintoBotonScript");
}
