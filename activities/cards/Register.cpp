/*
 * Registers the component classes of the card headers included here with the engine, each under a
 * string equal to its class name. A single function does it in one pass and keeps no state of its
 * own.
 */
#include "activities/cards/Register.h"

#include "activities/cards/ContarScript.h"
#include "activities/cards/DifferencesScript.h"
#include "activities/cards/InsertImageScript.h"
#include "activities/cards/LibreScript.h"
#include "activities/cards/MisImagenesActivityScript.h"
#include "activities/cards/PintarSeleccionScript.h"
#include "activities/cards/PuzzleScript.h"
#include "activities/cards/SeleccionArrastreScript.h"
#include "activities/cards/SeleccionObjetivosScript.h"
#include "activities/cards/SeleccionOrdenadoScript.h"
#include "activities/cards/TrazoScript.h"

#include "engine/Engine.h"

// Helper components such as PuzzleDraggableScript need an entry of their own beside their
// controller's. The key is a plain string, so renaming a class leaves it unchanged, and data that
// uses the old key goes on matching.
void registerCardsComponents(eng::Engine& e) {
    e.registerComponent<SeleccionObjetivosScript>("SeleccionObjetivosScript");
    e.registerComponent<ScrollController>("ScrollController");
    e.registerComponent<SeleccionArrastreScript>("SeleccionArrastreScript");
    e.registerComponent<SeleccionOrdenadoScript>("SeleccionOrdenadoScript");
    e.registerComponent<DifferencesScript>("DifferencesScript");
    e.registerComponent<TrazoScript>("TrazoScript");
    e.registerComponent<MIsImagenesActivityScript>("MIsImagenesActivityScript");
    e.registerComponent<InsertImageScript>("InsertImageScript");
    e.registerComponent<PintarSeleccionScript>("PintarSeleccionScript");
    e.registerComponent<LibreScript>("LibreScript");
    e.registerComponent<PaintScript>("PaintScript");
    e.registerComponent<ContarScript>("ContarScript");
    e.registerComponent<ArrastreContarNumeroScript>("ArrastreContarNumeroScript");
    e.registerComponent<PrefabNumeroArrastreContarScript>("PrefabNumeroArrastreContarScript");
    e.registerComponent<ResultadoPrefabScript>("ResultadoPrefabScript");
    e.registerComponent<PuzzleScript>("PuzzleScript");
    e.registerComponent<PuzzleDraggableScript>("PuzzleDraggableScript");
}
