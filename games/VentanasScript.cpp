/*
 * Plays six rounds of finding the window whose number is the result of an operation. start()
 * shuffles the pictures and the results once, and showNewTarget() takes the next result, shows its
 * operation and opens the round. A tap reaches openBlind() through checkVentana(); a right blind
 * closes the round and starts the next showNewTarget(), a wrong one leaves it open for another
 * try.
 */
#include "games/VentanasScript.h"

#include "games/GameSprites.h"
#include "games/VentanasRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/SpriteAnimation.h>
#include <engine/Text.h>

void VentanasScript::start() {
    index = 1;
    guiaImagenes.clear();
    guiaResultados.clear();
    for (int k = 1; k <= 6; ++k) {
        guiaImagenes.push_back("nene" + std::to_string(k));
        guiaResultados.push_back(std::to_string(k));
    }
    // The pictures keep this order for the whole game, and since the results are a shuffled 1 to
    // 6, no result comes up twice.
    shuffle(guiaImagenes);
    shuffle(guiaResultados);
    showInfo();
    startStep(showNewTarget());
}

eng::Step VentanasScript::showNewTarget() {
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    solucion = JuegoBaseScript::toInt(guiaResultados[size_t(index - 1)]);
    auto op = ventanas::operation(solucion, sortear);
    if (operancion) operancion->setText(op.op);
    if (num1) num1->setText(std::to_string(op.num1));
    if (num2) num2->setText(std::to_string(op.num2));
    for (size_t k = 0; k < ventanas.size() && k < guiaImagenes.size(); ++k)
        gamesprites::show(ventanas[k].get(), "ventana_" + guiaImagenes[k]);
    if (nene && solucion >= 1 && solucion <= int(guiaImagenes.size())) {
        // The clue is the picture behind the right window: for result 4 it is guiaImagenes[3],
        // which ventanas[3] shows too.
        gamesprites::show(nene.get(), guiaImagenes[size_t(solucion - 1)]);
        nene->setActive(true);
    }
    eng::Log::info("solucion: " + std::to_string(solucion));
    setProgress(Progreso::Exacto, index - 1, kRounds);
    abrirRonda();
}

void VentanasScript::checkVentana(eng::GameObject* ventana) {
    startStep(openBlind(ventana));
}

eng::Step VentanasScript::openBlind(eng::Ref<eng::GameObject> blind) {
    co_await eng::nextFrame();
    // The round is tested after the frame wait, so a tap has no effect if the round has closed by
    // then.
    if (!blind || !rondaAbierta()) co_return;
    auto* anim = blind->getComponent<eng::SpriteAnimation>();
    if (anim) anim->play("ventana");
    // Blinds are numbered by their place in persioanas, from 1. One that isn't in the list leaves
    // 0, which matches no result.
    int a = 0;
    for (size_t k = 0; k < persioanas.size(); ++k)
        if (persioanas[k] == blind.get()) a = int(k) + 1;
    // Decided before the wait, and only the right blind gets as far as cerrarRonda(), so a wrong
    // one never closes the round.
    bool right = a == solucion && cerrarRonda();
    co_await eng::seconds(0.5f);
    if (right) {
        play(bien);
        ++index;
        startStep(showNewTarget());
        // The next round is already waiting its 3.25 s; closing the blind after 3 s comes before
        // the pictures are set again.
        co_await eng::seconds(3.0f);
    } else {
        play(mal);
        co_await eng::seconds(2.0f);
    }
    // The blind may have gone during the waits, so it is tested and its animation looked up again.
    if (blind && (anim = blind->getComponent<eng::SpriteAnimation>())) anim->play("cerrarVentana");
}

eng::Step VentanasScript::callSplash() {
    co_await eng::nextFrame();
    startExito();
}

void VentanasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "nene", nene);
    ctx.ref(d, "operancion", operancion);
    ctx.ref(d, "num1", num1);
    ctx.ref(d, "num2", num2);
    ctx.refs(d, "ventanas", ventanas);
    ctx.refs(d, "persioanas", persioanas);
    ctx.ref(d, "bien", bien);
    ctx.ref(d, "mal", mal);
}

void VentanasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    eng::remapRef(nene, map);
    eng::remapRef(operancion, map);
    eng::remapRef(num1, map);
    eng::remapRef(num2, map);
    for (auto& v : ventanas)
        eng::remapRef(v, map);
    for (auto& v : persioanas)
        eng::remapRef(v, map);
    eng::remapRef(bien, map);
    eng::remapRef(mal, map);
}

const eng::HandlerTable& VentanasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("checkVentana", &VentanasScript::checkVentana)
                              .on("callSplash", &VentanasScript::callSplash);
    return t;
}
