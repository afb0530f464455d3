#pragma once
#include "engine/Behaviour.h"
#include "engine/Sprite.h"

// One thumbnail of the tracing sheet selector: a tap opens its sheet.
class TrazoMiniScript : public eng::Behaviour {
    ENG_COMPONENT(TrazoMiniScript)
public:
    int index = 0;
    eng::Ref<eng::Sprite> miniatura;

    void goToTrazo();
    // "index", "miniatura" (object path).
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// The grid of the active unit's tracing sheets.
class TrazosSelectorScript : public eng::Behaviour {
    ENG_COMPONENT(TrazosSelectorScript)
public:
    static constexpr float kFirstX = 195, kFirstY = 561, kStepX = 211, kStepY = 156;
    eng::Ref<eng::GameObject> miniatura; // the thumbnail template

    void start() override;
    void paintTrazos(int scenes);
    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
};
