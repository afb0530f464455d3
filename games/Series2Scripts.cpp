/*
 * Runs the series boards game in two layers. Series2Script shuffles the round list and steps
 * through the rounds with boardRound, while a SerieBoard builds its model in start, writes the
 * accepted pictures into its places and turns touches into drags and drops. The board reports each
 * drop to its parent as right or wrong, and after six filled places calls boardWon, which advances
 * index and launches the next round step.
 */
#include "games/Series2Scripts.h"

#include "games/BoardPages.h"
#include "games/GameSprites.h"
#include "games/SeriesRules.h"
#include "games/SeriesScripts.h"

#include <engine/Audio.h>
#include <engine/Engine.h>

void Series2Script::start() {
    imagenes = {"0", "2", "3", "4", "1"};
    shuffle(imagenes);
    index = 1;
    showInfo();
    startStep(showNewTarget());
}

// Not a coroutine itself: it hands on the step that boardRound returns, ready for startStep.
eng::Step Series2Script::showNewTarget() {
    return boardRound(*this, paginas, imagenes);
}

void Series2Script::boardWon() {
    ++index;
    startStep(showNewTarget());
}

void Series2Script::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.refs(d, "paginas", paginas);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
}

void Series2Script::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto& p : paginas)
        eng::remapRef(p, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
}

const eng::HandlerTable& Series2Script::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(JuegoBaseScript::handlers()).on("callSplash", &Series2Script::callSplash);
    return t;
}

void SerieBoard::start() {
    tocados = 0;
    // Board 3 gives "03_", so its pictures are named like "03_alto".
    const std::string prefix = "0" + std::to_string(board()) + "_";
    series::Board b;
    if (board() == 3 || board() == 5) {
        b = series::oneLineBoard(board(), prefix, sortear);
        // Only a one-line board fills b.pieces; on the other boards the pieces keep the pictures
        // they already have.
        eng::Ref<eng::GameObject>* pieces[3] = {&patron1, &patron2, &patron3};
        for (size_t k = 0; k < 3; ++k)
            gamesprites::show(pieces[k]->get(), b.pieces[k]);
    } else {
        // Board 4 has a single word, so both of its lines use "04_dentro".
        std::vector<std::string> words = board() == 1   ? std::vector<std::string>{"abajo", "arriba"}
                                         : board() == 2 ? std::vector<std::string>{"izquierda", "derecha"}
                                                        : std::vector<std::string>{"dentro"};
        b = series::twoLineBoard(prefix, words, sortear);
    }
    // Column c goes to the list at index c. A one-line board has one column of three cells and
    // fills only mod1; a two-line board has three columns of two.
    std::vector<eng::Ref<eng::GameObject>>* mods[3] = {&mod1, &mod2, &mod3};
    for (size_t c = 0; c < b.mod.size(); ++c)
        for (size_t l = 0; l < b.mod[c].size(); ++l)
            if (!b.mod[c][l].empty() && l < mods[c]->size())
                gamesprites::show((*mods[c])[l].get(), b.mod[c][l]);
    // Places and expectations are paired by position, so the order of sitios matters: on a
    // two-line board 0 to 5 are the first line and 6 to 11 the second.
    for (size_t p = 0; p < sitios.size() && p < b.expect.size(); ++p)
        if (auto* help = sitios[p] ? sitios[p]->getComponent<HelpSeriesScript>() : nullptr)
            help->image = b.expect[p];
}

void SerieBoard::HandleTouch(int, eng::Vec3 p, int phase) {
    if (phase == 0) {
        for (auto* piece : {&patron1, &patron2, &patron3})
            if (hits(piece->get(), p)) dragBegin(piece->get(), false, true);
    } else if (phase == 1) {
        dragMove(p);
    } else if (phase == 3 && dragShown()) {
        int filled = fillPlaces(sitios, gamesprites::name(objTocado.get()), p);
        tocados += filled;
        dragEnd();
        if (parent) filled > 0 ? parent->playRight() : parent->playWrong();
        // Six is right for both layouts: a one-line board expects six pictures, and a two-line
        // board has twelve slots of which six stay empty. won_ keeps a later drop from reporting
        // the win again.
        if (tocados >= 6 && !won_ && parent) {
            won_ = true;
            parent->boardWon();
        }
    }
}

void SerieBoard::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "patron1", patron1);
    ctx.ref(d, "patron2", patron2);
    ctx.ref(d, "patron3", patron3);
    ctx.refs(d, "sitios", sitios);
    ctx.refs(d, "mod1", mod1);
    ctx.refs(d, "mod2", mod2);
    ctx.refs(d, "mod3", mod3);
    ctx.ref(d, "parent", parent);
}

// Each reference read in load needs a counterpart here, or a clone would keep the reference it was
// copied with.
void SerieBoard::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* r : {&patron1, &patron2, &patron3})
        eng::remapRef(*r, map);
    for (auto* list : {&sitios, &mod1, &mod2, &mod3})
        for (auto& v : *list)
            eng::remapRef(v, map);
    eng::remapRef(parent, map);
}
