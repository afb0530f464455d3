/*
 * Runs a game of popping bubbles that carry a given digit. start shuffles the level's digits into
 * abcdario, and index walks through that list, one target per round. showNewTarget fills the
 * screen and restarts the metronome, which keeps changing each bubble's gravity. A tapped bubble
 * asks its parent's checkBubble, which counts the hit and, on the round's last one, starts either
 * the next round or the ending. The physics gravity is shared with the rest of the engine, so it
 * is saved on start and restored on destroy.
 */
#include "BanyoLetrasScript.h"

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

namespace {
// Accepts nullptr, so callers can pass an unset reference and test only the result.
eng::Sprite* spriteOf(const eng::GameObject* o) {
    return o ? o->getComponent<eng::Sprite>() : nullptr;
}
} // namespace

void BurbujaBanyoScript::updateLetra() {
    eng::Log::info("letra.ToString(): " + letra);
    if (auto* sp = spriteOf(letraSprite.get())) sp->setSprite(letra);
}

void BurbujaBanyoScript::update() {
    // A bubble is popped by a tap: it never carries, so a later finger always takes over.
    JuegoBaseScript::pollTouches(finger_, {},
                                 [this](int id, eng::Vec3 at, int phase) { HandleTouch(id, at, phase); });
}

// A tap needs both ends on the bubble: phase 0 inside the circle arms tocada, and phase 3 inside
// it pops. A finger that slides in from outside does nothing, and one that ends outside disarms
// the bubble.
void BurbujaBanyoScript::HandleTouch(int, eng::Vec3 p, int phase) {
    auto* circle = gameObject()->getComponent<eng::CircleCollider>();
    bool on = circle && circle->isActive() && circle->contains({p.x, p.y});
    if (phase == 0) {
        if (on) tocada = true;
    } else if (phase == 3) {
        if (on && tocada)
            startStep(pressed());
        else
            tocada = false;
    }
}

eng::Step BurbujaBanyoScript::pressed() {
    // checkBubble changes the round's count, so it is asked once per tap and only while a target
    // is left; a wrong digit just plays the failure sound.
    auto* game = parent.get();
    if (!game || game->pastTheEnd()) co_return;
    if (!game->checkBubble(letra)) {
        if (falloAudio) falloAudio->play();
        co_return;
    }
    if (burbujaExplotada) burbujaExplotada->setActive(true);
    // The sprite is shrunk to nothing rather than the object switched off, as burbujaExplotada has
    // to show for the next 0.15 seconds.
    if (auto* sp = spriteOf(gameObject())) sp->scale = {0, 0};
    if (letraSprite) letraSprite->setActive(false);
    co_await eng::seconds(0.15f);
    if (aciertoAudio) aciertoAudio->play();
    gameObject()->setActive(false);
}

void BurbujaBanyoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    eng::get(d, "letra", letra);
    ctx.ref(d, "letraSprite", letraSprite);
    ctx.ref(d, "burbujaExplotada", burbujaExplotada);
    ctx.ref(d, "aciertoAudio", aciertoAudio);
    ctx.ref(d, "falloAudio", falloAudio);
    ctx.ref(d, "parent", parent);
}

void BurbujaBanyoScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remapAll(map, letraSprite, burbujaExplotada, aciertoAudio, falloAudio, parent);
}

const eng::HandlerTable& BurbujaBanyoScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("updateLetra", &BurbujaBanyoScript::updateLetra)
                              .on("pressed", &BurbujaBanyoScript::pressed);
    return t;
}

std::vector<std::string> BanyoLetrasScript::digitsFor(int level) {
    // Level 1 gives "1" to "3", level 2 "1" to "6" and level 3 "0" to "9".
    int from = level == 3 ? 0 : 1, to = level == 1 ? 3 : level == 2 ? 6 : 9;
    std::vector<std::string> out;
    for (int d = from; d <= to; ++d)
        out.push_back(std::to_string(d));
    return out;
}

void BanyoLetrasScript::start() {
    if (auto* ph = eng::engine().system<eng::PhysicsSystem>()) {
        oldGravity_ = ph->gravity();
        ph->setGravity(gravedad);
        gravitySet_ = true;
    }
    showInfo();
    index = 0;
    // The list must be filled and shuffled before showNewTarget reads its target from it.
    abcdario = digitsFor(nivel());
    shuffle(abcdario);
    std::string text;
    for (auto& d : abcdario)
        text += (text.empty() ? "" : ", ") + d;
    eng::Log::info("abcdario: " + text);
    startStep(showNewTarget());
}

void BanyoLetrasScript::onDestroy() {
    // Without a physics system in start, oldGravity_ was never filled and must not be applied.
    if (!gravitySet_) return;
    // The engine may already be gone when this runs, hence currentOrNull.
    if (auto* e = eng::Engine::currentOrNull())
        if (auto* ph = e->system<eng::PhysicsSystem>()) ph->setGravity(oldGravity_);
}

eng::GameObject* BanyoLetrasScript::makeBubble(const std::string& digit) {
    if (!burbujaPrefab) return nullptr;
    auto* b = eng::engine().clone(*burbujaPrefab, burbujaPrefab->parent());
    // The shared name is how deleteAllBubbles finds the copies, even once pompas is empty.
    b->setName(kCopyName);
    // Below the ceiling, which keeps the bubbles off the bar, the back button and the target.
    float x = float(sortear(91, 933)), y = float(sortear(91, 574));
    b->setPosition({x, y, -5});
    if (auto* s = b->getComponent<BurbujaBanyoScript>()) {
        s->parent = this;
        // letra has to be set before updateLetra, which picks the sprite from it.
        s->letra = digit;
        s->updateLetra();
    }
    b->setActive(true);
    pompas.emplace_back(b);
    return b;
}

eng::Step BanyoLetrasScript::showNewTarget() {
    // Emptying the list stops the metronome from steering the old bubbles. They stay on screen for
    // kWait, 0.5 seconds, which leaves the last popped one time for its 0.15 second burst before
    // deleteAllBubbles removes them.
    pompas.clear();
    co_await eng::seconds(kWait);
    aciertos = 0;
    deleteAllBubbles();
    if (index >= int(abcdario.size())) co_return;
    const std::string target = abcdario[size_t(index)];
    if (auto* sp = spriteOf(letraAmostrar.get())) sp->setSprite(target);
    if (letraAmostrar) letraAmostrar->setActive(true);
    // With numNumeros at 4, for example, four bubbles carry the target and the other six carry
    // different digits, which may repeat.
    numNumeros = sortear(2, 8);
    for (int i = 0; i < numNumeros; ++i)
        makeBubble(target);
    for (int i = numNumeros; i < kBubbles; ++i) {
        int g;
        // Draws again until the digit is not the target. The size test prevents an endless loop
        // when the list has a single digit. g is used as an index, so this relies on sortear
        // leaving out its upper bound.
        do
            g = sortear(0, int(abcdario.size()));
        while (g == index && abcdario.size() > 1);
        makeBubble(abcdario[size_t(g)]);
    }
    eng::Log::info("Burbujas ronda " + std::to_string(index + 1) + ": " + std::to_string(numNumeros) +
                   " con el " + target);
    StartMetronome();
    setProgress(Progreso::Calculado, index, roundsFor(nivel()));
}

void BanyoLetrasScript::StartMetronome() {
    // DoTick never ends by itself, so the previous round's loop must be stopped or two would run
    // at once.
    tick_.stop();
    interval = 1;
    tick_ = startStep(DoTick());
}

eng::Step BanyoLetrasScript::DoTick() {
    for (;;) {
        eng::Log::info("bop " + std::to_string(interval) + ", pompas: " + std::to_string(pompas.size()));
        for (auto& p : pompas) {
            // A reference can be empty here if its bubble is gone. The list itself cannot change
            // during the loop, since nothing is awaited inside it.
            if (!p) continue;
            auto* s = p->getComponent<BurbujaBanyoScript>();
            eng::Log::info("bop " + (s ? s->letra : std::string()));
            // A negative scale reverses the pull of gravedad, so some bubbles rise while others
            // sink.
            if (auto* rb = p->getComponent<eng::RigidBody2D>()) rb->gravityScale = float(sortear(-8, 9));
        }
        co_await eng::seconds(interval);
    }
}

bool BanyoLetrasScript::checkBubble(const std::string& letraBub) {
    if (pastTheEnd() || letraBub != abcdario[size_t(index)]) return false;
    aciertos += 1;
    // With numNumeros at 3, the first two hits return here and the third moves index on.
    if (aciertos != numNumeros) return true;
    index += 1;
    int level = nivel();
    // index now equals the number of finished rounds, so level 1 ends after 3 and the others after
    // 6, matching roundsFor.
    if ((level == 1 && index == 3) || (index == 6 && level != 1))
        startStep(callSplash());
    else
        startStep(showNewTarget());
    return true;
}

void BanyoLetrasScript::deleteAllBubbles() {
    pompas.clear();
    clearClones(kCopyName);
}

eng::Step BanyoLetrasScript::callSplash() {
    co_await eng::seconds(kSplashWait);
    deleteAllBubbles();
    // Reports the final count, such as 3 of 3 at level 1; showNewTarget reports only the rounds
    // finished before the one it starts.
    setProgress(Progreso::Calculado, index, roundsFor(nivel()));
    startExito();
}

void BanyoLetrasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "burbujaPrefab", burbujaPrefab);
    ctx.ref(d, "letraAmostrar", letraAmostrar);
    eng::get(d, "interval", interval);
    eng::get(d, "gravedad", gravedad);
}

void BanyoLetrasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    // pompas is included so that a copied game refers to the copied bubbles.
    remapAll(map, burbujaPrefab, letraAmostrar, pompas);
}

const eng::HandlerTable& BanyoLetrasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &BanyoLetrasScript::showNewTarget)
                              .on("StartMetronome", &BanyoLetrasScript::StartMetronome)
                              .on("DoTick", &BanyoLetrasScript::DoTick)
                              .on("deleteAllBubbles", &BanyoLetrasScript::deleteAllBubbles)
                              .on("callSplash", &BanyoLetrasScript::callSplash);
    return t;
}
