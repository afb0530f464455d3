/*
 * Runs three drag games on one pattern: start resets index and starts showNewTarget, which waits,
 * deals a round and opens it; a finished round is closed, raises index and starts showNewTarget
 * again, until index passes kRounds. Ordenar2Script keeps the base's touch handling and round loop
 * and replaces the picture list, the set-up and the judging of a drop. Ordenar3Script has its own
 * versions of these steps: it drags the cards themselves, held in arratrable, and counts filled
 * windows in tocados.
 */
#include "games/OrdenarScripts.h"

#include "games/GameSprites.h"
#include "games/OrdenarRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Tween.h>
#include <engine/UI.h>

#include <algorithm>
#include <engine/UI.h>

#include <algorithm>

namespace {
constexpr int kBegan = 0, kMoved = 1, kEnded = 3;
} // namespace

std::vector<std::string> OrdenarScript::pictures() const {
    return ordenar::sizePictures();
}

void OrdenarScript::start() {
    index = 1;
    // pictures is virtual, so the second game comes through here with its own list.
    imagenes = pictures();
    shuffle(imagenes);
    showInfo();
    startStep(showNewTarget());
}

void OrdenarScript::update() {
    updateScrollArrows();
    // The arrows stay up to date under the info panel, but touches are not polled until it is
    // closed.
    if (info && info->activeSelf()) return;
    pollTouches();
}

eng::Step OrdenarScript::showNewTarget() {
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    // Positions 1 to 6 of the shuffled list; the first entry is never used.
    setUpRound(imagenes[size_t(index) % imagenes.size()]);
    // Opened last: stripTouch starts no drag and judges no drop before solucion belongs to the new
    // round.
    abrirRonda();
}

void OrdenarScript::setUpRound(const std::string& name) {
    // For "01_largo_gran" the row shows "modelo_largo", "modelo_corto" and "01_largo_med", and
    // waits for "01_largo_peq"; imgSol shows "pixel_alfa" until that is dropped on it.
    auto row = ordenar::row(name);
    gamesprites::show(imgSol.get(), "pixel_alfa");
    gamesprites::show(imgMed.get(), row.med);
    gamesprites::show(img1.get(), row.img1);
    gamesprites::show(img2.get(), row.img2);
    solucion = row.solucion;
    eng::Log::info("solucion: " + solucion);
    setProgress(Progreso::Redondeado, index - 1, kRounds);
}

void OrdenarScript::HandleTouch(int, eng::Vec3 p, int phase) {
    stripTouch(p, phase);
}

// A drag starts only inside the strip and in an open round, with the first item that is hit and
// that dragBegin accepts. If the round has closed by the time the finger lifts, the drag is ended
// without being judged.
void OrdenarScript::stripTouch(eng::Vec3 p, int phase) {
    if (phase == kBegan) {
        if (!insideStrip(p.x) || !rondaAbierta()) return;
        for (auto& a : animalicos)
            if (hits(a.get(), p) && dragBegin(a.get())) break;
    } else if (phase == kMoved) {
        dragMove(p);
    } else if (phase == kEnded && dragShown()) {
        if (rondaAbierta())
            drop(p);
        else
            dragEnd();
    }
}

void OrdenarScript::drop(eng::Vec3 p) {
    if (hits(imgSol.get(), p)) {
        eng::Log::info("vamos a comprobar");
        // cerrarRonda comes last in the test, so a wrong picture leaves the round open for another
        // try.
        if (gamesprites::name(objTocado.get()) == solucion && cerrarRonda()) {
            gamesprites::show(imgSol.get(), solucion);
            dragEnd();
            ++index;
            play(soundAcierto);
            startStep(showNewTarget());
            return;
        }
    }
    // Reached by a wrong picture and by a drop that misses imgSol alike; both play the fail sound.
    dragEnd();
    play(soundFallo);
}

void OrdenarScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "img1", img1);
    ctx.ref(d, "img2", img2);
    ctx.ref(d, "imgMed", imgMed);
    ctx.ref(d, "imgSol", imgSol);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
    ctx.refs(d, "animalicos", animalicos);
}

// Each ref read in load has its line here; a new one needs both.
void OrdenarScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* r : {&img1, &img2, &imgMed, &imgSol})
        eng::remapRef(*r, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
    for (auto& a : animalicos)
        eng::remapRef(a, map);
}

// One table for the whole class, built on the first call. Ordenar2Script adds no handlers, so it
// uses this one too.
const eng::HandlerTable& OrdenarScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("callSplash", &OrdenarScript::callSplash)
                              .on("scrollMas", &OrdenarScript::scrollMas)
                              .on("scrollMenos", &OrdenarScript::scrollMenos);
    return t;
}

void OrdenarScript::scrollBy(float step) {
    if (scroll) scroll->setValue(std::clamp(scroll->value() + step, 0.f, 1.f));
}

std::vector<std::string> Ordenar2Script::pictures() const {
    return ordenar::size2Pictures();
}

void Ordenar2Script::setUpRound(const std::string& name) {
    auto row = ordenar::row(name);
    // Both slots are cleared and get their colliders back, since drop switches them off on a
    // filled slot.
    for (auto* slot : {&imgSol, &imgSol2}) {
        gamesprites::show(slot->get(), "pixel_alfa");
        gamesprites::setColliders(slot->get(), true);
    }
    gamesprites::show(imgMed.get(), row.med);
    gamesprites::show(img1.get(), row.img1);
    gamesprites::show(img2.get(), row.img2);
    // This game asks for both sizes: "01_alto_gran" puts "01_alto_peq" in solucion and its own
    // name in solucion2.
    solucion = row.solucion;
    solucion2 = name;
    tocados = 0;
    eng::Log::info("solucion: " + solucion + ", solucion2: " + solucion2);
    setProgress(Progreso::Exacto, index - 1, kRounds);
}

void Ordenar2Script::drop(eng::Vec3 p) {
    std::string held = gamesprites::name(objTocado.get());
    bool first = false;
    if (hits(imgSol.get(), p)) {
        eng::Log::info("vamos a comprobar");
        if (held == solucion) {
            gamesprites::show(imgSol.get(), solucion);
            gamesprites::setColliders(imgSol.get(), false);
            ++tocados;
            first = true;
        }
    }
    if (hits(imgSol2.get(), p)) {
        eng::Log::info("vamos a comprobar");
        if (held == solucion2) {
            gamesprites::show(imgSol2.get(), solucion2);
            gamesprites::setColliders(imgSol2.get(), false);
            ++tocados;
            dragEnd();
            play(soundAcierto);
        }
    }
    // A match on the second slot has already ended the drag, so this settles what is left: a match
    // on the first slot, or a mistake.
    if (dragShown()) {
        dragEnd();
        play(first ? soundAcierto : soundFallo);
    }
    // Two filled slots finish the round; after one, it stays open for the other picture.
    if (tocados > 1 && cerrarRonda()) {
        ++index;
        startStep(showNewTarget());
    }
}

void Ordenar2Script::load(const eng::Json& d, eng::LoadContext& ctx) {
    OrdenarScript::load(d, ctx);
    ctx.ref(d, "imgSol2", imgSol2);
}

void Ordenar2Script::remap(const eng::CloneMap& map) {
    OrdenarScript::remap(map);
    eng::remapRef(imgSol2, map);
}

void Ordenar3Script::start() {
    guiaImagenes.clear();
    for (int k = 0; k < 10; ++k)
        guiaImagenes.push_back(k);
    index = 1;
    showInfo();
    startStep(showNewTarget());
}

void Ordenar3Script::update() {
    pollTouches();
}

eng::Step Ordenar3Script::showNewTarget() {
    tocados = 0;
    co_await eng::seconds(kWait);
    if (index >= kRounds + 1) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    // The start is 0 to 6, so the highest window number is 9.
    numeros = ordenar::windowNumbers(sortear(0, 7));
    for (size_t i = 0; i < ventanas.size() && i < numeros.size(); ++i) {
        auto* w = ventanas[i].get();
        if (!w) continue;
        gamesprites::show(w, std::to_string(numeros[i]));
        // The window already carries its number but is scaled to nothing; the right card brings it
        // back to full size.
        if (auto* s = w->getComponent<eng::Sprite>()) s->scale = {0, 0};
        w->setActive(true);
        gamesprites::setColliders(w, true);
    }
    // Shuffled only after the windows are dealt, so these keep rising order while the cards get
    // the same numbers mixed.
    shuffle(numeros);
    for (size_t i = 0; i < arrastrables.size() && i < numeros.size(); ++i) {
        if (!arrastrables[i]) continue;
        gamesprites::show(arrastrables[i].get(), std::to_string(numeros[i]));
        arrastrables[i]->setActive(true);
    }
    setProgress(Progreso::Exacto, index - 1, kRounds);
    abrirRonda();
}

void Ordenar3Script::HandleTouch(int, eng::Vec3 p, int phase) {
    if (phase == kBegan) {
        if (!rondaAbierta()) return;
        // No break here: where cards overlap, the last one in the list is picked up.
        for (auto& c : arrastrables)
            if (hits(c.get(), p)) {
                arratrable = c;
                initPos = c->position();
            }
    } else if (phase == kMoved) {
        if (arratrable) arratrable->setPosition({p.x, p.y, -3});
    } else if (phase == kEnded && arratrable) {
        eng::Log::info("soltamos " + gamesprites::name(arratrable.get()));
        bool filled = false;
        std::string card = gamesprites::name(arratrable.get());
        for (auto& w : ventanas) {
            if (!hits(w.get(), p) || gamesprites::name(w.get()) != card) continue;
            if (auto* s = w->getComponent<eng::Sprite>()) s->scale = {1, 1};
            gamesprites::setColliders(w.get(), false);
            ++tocados;
            arratrable->setActive(false);
            filled = true;
        }
        auto back = eng::Vec3{initPos.x, initPos.y, arratrable->position().z};
        if (filled) {
            play(aciertoSound);
            // Already inactive, the card still goes home, so the next deal shows it at its old
            // place.
            arratrable->setPosition(back);
        } else {
            play(fallo);
            eng::TweenDef def;
            def.time = 0.2f;
            def.ease = eng::Ease::InBack;
            eng::moveTo(arratrable.get(), back, def);
        }
        if (tocados == 4 && cerrarRonda()) {
            ++index;
            startStep(showNewTarget());
        }
        // carrying reports a drag for as long as this ref is set.
        arratrable.reset();
    }
}

eng::Step Ordenar3Script::callSplash() {
    co_await eng::nextFrame();
    startExito();
}

void Ordenar3Script::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.refs(d, "ventanas", ventanas);
    ctx.refs(d, "arrastrables", arrastrables);
    ctx.ref(d, "aciertoSound", aciertoSound);
    ctx.ref(d, "fallo", fallo);
}

void Ordenar3Script::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* list : {&ventanas, &arrastrables})
        for (auto& v : *list)
            eng::remapRef(v, map);
    eng::remapRef(aciertoSound, map);
    eng::remapRef(fallo, map);
}

const eng::HandlerTable& Ordenar3Script::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(JuegoBaseScript::handlers()).on("callSplash", &Ordenar3Script::callSplash);
    return t;
}
