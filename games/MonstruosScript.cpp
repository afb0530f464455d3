/*
 * Runs the monsters game as a loop of timed steps. showNewTarget deals a round and opens it, touch
 * uncovers one place, and checkMonster then either closes the round and starts the next deal or,
 * with no lives left, starts the fail splash. index, monstruo, mapaSolucion and vidasDisponibles
 * carry the round between these steps, so they are set before abrirRonda lets taps count.
 */
#include "games/MonstruosScript.h"

#include "games/GameSprites.h"
#include "games/MonstruosRules.h"

#include <core/ExitoScript.h>

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>

void MonstruosScript::start() {
    index = 1;
    guiaImagenes.clear();
    // One name for each of the kRounds rounds, m1 to m6; shuffled once, so no monster comes twice
    // in a game.
    for (int k = 1; k <= 6; ++k)
        guiaImagenes.push_back("m" + std::to_string(k));
    shuffle(guiaImagenes);
    showInfo();
    startStep(showNewTarget());
}

eng::Step MonstruosScript::showNewTarget() {
    co_await eng::seconds(kWait);
    gamesprites::show(cartaMonstruo.get(), "card_reverso");
    for (auto& c : reticula)
        gamesprites::show(c.get(), "pixel_alfa");
    vidasDisponibles = monstruos::kLives;
    for (auto& v : vidas)
        if (v) v->setActive(true);
    // Tested after the board is cleared, so the last monster's parts are gone before the end
    // screen starts.
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    setProgress(Progreso::Redondeado, index - 1, kRounds);
    monstruo = guiaImagenes[size_t(index - 1)];
    // A draw of 1 puts the parts at places 1, 4 and 7.
    mapaSolucion = monstruos::solutionMap(sortear(0, 3));
    gamesprites::show(cartaMonstruo.get(), "card_" + monstruo);
    // Every button adds an entry, a null one too, so places has an index for each button. Only the
    // buttons move, not the cells of reticula, so the spot to tap for a given place can change
    // from round to round.
    std::vector<eng::Vec3> places;
    for (auto& b : botones)
        places.push_back(b ? b->localPosition() : eng::Vec3{});
    shuffle(places);
    for (size_t k = 0; k < botones.size(); ++k)
        if (botones[k]) botones[k]->setLocalPosition(places[k]);
    abrirRonda();
}

eng::Step MonstruosScript::touch(int k) {
    if (k < 0 || k >= 9 || !rondaAbierta()) co_return;
    eng::GameObject* cell = size_t(k) < reticula.size() ? reticula[size_t(k)].get() : nullptr;
    if (mapaSolucion[size_t(k)] == "true") {
        gamesprites::show(cell, monstruos::partSprite(monstruo, k));
        play(acierto);
    } else {
        // The life goes before the wait, so another tap judged during the half second already sees
        // the lower count.
        --vidasDisponibles;
        co_await eng::seconds(0.5f);
        play(fallo);
        // Looked up again because the list or its object may have changed during the wait.
        cell = size_t(k) < reticula.size() ? reticula[size_t(k)].get() : nullptr;
        gamesprites::show(cell, monstruos::wrongSprite(k));
    }
    checkMonster();
}

void MonstruosScript::checkMonster() {
    eng::Log::info("Comproibamos: " + std::to_string(vidasDisponibles));
    for (size_t i = 0; i < vidas.size(); ++i)
        if (vidas[i]) vidas[i]->setActive(int(i) < vidasDisponibles);
    // The round is lost once: the fail splash shows one time and later taps count nothing.
    if (vidasDisponibles <= 0) {
        if (cerrarRonda()) startStep(callfalloPrefab());
        return;
    }
    // The count is taken from the sprites on show, so tapping a found place again shows the same
    // part and adds nothing.
    std::vector<std::string> cells;
    for (auto& c : reticula)
        cells.push_back(gamesprites::name(c.get()));
    if (monstruos::partsFound(cells, monstruo) >= 3 && cerrarRonda()) {
        gamesprites::show(cartaMonstruo.get(), "card_" + monstruo);
        ++index;
        startStep(showNewTarget());
    }
}

eng::Step MonstruosScript::callfalloPrefab() {
    co_await eng::seconds(0.05f);
    auto* splash = falloPrefab ? falloPrefab->getComponent<ExitoScript>() : nullptr;
    if (!splash) {
        eng::Log::error("El juego no tiene pantalla de fallo");
        co_return;
    }
    startStep(splash->showExito());
}

eng::Step MonstruosScript::callSplash() {
    co_await eng::seconds(kSplashWait);
    startExito();
}

void MonstruosScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "falloPrefab", falloPrefab);
    ctx.ref(d, "cartaMonstruo", cartaMonstruo);
    ctx.refs(d, "vidas", vidas);
    ctx.refs(d, "reticula", reticula);
    ctx.refs(d, "botones", botones);
    ctx.ref(d, "acierto", acierto);
    ctx.ref(d, "fallo", fallo);
}

void MonstruosScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    eng::remapRef(falloPrefab, map);
    eng::remapRef(cartaMonstruo, map);
    for (auto* list : {&vidas, &reticula, &botones})
        for (auto& v : *list)
            eng::remapRef(v, map);
    eng::remapRef(acierto, map);
    eng::remapRef(fallo, map);
}

// Built once, on the first call, and then shared by all instances; the lambda needs this only to
// reach the base class's table.
const eng::HandlerTable& MonstruosScript::handlers() const {
    static const auto t = [this] {
        auto h = eng::HandlerTable::extend(JuegoBaseScript::handlers());
        h.on("callSplash", &MonstruosScript::callSplash);
        h.on("callfalloPrefab", &MonstruosScript::callfalloPrefab);
        h.on("touch1", &MonstruosScript::touch1);
        h.on("touch2", &MonstruosScript::touch2);
        h.on("touch3", &MonstruosScript::touch3);
        h.on("touch4", &MonstruosScript::touch4);
        h.on("touch5", &MonstruosScript::touch5);
        h.on("touch6", &MonstruosScript::touch6);
        h.on("touch7", &MonstruosScript::touch7);
        h.on("touch8", &MonstruosScript::touch8);
        h.on("touch9", &MonstruosScript::touch9);
        return h;
    }();
    return t;
}
