/*
 * Has the child copy a pattern of four shapes by tapping four buttons, each tap moving a button to
 * the next shape in a cycle. showNewObjetivo resets the buttons, picks and shuffles the shapes of
 * the round, draws the models and opens the round. tocar steps one button through figurasUsadas
 * and calls chechSolution, which compares the sprite names pair by pair. A full match closes the
 * round, raises page and starts the next one; past numpages the splash follows. The buttons' state
 * is held in their sprite names alone.
 */
#include "FigurasScript.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

namespace {
// Does nothing for a missing object or one without a sprite.
void setSprite(eng::GameObject* o, const std::string& name) {
    if (auto* sp = o ? o->getComponent<eng::Sprite>() : nullptr) sp->setSprite(name);
}
} // namespace

std::string FigurasScript::nextShape(const std::vector<std::string>& cycle, const std::string& current) {
    if (cycle.empty()) return current;
    // -1 stands for a shape that is not in the cycle.
    int at = -1;
    for (size_t i = 0; i < cycle.size(); ++i)
        if (cycle[i] == current) at = int(i);
    eng::Log::info("Posición: " + std::to_string(at));
    // Both an unknown shape and the last one lead to the first entry. In a cycle of a, b, c, a tap
    // turns b into c and c into a.
    if (at < 0 || at == int(cycle.size()) - 1) return cycle[0];
    return cycle[size_t(at + 1)];
}

void FigurasScript::start() {
    showInfo();
    startStep(showNewObjetivo());
}

eng::Step FigurasScript::showNewObjetivo() {
    co_await eng::seconds(kWait);
    // page counts from 1, so it exceeds numpages only after the last round has been won.
    if (page > numpages) {
        // With 5 pages, page is 6 here: the bar gets 5 / 5 = 1 and the star moves the full 323
        // from its start.
        setBar((page - 1) / numpages);
        setStarX((page - 1) * (323.f / numpages) + kStarStart);
        startStep(callSplash());
        co_return;
    }
    // The buttons go back to a neutral picture. While that name is not among the shapes in use,
    // the first tap gives the first shape of the cycle.
    for (auto* b : {botones1.get(), botones2.get(), botones3.get(), botones4.get()})
        setSprite(b, "toque");
    // Pages 1 and 2 use the first four shapes and later pages the first six, so fifuras must hold
    // at least six once page 3 is reached.
    size_t used = page < 3 ? 4 : 6;
    figurasUsadas.assign(fifuras.begin(), fifuras.begin() + long(used));
    // This order is also the order in which taps run through the shapes, so it differs between
    // rounds.
    shuffle(figurasUsadas);
    std::string log = "Figuras ronda " + std::to_string(int(page)) + ", modelo";
    for (auto* m : {patrin1.get(), patrin2.get(), patrin3.get(), patrin4.get()}) {
        // Drawn from the same list the buttons cycle through, so each model can be reached. Shapes
        // are not removed, so one may appear in several models.
        const auto& f = figurasUsadas[size_t(sortear(0, int(figurasUsadas.size())))];
        setSprite(m, f);
        log += " " + f;
    }
    log += ", orden";
    for (auto& f : figurasUsadas)
        log += " " + f;
    eng::Log::info(log);
    setProgress(Progreso::Calculado, int(page) - 1, int(numpages));
    abrirRonda();
}

void FigurasScript::tocar(eng::GameObject* boton) {
    if (!rondaAbierta()) return;
    // The next shape is looked up from the picture the button shows now; no separate counter is
    // kept.
    if (boton) setSprite(boton, nextShape(figurasUsadas, spriteNameOf(boton)));
    chechSolution();
}

void FigurasScript::chechSolution() {
    eng::GameObject* models[] = {patrin1.get(), patrin2.get(), patrin3.get(), patrin4.get()};
    eng::GameObject* buttons[] = {botones1.get(), botones2.get(), botones3.get(), botones4.get()};
    // The first pair that differs ends the check with the round still open. A missing model or
    // button counts as a difference too.
    for (int i = 0; i < 4; ++i)
        if (!models[i] || !buttons[i] || spriteNameOf(models[i]) != spriteNameOf(buttons[i])) return;
    if (!cerrarRonda()) return;
    play(acierto);
    // Raised before the step starts, because showNewObjetivo uses it for the ending, the number of
    // shapes and the progress.
    page += 1;
    startStep(showNewObjetivo());
}

eng::Step FigurasScript::callSplash() {
    // Gives the filled bar time to be seen before the splash.
    co_await eng::seconds(kSplashWait);
    startExito();
}

void FigurasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "botones1", botones1);
    ctx.ref(d, "botones2", botones2);
    ctx.ref(d, "botones3", botones3);
    ctx.ref(d, "botones4", botones4);
    ctx.ref(d, "patrin1", patrin1);
    ctx.ref(d, "patrin2", patrin2);
    ctx.ref(d, "patrin3", patrin3);
    ctx.ref(d, "patrin4", patrin4);
    ctx.ref(d, "acierto", acierto);
    // The number of rounds comes from the screen data, and the bar and star distances are scaled
    // to it.
    eng::get(d, "numpages", numpages);
}

void FigurasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, botones1, botones2, botones3, botones4, patrin1, patrin2, patrin3, patrin4, acierto);
}

const eng::HandlerTable& FigurasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewObjetivo", &FigurasScript::showNewObjetivo)
                              .on("tocado1", &FigurasScript::tocado1)
                              .on("tocado2", &FigurasScript::tocado2)
                              .on("tocado3", &FigurasScript::tocado3)
                              .on("tocado4", &FigurasScript::tocado4)
                              .on("chechSolution", &FigurasScript::chechSolution)
                              .on("callSplash", &FigurasScript::callSplash);
    return t;
}
