#pragma once
#include "JuegoBaseScript.h"

#include <engine/Math.h>

#include <array>
#include <string>
#include <vector>

// Quantities: copies of one picture at random places of a 3 x 3 layout; the child taps each to
// count them and the number shows at the end. Three rounds at level 1, six at levels 2 and 3.
class CantidadesScript : public JuegoBaseScript {
    ENG_COMPONENT(CantidadesScript)
public:
    static constexpr float kWait = 2.25f;
    static constexpr const char* kCopyName = "prefab(Clone)";

    eng::Ref<eng::GameObject> numeroAMostrar;
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::AudioSource> click, acierto;
    int tocados = 0;
    std::string imagenUsada;
    std::vector<std::string> abcdario;
    std::array<std::string, 9> imagenes;

    static std::vector<std::string> countsFor(int level);
    static int roundsFor(int level) { return level == 1 ? 3 : 6; }
    static const std::array<eng::Vec3, 9>& places();

    void start() override;
    eng::Step showNewTarget();
    void objetoTocado(eng::GameObject* item);
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    int count_ = 0;
};
