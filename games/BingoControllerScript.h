#pragma once
#include "JuegoBaseScript.h"

#include <engine/Sprite.h>

#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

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
