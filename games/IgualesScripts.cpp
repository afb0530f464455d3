/*
 * Runs the six rounds of the two picture games. start shuffles the sets and launches
 * showNewTarget, which waits, deals a round onto the places and opens it. checkTouch judges the
 * taps and, once the round is won, closes it, advances index and launches showNewTarget again. The
 * derived games supply the sets, the deal and the win test, while index, tocados and aTocar are
 * the state these steps share.
 */
#include "games/IgualesScripts.h"

#include "games/GameSprites.h"

#include <core/GameState.h>

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Tween.h>

void HelpElementoBase::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "check", check);
    eng::get(d, "isCorrect", isCorrect);
}

void HelpElementoBase::remap(const eng::CloneMap& map) {
    eng::remapRef(check, map);
}

void PicturePlacesGame::start() {
    imagenes = sets();
    shuffle(imagenes);
    index = 1;
    showInfo();
    startStep(showNewTarget());
}

eng::Step PicturePlacesGame::showNewTarget() {
    tocados = 0;
    co_await eng::seconds(kWait);
    // index counts from 1, so it is 7 after the sixth win; that pass ends the game and leaves the
    // round closed.
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    // index - 1 runs from 0 to 5, so each round takes another of the six shuffled sets. sets()
    // must return at least kRounds entries.
    auto r = round(imagenes[size_t(index - 1)], int(sitios.size()));
    aTocar = r.aTocar;
    showTarget(r.target);
    for (size_t j = 0; j < sitios.size(); ++j) {
        auto* place = sitios[j].get();
        if (!place) continue;
        gamesprites::show(place, r.names[j]);
        auto* help = place->getComponent<HelpElementoBase>();
        if (help && help->check) help->check->setActive(false);
        place->setActive(true);
        if (help) {
            // Judged by name, so every place that shows the target is correct, wherever the
            // shuffle put it.
            help->isCorrect = r.names[j] == r.target;
            help->encontrado = false;
        }
    }
    // Counts the rounds done, not the one shown: at index 3 the bar is 2 / 6 and the star at 2 *
    // 53 - 155 = -49.
    setProgress(Progreso::Redondeado, index - 1, kRounds);
    // Opened last, so taps during the wait count nothing and no tap meets the previous round's
    // flags.
    abrirRonda();
}

void PicturePlacesGame::checkTouch(eng::GameObject* item) {
    if (!rondaAbierta()) return;
    auto* help = item ? item->getComponent<HelpElementoBase>() : nullptr;
    if (help && help->isCorrect) {
        play(soundAcierto);
        if (help->check) help->check->setActive(true);
        // A picture found counts once.
        if (!help->encontrado) ++tocados;
        help->encontrado = true;
    } else {
        play(soundFallo);
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::OutElastic;
        if (item) eng::shakeScale(item, {0.2f, 0.2f, 0}, def);
    }
    // Closing the round in the same tap that wins it keeps further taps during the next wait from
    // advancing index again.
    if (won() && cerrarRonda()) {
        ++index;
        startStep(showNewTarget());
    }
}

void PicturePlacesGame::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.refs(d, "sitios", sitios);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
}

void PicturePlacesGame::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto& s : sitios)
        eng::remapRef(s, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
}

const eng::HandlerTable& PicturePlacesGame::handlers() const {
    // Extends the base table, so the screen can still call showInfo, hideInfo and the way back on
    // these games.
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("checkTouch", &PicturePlacesGame::checkTouch)
                              .on("callSplash", &PicturePlacesGame::callSplash);
    return t;
}

std::vector<std::string> RecursosIgualesScript::sets() const {
    return iguales::equalSets(GameState::Instance().activeUserUnit);
}

iguales::Round RecursosIgualesScript::round(const std::string& set, int places) {
    return iguales::equalRound(set, places, sortear);
}

void RecursosIgualesScript::showTarget(const std::string& target) {
    if (!patron1) return;
    gamesprites::show(patron1.get(), target);
    patron1->setActive(true);
}

void RecursosIgualesScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    PicturePlacesGame::load(d, ctx);
    ctx.ref(d, "patron1", patron1);
}

void RecursosIgualesScript::remap(const eng::CloneMap& map) {
    PicturePlacesGame::remap(map);
    eng::remapRef(patron1, map);
}

iguales::Round DiferenteScript::round(const std::string& set, int places) {
    return iguales::oddRound(set, places, sortear);
}
