/*
 * Plays three rounds of continuing a series of two alternating pictures. showNewTarget draws which
 * variant leads, shows the pieces and guides, and stores in each place's HelpSeriesScript the
 * picture it accepts. HandleTouch drags a piece and passes the drop to fillPlaces, which the
 * series boards share. Six filled places advance index and launch the step again, until index
 * passes kRounds and the game ends.
 */
#include "games/SeriesScripts.h"

#include "games/GameSprites.h"
#include "games/SeriesRules.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>

int fillPlaces(const std::vector<eng::Ref<eng::GameObject>>& sitios, const std::string& picture,
               eng::Vec3 p) {
    int filled = 0;
    for (auto& s : sitios) {
        auto* help = s ? s->getComponent<HelpSeriesScript>() : nullptr;
        // Without the empty check, a drop with no picture name would match a place that accepts
        // nothing.
        if (!help || help->image.empty() || help->image != picture) continue;
        if (!JuegoBaseScript::hits(s.get(), p)) continue;
        gamesprites::show(s.get(), picture);
        // Without its collider the place is no longer hit, so a later drop cannot count it again.
        gamesprites::setColliders(s.get(), false);
        ++filled;
    }
    return filled;
}

void SeriesScript::start() {
    imagenes = series::shapes();
    index = 1;
    showInfo();
    startStep(showNewTarget());
}

eng::Step SeriesScript::showNewTarget() {
    tocados = 0;
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    for (auto& s : sitios)
        gamesprites::show(s.get(), "pixel_alfa");
    // Gives 1, 2 or 3. Only 1 puts variant 2 first, so variant 1 leads for two of the three
    // values.
    int r = sortear(1, 4);
    eng::Log::info("num: " + std::to_string(r));
    auto [first, second] = series::items(imagenes[size_t(index - 1)], r);
    // The pieces stand in the opposite order to the guides. For "circulo" with r = 1, patron1
    // shows "circulo1" and guia1 shows "circulo2".
    gamesprites::show(patron1.get(), second);
    gamesprites::show(patron2.get(), first);
    for (auto* g : {&guia1, &guia2})
        if (*g) (*g)->setActive(true);
    gamesprites::show(guia1.get(), first);
    gamesprites::show(guia2.get(), second);
    // The names are read back through gamesprites::name, the same call that names the dropped
    // piece, so both sides of the comparison in fillPlaces have the same form.
    auto images = series::placeImages(gamesprites::name(guia1.get()), gamesprites::name(guia2.get()),
                                      int(sitios.size()));
    for (size_t i = 0; i < sitios.size(); ++i) {
        auto* help = sitios[i] ? sitios[i]->getComponent<HelpSeriesScript>() : nullptr;
        if (!help || images[i].empty()) continue;
        help->image = images[i];
        // Reopens the places that fillPlaces closed in the round before.
        gamesprites::setColliders(sitios[i].get(), true);
    }
    setProgress(Progreso::Redondeado, index - 1, kRounds);
}

void SeriesScript::HandleTouch(int, eng::Vec3 p, int phase) {
    if (phase == 0) {
        for (auto* piece : {&patron1, &patron2})
            if (hits(piece->get(), p)) dragBegin(piece->get(), false, true);
    } else if (phase == 1) {
        dragMove(p);
    } else if (phase == 3 && dragShown()) {
        int filled = fillPlaces(sitios, gamesprites::name(objTocado.get()), p);
        tocados += filled;
        dragEnd();
        play(filled > 0 ? soundAcierto : soundFallo);
        if (tocados == kPlaces) {
            ++index;
            startStep(showNewTarget());
        }
    }
}

void SeriesScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "patron1", patron1);
    ctx.ref(d, "patron2", patron2);
    ctx.ref(d, "guia1", guia1);
    ctx.ref(d, "guia2", guia2);
    ctx.refs(d, "sitios", sitios);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
}

void SeriesScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* r : {&patron1, &patron2, &guia1, &guia2})
        eng::remapRef(*r, map);
    for (auto& s : sitios)
        eng::remapRef(s, map);
    eng::remapRef(soundAcierto, map);
    eng::remapRef(soundFallo, map);
}

// Extends the base table, so inherited handlers stay available; the static local is built on the
// first call only.
const eng::HandlerTable& SeriesScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(JuegoBaseScript::handlers()).on("callSplash", &SeriesScript::callSplash);
    return t;
}
