/*
 * Simulates a phone with an address book. start() draws a number for each contact and writes it
 * into the book, the keypad handlers edit the dial text through pulsar() and borrar(), and
 * llamar() starts llamada(), which looks the number up and loads and plays the recording. The dial
 * text itself is the only store of what has been typed. Names, numbers and book lines are matched
 * by index, so their order has to agree.
 */
#include "telefonoScript.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Text.h>

std::vector<std::string> telefonoScript::digitsFor(int level) {
    // Level 1 gives 1 to 3, level 2 gives 1 to 6 and level 3 gives 0 to 9; other levels get 1 to
    // 9.
    int from = level == 3 ? 0 : 1, to = level == 1 ? 3 : level == 2 ? 6 : 9;
    std::vector<std::string> out;
    for (int d = from; d <= to; ++d)
        out.push_back(std::to_string(d));
    return out;
}

std::string telefonoScript::recordingFile(const std::string& nombre) {
    std::string out = nombre;
    // Searches from the end, so "Doggo.ogg" becomes "Doggo.mp3" with its name intact. A name
    // without "ogg" is returned as it is.
    if (auto at = out.rfind("ogg"); at != std::string::npos) out.replace(at, 3, "mp3");
    return out;
}

void telefonoScript::start() {
    showInfo();
    if (dial) dial->setText("");
    // Numbers are appended below, so old ones have to go first or the indices would no longer
    // match nombres.
    telefonos.clear();
    nombres = {"Nuvi.ogg", "Pelsa.ogg", "Ravo.ogg", "Bexo.ogg", "Lumira.ogg"};
    abcdario = digitsFor(nivel());
    std::string log = "Agenda:";
    for (size_t i = 0; i < nombres.size(); ++i) {
        std::string number;
        // The bound passed is the size itself, so sortear() has to exclude it for the index to
        // stay in range.
        for (size_t k = 0; k < kDigits; ++k)
            number += abcdario[size_t(sortear(0, int(abcdario.size())))];
        telefonos.push_back(number);
        if (i < diales.size() && diales[i]) diales[i]->setText(number);
        log += " " + number;
    }
    eng::Log::info(log);
}

void telefonoScript::pulsar(char digit) {
    // Once six digits are in, further keys are ignored until one is deleted or the dial is
    // cleared.
    if (!dial || dial->text().size() > kDigits - 1) return;
    dial->setText(dial->text() + digit);
}

void telefonoScript::borrar() {
    if (!dial || dial->text().empty()) return;
    auto t = dial->text();
    // Dropping one byte removes one digit, since the keypad adds only ASCII digits.
    t.pop_back();
    dial->setText(t);
}

int telefonoScript::contacto(const std::string& number) const {
    int found = -1;
    // Numbers are drawn independently and can repeat: three digits over six places give 3^6 = 729
    // numbers. The loop runs on, so the later contact wins.
    for (size_t i = 0; i < telefonos.size(); ++i)
        if (telefonos[i] == number) found = int(i);
    return found;
}

void telefonoScript::llamar() {
    startStep(llamada());
}

eng::Step telefonoScript::llamada() {
    // Looked up before the loading wait, so keys pressed meanwhile don't change who is called. A
    // missing dial counts as an empty number, which no contact has.
    int who = contacto(dial ? dial->text() : std::string());
    if (who < 0 || who >= int(nombres.size())) {
        if (dial) dial->setText("");
        play(fallo);
        co_return;
    }
    const std::string& folder = eng::Files::contentDir();
    // The log shows the book's "ogg" name, while the file loaded below is the "mp3" one.
    eng::Log::info(folder + kFolder + nombres[size_t(who)]);
    std::shared_ptr<eng::AudioClip> clip;
    co_await cargarGrabacion(folder + kFolder + recordingFile(nombres[size_t(who)]), clip);
    if (audioInstruccionesFicha) {
        // The clip is set even when loading left it null, so an earlier recording doesn't stay
        // behind; only a loaded one is played.
        audioInstruccionesFicha->clip = clip;
        if (clip) audioInstruccionesFicha->play();
    }
    if (dial) dial->setText("");
}

void telefonoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "dial", dial);
    ctx.ref(d, "fallo", fallo);
    ctx.ref(d, "audioInstruccionesFicha", audioInstruccionesFicha);
    ctx.refs(d, "diales", diales);
}

void telefonoScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, dial, fallo, audioInstruccionesFicha, diales);
}

// Each digit key has its own handler, and all ten end in pulsar().
const eng::HandlerTable& telefonoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("go0", &telefonoScript::go0)
                              .on("go1", &telefonoScript::go1)
                              .on("go2", &telefonoScript::go2)
                              .on("go3", &telefonoScript::go3)
                              .on("go4", &telefonoScript::go4)
                              .on("go5", &telefonoScript::go5)
                              .on("go6", &telefonoScript::go6)
                              .on("go7", &telefonoScript::go7)
                              .on("go8", &telefonoScript::go8)
                              .on("go9", &telefonoScript::go9)
                              .on("borrar", &telefonoScript::borrar)
                              .on("llamar", &telefonoScript::llamar);
    return t;
}
