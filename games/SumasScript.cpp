/*
 * Runs the adding game as a chain of timed steps. showNewTarget() deals a target with five
 * shuffled cards and then opens the round; taps pass through tocado() to tocadoStep(), which
 * judges the sum once two cards are in. A wrong pair can be tried again in the same round, while a
 * right one raises index and starts showNewTarget() again. That same step ends the game once index
 * has reached kRounds.
 */
#include "SumasScript.h"
#include "GameText.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Sprite.h>
#include <engine/Text.h>

std::array<std::string, 5> SumasScript::cardsFor(int target) {
    std::array<std::string, 5> cards;
    // For target 4 the cards are 1 2 3 6 5, so 1 + 3 makes it and no single card shows it. Target
    // 6 matches no n and leaves 1 to 5 as they are.
    for (int n = 1; n <= 5; ++n)
        cards[size_t(n - 1)] = std::to_string(n == target ? 6 : n);
    return cards;
}

std::string SumasScript::baseName(const std::string& name) {
    return gametext::head(name);
}

void SumasScript::resetCards() {
    for (auto& s : sitios)
        if (auto* sp = s ? s->getComponent<eng::Sprite>() : nullptr)
            sp->setSprite(baseName(sp->spriteName()));
}

void SumasScript::start() {
    index = 0;
    showInfo();
    startStep(showNewTarget());
}

eng::Step SumasScript::showNewTarget() {
    suma = 0;
    tocados = 0;
    co_await eng::seconds(kWait);
    resetCards();
    // index counts won rounds from 0, so 6 here means that all six are done.
    if (index > kRounds - 1) {
        setBar(1.f);
        setStarX(float(index) * 53.833332f + kStarStart);
        startExito();
        co_return;
    }
    int target = sortear(3, 7);
    if (modelo) modelo->setText(std::to_string(target));
    if (solusion) solusion->setText("");
    imagenes = cardsFor(target);
    shuffle(imagenes);
    for (size_t i = 0; i < sitios.size() && i < imagenes.size(); ++i) {
        if (!sitios[i]) continue;
        if (auto* sp = sitios[i]->getComponent<eng::Sprite>()) sp->setSprite(imagenes[i]);
        sitios[i]->setActive(true);
    }
    setProgress(Progreso::Exacto, index, kRounds);
    // Opened last: tocado() drops taps while the round is closed, so none counts before the cards
    // are dealt.
    abrirRonda();
}

void SumasScript::tocado(eng::GameObject* item) {
    if (!rondaAbierta()) return;
    startStep(tocadoStep(item));
}

eng::Step SumasScript::tocadoStep(eng::Ref<eng::GameObject> item) {
    play(click);
    ++tocados;
    ++toques_;
    std::string name = spriteNameOf(item.get());
    if (solusion) solusion->setText(name);
    suma += toInt(name);
    if (tocados > 1) {
        // The target is read back from the text on show. For 5, cards 1 and 4 win, while 2 and 4
        // make 6 and fail.
        int target = modelo ? toInt(modelo->text()) : 0;
        if (suma != target) {
            play(soundFallo);
            if (solusion) solusion->setText(std::to_string(suma));
            // The next attempt starts from nothing at once; the wrong sum shows for half a second
            // unless a new card is tapped meanwhile.
            tocados = 0;
            suma = 0;
            // If the wrong pair brought toques_ to 2, a tap during the wait makes it 3, and this
            // step then leaves text and cards to the newer attempt.
            int toques = toques_;
            co_await eng::seconds(0.5f);
            if (toques == toques_) {
                if (solusion) solusion->setText("");
                resetCards();
            }
        } else if (cerrarRonda()) {
            play(soundAcierto);
            if (solusion) solusion->setText(std::to_string(suma));
            ++index;
            startStep(showNewTarget());
        }
    }
    co_await eng::nextFrame();
}

void SumasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "modelo", modelo);
    ctx.ref(d, "solusion", solusion);
    ctx.refs(d, "sitios", sitios);
    ctx.ref(d, "soundAcierto", soundAcierto);
    ctx.ref(d, "soundFallo", soundFallo);
    ctx.ref(d, "click", click);
}

// Covers the same references as load(); one added there belongs here too.
void SumasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, modelo, solusion, sitios, soundAcierto, soundFallo, click);
}

const eng::HandlerTable& SumasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &SumasScript::showNewTarget)
                              .on("tocado", &SumasScript::tocado)
                              .on("callSplash", &SumasScript::callSplash);
    return t;
}
