#pragma once
#include "JuegoBaseScript.h"

#include <engine/Sprite.h>

#include <array>
#include <string>

// Equivalences: one quantity as a numeral, a hand and a card of dots; one is the model and the
// child sets the other two with plus and minus. Three rounds, one per model kind.
class EquivalenciasScript : public JuegoBaseScript {
    ENG_COMPONENT(EquivalenciasScript)
public:
    static constexpr int kRounds = 3;
    static constexpr float kWait = 2.25f;

    std::array<std::string, 3> abcdario;
    int page = 1;
    eng::Ref<eng::GameObject> botones1, botones2, botones3;
    eng::Ref<eng::Sprite> img1, img2, img3;
    eng::Ref<eng::AudioSource> acierto;

    // The value a picture shows: its sprite name up to the first "_".
    static int valueOf(const eng::Sprite* s);
    static int plus(int v) { return v < 3 ? v + 1 : 1; }
    static int minus(int v) { return v > 1 ? v - 1 : 3; }

    void start() override;
    eng::Step showNewTarget();
    void masImg1() { step(img1.get(), "", true); }
    void menosImg1() { step(img1.get(), "", false); }
    void masImg2() { step(img2.get(), "_mano", true); }
    void menosImg2() { step(img2.get(), "_mano", false); }
    void masImg3() { step(img3.get(), "_puntos", true); }
    void menosImg3() { step(img3.get(), "_puntos", false); }
    void checkEquiv();
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void step(eng::Sprite* img, const char* suffix, bool up);
};
