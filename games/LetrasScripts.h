#pragma once
#include "JuegoBaseScript.h"

#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

// Lower-cases ASCII and the Latin-1 capitals (Ñ, Á ...); other bytes pass unchanged.
std::string utf8Lower(const std::string& text);
// Whether the single character is a lower-case letter (ASCII or Latin-1: ñ, á ...).
bool isLowerLetter(const std::string& character);

// Letter case: tapping a letter tile switches its letter between upper and lower case.
class TocaLetrasScript : public JuegoBaseScript {
    ENG_COMPONENT(TocaLetrasScript)
public:
    // The switched text, or the text unchanged when it is not exactly one character.
    static std::string toggled(const std::string& text);

    void start() override { showInfo(); }
    void letraTocada(eng::GameObject* item);
    const eng::HandlerTable& handlers() const override;
};

// Letter bingo: draws a random letter from a spinning drum, rolls it out on a ball, shows it in
// both cases and plays its recording.
class BingoControllerScript : public JuegoBaseScript {
    ENG_COMPONENT(BingoControllerScript)
public:
    static constexpr int kAbcOn = 4, kAbcOff = 2, kAeiOn = 1, kAeiOff = 8;

    eng::Ref<eng::GameObject> bombo;
    eng::Ref<eng::GameObject> bola;
    eng::Ref<eng::TextMesh> letraMay, letraMin, letraBola;
    eng::Ref<eng::Sprite> abc, aei;
    eng::Ref<eng::AudioSource> letra;
    std::vector<std::string> letras;
    bool bloqueada = false;

    static std::vector<std::string> alphabet();
    static std::vector<std::string> vowels() { return {"A", "E", "I", "O", "U"}; }
    // The address of a letter's recording in the content folder.
    static std::string recordingUrl(const std::string& letter);

    void start() override;
    void soloAbc();
    void soloAei();
    eng::Step muestraLetra();
    void goToAlumnos();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void setModes(int abcId, int aeiId, std::vector<std::string> list);
};

class BuscaLetrasScript;

// One square of the letter search.
class LetraBusquedaControScript : public eng::Behaviour {
    ENG_COMPONENT(LetraBusquedaControScript)
public:
    eng::Ref<eng::TextMesh> letra;
    std::string objetivo;
    eng::Ref<BuscaLetrasScript> parent;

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
    void hasAcertado();
    void hasFallado();

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    void setGrid(int spriteId);
};
