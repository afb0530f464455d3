#pragma once
#include "JuegoBaseScript.h"

#include <engine/Math.h>

#include <array>
#include <string>
#include <vector>

// Colour and shape table: three colour headers over the columns, three shape headers beside the
// rows; each cell takes the shape of its row in the colour of its column, dragged from a strip.
class TablaScript : public JuegoBaseScript {
    ENG_COMPONENT(TablaScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;
    static constexpr size_t kMaxContent = 25;

    eng::Ref<eng::GameObject> color1, color2, color3;
    eng::Ref<eng::GameObject> fig1, fig2, fig3;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    std::array<eng::Color, 5> colores;
    std::array<std::string, 3> figuras;
    std::vector<eng::Ref<eng::GameObject>> soluciones; // 9 cells, row by row
    std::vector<eng::Ref<eng::GameObject>> content;
    std::vector<eng::Ref<eng::GameObject>> figuritas;
    int aciertos = 0;

    // A press on the strip scrolls it along with the finger; once the finger leaves the strip, the
    // shape first pressed comes along instead.
    enum class Gesto { Ninguno, Tira, Arrastre };
    Gesto gesto = Gesto::Ninguno;

    // The palette, each channel the single-precision quotient c / 255.
    static std::array<eng::Color, 5> palette();

    void start() override;
    void update() override;
    eng::Step showNewTarget();
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    // The arrows' taps: the strip moves half of what it shows towards its end or its start.
    static constexpr float kArrowStep = 0.5f;
    void scrollMas() { scrollSteps(1); }
    void scrollMenos() { scrollSteps(-1); }
    eng::Step callSplash() { return callSplashBarFirst(); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void mixStrip();
    void drop(eng::Vec3 p);
    void scrollSteps(float steps);
    eng::Vec3 ultimo;
    eng::Ref<eng::GameObject> tomada;
};
