#pragma once
#include "JuegoBaseScript.h"

#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

class BuscaLetrasScript;

// One square of the letter search.
class LetraBusquedaControScript : public eng::Behaviour {
    ENG_COMPONENT(LetraBusquedaControScript)
public:
    eng::Ref<eng::TextMesh> letra;
    std::string objetivo;
    eng::Ref<BuscaLetrasScript> parent;
    bool encontrada = false;

    void checkLetra();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Letter search: find every copy of a target vowel among 16 letter squares; five screens.
class BuscaLetrasScript : public JuegoBaseScript {
    ENG_COMPONENT(BuscaLetrasScript)
public:
    static constexpr float kWait = 1.5f;
    static constexpr const char* kCopyName = "PrefabLetra(Clone)";

    eng::Ref<eng::AudioSource> acierto, fallo;
    eng::Ref<eng::GameObject> cuadricula;
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::TextMesh> objetivo;
    std::vector<std::string> letras;
    std::vector<std::string> objetivos;
    int pantallas = 0;
    int numeroCuadrados = 0;
    int numeroObjetivos = 0;

    // The letters of a screen: `copies` targets and others from `letras`, mixed.
    static std::vector<std::string> squareLetters(const std::string& target, int copies,
                                                  const std::vector<std::string>& letras, int squares);

    void start() override;
    void unidad1();
    void unidad2();
    void unidad3();
    eng::Step getNewObjetivo();
    void hasAcertado() { acertada(true); }
    // A right square; `nueva` false for a square already found, which counts nothing.
    void acertada(bool nueva);
    void hasFallado();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void setGrid(int spriteId);
};
