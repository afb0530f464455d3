#pragma once
#include <engine/Behaviour.h>

// The first screen's controller: sets the resolution platform, opens and prepares the database,
// puts the default user settings into GameState and opens "UnitSelector".
class LoadingSceneScript : public eng::Behaviour {
    ENG_COMPONENT(LoadingSceneScript)
public:
    static constexpr const char* kNextScene = "UnitSelector";
    void awake() override;
    void start() override;
};
