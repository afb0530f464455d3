/*
 * Plays a three-by-three sudoku of shapes with three draggable pieces. showNewTarget gives every
 * cell its solution sprite but leaves the gaps at scale 0, so a hidden cell carries its own
 * answer. HandleTouch reveals a hidden cell when the dropped piece has the same sprite name and
 * counts it in tocados. When the count reaches objetivos the round closes and the step runs again,
 * ending the game once index passes kRounds.
 */
#include "SudokusScript.h"

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

namespace {
// A null object or one without a Sprite is ignored, so callers can pass references unchecked.
void setSpriteScale(eng::GameObject* o, float s) {
    if (auto* sp = o ? o->getComponent<eng::Sprite>() : nullptr) sp->scale = {s, s};
}
void setSprite(eng::GameObject* o, const std::string& name) {
    if (auto* sp = o ? o->getComponent<eng::Sprite>() : nullptr) sp->setSprite(name);
}
void enableBox(eng::GameObject* o, bool on) {
    if (auto* c = o ? o->getComponent<eng::BoxCollider>() : nullptr) c->enabled = on;
}
} // namespace

// Lists the cells row by row. Layout 1 moves each row one to the left (abc, bca, cab), the other
// one to the right (abc, cab, bca); either way a shape occurs once in each row and column.
std::array<std::string, 9> SudokusScript::square(const std::string& a, const std::string& b,
                                                 const std::string& c, int layout) {
    if (layout == 1) return {a, b, c, b, c, a, c, a, b};
    return {a, b, c, c, a, b, b, c, a};
}

// A gap is a sprite at exactly scale 0, the value showNewTarget writes. A cell without a sprite
// does not count as blank.
bool SudokusScript::blank(const eng::GameObject* cell) {
    auto* sp = cell ? cell->getComponent<eng::Sprite>() : nullptr;
    return sp && sp->scale.x == 0 && sp->scale.y == 0;
}

void SudokusScript::start() {
    if (objTocado) objTocado->setActive(false);
    index = 1;
    guiaImagenes = {"rombo", "rectangulo", "ovalo"};
    // Cell numbers as text, "0" to "8". Shuffling them each round makes the first few a random
    // choice of cells to show.
    for (int i = 0; i < 9; ++i)
        guiaSoluciones[size_t(i)] = std::to_string(i);
    shuffle(guiaImagenes);
    showInfo();
    startStep(showNewTarget());
}

eng::Step SudokusScript::showNewTarget() {
    co_await eng::seconds(kWait);
    tocados = 0;
    if (index > kRounds) {
        setBar(1.f);
        setStarX(float(index - 1) * 53.833332f + kStarStart);
        startExito();
        co_return;
    }
    // Starts from nine hidden cells with their boxes on, undoing what the last round revealed and
    // switched off.
    for (auto& v : ventanas) {
        setSpriteScale(v.get(), 0);
        enableBox(v.get(), true);
    }
    shuffle(guiaImagenes);
    shuffle(guiaSoluciones);
    const auto &a = guiaImagenes[0], &b = guiaImagenes[1], &c = guiaImagenes[2];
    // The pieces are ordered c, a, b, so they do not copy the first row, which is a, b, c in both
    // layouts.
    setSprite(img1.get(), c);
    setSprite(img2.get(), a);
    setSprite(img3.get(), b);
    auto cells = square(a, b, c, sortear(1, 3));
    for (size_t i = 0; i < ventanas.size() && i < cells.size(); ++i)
        setSprite(ventanas[i].get(), cells[i]);
    // Shown cells and objetivos must add up to 9: 6 and 3 in rounds 1 to 3, then 4 and 5. With a
    // higher goal the round could never be completed.
    int given = index < 4 ? 6 : 4;
    for (int i = 0; i < given; ++i) {
        int cell = toInt(guiaSoluciones[size_t(i)]);
        if (cell >= 0 && cell < int(ventanas.size())) setSpriteScale(ventanas[size_t(cell)].get(), 1);
    }
    objetivos = index < 4 ? 3 : 5;
    // Logs each gap with its answer, for example " 4:rombo".
    std::string huecos;
    for (size_t i = 0; i < ventanas.size(); ++i)
        if (blank(ventanas[i].get())) huecos += " " + std::to_string(i) + ":" + cells[i];
    eng::Log::info("Sudoku ronda " + std::to_string(index) + ", huecos" + huecos);
    setProgress(Progreso::Exacto, index - 1, kRounds);
    abrirRonda();
}

void SudokusScript::HandleTouch(int, eng::Vec3 p, int phase) {
    if (phase == 0) {
        if (!rondaAbierta()) return;
        for (auto* piece : {img1.get(), img2.get(), img3.get()})
            if (hits(piece, p)) dragBegin(piece, false, true);
    } else if (phase == 1) {
        dragMove(p);
    } else if (phase == 3 && dragShown()) {
        // The drag ends before the round check, so it is finished even if the round is no longer
        // open.
        dragEnd();
        if (!rondaAbierta()) return;
        std::string shape = spriteNameOf(objTocado.get());
        bool matched = false;
        // Only a blank cell takes a piece; a shown cell is filled already.
        for (auto& v : ventanas) {
            if (!blank(v.get()) || !hits(v.get(), p) || spriteNameOf(v.get()) != shape) continue;
            // At scale 1 the cell is no longer blank, so later drops pass it by and it counts
            // once.
            setSpriteScale(v.get(), 1);
            enableBox(v.get(), false);
            ++tocados;
            matched = true;
        }
        play(matched ? bien : mal);
        // cerrarRonda() stands last because it acts: it runs only once the goal is reached, and
        // index advances only if it returns true.
        if (tocados != 0 && tocados == objetivos && cerrarRonda()) {
            ++index;
            startStep(showNewTarget());
        }
    }
}

// Goes to the ending after one frame, without playing rounds or updating the progress bar.
eng::Step SudokusScript::callSplash() {
    co_await eng::nextFrame();
    startExito();
}

void SudokusScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "img1", img1);
    ctx.ref(d, "img2", img2);
    ctx.ref(d, "img3", img3);
    ctx.refs(d, "ventanas", ventanas);
    ctx.ref(d, "bien", bien);
    ctx.ref(d, "mal", mal);
}

void SudokusScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, img1, img2, img3, ventanas, bien, mal);
}

const eng::HandlerTable& SudokusScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &SudokusScript::showNewTarget)
                              .on("callSplash", &SudokusScript::callSplash);
    return t;
}
