/*
 * Ties the names used in screen and template data to the viewer's component classes. One function
 * hands the engine each class with its name, which takes the full class definitions and so the
 * long list of headers. It has to run before data that names these components is loaded.
 */
#include "viewer/Register.h"

#include "viewer/ButtonScript.h"
#include "viewer/CardViewerController.h"
#include "viewer/CheckScript.h"
#include "viewer/ContainerScript.h"
#include "viewer/CounterScript.h"
#include "viewer/DraggableScript.h"
#include "viewer/FreeStaticPrefabScript.h"
#include "viewer/GeneralControllerScript.h"
#include "viewer/Matrix.h"
#include "viewer/ObjectiveScript.h"
#include "viewer/ObjetivoSeleccionScript.h"
#include "viewer/PagesIndicatorScript.h"
#include "viewer/StaticScript.h"
#include "viewer/TouchableScript.h"
#include "viewer/ViewerController.h"

#include "engine/Engine.h"

void registerViewerComponents(eng::Engine& e) {
    // Each string is the key that data uses for its class, so renaming a class must leave the
    // string as it is, or the data has to change with it. PaginadorScript comes from the same
    // header as PagesIndicatorScript.
    e.registerComponent<ViewerController>("ViewerController");
    e.registerComponent<GeneralControllerScript>("GeneralControllerScript");
    e.registerComponent<CardViewerController>("CardViewerController");
    e.registerComponent<StaticScript>("StaticScript");
    e.registerComponent<TouchableScript>("TouchableScript");
    e.registerComponent<DraggableScript>("DraggableScript");
    e.registerComponent<ContainerScript>("ContainerScript");
    e.registerComponent<PositionScript>("PositionScript");
    e.registerComponent<ButtonScript>("ButtonScript");
    e.registerComponent<ObjectiveScript>("ObjectiveScript");
    e.registerComponent<ObjetivosCounterScript>("ObjetivosCounterScript");
    e.registerComponent<CheckScript>("CheckScript");
    e.registerComponent<CounterScript>("CounterScript");
    e.registerComponent<PagesIndicatorScript>("PagesIndicatorScript");
    e.registerComponent<PaginadorScript>("PaginadorScript");
    e.registerComponent<FreeStaticPrefabScript>("FreeStaticPrefabScript");
    e.registerComponent<BackgroundScrollVisoresScript>("BackgroundScrollVisoresScript");
    e.registerComponent<ObjetivoSeleccionScript>("ObjetivoSeleccionScript");
    e.registerComponent<MatrixCellScript>("MatrixCellScript");
    e.registerComponent<MatrixCellView>("MatrixCellView");
}
