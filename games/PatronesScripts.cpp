/*
 * Joins two classes: PatronesScript keeps the chosen colour and the round count, and each
 * PatronBoard paints its hints, colours the tapped areas and checks itself. A board reads
 * colorSelected and the open round from its parent; when every judged area has its colour it calls
 * boardWon, and the parent closes the round and starts the next.
 */
#include "games/PatronesScripts.h"

#include "games/BoardPages.h"
#include "games/GameSprites.h"
#include "games/PatronesRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>

void PatronesScript::start() {
    imagenes = {"0", "1", "2", "3", "4"};
    shuffle(imagenes);
    index = 1;
    showInfo();
    startStep(showNewTarget());
    // White is in no board's colours, so a tap before a colour is chosen is marked wrong.
    colorSelected = {1, 1, 1, 1};
}

eng::Step PatronesScript::showNewTarget() {
    return boardRound(*this, paginas, imagenes);
}

void PatronesScript::choose(int colour) {
    // In the order of patrones::palette, since k indexes both; colour must be 0 to 3.
    eng::Ref<eng::GameObject>* buttons[4] = {&verdeBtn, &amarilloBtn, &azulBtn, &rojoBtn};
    auto& pal = patrones::palette();
    for (int k = 0; k < 4; ++k)
        gamesprites::show(buttons[k]->get(),
                          std::string(pal[size_t(k)].handler) + (k == colour ? "_act" : ""));
    colorSelected = pal[size_t(colour)].color;
}

void PatronesScript::boardWon() {
    // Only the call that closes the round goes on, so index rises once per round.
    if (!cerrarRonda()) return;
    play(soundAcierto);
    ++index;
    startStep(showNewTarget());
}

void PatronesScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "verdeBtn", verdeBtn);
    ctx.ref(d, "amarilloBtn", amarilloBtn);
    ctx.ref(d, "azulBtn", azulBtn);
    ctx.ref(d, "rojoBtn", rojoBtn);
    ctx.refs(d, "paginas", paginas);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
}

void PatronesScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* r : {&verdeBtn, &amarilloBtn, &azulBtn, &rojoBtn})
        eng::remapRef(*r, map);
    for (auto& p : paginas)
        eng::remapRef(p, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
}

const eng::HandlerTable& PatronesScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("callSplash", &PatronesScript::callSplash)
                              .on("verde", &PatronesScript::verde)
                              .on("amarillo", &PatronesScript::amarillo)
                              .on("azul", &PatronesScript::azul)
                              .on("rojo", &PatronesScript::rojo);
    return t;
}

void PatronBoard::start() {
    std::array<int, patrones::kGroups> sizes{};
    for (size_t g = 0; g < groups.size() && g < sizes.size(); ++g)
        sizes[g] = int(groups[g].size());
    std::array<eng::Color, 3> colours;
    auto hints = patrones::hints(board(), sizes, sortear, colours);
    color1 = colours[0];
    color2 = colours[1];
    color3 = colours[2];
    eng::Log::info("Patron " + std::to_string(board()) + ": colores " + patrones::colourName(color1) + ", " +
                   patrones::colourName(color2) + ", " + patrones::colourName(color3));
    // Indexing needs no check: hints returns only areas within the sizes passed to it.
    for (auto& h : hints) {
        auto* area = groups[size_t(h.group)][size_t(h.area)].get();
        gamesprites::setColor(area, colour(h.colour));
        gamesprites::setColliders(area, false);
    }
}

void PatronBoard::HandleTouch(int, eng::Vec3 p, int phase) {
    // A board takes taps only while its round is open: not once it is won.
    if (phase != 3 || !parent || !parent->rondaAbierta()) return;
    bool touching = false, right = false;
    eng::Color chosen = parent ? parent->colorSelected : eng::Color{1, 1, 1, 1};
    // An area's colour is read back after painting and compared with its group's. If the tap hits
    // several areas, all are painted and the last one decides the sound.
    for (auto& j : patrones::judgedGroups(board()))
        for (auto& a : groups[size_t(j.group)]) {
            if (!hits(a.get(), p)) continue;
            gamesprites::setColor(a.get(), chosen);
            touching = true;
            right = gamesprites::color(a.get()) == colour(j.colour);
        }
    if (touching) play(right ? click : fallo);
    // Runs after every lifted touch in an open round, even one that hit nothing.
    checkColor();
}

// Every area of every judged group must match; an empty group passes. The model lists pat1_2 and
// pat2_2 are not judged.
void PatronBoard::checkColor() {
    for (auto& j : patrones::judgedGroups(board()))
        for (auto& a : groups[size_t(j.group)])
            if (!(gamesprites::color(a.get()) == colour(j.colour))) return;
    if (won_ || !parent) return;
    // Set before the parent is told, so a board reports its win once.
    won_ = true;
    parent->boardWon();
}

void PatronBoard::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "parent", parent);
    // The order gives the group numbers: "pat1_2" lands at 5, which is patrones::kPat1_2.
    static const char* keys[] = {"pat1", "pat2", "pat3", "pat4", "pat5", "pat1_2", "pat2_2"};
    for (size_t g = 0; g < groups.size(); ++g)
        ctx.refs(d, keys[g], groups[g]);
    ctx.ref(d, "click", click);
    ctx.ref(d, "fallo", fallo);
    ctx.ref(d, "acierto", acierto);
}

// Covers the same refs as load, parent included: a cloned board still holding the old parent would
// read another game's colour and round.
void PatronBoard::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    eng::remapRef(parent, map);
    for (auto& g : groups)
        for (auto& a : g)
            eng::remapRef(a, map);
    for (auto* s : {&click, &fallo, &acierto})
        eng::remapRef(*s, map);
}
