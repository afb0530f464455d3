/*
 * Declares a component that compares a model picture with a pageable answer picture. Its paging
 * and confirming methods are reached by name through the handler table, while showNewTarget sets
 * up each round and resets the page.
 */
#pragma once
#include "games/JuegoBaseScript.h"

// The positions game: page the answer pictures until one shows the model's position, then confirm.
class PosicionesScript : public JuegoBaseScript {
    ENG_COMPONENT(PosicionesScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;

    eng::Ref<eng::GameObject> img1, img2;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    // Position in guiaImagenes, 0 to 5.
    int indexImagen = 0;
    std::vector<std::string> imagenes, guiaImagenes;

    void start() override;
    eng::Step showNewTarget();
    void masImg1();
    void menosImg1();
    void corregir();
    eng::Step callSplash() { return callSplashBarFirst(); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void page(int step);
};
