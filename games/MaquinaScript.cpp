/*
 * Runs a game in which three rows of pins are lit to match three drawn numbers. showNewTarget
 * whitens the pins, draws the numbers and opens the round; taps then switch pins through
 * tocadoPincho, and check counts the rows one after another with countRow. Nothing here but a
 * pin's colour records whether it is lit, so code that colours pins may also change what check
 * will count. A round with all rows right moves index on; otherwise the wrong rows show their
 * correction, are reset, and the round is released.
 */
#include "games/MaquinaScript.h"

#include "games/GameSprites.h"
#include "games/MaquinaRules.h"

#include <core/GameState.h>

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/SpriteAnimation.h>
#include <engine/Text.h>

using maquina::Pin;

namespace {
// Any colour other than the Off white counts as lit, Flash and Missing included, so a correction
// has to be wiped before the next count.
bool isWhite(eng::GameObject* pin) {
    return gamesprites::color(pin) == maquina::colorOf(Pin::Off);
}
int numberOf(const eng::Ref<eng::TextMesh>& t) {
    return t ? JuegoBaseScript::toInt(t->text()) : 0;
}
} // namespace

void MaquinaScript::start() {
    index = 1;
    imagenes = maquina::numbers(GameState::Instance().activeUserUnit);
    showInfo();
    startStep(showNewTarget());
}

eng::Step MaquinaScript::showNewTarget() {
    co_await eng::seconds(kWait);
    if (index > kRounds) {
        setProgressEnd(Progreso::Exacto, kRounds);
        startExito();
        co_return;
    }
    for (auto* row : {&sitios1, &sitios2, &sitios3})
        for (auto& p : *row)
            gamesprites::setColor(p.get(), maquina::colorOf(Pin::Off));
    // The numbers are drawn independently, so they may repeat, and a 0 is answered by leaving its
    // row unlit.
    for (auto* t : {&patron1, &patron2, &patron3})
        if (*t) (*t)->setText(imagenes[size_t(sortear(0, int(imagenes.size())))]);
    setProgress(Progreso::Redondeado, index - 1, kRounds);
    abrirRonda();
}

void MaquinaScript::tocadoPincho(eng::GameObject* item) {
    if (!rondaMostrada()) return;
    play(click);
    gamesprites::setColor(item, maquina::colorOf(isWhite(item) ? Pin::Lit : Pin::Off));
}

// Counts lit pins wherever they stand: the first and the fifth make 2. Results go out through
// pointers into the coroutine frame of check, which stays alive while check awaits this step. A
// mismatch leaves err untouched, so the caller must start it as true.
eng::Step MaquinaScript::countRow(Row* row, eng::Ref<eng::TextMesh> number, int* pins, bool* err,
                                  float timeToWait) {
    for (size_t k = 0; k < row->size(); ++k) {
        auto pin = (*row)[k];
        if (!pin || isWhite(pin.get())) continue;
        gamesprites::setColor(pin.get(), maquina::colorOf(Pin::Flash));
        play(click);
        co_await eng::seconds(timeToWait);
        gamesprites::setColor(pin.get(), maquina::colorOf(Pin::Lit));
        ++*pins;
    }
    if (*pins == numberOf(number)) {
        play(soundAcierto);
        *err = false;
    } else {
        play(soundFallo);
    }
}

eng::Step MaquinaScript::check() {
    // One check at a time, and none between a won round and the next: each counts the pins the
    // child lit, never those of a correction.
    if (!juzgarRonda()) co_return;
    const float timeToWait = 0.15f;
    if (animacion) {
        auto clip = !animacion->playOnStart.empty() ? animacion->playOnStart
                    : animacion->clips.empty()      ? std::string()
                                                    : animacion->clips.front().name;
        animacion->play(clip);
    }
    play(sonicoMaquina);
    co_await eng::seconds(0.25f);
    int pins[3] = {0, 0, 0};
    bool err[3] = {true, true, true};
    Row* rows[3] = {&sitios1, &sitios2, &sitios3};
    eng::Ref<eng::TextMesh> numbers[3] = {patron1, patron2, patron3};
    for (int r = 0; r < 3; ++r) {
        co_await countRow(rows[r], numbers[r], &pins[r], &err[r], timeToWait);
        if (r < 2) co_await eng::seconds(timeToWait + 0.5f);
    }
    if (!err[0] && !err[1] && !err[2]) {
        cerrarRonda();
        ++index;
        startStep(showNewTarget());
        co_return;
    }
    for (int r = 0; r < 3; ++r) {
        if (!err[r]) continue;
        auto& row = *rows[r];
        // The row's size is passed in, so fix has one entry per pin and indexing it by k stays in
        // range. Rows that were right are skipped and keep their lit pins.
        auto fix = maquina::correction(numberOf(numbers[r]), pins[r], int(row.size()));
        for (size_t k = 0; k < row.size(); ++k) {
            gamesprites::setColor(row[k].get(), maquina::colorOf(fix[k].pin));
            if (fix[k].spriteId >= 0) gamesprites::showId(row[k].get(), fix[k].spriteId);
        }
    }
    co_await eng::seconds(2.5f);
    // The wrong rows go back to white and the plain sprite before the round is released, so the
    // next check starts without pins lit by the correction.
    for (int r = 0; r < 3; ++r) {
        if (!err[r]) continue;
        for (auto& p : *rows[r]) {
            gamesprites::setColor(p.get(), maquina::colorOf(Pin::Off));
            gamesprites::showId(p.get(), maquina::kSpritePlain);
        }
    }
    soltarRonda();
}

void MaquinaScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "patron1", patron1);
    ctx.ref(d, "patron2", patron2);
    ctx.ref(d, "patron3", patron3);
    ctx.refs(d, "sitios1", sitios1);
    ctx.refs(d, "sitios2", sitios2);
    ctx.refs(d, "sitios3", sitios3);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
    ctx.ref(d, "sonicoMaquina", sonicoMaquina);
    ctx.ref(d, "click", click);
    ctx.ref(d, "animacion", animacion);
}

void MaquinaScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    for (auto* t : {&patron1, &patron2, &patron3})
        eng::remapRef(*t, map);
    // Rows are vectors of references, so each pin is remapped on its own.
    for (auto* row : {&sitios1, &sitios2, &sitios3})
        for (auto& p : *row)
            eng::remapRef(p, map);
    for (auto* s : {&soundAcierto, &soundFallo, &sonicoMaquina, &click})
        eng::remapRef(*s, map);
    eng::remapRef(animacion, map);
}

const eng::HandlerTable& MaquinaScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("tocadoPincho", &MaquinaScript::tocadoPincho)
                              .on("check", &MaquinaScript::check)
                              .on("callSplash", &MaquinaScript::callSplash);
    return t;
}
