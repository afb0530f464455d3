/*
 * Registers the second group of mini-game components, again one string name per concrete type.
 * Game controllers, their helper components and the numbered boards are all listed separately,
 * since a board or helper is a component in its own right.
 */
#include "games/RegisterSecondHalf.h"

#include <engine/Engine.h>

#include "games/DireccionalidadScript.h"
#include "games/IgualesScripts.h"
#include "games/MaquinaScript.h"
#include "games/MonstruosScript.h"
#include "games/OrdenarScripts.h"
#include "games/PatronesScripts.h"
#include "games/PosicionesScript.h"
#include "games/Series2Scripts.h"
#include "games/SeriesScripts.h"
#include "games/VentanasScript.h"

// Pin machine, monsters, pictures, windows, birds, positions, ordering, series and patterns.
void registerSecondHalfGames(eng::Engine& e) {
    e.registerComponent<MaquinaScript>("MaquinaScript");
    e.registerComponent<MonstruosScript>("MonstruosScript");
    e.registerComponent<RecursosIgualesScript>("RecursosIgualesScript");
    e.registerComponent<HelpElementoRecursosIgualesScript>("HelpElementoRecursosIgualesScript");
    e.registerComponent<DiferenteScript>("DiferenteScript");
    // The string repeats the class name letter for letter, unusual word order included; a tidier
    // spelling would be a different component name.
    e.registerComponent<ferenteScriptHelpElementDi>("ferenteScriptHelpElementDi");
    e.registerComponent<VentanasScript>("VentanasScript");
    e.registerComponent<DireccionalidadScript>("DireccionalidadScript");
    e.registerComponent<PosicionesScript>("PosicionesScript");
    e.registerComponent<OrdenarScript>("OrdenarScript");
    e.registerComponent<Ordenar2Script>("Ordenar2Script");
    e.registerComponent<Ordenar3Script>("Ordenar3Script");
    e.registerComponent<SeriesScript>("SeriesScript");
    // Holds the picture a place accepts. Both series games look it up on their places with
    // getComponent and skip a place that lacks it.
    e.registerComponent<HelpSeriesScript>("HelpSeriesScript");
    e.registerComponent<Series2Script>("Series2Script");
    // The five boards are registered one by one. Their base SerieBoard has a pure virtual board(),
    // so it cannot be created and has no entry.
    e.registerComponent<SerieController1Script>("SerieController1Script");
    e.registerComponent<SerieController2Script>("SerieController2Script");
    e.registerComponent<SerieController3Script>("SerieController3Script");
    e.registerComponent<SerieController4Script>("SerieController4Script");
    e.registerComponent<SerieController5Script>("SerieController5Script");
    e.registerComponent<PatronesScript>("PatronesScript");
    // As with the series boards, the abstract base PatronBoard is left out.
    e.registerComponent<Patron1Script>("Patron1Script");
    e.registerComponent<Patron2Script>("Patron2Script");
    e.registerComponent<Patron3Script>("Patron3Script");
    e.registerComponent<Patron4Script>("Patron4Script");
    e.registerComponent<Patron5Script>("Patron5Script");
}
