/*
 * Registers the mini-game components with the engine, each under a string name. The second-half
 * games go in first through registerSecondHalfGames, then the list here follows.
 */
#include "games/Register.h"

#include "games/BanyoLetrasScript.h"
#include "games/BingoControllerScript.h"
#include "games/BuscaLetrasScript.h"
#include "games/CantidadesScript.h"
#include "games/EquivalenciasScript.h"
#include "games/FigurasScript.h"
#include "games/LaberintoScript.h"
#include "games/SudokusScript.h"
#include "games/SumasScript.h"
#include "games/TablaScript.h"
#include "games/TocaLetrasScript.h"
#include "games/telefonoScript.h"

#include <engine/Engine.h>

#include "games/RegisterSecondHalf.h"

// The string is the name a component is known by outside C++, so it must stay the same if a class
// is renamed. Helper components such as LaberintoBotonScript need an entry of their own beside
// their game's, because registering a game does not register the types it works with.
void registerGamesComponents(eng::Engine& e) {
    registerSecondHalfGames(e);
    e.registerComponent<SumasScript>("SumasScript");
    e.registerComponent<SudokusScript>("SudokusScript");
    e.registerComponent<TablaScript>("TablaScript");
    e.registerComponent<LaberintoScript>("LaberintoScript");
    e.registerComponent<LaberintoBotonScript>("LaberintoBotonScript");
    e.registerComponent<BanyoLetrasScript>("BanyoLetrasScript");
    e.registerComponent<BurbujaBanyoScript>("BurbujaBanyoScript");
    e.registerComponent<CantidadesScript>("CantidadesScript");
    e.registerComponent<telefonoScript>("telefonoScript");
    e.registerComponent<EquivalenciasScript>("EquivalenciasScript");
    e.registerComponent<FigurasScript>("FigurasScript");
    e.registerComponent<TocaLetrasScript>("TocaLetrasScript");
    e.registerComponent<BingoControllerScript>("BingoControllerScript");
    e.registerComponent<BuscaLetrasScript>("BuscaLetrasScript");
    e.registerComponent<LetraBusquedaControScript>("LetraBusquedaControScript");
}
