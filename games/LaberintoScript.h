#pragma once
#include "JuegoBaseScript.h"

#include <engine/Math.h>

#include <string>
#include <vector>

class LaberintoScript;

// One tile of the maze.
class LaberintoBotonScript : public eng::Behaviour {
    ENG_COMPONENT(LaberintoBotonScript)
public:
    int orden = 0;
    bool correcto = false;
    eng::Ref<eng::AudioSource> acierto, fallo;
    eng::Ref<LaberintoScript> parent;

    void tocado();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Maze: a 5 x 4 grid of shape tiles with a random path from the start on the left to the end on
// the right; the child taps the path tiles in order. Three rounds: circle, square, triangle.
class LaberintoScript : public JuegoBaseScript {
    ENG_COMPONENT(LaberintoScript)
public:
    static constexpr int kRounds = 3;
    static constexpr float kWait = 1.25f;
    static constexpr int kColumns = 5, kRows = 4;

    struct Punto {
        int col, row, orden;
        bool operator==(const Punto&) const = default;
    };

    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::GameObject> objetivo;
    eng::Ref<eng::GameObject> inicioImage, finImage;
    int inicio = 1;
    int fin = 1;
    int page = 1;
    int nextIndex = 0;
    int itemsPage = 9;

    // The path from row `inicio` of column 1 to column 5, each point with its order.
    static std::vector<Punto> buildPath(int inicio);
    static eng::Vec3 tilePosition(int col, int row);
    static std::string modelFor(int page);
    static eng::Color colourFor(int page);

    void start() override;
    eng::Step showObjetivo();
    void checkpage();
    eng::Step callSplash();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
