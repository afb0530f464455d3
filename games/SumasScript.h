#pragma once
#include "JuegoBaseScript.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

// Sums: a target number and five cards; two cards that add up to it win the round. Six rounds.
class SumasScript : public JuegoBaseScript {
    ENG_COMPONENT(SumasScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;

    eng::Ref<eng::TextMesh> modelo;
    eng::Ref<eng::TextMesh> solusion;
    std::vector<eng::Ref<eng::GameObject>> sitios;
    eng::Ref<eng::AudioSource> soundAcierto;
    eng::Ref<eng::AudioSource> soundFallo;
    eng::Ref<eng::AudioSource> click;
    std::array<std::string, 5> imagenes;
    int tocados = 0;
    int suma = 0;

    // The five card numbers for a target: 1 to 5 with the target itself replaced by 6.
    static std::array<std::string, 5> cardsFor(int target);
    // The part of a sprite name before its first "_".
    static std::string baseName(const std::string& name);

    void start() override;
    eng::Step showNewTarget();
    void tocado(eng::GameObject* item);
    eng::Step tocadoStep(eng::Ref<eng::GameObject> item);
    eng::Step callSplash() { return callSplashBarFirst(107.666664f); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void resetCards();
    int toques_ = 0; // cards tapped in the game, to tell a newer attempt
};
