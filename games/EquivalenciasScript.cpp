/*
 * Keeps three pictures of a quantity in step: one is the fixed model and the other two are changed
 * with buttons until all three values agree. The current value is stored nowhere but in the sprite
 * names, which valueOf reads and step rewrites. showNewTarget sets up the page and opens the
 * round, and checkEquiv runs after each step, closes a solved round and starts the next. After the
 * third page showNewTarget hands over to callSplash.
 */
#include "EquivalenciasScript.h"
#include "GameText.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

int EquivalenciasScript::valueOf(const eng::Sprite* s) {
    // A missing picture counts as 0, the same value as a picture that has not been set yet.
    if (!s) return 0;
    std::string name = s->spriteName();
    // The part before the underscore is the number: "2_mano" gives 2, and a plain "2" gives 2 as
    // well.
    return toInt(gametext::head(name));
}

void EquivalenciasScript::start() {
    showInfo();
    abcdario = {"1", "2", "3"};
    // Page n takes entry n - 1 as its model, so shuffling the three values once uses each of them
    // in exactly one round.
    shuffle(abcdario);
    eng::Log::info("abcdario: " + abcdario[0] + ", " + abcdario[1] + ", " + abcdario[2]);
    startStep(showNewTarget());
}

eng::Step EquivalenciasScript::showNewTarget() {
    co_await eng::seconds(kWait);
    // Placed ahead of the end test so that page 4 still sets the bar to 3 of 3 before the splash.
    setProgress(Progreso::Exacto, page - 1, kRounds);
    if (page > kRounds) {
        startStep(callSplash());
        co_return;
    }
    auto show = [](const eng::Ref<eng::GameObject>& o, bool on) {
        if (o) o->setActive(on);
    };
    auto set = [](const eng::Ref<eng::Sprite>& s, const std::string& name) {
        if (s) s->setSprite(name);
    };
    // The model's buttons are hidden, leaving controls for the other two pictures. Those start at
    // 0 while the model is 1 to 3, so a new page cannot be solved before it is touched.
    show(botones1, page != 1);
    show(botones2, page != 2);
    show(botones3, page != 3);
    set(img1, page == 1 ? abcdario[0] : "0");
    set(img2, page == 2 ? abcdario[1] + "_mano" : "0_mano");
    set(img3, page == 3 ? abcdario[2] + "_puntos" : "0_puntos");
    abrirRonda();
}

void EquivalenciasScript::step(eng::Sprite* img, const char* suffix, bool up) {
    if (!rondaAbierta()) return;
    if (img) {
        int v = valueOf(img);
        // The suffix keeps the picture in its own family: "3_mano" with plus wraps to "1_mano".
        // From the starting 0, plus gives 1 and minus gives 3, and 0 does not come back during the
        // round.
        img->setSprite(std::to_string(up ? plus(v) : minus(v)) + suffix);
    }
    checkEquiv();
}

void EquivalenciasScript::checkEquiv() {
    int a = valueOf(img1.get()), b = valueOf(img2.get()), c = valueOf(img3.get());
    eng::Log::info("Img1: " + std::to_string(a) + ", Img2: " + std::to_string(b) +
                   " ,Img3: " + std::to_string(c));
    // cerrarRonda is reached only when the values agree, so a wrong combination leaves the round
    // open. Once it is closed, the buttons do nothing until the next page.
    if (a == b && b == c && cerrarRonda()) {
        play(acierto);
        // Must come before the new step, which chooses the model and the ending from page.
        page += 1;
        startStep(showNewTarget());
    }
}

eng::Step EquivalenciasScript::callSplash() {
    // Leaves the full bar on screen for a moment before the splash starts.
    co_await eng::seconds(kSplashWait);
    startExito();
}

void EquivalenciasScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "botones1", botones1);
    ctx.ref(d, "botones2", botones2);
    ctx.ref(d, "botones3", botones3);
    ctx.ref(d, "img1", img1);
    ctx.ref(d, "img2", img2);
    ctx.ref(d, "img3", img3);
    ctx.ref(d, "acierto", acierto);
}

void EquivalenciasScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    remapAll(map, botones1, botones2, botones3, img1, img2, img3, acierto);
}

const eng::HandlerTable& EquivalenciasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("showNewTarget", &EquivalenciasScript::showNewTarget)
                              .on("masImg1", &EquivalenciasScript::masImg1)
                              .on("menosImg1", &EquivalenciasScript::menosImg1)
                              .on("masImg2", &EquivalenciasScript::masImg2)
                              .on("menosImg2", &EquivalenciasScript::menosImg2)
                              .on("masImg3", &EquivalenciasScript::masImg3)
                              .on("menosImg3", &EquivalenciasScript::menosImg3)
                              .on("checkEquiv", &EquivalenciasScript::checkEquiv)
                              .on("callSplash", &EquivalenciasScript::callSplash);
    return t;
}
