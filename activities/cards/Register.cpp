#include "activities/cards/Register.h"

#include "activities/cards/DifferencesScript.h"
#include "activities/cards/InsertImageScript.h"
#include "activities/cards/MisImagenesActivityScript.h"
#include "activities/cards/SeleccionArrastreScript.h"
#include "activities/cards/SeleccionObjetivosScript.h"
#include "activities/cards/SeleccionOrdenadoScript.h"
#include "activities/cards/TrazoScript.h"

#include "engine/Engine.h"

void registerCardsComponents(eng::Engine& e) {
    e.registerComponent<SeleccionObjetivosScript>("SeleccionObjetivosScript");
    e.registerComponent<ScrollController>("ScrollController");
    e.registerComponent<SeleccionArrastreScript>("SeleccionArrastreScript");
    e.registerComponent<SeleccionOrdenadoScript>("SeleccionOrdenadoScript");
    e.registerComponent<DifferencesScript>("DifferencesScript");
    e.registerComponent<TrazoScript>("TrazoScript");
    e.registerComponent<MIsImagenesActivityScript>("MIsImagenesActivityScript");
    e.registerComponent<InsertImageScript>("InsertImageScript");
}
