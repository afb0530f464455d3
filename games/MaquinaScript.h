#pragma once
#include "games/JuegoBaseScript.h"

namespace eng {
class TextMesh;
class SpriteAnimation;
} // namespace eng

// The pin machine: light as many pins in each row as its number, then let the machine count.
class MaquinaScript : public JuegoBaseScript {
    ENG_COMPONENT(MaquinaScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;

    eng::Ref<eng::TextMesh> patron1, patron2, patron3;
    std::vector<eng::Ref<eng::GameObject>> sitios1, sitios2, sitios3;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo, sonicoMaquina, click;
    eng::Ref<eng::SpriteAnimation> animacion;
    std::vector<std::string> imagenes;

    void start() override;
    eng::Step showNewTarget();
    void tocadoPincho(eng::GameObject* item);
    eng::Step check();
    eng::Step callSplash() { return callSplashBarFirst(); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    using Row = std::vector<eng::Ref<eng::GameObject>>;
    // Counts the row's lit pins aloud, flashing each; then says right or wrong.
    eng::Step countRow(Row* row, eng::Ref<eng::TextMesh> number, int* pins, bool* err, float timeToWait);
};
