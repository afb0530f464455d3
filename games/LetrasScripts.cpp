/*
 * Runs three letter games. In the first, a tap switches the case of a letter. The bingo draws from
 * letras and takes out each letter drawn; bloqueada is held for the length of a draw, and the
 * sprites of abc and aei are the record of which list is in use. In the search game getNewObjetivo
 * deals the squares, each square compares its own letter with its own target and reports to the
 * game, and the count in numeroObjetivos decides when the next screen is dealt.
 */
#include "LetrasScripts.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Text.h>
#include <engine/Tween.h>

#include <algorithm>
#include <filesystem>

// The Latin-1 letters are byte pairs that start with 0xC3, and lower case lies 0x20 higher in the
// second byte, so Ñ (C3 91) becomes ñ (C3 B1). A lone 0xC3 at the end of the text is copied as it
// is.
std::string utf8Lower(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += char(c + 32);
        } else if (c == 0xC3 && i + 1 < text.size()) {
            auto d = static_cast<unsigned char>(text[i + 1]);
            // Latin-1 capitals U+00C0..U+00DE, except the multiplication sign.
            out += char(c);
            out += char(d >= 0x80 && d <= 0x9E && d != 0x97 ? d + 0x20 : d);
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Among second bytes A0 to BF the only non-letter is B7, the division sign. ß is C3 9F, below that
// range, so it does not count as lower case; toggled then sends it to utf8Lower, which leaves it
// alone.
bool isLowerLetter(const std::string& ch) {
    if (ch.size() == 1) return ch[0] >= 'a' && ch[0] <= 'z';
    if (ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC3) {
        auto d = static_cast<unsigned char>(ch[1]);
        return d >= 0xA0 && d <= 0xBF && d != 0xB7;
    }
    return false;
}

std::string TocaLetrasScript::toggled(const std::string& text) {
    if (eng::utf8Length(text) != 1) return text;
    return isLowerLetter(text) ? eng::utf8Upper(text) : utf8Lower(text);
}

void TocaLetrasScript::letraTocada(eng::GameObject* item) {
    auto* t = item ? item->getComponentInChildren<eng::TextMesh>() : nullptr;
    if (!t || eng::utf8Length(t->text()) != 1) return;
    t->setText(toggled(t->text()));
    // Read after the switch, so True means the letter is now lower case.
    eng::Log::info("tocado: " + t->text() + ", ascii: " + (isLowerLetter(t->text()) ? "True" : "False"));
}

const eng::HandlerTable& TocaLetrasScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(JuegoBaseScript::handlers())
                              .on("letraTocada", &TocaLetrasScript::letraTocada);
    return t;
}

// Gives 27 letters; Ñ takes two bytes, so the entries are strings and not single chars.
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
    auto folder = std::filesystem::absolute(eng::Files::contentDir(), ec).string();
    std::string url = "file:///" + folder + "/audios/" + eng::utf8Upper(letter) + ".ogg";
    std::string out;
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
        // The target is one full turn past the current angle. Both ends look the same, so the
        // restart of the loop does not show; at 5 seconds a turn the drum makes 72 degrees a
        // second.
        auto r = bombo->localRotation();
        eng::rotateTo(bombo.get(), {r.x, r.y, r.z + 360.f}, def);
    }
    soloAbc();
    showInfo();
}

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
    // An empty list is refilled for the mode in use, which is read from the sprites: abc showing
    // kAbcOff means vowels. If neither sprite tells the mode, the list stays empty and the step
    // ends below.
    if (letras.empty()) {
        if (abc && abc->spriteId() == kAbcOff)
            soloAei();
        else if (aei && aei->spriteId() == kAeiOff)
            soloAbc();
    }
    if (bloqueada || letras.empty()) co_return;
    // Set before the first wait, so a second call during the draw ends at the test above; the last
    // statement of this step releases it.
    bloqueada = true;
    int left = int(letras.size());
    int k = left > 1 ? sortear(0, left - 1) : 0;
    // A copy, because soloAbc or soloAei may replace letras while this step waits.
    const std::string drawn = letras[size_t(k)];

    std::shared_ptr<eng::AudioClip> clip;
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
    co_await eng::seconds(0.5f);
    if (letraBola) letraBola->setText(eng::utf8Upper(drawn));
    co_await eng::seconds(1.5f);
    if (letraMay) letraMay->setText(eng::utf8Upper(drawn));
    if (letraMin) letraMin->setText(utf8Lower(drawn));
    if (letra && clip) letra->play();
    co_await eng::seconds(0.15f);
    if (bola) {
        eng::stopTweens(bola.get());
        bola->setLocalScale({0, 0, 0});
        eng::TweenDef def;
        def.time = 0.1f;
        def.ease = eng::Ease::Linear;
        // Takes the ball, now scaled to nothing, back up the 100 it came down, so that the next
        // draw starts from the same place. The 0.15 second wait below outlasts this 0.1 second
        // move, so the ball arrives before it is switched off.
        eng::moveTo(bola.get(), bola->position() + eng::Vec3{0, 100, 0}, def);
    }
    if (letraBola) letraBola->setText("");
    co_await eng::seconds(0.15f);
    if (bola) bola->setActive(false);
    // Looked up by value and not by k: the list may have been replaced during the waits, and then
    // holds the letter elsewhere or not at all.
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

// Both sides of the comparison were written into the square by getNewObjetivo. A square with no
// letter text counts as a miss, and one without a parent does nothing.
void LetraBusquedaControScript::checkLetra() {
    auto* game = parent.get();
    if (!game) return;
    if (letra && letra->text() == objetivo) {
        game->hasAcertado();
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

// Starts with the copies, then draws fillers and throws away each draw that equals the target:
// with 3 copies of A and 16 squares, 13 other letters are added.
std::vector<std::string> BuscaLetrasScript::squareLetters(const std::string& target, int copies,
                                                          const std::vector<std::string>& letras,
                                                          int squares) {
    std::vector<std::string> out(size_t(std::max(0, copies)), target);
    // If letras held no letter but the target, the loop below would never end; in that case only
    // the copies are returned.
    bool others =
        std::any_of(letras.begin(), letras.end(), [&](const std::string& l) { return l != target; });
    while (others && int(out.size()) < squares) {
        const auto& l = letras[size_t(sortear(0, int(letras.size())))];
        if (l != target) out.push_back(l);
    }
    // Without this mixing the targets would all stand in the first squares.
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
    // The two lists are separate copies: getNewObjetivo removes used targets from objetivos, while
    // letras keeps the full set to draw fillers from.
    letras = objetivos = {"A", "E", "I", "O", "U"};
}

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
    unidad1();
    showInfo();
    startStep(getNewObjetivo());
}

eng::Step BuscaLetrasScript::getNewObjetivo() {
    co_await eng::seconds(kWait);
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
    objetivos.erase(objetivos.begin() + long(pick));
    if (objetivo) objetivo->setText(target);
    // With 16 squares this gives 2 or 3 copies, as the upper end is exclusive.
    numeroObjetivos = sortear(2, numeroCuadrados / 4);
    auto squares = squareLetters(target, numeroObjetivos, letras, numeroCuadrados);
    eng::Log::info("Busca letras, pantalla con " + std::to_string(numeroObjetivos) + " " + target);
    if (prefab) {
        for (size_t j = 0; j < squares.size(); ++j) {
            auto* copy = eng::engine().clone(*prefab, prefab->parent());
            copy->setName(kCopyName);
            if (auto* s = copy->getComponent<LetraBusquedaControScript>()) {
                if (s->letra) s->letra->setText(squares[j]);
                s->objetivo = target;
            }
            auto z = copy->localPosition().z;
            // Four squares to a row, counted from 0: j = 5 is column 1, row 1, at (454.5, 385).
            copy->setLocalPosition({341.f + 113.5f * float(j % 4), 498.f - 113.f * float(j / 4), z});
            copy->setActive(true);
        }
    }
    // With the 5 screens set by unidad1, pantallas is 5 on the first screen and 1 on the fifth,
    // which gives 0 up to 0.8; the end branch above sets the full bar.
    float done = float(5 - pantallas) / 5.f;
    eng::Log::info("Barrita : " + std::to_string(done));
    setBar(done);
    setStarX(float(5 - pantallas) * 64.6f + kStarStart);
    pantallas -= 1;
}

void BuscaLetrasScript::hasAcertado() {
    play(acierto);
    numeroObjetivos -= 1;
    // getNewObjetivo begins with a wait of 1.5 seconds, which keeps the solved squares in view
    // before they are cleared.
    if (numeroObjetivos <= 0) startStep(getNewObjetivo());
}

void BuscaLetrasScript::hasFallado() {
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
