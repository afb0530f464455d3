#pragma once
#include "games/JuegoBaseScript.h"

// The size-order game: drag from the strip the picture that completes the row.
class OrdenarScript : public JuegoBaseScript {
    ENG_COMPONENT(OrdenarScript)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 2.25f;

    eng::Ref<eng::GameObject> img1, img2, imgMed, imgSol;
    eng::Ref<eng::AudioSource> soundAcierto, soundFallo;
    std::vector<std::string> imagenes;
    std::vector<eng::Ref<eng::GameObject>> animalicos;
    std::string solucion;

    void start() override;
    void update() override;
    eng::Step showNewTarget();
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    eng::Step callSplash() { return callSplashBarFirst(); }
    // The strip's arrows: scroll a quarter of the strip on.
    void scrollMas() { scrollBy(0.25f); }
    void scrollMenos() { scrollBy(-0.25f); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

protected:
    void scrollBy(float step);
    virtual std::vector<std::string> pictures() const;
    virtual void setUpRound(const std::string& name);
    virtual void drop(eng::Vec3 p);
    // Picks a strip item on began, moves the copy, judges on ended.
    void stripTouch(eng::Vec3 p, int phase);
};

// The second size-order game: tall and short rows too, two slots to fill.
class Ordenar2Script : public OrdenarScript {
    ENG_COMPONENT(Ordenar2Script)
public:
    eng::Ref<eng::GameObject> imgSol2;
    std::string solucion2;
    int tocados = 0;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;

protected:
    std::vector<std::string> pictures() const override;
    void setUpRound(const std::string& name) override;
    void drop(eng::Vec3 p) override;
};

// The number-order game: drag each number card onto its window.
class Ordenar3Script : public JuegoBaseScript {
    ENG_COMPONENT(Ordenar3Script)
public:
    static constexpr int kRounds = 6;
    static constexpr float kWait = 3.25f;

    std::vector<eng::Ref<eng::GameObject>> ventanas, arrastrables;
    eng::Ref<eng::AudioSource> aciertoSound, fallo;
    int tocados = 0;
    std::vector<int> guiaImagenes, numeros;
    eng::Ref<eng::GameObject> arratrable;
    eng::Vec3 initPos;

    void start() override;
    void update() override;
    eng::Step showNewTarget();
    void HandleTouch(int touchFingerId, eng::Vec3 touchPosition, int touchPhase) override;
    bool carrying() const override { return bool(arratrable); }
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
