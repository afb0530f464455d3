#pragma once
#include "JuegoBaseScript.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class TextMesh;
}

// Phone: a keypad and an address book of five contacts with random six-digit numbers; calling a
// contact's number plays its recorded message. No rounds and no splash.
class telefonoScript : public JuegoBaseScript {
    ENG_COMPONENT(telefonoScript)
public:
    static constexpr size_t kDigits = 6;
    static constexpr const char* kFolder = "/AudiosAgenda/";

    eng::Ref<eng::TextMesh> dial;
    eng::Ref<eng::AudioSource> fallo;
    eng::Ref<eng::AudioSource> audioInstruccionesFicha;
    std::vector<std::string> telefonos;
    std::vector<eng::Ref<eng::TextMesh>> diales;
    std::vector<std::string> abcdario;
    std::array<std::string, 5> nombres;

    static std::vector<std::string> digitsFor(int level);
    // The recording's file for a book entry: "ogg" replaced by "mp3".
    static std::string recordingFile(const std::string& nombre);

    void start() override;
    void pulsar(char digit);
    void go0() { pulsar('0'); }
    void go1() { pulsar('1'); }
    void go2() { pulsar('2'); }
    void go3() { pulsar('3'); }
    void go4() { pulsar('4'); }
    void go5() { pulsar('5'); }
    void go6() { pulsar('6'); }
    void go7() { pulsar('7'); }
    void go8() { pulsar('8'); }
    void go9() { pulsar('9'); }
    void borrar();
    void llamar();
    eng::Step llamada();
    // The last contact whose number is the one dialled, or -1.
    int contacto(const std::string& number) const;

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};
