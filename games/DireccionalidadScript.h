#pragma once
#include "games/JuegoBaseScript.h"

// The birds game: turn every bird shown until it faces the arrow's way.
class DireccionalidadScript : public JuegoBaseScript {
    ENG_COMPONENT(DireccionalidadScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 3.25f;

    eng::Ref<eng::GameObject> direcion, pantalla;
    std::vector<eng::Ref<eng::GameObject>> ventanas;
    eng::Ref<eng::AudioSource> acierto, click;
    int pajarosAlienasr = 0;

    void start() override;
    eng::Step showNewTarget();
    void pajaroTocado(eng::GameObject* pajaro);
    void checkOrientation();
    eng::Step callSplash();

    // The exact angles (multiples of 45 degrees) of the arrow and of each bird.
    float arrowAngle() const { return direccionAngulo_; }
    float birdAngle(size_t k) const { return k < angulos_.size() ? angulos_[k] : 0.f; }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void turnBird(size_t k, float by);
    std::vector<float> angulos_;
    float direccionAngulo_ = 0;
};
