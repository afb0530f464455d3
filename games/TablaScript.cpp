/*
 * Runs the table game, in which shapes from a shuffled strip are dragged into nine cells. start()
 * sets up the strip once, and showNewTarget() clears the cells and draws new headers for each
 * round. update() feeds touches to HandleTouch(), which scrolls the strip or, when the finger
 * leaves it upwards or downwards, turns the gesture into a drag that ends in drop(). drop()
 * compares the shape with the headers themselves, so no separate solution is stored. The ninth
 * right drop starts the next showNewTarget(), which also ends the game after the last round.
 */
#include "TablaScript.h"

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/UI.h>

namespace {
eng::Sprite* spriteOf(const eng::GameObject* o) {
    return o ? o->getComponent<eng::Sprite>() : nullptr;
}
eng::Color rgb(int r, int g, int b) {
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, 1.f};
}
// Exact float equality, so a shape's colour has to be the very quotient that rgb() yields: 16 /
// 255 matches, a rounded 0.063 does not.
bool sameColour(const eng::Color& a, const eng::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

std::array<eng::Color, 5> TablaScript::palette() {
    return {rgb(16, 147, 117), rgb(244, 78, 48), rgb(40, 136, 180), rgb(241, 190, 69), rgb(148, 105, 204)};
}

void TablaScript::mixStrip() {
    if (content.size() > kMaxContent) content.resize(kMaxContent);
    // Places are noted before the shuffle and handed out by index after it: A B C shuffled to C A
    // B puts C where A stood. An empty entry adds a place too, which keeps both lists the same
    // length.
    std::vector<eng::Vec3> places;
    for (auto& c : content)
        places.push_back(c ? c->position() : eng::Vec3{});
    shuffle(content);
    std::string log = "Tira:";
    for (size_t j = 0; j < content.size(); ++j) {
        if (!content[j]) continue;
        content[j]->setPosition(places[j]);
        log += " " + content[j]->name();
    }
    eng::Log::info(log);
}

void TablaScript::start() {
    // The strip follows this game's own reading of a swipe, not the engine's.
    if (scroll) scroll->enabled = false;
    // Rounds count from 1 here, hence the index - 1 wherever progress is shown.
    index = 1;
    colores = palette();
    figuras = {"rectangulo", "ovalo", "triangulo"};
    mixStrip();
    showInfo();
    startStep(showNewTarget());
}

void TablaScript::update() {
    updateScrollArrows();
    // No touch is polled while the info panel is up, but the arrows are still refreshed.
    if (info && info->activeInHierarchy()) return;
    pollTouches();
}

eng::Step TablaScript::showNewTarget() {
    aciertos = 0;
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setBar(1.f);
        setStarX(float(index - 1) * 53.833332f + kStarStart);
        startExito();
        co_return;
    }
    for (auto& c : soluciones) {
        if (auto* sp = spriteOf(c.get())) sp->setSprite("pixelWhite");
        // drop() switches off the box of each cell it fills, so the boxes are turned on again for
        // the new round.
        if (auto* box = c ? c->getComponent<eng::BoxCollider>() : nullptr) box->enabled = true;
    }
    shuffle(colores);
    shuffle(figuras);
    eng::GameObject* cols[] = {color1.get(), color2.get(), color3.get()};
    eng::GameObject* rows[] = {fig1.get(), fig2.get(), fig3.get()};
    for (int i = 0; i < 3; ++i) {
        // Three of the five shuffled colours serve as headers, entries 1 to 3; entries 0 and 4 sit
        // this round out.
        if (auto* sp = spriteOf(cols[i])) sp->color = colores[size_t(i + 1)];
        if (auto* sp = spriteOf(rows[i])) sp->setSprite(figuras[size_t(i)]);
    }
    std::string log = "Tabla ronda " + std::to_string(index) + ", filas";
    for (auto& f : figuras)
        log += " " + f;
    // The channels are turned back into 0 to 255 for the log. Adding 0.5 before the cast rounds,
    // so a 147 that comes back as 146.9999 still prints as 147.
    log += ", columnas";
    for (int i = 1; i <= 3; ++i)
        log += " " + std::to_string(int(colores[size_t(i)].r * 255.f + 0.5f)) + "," +
               std::to_string(int(colores[size_t(i)].g * 255.f + 0.5f)) + "," +
               std::to_string(int(colores[size_t(i)].b * 255.f + 0.5f));
    eng::Log::info(log);
    setProgress(Progreso::Exacto, index - 1, kRounds);
}

void TablaScript::HandleTouch(int, eng::Vec3 p, int phase) {
    auto* strip = scroll ? scroll->gameObject()->getComponent<eng::Collider>() : nullptr;
    if (phase == 0) {
        gesto = Gesto::Ninguno;
        // A press counts only if no drag is on show and it lies on the strip; otherwise the
        // gesture stays Ninguno and later moves do nothing. Without a collider only the x test
        // applies.
        if (dragShown() || !insideStrip(p.x) || (strip && !strip->contains(p.xy()))) return;
        tomada.reset();
        // The loop doesn't stop at a hit, so where shapes overlap the last one in the list is
        // taken.
        for (auto& f : figuritas)
            if (hits(f.get(), p)) tomada = f;
        gesto = Gesto::Tira;
        ultimo = p;
    } else if (phase == 1) {
        if (gesto == Gesto::Tira) {
            // The strip follows the finger, and the shape under it with it, until the finger leaves
            // the strip: then the shape comes out along with the finger.
            eng::Rect band = strip ? strip->bounds() : eng::Rect{};
            // Only the height decides: with a band from -4 to -2, y = -1.5 is out, while sliding
            // off sideways keeps scrolling. If no shape was pressed, nothing moves outside the
            // band, and scrolling resumes when the finger returns.
            bool out = strip && (p.y > band.max.y || p.y < band.min.y);
            if (out && tomada) {
                gesto = Gesto::Arrastre;
                dragBegin(tomada.get(), true, true);
            } else if (!out && scroll) {
                // Scrolls by the movement since the last event, so ultimo has to be updated on
                // each move, also outside the band.
                scroll->scrollBy(p.x - ultimo.x);
                updateScrollArrows();
            }
        }
        // Not an else branch: the move that starts the drag also brings the shape to the finger.
        if (gesto == Gesto::Arrastre) dragMove(p);
        ultimo = p;
    } else if (phase == 3) {
        bool carried = gesto == Gesto::Arrastre;
        gesto = Gesto::Ninguno;
        if (carried && dragShown()) drop(p);
    }
}

void TablaScript::scrollSteps(float steps) {
    // Leaving here on a range of zero also keeps the division below valid.
    if (!scroll || scroll->range() <= 0) return;
    float visible = scroll->visibleLength > 0 ? scroll->visibleLength : scroll->range();
    // With 6 visible and a range of 12, one step changes the value by 6 * 0.5 / 12 = 0.25.
    scroll->setValue(scroll->value() + steps * visible * kArrowStep / scroll->range());
    updateScrollArrows();
}

void TablaScript::drop(eng::Vec3 p) {
    auto* copy = spriteOf(objTocado.get());
    bool right = false;
    eng::GameObject* cols[] = {color1.get(), color2.get(), color3.get()};
    eng::GameObject* rows[] = {fig1.get(), fig2.get(), fig3.get()};
    for (size_t i = 0; i < soluciones.size() && copy; ++i) {
        auto* cell = soluciones[i].get();
        if (!hits(cell, p)) continue;
        // Cell 5 lies in column 5 % 3 = 2 and row 5 / 3 = 1, so it needs color3 and fig2. The
        // header arrays have three entries each, so soluciones must not exceed nine cells.
        auto* col = spriteOf(cols[i % 3]);
        auto* row = spriteOf(rows[i / 3]);
        if (!col || !row || !sameColour(col->color, copy->color) || row->spriteName() != copy->spriteName())
            continue;
        if (auto* sp = spriteOf(cell)) {
            sp->setSprite(copy->spriteName());
            sp->color = col->color;
        }
        if (auto* box = cell->getComponent<eng::BoxCollider>()) box->enabled = false;
        right = true;
    }
    // Comes after the loop, which still reads the sprite of objTocado. A drop that hits no cell
    // counts as a mistake as well.
    dragEnd();
    if (right) {
        ++aciertos;
        play(soundAcierto);
    } else {
        play(soundFallo);
    }
    // Each drop adds at most one, so 9 means that nine drops were right.
    if (aciertos > 8) {
        ++index;
        startStep(showNewTarget());
    }
}

void TablaScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "color1", color1);
    ctx.ref(d, "color2", color2);
    ctx.ref(d, "color3", color3);
    ctx.ref(d, "fig1", fig1);
    ctx.ref(d, "fig2", fig2);
    ctx.ref(d, "fig3", fig3);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
    ctx.refs(d, "soluciones", soluciones);
    ctx.refs(d, "content", content);
    ctx.refs(d, "figuritas", figuritas);
}

void TablaScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, color1, color2, color3, fig1, fig2, fig3, soundAcierto, soundFallo, soluciones, content,
             figuritas);
}

const eng::HandlerTable& TablaScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &TablaScript::showNewTarget)
                              .on("callSplash", &TablaScript::callSplash)
                              .on("scrollMas", &TablaScript::scrollMas)
                              .on("scrollMenos", &TablaScript::scrollMenos);
    return t;
}
