/*
 * Runs six rounds in which the player pages through answer pictures and confirms one against a
 * model. start shuffles the model words and launches showNewTarget, which waits, shows the round's
 * model and opens the round; paging and corregir do nothing while no round is open. A right answer
 * closes the round, advances index and launches the step again, and once index passes kRounds that
 * step ends the game.
 */
#include "games/PosicionesScript.h"

#include "games/GameSprites.h"
#include "games/GameText.h"
#include "games/PosicionesRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>

void PosicionesScript::start() {
    index = 1;
    imagenes = posiciones::words();
    guiaImagenes = posiciones::answers();
    // Only the models are shuffled; the answers keep their fixed paging order.
    shuffle(imagenes);
    showInfo();
    startStep(showNewTarget());
}

eng::Step PosicionesScript::showNewTarget() {
    indexImagen = 0;
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    setProgress(Progreso::Redondeado, index - 1, kRounds);
    if (img1) {
        gamesprites::show(img1.get(), imagenes[size_t(index - 1)] + "_modelo");
        img1->setActive(true);
    }
    if (img2) {
        gamesprites::show(img2.get(), guiaImagenes[0]);
        // The answer starts hidden on picture 0. The first paging call shows it and steps at once,
        // so +1 reveals picture 1 and -1 reveals picture 5.
        img2->setActive(false);
    }
    abrirRonda();
}

void PosicionesScript::page(int step) {
    if (!img2 || !rondaAbierta()) return;
    img2->setActive(true);
    indexImagen = posiciones::paged(indexImagen, step);
    gamesprites::show(img2.get(), guiaImagenes[size_t(indexImagen)]);
}

void PosicionesScript::masImg1() {
    page(1);
}

void PosicionesScript::menosImg1() {
    page(-1);
}

void PosicionesScript::corregir() {
    if (!rondaAbierta()) return;
    // The full names end differently, as in "dentro_modelo" and "dentro_img", so their heads are
    // compared.
    if (gametext::head(gamesprites::name(img1.get())) == gametext::head(gamesprites::name(img2.get()))) {
        // Closed before the next wait, so a second tap cannot advance index twice.
        cerrarRonda();
        play(soundAcierto);
        ++index;
        startStep(showNewTarget());
    } else {
        play(soundFallo);
    }
}

void PosicionesScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "img1", img1);
    ctx.ref(d, "img2", img2);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
}

void PosicionesScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    eng::remapRef(img1, map);
    eng::remapRef(img2, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
}

const eng::HandlerTable& PosicionesScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("masImg1", &PosicionesScript::masImg1)
                              .on("menosImg1", &PosicionesScript::menosImg1)
                              .on("corregir", &PosicionesScript::corregir)
                              .on("callSplash", &PosicionesScript::callSplash);
    return t;
}
