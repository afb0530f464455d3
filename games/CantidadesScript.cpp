/*
 * Shows a number of equal pictures and counts the taps on them until they match the round's
 * quantity. start shuffles the quantities for the level, and showNewTarget places that many clones
 * and prepares the hidden numeral. objetoTocado counts a tap, and on the last one reveals the
 * numeral, advances index and starts either the next round or callSplash. index is both the
 * position in the shuffled list and the number of rounds finished.
 */
#include "CantidadesScript.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Tween.h>
#include <engine/UI.h>

namespace {
eng::Sprite* spriteOf(const eng::GameObject* o) {
    return o ? o->getComponent<eng::Sprite>() : nullptr;
}
} // namespace

// Level 1 gives 1 to 3, level 2 gives 1 to 6 and other levels 1 to 9. In the last case six rounds
// use six of the nine shuffled quantities, so three stay out of a game.
std::vector<std::string> CantidadesScript::countsFor(int level) {
    int to = level == 1 ? 3 : level == 2 ? 6 : 9;
    std::vector<std::string> out;
    for (int n = 1; n <= to; ++n)
        out.push_back(std::to_string(n));
    return out;
}

const std::array<eng::Vec3, 9>& CantidadesScript::places() {
    static const std::array<eng::Vec3, 9> p{{{158, 585, 1},
                                             {378, 585, 1},
                                             {600, 585, 1},
                                             {158, 397, 1},
                                             {378, 397, 1},
                                             {600, 397, 1},
                                             {158, 209, 1},
                                             {378, 209, 1},
                                             {600, 209, 1}}};
    return p;
}

void CantidadesScript::start() {
    showInfo();
    imagenes = {"disco", "estrella", "llave", "manzana", "nube", "paraguas", "polo", "reloj", "sol"};
    index = 0;
    // The list must exist and be shuffled before the first round reads its entry at index.
    abcdario = countsFor(nivel());
    shuffle(abcdario);
    startStep(showNewTarget());
}

eng::Step CantidadesScript::showNewTarget() {
    tocados = 0;
    co_await eng::seconds(kWait);
    // The counted pictures and their numeral stay on screen during the wait and go only now.
    clearClones(kCopyName);
    if (index >= int(abcdario.size())) co_return;
    count_ = toInt(abcdario[size_t(index)]);
    if (numeroAMostrar) {
        // Scaled to nothing as well as hidden, so that the tween in objetoTocado can grow it from
        // zero. Its picture is set already, under the name of the number, such as "4".
        numeroAMostrar->setLocalScale({0, 0, 0});
        numeroAMostrar->setActive(false);
        if (auto* sp = spriteOf(numeroAMostrar.get())) sp->setSprite(std::to_string(count_));
    }
    imagenUsada = imagenes[size_t(sortear(0, int(imagenes.size())))];
    // A fresh copy of the nine places each round. A place is erased once used, so two pictures
    // cannot share one, and nine places are enough for the largest quantity.
    std::vector<eng::Vec3> free(places().begin(), places().end());
    for (int i = 0; i < count_ && !free.empty() && prefab; ++i) {
        auto* copy = eng::engine().clone(*prefab, prefab->parent());
        copy->setName(kCopyName);
        if (auto* sp = spriteOf(copy)) sp->setSprite(imagenUsada);
        size_t at = size_t(sortear(0, int(free.size())));
        copy->setPosition(free[at]);
        free.erase(free.begin() + long(at));
        copy->setActive(true);
    }
    eng::Log::info("Cantidades ronda " + std::to_string(index + 1) + ": " + std::to_string(count_) + " " +
                   imagenUsada);
    // index rounds are finished at this point, so the first round shows 0 and the third shows 2.
    setProgress(Progreso::Calculado, index, roundsFor(nivel()));
}

void CantidadesScript::objetoTocado(eng::GameObject* item) {
    tocados += 1;
    play(click);
    if (item) {
        // The touched look is a second sprite named after the picture: "sol" becomes "sol_act".
        if (auto* sp = spriteOf(item)) sp->setSprite(imagenUsada + "_act");
        // Switched off so that the same picture is not tapped and counted again.
        if (auto* ui = item->getComponent<eng::UIItem>()) ui->enabled = false;
    }
    // Only the tap that brings the count level with the quantity goes on to finish the round.
    if (tocados != count_) return;
    index += 1;
    play(acierto);
    if (numeroAMostrar) {
        numeroAMostrar->setActive(true);
        eng::TweenDef def;
        def.time = 0.15f;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(numeroAMostrar.get(), {1, 1, 1}, def);
    }
    int level = nivel();
    // The limits agree with roundsFor: 3 rounds at level 1, otherwise 6. index was raised above,
    // so it already includes the round just won.
    if ((level == 1 && index == 3) || (index == 6 && level != 1))
        startStep(callSplash());
    else
        startStep(showNewTarget());
}

eng::Step CantidadesScript::callSplash() {
    co_await eng::seconds(kSplashWait);
    // The final round does not pass through showNewTarget again, so the full bar, such as 3 of 3,
    // is set here before the splash.
    setProgress(Progreso::Calculado, index, roundsFor(nivel()));
    startExito();
}

void CantidadesScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "numeroAMostrar", numeroAMostrar);
    ctx.ref(d, "prefab", prefab);
    ctx.ref(d, "click", click);
    ctx.ref(d, "acierto", acierto);
}

void CantidadesScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, numeroAMostrar, prefab, click, acierto);
}

const eng::HandlerTable& CantidadesScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &CantidadesScript::showNewTarget)
                              .on("objetoTocado", &CantidadesScript::objetoTocado)
                              .on("callSplash", &CantidadesScript::callSplash);
    return t;
}
