#include "LoadingSceneScript.h"

#include "DBManager.h"
#include "GameState.h"

#include <engine/Atlas.h>
#include <engine/Engine.h>
#include <engine/Log.h>

void LoadingSceneScript::awake() {
    eng::SpriteAtlas::setPlatform("1x");
}

void LoadingSceneScript::start() {
    // A database that cannot be opened at all costs the favourites, not the start of the app.
    try {
        DBManager db;
        db.CreateDatabase();
        db.GetActiveUserFromBD();
    } catch (const std::exception& ex) {
        eng::Log::error(std::string("Database unavailable: ") + ex.what());
    }
    GameState& gs = GameState::Instance();
    gs.activeUserUnit = -1;
    gs.activeUserLanguaje = "ES";
    gs.activeUserAge = 3;
    gs.activeUserTrimestre = 3;
    eng::engine().loadScene(kNextScene);
}
