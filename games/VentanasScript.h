/*
 * Keeps the state of a six-window game: start() fills the shuffled lists, each round takes its
 * result from them, and a tapped blind is judged by its place in its list.
 */
#pragma once
#include "games/JuegoBaseScript.h"

namespace eng {
class TextMesh;
}

// The windows game: work out the operation and open the blind with its result.
class VentanasScript : public JuegoBaseScript {
    ENG_COMPONENT(VentanasScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 3.25f;

    eng::Ref<eng::GameObject> nene;
    eng::Ref<eng::TextMesh> operancion, num1, num2;
    // Both lists run in window order: entry k belongs to result k + 1.
    std::vector<eng::Ref<eng::GameObject>> ventanas, persioanas;
    std::vector<std::string> guiaImagenes, guiaResultados;
    // Stays 0 until the first round sets it to a value from 1 to 6.
    int solucion = 0;
    eng::Ref<eng::AudioSource> bien, mal;

    void start() override;
    eng::Step showNewTarget();
    void checkVentana(eng::GameObject* ventana);
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    // Takes a Ref because the blind is tested again after each wait before it is used.
    eng::Step openBlind(eng::Ref<eng::GameObject> blind);
};
