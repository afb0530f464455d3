/*
 * Draws letters one at a time without repeats, as a bingo drum does, and shows and speaks each
 * one. soloAbc and soloAei choose the full alphabet or the vowels and refill letras, from which
 * muestraLetra removes each letter it has drawn. The sprites of the two mode buttons also serve as
 * the record of the current mode. bloqueada covers a whole draw, which spans several waits, so a
 * second request meanwhile is dropped.
 */
#include "BingoControllerScript.h"

#include "TocaLetrasScript.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Text.h>
#include <engine/Tween.h>

#include <algorithm>
#include <filesystem>

// Entries are strings, not chars, because "Ñ" takes more than one byte in UTF-8. It is slipped in
// after "N", which makes 27 letters.
std::vector<std::string> BingoControllerScript::alphabet() {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c) {
        out.emplace_back(1, c);
        if (c == 'N') out.emplace_back("Ñ");
    }
    return out;
}

std::string BingoControllerScript::recordingUrl(const std::string& letter) {
    // The content folder as an absolute path, the way a device gives it.
    std::error_code ec;
    // With ec passed in, a failure gives an empty path instead of an exception.
    auto folder = std::filesystem::absolute(eng::Files::contentDir(), ec).string();
    std::string url = "file:///" + folder + "/audios/" + eng::utf8Upper(letter) + ".ogg";
    std::string out;
    // Spaces are escaped for the URL: "/my content" becomes "/my%20content".
    for (char c : url)
        out += c == ' ' ? std::string("%20") : std::string(1, c);
    return out;
}

void BingoControllerScript::start() {
    if (bombo) {
        eng::TweenDef def;
        def.time = 5;
        def.ease = eng::Ease::Linear;
        def.loop = eng::Loop::Restart;
        def.local = true;
        auto r = bombo->localRotation();
        // A full turn of 360 degrees ends where it began, so with linear easing each restart goes
        // unnoticed.
        eng::rotateTo(bombo.get(), {r.x, r.y, r.z + 360.f}, def);
    }
    soloAbc();
    showInfo();
}

// Replaces the list as a whole, so letters already drawn in the earlier mode can come up again.
void BingoControllerScript::setModes(int abcId, int aeiId, std::vector<std::string> list) {
    if (abc) abc->setSprite(abcId);
    if (aei) aei->setSprite(aeiId);
    if (letraMay) letraMay->setText("");
    if (letraMin) letraMin->setText("");
    letras = std::move(list);
}

void BingoControllerScript::soloAbc() {
    setModes(kAbcOn, kAeiOff, alphabet());
}

void BingoControllerScript::soloAei() {
    setModes(kAbcOff, kAeiOn, vowels());
}

eng::Step BingoControllerScript::muestraLetra() {
    if (letras.empty()) {
        // An empty list is refilled in the mode in use: the alphabet button showing its off sprite
        // means the vowels are on.
        if (abc && abc->spriteId() == kAbcOff)
            soloAei();
        else if (aei && aei->spriteId() == kAeiOff)
            soloAbc();
    }
    // Tested after the refill, as the list can still be empty if no mode could be told from the
    // sprites.
    if (bloqueada || letras.empty()) co_return;
    bloqueada = true;
    int left = int(letras.size());
    int k = left > 1 ? sortear(0, left - 1) : 0;
    const std::string drawn = letras[size_t(k)];

    std::shared_ptr<eng::AudioClip> clip;
    // The recording is awaited before the ball moves, so loading time cannot upset the timing
    // below. If no clip arrives, the letter is still shown, but silently.
    co_await cargarGrabacion(recordingUrl(drawn), clip);
    if (letra) letra->clip = clip;

    if (bola) {
        bola->setActive(true);
        eng::TweenDef def;
        def.time = 1.5f;
        def.ease = eng::Ease::Linear;
        eng::moveTo(bola.get(), bola->position() + eng::Vec3{0, -100, 0}, def);
        eng::scaleTo(bola.get(), {1, 1, bola->localScale().z}, def);
    }
    // The letter appears on the ball 0.5 seconds into its 1.5 second drop. Both waits add up to 2
    // seconds, so the ball has landed before the large letters show.
    co_await eng::seconds(0.5f);
    if (letraBola) letraBola->setText(eng::utf8Upper(drawn));
    co_await eng::seconds(1.5f);
    if (letraMay) letraMay->setText(eng::utf8Upper(drawn));
    if (letraMin) letraMin->setText(utf8Lower(drawn));
    if (letra && clip) letra->play();
    co_await eng::seconds(0.15f);
    if (bola) {
        // Stops any leftover movement before the ball, now at zero scale, goes back up by the 100
        // units it fell, ready for the next draw. The 0.15 second wait outlasts this 0.1 second
        // move.
        eng::stopTweens(bola.get());
        bola->setLocalScale({0, 0, 0});
        eng::TweenDef def;
        def.time = 0.1f;
        def.ease = eng::Ease::Linear;
        eng::moveTo(bola.get(), bola->position() + eng::Vec3{0, 100, 0}, def);
    }
    if (letraBola) letraBola->setText("");
    co_await eng::seconds(0.15f);
    if (bola) bola->setActive(false);
    // Looked up by value, not by k: a mode change during the waits may have replaced the list, and
    // the letter may be elsewhere or absent.
    if (auto it = std::find(letras.begin(), letras.end(), drawn); it != letras.end()) letras.erase(it);
    bloqueada = false;
}

void BingoControllerScript::goToAlumnos() {
    eng::engine().loadScene("AlumnosScene");
}

void BingoControllerScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    JuegoBaseScript::load(d, ctx);
    ctx.ref(d, "bombo", bombo);
    ctx.ref(d, "bola", bola);
    ctx.ref(d, "letraMay", letraMay);
    ctx.ref(d, "letraMin", letraMin);
    ctx.ref(d, "letraBola", letraBola);
    ctx.ref(d, "abc", abc);
    ctx.ref(d, "aei", aei);
    ctx.ref(d, "letra", letra);
}

void BingoControllerScript::remap(const eng::CloneMap& map) {
    JuegoBaseScript::remap(map);
    // Lists the same references that load fills, so a new one has to be added in both places.
    remapAll(map, bombo, bola, letraMay, letraMin, letraBola, abc, aei, letra);
}

const eng::HandlerTable& BingoControllerScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("muestraLetra", &BingoControllerScript::muestraLetra)
                              .on("soloAbc", &BingoControllerScript::soloAbc)
                              .on("soloAei", &BingoControllerScript::soloAei)
                              .on("goToAlumnos", &BingoControllerScript::goToAlumnos);
    return t;
}
