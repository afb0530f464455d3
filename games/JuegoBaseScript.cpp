/*
 * Carries what the mini-games share: progress display, instruction box, success splash, touch
 * input, the dragged copy and the state of a round. A game opens a round with abrirRonda once it
 * is set up; an answer then closes it through cerrarRonda, or a judging button holds it with
 * juzgarRonda and lets go with soltarRonda. pollTouches passes touches to the virtual HandleTouch,
 * from which a game can drive dragBegin, dragMove and dragEnd on the single objTocado. The bar,
 * star, strip arrows and dragged copy are checked before use, so a screen may leave them unset.
 */
#include "JuegoBaseScript.h"
#include "GameText.h"

#include <core/ExitoScript.h>
#include <core/GameState.h>
#include <core/InfoBoxScript.h>

#include <engine/Audio.h>
#include <engine/Collider.h>
#include <engine/Engine.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/UI.h>
#include <engine/Url.h>

#include <algorithm>
#include <charconv>

namespace {
// Holds the replacement draw source, built on first use and shared by all games. While it is
// empty, sortear falls back to the engine's source.
JuegoBaseScript::Sorteo& sorteoActual() {
    static JuegoBaseScript::Sorteo s;
    return s;
}
} // namespace

int JuegoBaseScript::sortear(int lo, int hiExclusive) {
    if (auto& s = sorteoActual()) return s(lo, hiExclusive);
    return eng::random().range(lo, hiExclusive);
}

void JuegoBaseScript::setSorteo(Sorteo s) {
    sorteoActual() = std::move(s);
}

// The literals are 323 / N in single precision. A count of 0 or less gives step 0, which leaves
// the star at its start.
float JuegoBaseScript::exactStep(int rounds) {
    switch (rounds) {
    case 6:
        return 53.833332f;
    case 3:
        return 107.666664f;
    case 5:
        return 64.6f;
    default:
        return rounds > 0 ? kStarTravel / float(rounds) : 0.f;
    }
}

// With 2 of 4 rounds done, Exacto and Calculado give 2 * 80.75 - 155 = 6.5, while Redondeado cuts
// the step to 80 first and gives 5.
float JuegoBaseScript::starX(Progreso p, int done, int rounds) {
    switch (p) {
    case Progreso::Exacto:
        return float(done) * exactStep(rounds) + kStarStart;
    case Progreso::Calculado:
        return (rounds > 0 ? kStarTravel / float(rounds) : 0.f) * float(done) + kStarStart;
    case Progreso::Redondeado: {
        int k = rounds > 0 ? 323 / rounds : 0;
        return float(done * k - 155);
    }
    }
    return kStarStart;
}

// width is a share of the bar from 0 to 1, not a length in pixels.
void JuegoBaseScript::setBar(float width) {
    if (barrita) barrita->clipRect = eng::Rect{{0, 0}, {width, 1}};
}

void JuegoBaseScript::setStarX(float x) {
    if (!estrella) return;
    auto p = estrella->localPosition();
    p.x = x;
    estrella->setLocalPosition(p);
}

void JuegoBaseScript::setProgress(Progreso p, int done, int rounds) {
    setBar(rounds > 0 ? float(done) / float(rounds) : 0.f);
    setStarX(starX(p, done, rounds));
}

void JuegoBaseScript::setProgressEnd(Progreso p, int rounds) {
    if (p == Progreso::Calculado) {
        setProgress(p, rounds, rounds);
        return;
    }
    setBar(1.f);
    // Redondeado also ends on the exact place: with 6 rounds its own step would stop at 6 * 53 -
    // 155 = 163, short of 168.
    setStarX(starX(Progreso::Exacto, rounds, rounds));
}

int JuegoBaseScript::nivel() {
    int unit = GameState::Instance().activeUserUnit;
    return unit == 1 || unit == 2 ? unit : 3;
}

int JuegoBaseScript::toInt(std::string_view text) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check makes "12a" read as 0 instead of 12.
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        eng::Log::warning("No es un número: \"" + std::string(text) + "\"");
        return 0;
    }
    return v;
}

std::string JuegoBaseScript::spriteNameOf(const eng::GameObject* o) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    return s ? s->spriteName() : std::string();
}

void JuegoBaseScript::play(const eng::Ref<eng::AudioSource>& source) {
    if (source) source->play();
}

void JuegoBaseScript::showInfo() {
    if (!info) return;
    info->setActive(true);
    auto* box = info->getComponent<InfoBoxScript>();
    if (!box) return;
    // An empty text or a missing narration leaves what the box already holds.
    if (!infoTitulo.empty()) box->setTitle(infoTitulo);
    if (!infoTexto.empty()) box->setDescription(infoTexto);
    if (infoNarracion && box->audioInstruccionesFicha) box->audioInstruccionesFicha->clip = infoNarracion;
    box->showInfoBox();
    keepBackOverInfo();
}

// The box's veil catches every tap under it; the way back stays drawn, and so touched, over it.
void JuegoBaseScript::keepBackOverInfo() {
    int top = 0;
    for (auto* r : info->getComponentsInChildren<eng::Renderable>(true))
        top = std::max(top, r->sortingOrder);
    for (auto* item : eng::engine().findComponents<eng::UIItem>()) {
        // Only buttons that call the way back on this very controller are raised.
        if (item->targetObject() != gameObject() ||
            (item->onRelease != "goBack" && item->onRelease != "goAtras"))
            continue;
        for (auto* r : item->gameObject()->getComponents<eng::Renderable>())
            r->sortingOrder = std::max(r->sortingOrder, top + 1);
    }
}

void JuegoBaseScript::hideInfo() {
    if (!info) return;
    // The hiding runs as a step of the box, not of this controller.
    if (auto* box = info->getComponent<InfoBoxScript>()) box->startStep(box->hide());
}

void JuegoBaseScript::goBack() {
    eng::engine().loadScene(kMenuScene);
}

void JuegoBaseScript::startExito() {
    auto* ex = existo ? existo->getComponent<ExitoScript>() : nullptr;
    if (!ex) {
        eng::Log::error("El juego no tiene pantalla de éxito");
        return;
    }
    startStep(ex->showExito());
}

eng::Step JuegoBaseScript::callSplashBarFirst(float s3) {
    setBar(1.f);
    // With the default step, index 2 gives 3 * 107.666664 - 155 = 168, the star's end place.
    setStarX(float(index + 1) * s3 + kStarStart);
    co_await eng::seconds(kSplashWait);
    startExito();
}

eng::Step JuegoBaseScript::callSplashWaitFirst(std::function<void()> before) {
    co_await eng::seconds(kSplashWait);
    // Calling an empty std::function throws, so the default argument must be tested.
    if (before) before();
    startExito();
}

// Closes an open round or one being judged. Only the first call per round returns true, so callers
// can hang the step to the next round on the result.
bool JuegoBaseScript::cerrarRonda() {
    if (ronda_ == Ronda::Cerrada) return false;
    ronda_ = Ronda::Cerrada;
    return true;
}

// While the round is held, rondaAbierta is false, so other answers and a second press of the
// button are refused.
bool JuegoBaseScript::juzgarRonda() {
    if (ronda_ != Ronda::Abierta) return false;
    ronda_ = Ronda::Juzgando;
    return true;
}

void JuegoBaseScript::soltarRonda() {
    // A round that was closed meanwhile stays closed; only a held one reopens.
    if (ronda_ == Ronda::Juzgando) ronda_ = Ronda::Abierta;
}

void JuegoBaseScript::pollTouches() {
    // The handle is tested before each use of the captured this, as handling one touch may end the
    // controller before the next one comes.
    eng::Ref<eng::Behaviour> self(this);
    pollTouches(
        finger_, [this, self] { return self && carrying(); },
        [this, self](int id, eng::Vec3 at, int phase) {
            if (self) HandleTouch(id, at, phase);
        });
}

void JuegoBaseScript::pollTouches(FollowedFinger& finger, const FollowedFinger::Holding& holding,
                                  const TouchFn& HandleTouch) {
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    finger.poll(*in, holding, [&](const eng::Touch& t) {
        eng::Vec3 at{t.worldPosition.x, t.worldPosition.y, 0};
        if (!t.mouse) {
            HandleTouch(t.fingerId, at, int(t.phase));
            return;
        }
        // The mouse as the games have always read it: id 0, a press is began then moved.
        switch (t.phase) {
        case eng::TouchPhase::Began:
            HandleTouch(0, at, int(eng::TouchPhase::Began));
            // dragBegin does not place the copy, so this extra move lets a game put it under the
            // pointer within the same poll.
            HandleTouch(0, at, int(eng::TouchPhase::Moved));
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            // A cancelled press arrives as an ended one, so a handler needs just one release case
            // for the mouse.
            HandleTouch(0, at, int(eng::TouchPhase::Ended));
            break;
        default:
            HandleTouch(0, at, int(eng::TouchPhase::Moved));
            break;
        }
    });
}

bool JuegoBaseScript::dragShown() const {
    return objTocado && objTocado->activeSelf();
}

bool JuegoBaseScript::dragBegin(const eng::GameObject* item, bool copyColour, bool evenIfShown) {
    if (!item || !objTocado) return false;
    // A second press during a drag would otherwise swap the picture being carried.
    if (dragShown() && !evenIfShown) return false;
    auto* from = item->getComponent<eng::Sprite>();
    auto* to = objTocado->getComponent<eng::Sprite>();
    // If either side has no sprite the drag still begins, with the copy's picture as it was.
    if (from && to) {
        if (from->atlas() && from->atlas() != to->atlas()) to->setAtlas(from->atlas());
        to->setSprite(from->spriteName());
        if (copyColour) to->color = from->color;
    }
    objTocado->setActive(true);
    return true;
}

void JuegoBaseScript::dragMove(eng::Vec3 at) {
    if (dragShown()) objTocado->setPosition({at.x, at.y, -3});
}

bool JuegoBaseScript::dragEnd() {
    // The false result tells the caller that nothing was carried, so a stray release can be
    // ignored.
    if (!dragShown()) return false;
    objTocado->setActive(false);
    return true;
}

void JuegoBaseScript::updateScrollArrows() {
    if (!scroll) return;
    float v = scroll->value();
    // The compare is exact: at 1 btnMas hides, at 0 btnMenos hides, and at 0.999 both still show.
    if (btnMas) btnMas->setActive(v != 1.f);
    if (btnMenos) btnMenos->setActive(v != 0.f);
}

// url is taken by value because the step outlives the call across its waits. clip is a reference,
// so the caller's pointer must live until the step ends.
eng::Step JuegoBaseScript::cargarGrabacion(std::string url, std::shared_ptr<eng::AudioClip>& clip) {
    auto request = eng::fetch(url);
    for (;;) {
        eng::Log::info("cargando");
        // Tested before the wait, so a request that is already done costs no frame.
        if (request->done) break;
        co_await eng::nextFrame();
    }
    clip = request->audioClip();
    if (!clip) eng::Log::warning("No se ha podido cargar la grabación " + url);
}

int JuegoBaseScript::clearClones(const std::string& name) {
    // Collect first, then destroy: the loop ends however the engine times its destroys.
    std::vector<eng::GameObject*> found;
    auto& e = eng::engine();
    for (auto& s : e.scenes())
        for (auto& r : s->roots()) {
            // Walks each tree with its own stack instead of recursion.
            std::vector<eng::GameObject*> stack{r.get()};
            while (!stack.empty()) {
                auto* o = stack.back();
                stack.pop_back();
                // Skips the children as well, since nothing under an inactive object is active in
                // the hierarchy.
                if (!o->activeInHierarchy()) continue;
                if (o->name() == name) found.push_back(o);
                for (auto* c : o->children())
                    stack.push_back(c);
            }
        }
    for (auto* o : found)
        e.destroyImmediate(o);
    return int(found.size());
}

bool JuegoBaseScript::hits(const eng::GameObject* o, eng::Vec3 point) {
    if (!o || !o->activeInHierarchy()) return false;
    // One active collider holding the point is enough; z plays no part.
    for (auto* c : o->getComponents<eng::Collider>())
        if (c->isActive() && c->contains({point.x, point.y})) return true;
    return false;
}

// Derived games call this first and then read their own fields from the same data.
void JuegoBaseScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "info", info);
    ctx.ref(d, "existo", existo);
    ctx.ref(d, "barrita", barrita);
    ctx.ref(d, "estrella", estrella);
    ctx.ref(d, "objTocado", objTocado);
    ctx.ref(d, "scroll", scroll);
    ctx.ref(d, "btnMas", btnMas);
    ctx.ref(d, "btnMenos", btnMenos);
    eng::get(d, "infoTitulo", infoTitulo);
    eng::get(d, "infoTexto", infoTexto);
    eng::getClip(d, "infoNarracion", infoNarracion);
}

void JuegoBaseScript::remap(const eng::CloneMap& map) {
    // A handle added to this class must be listed here too, or a copied controller keeps pointing
    // at the source's object.
    remapAll(map, info, existo, barrita, estrella, objTocado, scroll, btnMas, btnMenos);
}

const eng::HandlerTable& JuegoBaseScript::handlers() const {
    // keepBackOverInfo looks for the names "goBack" and "goAtras" as text, so renaming either here
    // means changing it there.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("showInfo", &JuegoBaseScript::showInfo)
                              .on("hideInfo", &JuegoBaseScript::hideInfo)
                              .on("goBack", &JuegoBaseScript::goBack)
                              .on("goAtras", &JuegoBaseScript::goAtras);
    return t;
}
