/*
 * Turns birds in steps of 45 degrees until those on show face the same way as an arrow.
 * showNewTarget resets the page, gives the birds random angles, hides some, flips the arrow and
 * opens the round. pajaroTocado turns the touched bird and has checkOrientation compare the
 * visible ones; when all agree, the page slides away and the next round is started. The angles
 * live in angulos_, in step with ventanas, and in direccionAngulo_; the objects' rotations are
 * written from them. start has to run first, because it sizes angulos_.
 */
#include "games/DireccionalidadScript.h"

#include "games/DireccionRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Tween.h>

#include <cmath>

namespace {
void setAngle(eng::GameObject* o, float angle) {
    if (!o) return;
    auto r = o->localRotation();
    r.z = angle;
    o->setLocalRotation(r);
}
} // namespace

void DireccionalidadScript::start() {
    index = 1;
    angulos_.clear();
    // Angles from the screen data, snapped to whole turns of 45 degrees once.
    auto snap = [](float a) { return direccion::turned(std::round(a / 45.f) * 45.f, 0); };
    for (auto& b : ventanas)
        angulos_.push_back(b ? snap(b->localRotation().z) : 0.f);
    direccionAngulo_ = direcion ? snap(direcion->localRotation().z) : 0.f;
    showInfo();
    startStep(showNewTarget());
}

void DireccionalidadScript::turnBird(size_t k, float by) {
    // Worked out from the stored angle and not read back from the object, so rounding in the
    // engine's rotation cannot build up over many turns.
    angulos_[k] = direccion::turned(angulos_[k], by);
    setAngle(ventanas[k].get(), angulos_[k]);
}

eng::Step DireccionalidadScript::showNewTarget() {
    co_await eng::seconds(kWait);
    if (pantalla) {
        pantalla->setActive(false);
        // Brings back the page that the last round slid aside. The slide takes 3 s and kWait is
        // 3.25 s, so the tween has ended before the position is set.
        pantalla->setLocalPosition({0, 11, 0});
    }
    pajarosAlienasr = 0;
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    for (size_t k = 0; k < ventanas.size(); ++k) {
        // Birds hidden in the previous round come back before new ones are chosen.
        if (ventanas[k]) ventanas[k]->setActive(true);
        // Adds 0 to 9 steps to the bird's present angle: 90 with a draw of 7 gives 405, stored as
        // 45.
        turnBird(k, 45.f * float(sortear(0, 10)));
    }
    auto hidden = direccion::hiddenBirds(int(ventanas.size()), sortear);
    for (size_t k = 0; k < ventanas.size(); ++k)
        if (hidden[k] && ventanas[k]) ventanas[k]->setActive(false);
    if (pantalla) pantalla->setActive(true);
    // Counted after the hiding, as this is the number of birds checkOrientation has to find
    // aligned.
    for (auto& b : ventanas)
        if (b && b->activeSelf()) ++pajarosAlienasr;
    // The arrow swings between two opposite directions from round to round, so one that starts at
    // 0 points to 180 in the first round.
    direccionAngulo_ = direccion::turned(direccionAngulo_, 180);
    if (direcion) {
        setAngle(direcion.get(), direccionAngulo_);
        direcion->setActive(true);
    }
    setProgress(Progreso::Exacto, index - 1, kRounds);
    abrirRonda();
}

void DireccionalidadScript::pajaroTocado(eng::GameObject* pajaro) {
    if (!rondaAbierta()) return;
    play(click);
    // An object that is not in the list turns nothing, though the click and the check still
    // happen.
    for (size_t k = 0; k < ventanas.size(); ++k)
        if (ventanas[k] == pajaro) turnBird(k, 45);
    checkOrientation();
}

void DireccionalidadScript::checkOrientation() {
    int ok = 0;
    for (size_t k = 0; k < ventanas.size(); ++k) {
        // Hidden birds keep their random angles and must not count, or one could stand in for a
        // visible bird that is still wrong.
        if (!ventanas[k] || !ventanas[k]->activeSelf()) continue;
        eng::Log::info("pajarracoAux: " + std::to_string(int(angulos_[k])) +
                       ", direcion: " + std::to_string(int(direccionAngulo_)));
        if (direccion::faces(direccionAngulo_, angulos_[k])) ++ok;
    }
    // The round is closed only once the birds agree; taps during the slide and the wait are then
    // ignored.
    if (ok >= pajarosAlienasr && cerrarRonda()) {
        play(acierto);
        // Raised before the step starts, since showNewTarget compares it with kRounds to decide on
        // the ending.
        ++index;
        if (pantalla) {
            eng::TweenDef def;
            def.time = 3.0f;
            def.ease = eng::Ease::Linear;
            auto p = pantalla->position();
            // The page leaves along the arrow's axis: to x = -1500 for an arrow at 0, to 1500
            // otherwise.
            p.x = int(std::floor(direccionAngulo_)) == 0 ? -1500.f : 1500.f;
            eng::moveTo(pantalla.get(), p, def);
        }
        startStep(showNewTarget());
    }
    eng::Log::info("pajarosOk: " + std::to_string(ok) +
                   ", pajarosAlienasr: " + std::to_string(pajarosAlienasr));
}

eng::Step DireccionalidadScript::callSplash() {
    co_await eng::nextFrame();
    startExito();
}

void DireccionalidadScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "direcion", direcion);
    ctx.ref(d, "pantalla", pantalla);
    ctx.refs(d, "ventanas", ventanas);
    ctx.ref(d, "acierto", acierto);
    ctx.ref(d, "click", click);
}

void DireccionalidadScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    eng::remapRef(direcion, map);
    eng::remapRef(pantalla, map);
    // The list is remapped entry by entry, so each bird reference of a cloned game goes through
    // the clone map.
    for (auto& v : ventanas)
        eng::remapRef(v, map);
    eng::remapRef(acierto, map);
    eng::remapRef(click, map);
}

const eng::HandlerTable& DireccionalidadScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("pajaroTocado", &DireccionalidadScript::pajaroTocado)
                              .on("callSplash", &DireccionalidadScript::callSplash);
    return t;
}
