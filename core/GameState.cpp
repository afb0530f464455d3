/*
 * Holds the one state object that all screens share, created on the first call of Instance() and
 * then owned by a function-local static. The constructor registers the object itself, and the
 * destructor withdraws only the registered one. Of the fields, the language alone has a setter
 * that also stores it.
 */
#include "GameState.h"

#include "StoredSettings.h"
#include "UtilitiesViewers.h"

#include <engine/Log.h>

GameState* GameState::instance = nullptr;

namespace {
// The registered instance lives for the whole run.
std::unique_ptr<GameState>& owned() {
    static std::unique_ptr<GameState> o;
    return o;
}
} // namespace

GameState& GameState::Instance() {
    // The constructor sets instance, which makes the dereference below valid.
    if (!instance) owned() = std::make_unique<GameState>();
    return *instance;
}

GameState::GameState() {
    serverUrl = "https://contenidos.example.org/pupitre/";
    listCards = {};
    language = "EN";
    if (instance) {
        eng::Log::error("Cannot have two instances of singleton. Self destruction in 3...");
        // An unregistered second object keeps an empty deviceSuffix.
        return;
    }
    deviceSuffix = obtainDeviceSuffix();
    instance = this;
    eng::Log::info("Init GAMESTATE*********");
}

GameState::~GameState() {
    if (instance == this) instance = nullptr;
}

std::string GameState::obtainDeviceSuffix() {
    eng::Log::info("Device suffix for the engine on the Android platform");
    return "_android";
}

void GameState::setLanguage(const std::string& value) {
    language = value;
    storedSettings().set(UtilitiesViewers::kKeyAjustesLanguage, value);
    storedSettings().save();
}

void GameState::resetForTests() {
    if (owned()) {
        owned().reset();
    }
    // Also forgets an instance that was constructed directly and is not held by owned().
    instance = nullptr;
}
