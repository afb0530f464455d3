/*
 * Fills a grid with letter squares and ends a screen once the copies of its target letter are
 * found. getNewObjetivo waits, clears the old squares, draws a target, clones the new squares and
 * opens the round. A tap reaches a square's checkLetra, which compares its letter with the target
 * and reports to the parent game. The last copy found closes the round and starts getNewObjetivo
 * again, until the screens or the targets run out. One of the unidad methods has to set the
 * screens, squares and letter lists before the first round.
 */
#include "BuscaLetrasScript.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

#include <algorithm>

void LetraBusquedaControScript::checkLetra() {
    auto* game = parent.get();
    // Taps between rounds are dropped here, so a square still on display during the wait neither
    // sounds nor changes colour.
    if (!game || !game->rondaAbierta()) return;
    if (letra && letra->text() == objetivo) {
        // A square found counts once; tapped again it only sounds right.
        game->acertada(!encontrada);
        // Set after the call above, which needs the old value: the first tap passes true and
        // counts, a second passes false. The square still exists here even if that call ended the
        // screen, because getNewObjetivo waits before it clears the copies.
        encontrada = true;
        if (auto* sp = gameObject()->getComponent<eng::Sprite>())
            sp->color = {241.f / 255.f, 190.f / 255.f, 69.f / 255.f, 1.f};
    } else {
        game->hasFallado();
    }
}

void LetraBusquedaControScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "letra", letra);
    eng::get(d, "objetivo", objetivo);
    ctx.ref(d, "parent", parent);
}

void LetraBusquedaControScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remapAll(map, letra, parent);
}

const eng::HandlerTable& LetraBusquedaControScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("checkLetra", &LetraBusquedaControScript::checkLetra);
    return t;
}

std::vector<std::string> BuscaLetrasScript::squareLetters(const std::string& target, int copies,
                                                          const std::vector<std::string>& letras,
                                                          int squares) {
    std::vector<std::string> out(size_t(std::max(0, copies)), target);
    // Without a letter other than the target the fill loop below could not end, so it is skipped
    // and the result holds just the target copies.
    bool others =
        std::any_of(letras.begin(), letras.end(), [&](const std::string& l) { return l != target; });
    while (others && int(out.size()) < squares) {
        // Draws that hit the target are thrown away, which keeps the number of targets at exactly
        // `copies`, the number the game counts down from.
        const auto& l = letras[size_t(sortear(0, int(letras.size())))];
        if (l != target) out.push_back(l);
    }
    // Walks from the back and swaps each item with one before it, so the targets, all added first,
    // are spread over the grid.
    for (int k = int(out.size()) - 1; k >= 1; --k)
        std::swap(out[size_t(k)], out[size_t(sortear(0, k))]);
    return out;
}

void BuscaLetrasScript::setGrid(int spriteId) {
    if (auto* sp = cuadricula ? cuadricula->getComponent<eng::Sprite>() : nullptr) sp->setSprite(spriteId);
}

void BuscaLetrasScript::unidad1() {
    pantallas = 5;
    numeroCuadrados = 16;
    setGrid(4);
    letras = objetivos = {"A", "E", "I", "O", "U"};
}

// The consonants serve only as fillers; the targets remain the five vowels.
void BuscaLetrasScript::unidad2() {
    pantallas = 8;
    numeroCuadrados = 30;
    setGrid(9);
    letras = {"A", "E", "I", "O", "U", "M", "P", "L", "S", "T"};
    objetivos = {"A", "E", "I", "O", "U"};
}

void BuscaLetrasScript::unidad3() {
    pantallas = 10;
    numeroCuadrados = 40;
    setGrid(7);
    letras = objetivos = {"A", "E", "I", "O", "U"};
}

void BuscaLetrasScript::start() {
    // The unit comes first because getNewObjetivo works from the counts and lists it sets.
    unidad1();
    showInfo();
    startStep(getNewObjetivo());
}

eng::Step BuscaLetrasScript::getNewObjetivo() {
    co_await eng::seconds(kWait);
    // Cleared after the wait, so the finished screen stays visible for kWait seconds.
    clearClones(kCopyName);
    // No target left ends the game too: a list shorter than the screens never reads past its end.
    if (pantallas <= 0 || objetivos.empty()) {
        if (objetivo) objetivo->setText("");
        setBar(1.f);
        setStarX(155.f);
        startExito();
        co_return;
    }
    size_t pick = size_t(sortear(0, int(objetivos.size())));
    std::string target = objetivos[pick];
    // A drawn target leaves the list, so no vowel is asked for twice: five vowels last for the
    // five screens of unidad1.
    objetivos.erase(objetivos.begin() + long(pick));
    if (objetivo) objetivo->setText(target);
    // The upper bound is exclusive: with 16 squares this draws from 2 up to 3 targets.
    numeroObjetivos = sortear(2, numeroCuadrados / 4);
    auto squares = squareLetters(target, numeroObjetivos, letras, numeroCuadrados);
    eng::Log::info("Busca letras, pantalla con " + std::to_string(numeroObjetivos) + " " + target);
    if (prefab) {
        for (size_t j = 0; j < squares.size(); ++j) {
            auto* copy = eng::engine().clone(*prefab, prefab->parent());
            // clearClones looks for this name at the next screen; a copy named otherwise would
            // stay on the board.
            copy->setName(kCopyName);
            if (auto* s = copy->getComponent<LetraBusquedaControScript>()) {
                if (s->letra) s->letra->setText(squares[j]);
                // The square keeps its own copy of the target and compares against that when
                // tapped.
                s->objetivo = target;
            }
            auto z = copy->localPosition().z;
            // Four squares to a row, filled from the top left. Square 5 is column 1, row 1: x =
            // 341 + 113.5 = 454.5, y = 498 - 113 = 385.
            copy->setLocalPosition({341.f + 113.5f * float(j % 4), 498.f - 113.f * float(j / 4), z});
            copy->setActive(true);
        }
    }
    // Counts finished screens, so it has to run before pantallas goes down. With 3 screens left of
    // five, done is 2 / 5 = 0.4 and the star moves 2 * 64.6 = 129.2 from its start.
    float done = float(5 - pantallas) / 5.f;
    eng::Log::info("Barrita : " + std::to_string(done));
    setBar(done);
    setStarX(float(5 - pantallas) * 64.6f + kStarStart);
    pantallas -= 1;
    // Opened last, when the squares and numeroObjetivos are ready for taps.
    abrirRonda();
}

void BuscaLetrasScript::acertada(bool nueva) {
    if (!rondaAbierta()) return;
    play(acierto);
    if (!nueva) return;
    numeroObjetivos -= 1;
    // The count is tested first, so the round stays open while copies are left. Closing it makes
    // further taps do nothing until the next screen opens.
    if (numeroObjetivos <= 0 && cerrarRonda()) startStep(getNewObjetivo());
}

void BuscaLetrasScript::hasFallado() {
    if (!rondaAbierta()) return;
    play(fallo);
}

void BuscaLetrasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "acierto", acierto);
    ctx.ref(d, "fallo", fallo);
    ctx.ref(d, "cuadricula", cuadricula);
    ctx.ref(d, "prefab", prefab);
    ctx.ref(d, "objetivo", objetivo);
}

void BuscaLetrasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, acierto, fallo, cuadricula, prefab, objetivo);
}

const eng::HandlerTable& BuscaLetrasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("getNewObjetivo", &BuscaLetrasScript::getNewObjetivo)
                              .on("hasAcertado", &BuscaLetrasScript::hasAcertado)
                              .on("hasFallado", &BuscaLetrasScript::hasFallado)
                              .on("unidad1", &BuscaLetrasScript::unidad1)
                              .on("unidad2", &BuscaLetrasScript::unidad2)
                              .on("unidad3", &BuscaLetrasScript::unidad3);
    return t;
}
