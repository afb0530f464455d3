/*
 * Presents the success splash: it shows and scales the image, plays the sound and starts the
 * confetti, and on release it leaves for the selector scene. showExito drives the sequence and
 * adds the star presentation when GameState asks for it, with the star count in starts choosing
 * picture and clip. Scene references may be missing, so they are tested before use. Waiting is
 * done in coroutine steps that resume in a later frame. A second small component only tints its
 * own sprite by age.
 */
#include "ExitoScript.h"

#include "GameState.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Particles.h>
#include <engine/Sprite.h>
#include <engine/Tween.h>

#include <optional>

namespace {
// Gives no colour for ages other than 3, 4 and 5, and callers then leave the sprite as it is. The
// flag matters only at age 3, where green is 184 for the second splash and 148 for the first.
std::optional<eng::Color> ageTint(int age, bool splash2) {
    switch (age) {
    case 3:
        return eng::Color::rgba8(4, splash2 ? 184 : 148, 225);
    case 4:
        return eng::Color::rgba8(167, 200, 51);
    case 5:
        return eng::Color::rgba8(252, 192, 12);
    default:
        return std::nullopt;
    }
}

void play(const eng::Ref<eng::AudioSource>& source) {
    if (source) source->play();
}

void startParticles(const eng::Ref<eng::Particles>& p) {
    if (p) p->play();
}
} // namespace

void ExitoScript::rainConfeti() {
    // The rate is set before play() so that the burst starting now already has it.
    for (auto* p : {confetiDelante.get(), confetiDetras.get()})
        if (p) p->count = kConfettiRate;
    startParticles(confetiDelante);
    startParticles(confetiDetras);
    startParticles(particulasEstrella1);
}

eng::Step ExitoScript::showExito() {
    // The splash is activated before its image is animated and before its sources and particles
    // are started.
    if (exitoPrefab) exitoPrefab->setActive(true);
    if (imageExito) {
        eng::TweenDef def;
        def.time = timeToShow;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(imageExito.get(), {1, 1, 1}, def);
    }
    if (GameState::Instance().showStars) showWithStars();
    playSoundExito();
    rainConfeti();
    // Whoever awaits this step continues one frame later, while the scaling, which lasts
    // timeToShow seconds, is still running.
    co_await eng::nextFrame();
}

void ExitoScript::showWithStars() {
    auto* sprite = imageExito ? imageExito->getComponent<eng::Sprite>() : nullptr;
    if (sprite) {
        // 0 or 1 star shows kImageMal and 2 or 3 show kImageBien; any other count keeps the
        // current picture.
        if (starts == 0 || starts == 1)
            sprite->setSprite(kImageMal);
        else if (starts == 2 || starts == 3)
            sprite->setSprite(kImageBien);
    }
    eng::Log::info("(showWithStars : " + std::to_string(starts));
    if (auto tint = ageTint(GameState::Instance().activeUserAge, false); tint && sprite)
        sprite->color = *tint;
    if (imageExito) {
        eng::TweenDef def;
        def.time = timeToShow;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(imageExito.get(), {1, 1, 1}, def);
    }
    startStep(playAudioExito(starts));
}

eng::Step ExitoScript::playAudioExito(int estrellas) {
    // showExito plays the same source in the frame that starts this step. Waiting a frame puts the
    // star clip after that call, so it is the one left playing.
    co_await eng::nextFrame();
    if (!audioSourceExito) co_return;
    const std::shared_ptr<eng::AudioClip>* clips[] = {&clip0Estrellas, &clip1Estrella, &clip2Estrellas,
                                                      &clip3Estrellas};
    // The star count is the index into the clips. A count outside 0 to 3 keeps the clip already
    // set, which is then played.
    if (estrellas >= 0 && estrellas <= 3) audioSourceExito->clip = *clips[estrellas];
    audioSourceExito->play();
}

void ExitoScript::playSoundExito() {
    play(audioSourceExito);
}
void ExitoScript::playSoundFallo() {
    play(audioSourceFallo);
}
void ExitoScript::playAudio3Stars() {
    play(audioSourceEstrella3);
}

void ExitoScript::onRelease() {
    eng::Log::info("On release del exito...");
    // Closes the input gate before the scene change begins. GameState outlives the scene, so the
    // flag is still set in the next one until something clears it.
    GameState::Instance().gamePaused = true;
    startStep(goToMainView());
}

eng::Step ExitoScript::goToMainView() {
    eng::Log::info("On release del exito... " + std::to_string(starts));
    co_await eng::nextFrame();
    eng::engine().loadScene("JuegosSelectorScene");
}

// The reference is taken by value so the coroutine holds its own copy during the delay; a
// reference to the caller's variable could dangle by then.
eng::Step ExitoScript::showParticulasAfterDelay(eng::Ref<eng::Particles> particulas, float delay) {
    co_await eng::seconds(delay);
    startParticles(particulas);
}

void ExitoScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "particulasEstrella1", particulasEstrella1);
    ctx.ref(d, "confetiDelante", confetiDelante);
    ctx.ref(d, "confetiDelante1", confetiDelante1);
    ctx.ref(d, "confetiDetras", confetiDetras);
    ctx.ref(d, "confetiDetras2", confetiDetras2);
    ctx.ref(d, "audioSourceEstrella3", audioSourceEstrella3);
    ctx.ref(d, "audioSourceExito", audioSourceExito);
    ctx.ref(d, "audioSourceFallo", audioSourceFallo);
    eng::getClip(d, "clip0Estrellas", clip0Estrellas);
    eng::getClip(d, "clip1Estrella", clip1Estrella);
    eng::getClip(d, "clip2Estrellas", clip2Estrellas);
    eng::getClip(d, "clip3Estrellas", clip3Estrellas);
    ctx.ref(d, "exitoPrefab", exitoPrefab);
    ctx.ref(d, "imageExito", imageExito);
    eng::get(d, "timeToShow", timeToShow);
    eng::get(d, "starts", starts);
}

// Covers the same scene references that load reads, so a new Ref field needs a line in both. The
// clips are shared assets and stay as they are.
void ExitoScript::remap(const eng::CloneMap& map) {
    eng::remapRef(particulasEstrella1, map);
    eng::remapRef(confetiDelante, map);
    eng::remapRef(confetiDelante1, map);
    eng::remapRef(confetiDetras, map);
    eng::remapRef(confetiDetras2, map);
    eng::remapRef(audioSourceEstrella3, map);
    eng::remapRef(audioSourceExito, map);
    eng::remapRef(audioSourceFallo, map);
    eng::remapRef(exitoPrefab, map);
    eng::remapRef(imageExito, map);
}

const eng::HandlerTable& ExitoScript::handlers() const {
    // Built once on first use and shared by all instances; extending the base table keeps the
    // handlers of Behaviour.
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("onRelease", &ExitoScript::onRelease);
    return t;
}

void ExitoScript2::start() {
    auto tint = ageTint(GameState::Instance().activeUserAge, true);
    if (!tint) return;
    if (auto* sprite = gameObject()->getComponent<eng::Sprite>()) sprite->color = *tint;
}
