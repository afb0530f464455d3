/*
 * Registers the core behaviours with the engine passed in, pairing each class with a text name.
 */
#include "Register.h"

#include "ExitoScript.h"
#include "InfoBoxScript.h"
#include "LoadingSceneScript.h"
#include "SmallBehaviours.h"

#include <engine/Engine.h>

void registerCoreComponents(eng::Engine& e) {
    // The names are separate literals, so renaming a class does not change its registered name;
    // the text has to be edited as well.
    e.registerComponent<LoadingSceneScript>("LoadingSceneScript");
    e.registerComponent<InfoBoxScript>("InfoBoxScript");
    e.registerComponent<PauseBoxScript>("PauseBoxScript");
    e.registerComponent<ExitoScript>("ExitoScript");
    e.registerComponent<ExitoScript2>("ExitoScript2");
    e.registerComponent<SplashScript>("SplashScript");
    e.registerComponent<ButtonController>("ButtonController");
    e.registerComponent<OnMouseOverExample>("OnMouseOverExample");
    e.registerComponent<TestVideoZuthScript>("TestVideoZuthScript");
    e.registerComponent<MoveMenu>("MoveMenu");
    e.registerComponent<CameraResolutionChecker>("CameraResolutionChecker");
}
