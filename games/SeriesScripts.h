#pragma once
#include "games/JuegoBaseScript.h"

#include <engine/Engine.h>

// The picture a series place accepts; empty accepts nothing.
class HelpSeriesScript : public eng::Component {
    ENG_COMPONENT(HelpSeriesScript)
public:
    std::string image;
    void load(const eng::Json& d, eng::LoadContext& ctx) override { eng::get(d, "image", image); }
};

// Drops a dragged copy on series places: a place whose collider holds the point and whose image is
// the copy's picture takes it and closes. Returns how many places were filled.
int fillPlaces(const std::vector<eng::Ref<eng::GameObject>>& sitios, const std::string& picture, eng::Vec3 p);

// The series game: continue the series of two pictures of a shape into six places.
class SeriesScript : public JuegoBaseScript {
    ENG_COMPONENT(SeriesScript)
public:
    static constexpr int kRounds = 3;
    static constexpr int kPlaces = 6;
    static constexpr float kWait = 2.25f;

    eng::Ref<eng::GameObject> patron1, patron2, guia1, guia2;
    std::vector<eng::Ref<eng::GameObject>> sitios;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    int tocados = 0;
    std::vector<std::string> imagenes;

    void start() override;
    void update() override { pollTouches(); }
    eng::Step showNewTarget();
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    eng::Step callSplash() { return callSplashBarFirst(107.666664f); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
