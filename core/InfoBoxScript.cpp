/*
 * Runs the instruction box from opening to closing, and the removal of a simpler panel.
 * showInfoBox() starts show(), which pauses the game, grows the child "Box" and starts the sounds.
 * A tap goes through click() to hide(), which shrinks the box and later releases the game.
 * canClose() gates both click() and hide(), so a close cannot begin while the box is still
 * growing.
 */
#include "InfoBoxScript.h"

#include "GameState.h"

#include <engine/Audio.h>
#include <engine/Engine.h>
#include <engine/Log.h>
#include <engine/Text.h>
#include <engine/Tween.h>
#include <engine/Url.h>

namespace {
void scaleInSine(eng::GameObject* o, eng::Vec3 to, float time) {
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::InSine;
    eng::scaleTo(o, to, def);
}
} // namespace

eng::GameObject* InfoBoxScript::box() const {
    return gameObject() ? gameObject()->findChild("Box") : nullptr;
}

void InfoBoxScript::onEnable() {
    // Only the first enable sets the scale; later showings grow from the zero scale that hide()
    // tweened to.
    if (shrunk_) return;
    shrunk_ = true;
    if (auto* b = box()) b->setLocalScale({0, 0, 1});
}

void InfoBoxScript::setTitle(const std::string& text) {
    if (txtTitle) txtTitle->setText(eng::utf8Upper(text));
}

void InfoBoxScript::setDescription(const std::string& text) {
    if (txtDescription) txtDescription->setText(text);
}

void InfoBoxScript::setTitleNarration(const std::string& text) {
    eng::Log::info("setTitleNarration: " + text);
    // An empty text keeps the clip that is already set.
    if (text.empty()) return;
    std::string url;
    // Only spaces are escaped: "a b.mp3" becomes "a%20b.mp3". Other characters pass unchanged, so
    // a text that already holds "%20" is not escaped twice.
    for (char c : text)
        url += c == ' ' ? std::string("%20") : std::string(1, c);
    eng::Log::info("auidioPath : " + url);
    // Played 0.5 s after the box shows; a clip still loading then is simply not heard.
    auto clip = eng::load(url)->audioClip();
    if (audioInstruccionesFicha) audioInstruccionesFicha->clip = clip;
}

eng::Step InfoBoxScript::show() {
    GameState::Instance().gamePaused = true;
    // Each showing can be closed once.
    clicked = false;
    gameObject()->setActive(true);
    if (auto* b = box()) scaleInSine(b, {1, 1, 1}, timeIn);
    // Started as a step of its own, so its narration delay runs alongside the wait below: both end
    // about 0.5 s from here, not one after the other.
    startStep(playInfoShow());
    co_await eng::seconds(kShownAfter);
    outside = true;
}

void InfoBoxScript::showInfoBox() {
    eng::Log::info("showInfoBox");
    // A step cannot start on an inactive object; show() switches the box on first thing anyway.
    gameObject()->setActive(true);
    startStep(show());
}

bool InfoBoxScript::canClose() const {
    auto* b = box();
    // Both tests are needed. timeIn comes from data and may exceed the 0.5 s after which outside
    // turns true; with 0.8 the scale still refuses a close at 0.6 s. While a close runs, outside
    // stays true and the shrinking scale does the refusing.
    return outside && b && b->localScale().x == 1.0f;
}

eng::Step InfoBoxScript::hide() {
    // A refused close lasts one frame and changes nothing: the box stays up and the game stays
    // paused.
    if (!canClose()) {
        co_await eng::nextFrame();
        co_return;
    }
    scaleInSine(box(), {0, 0, 0}, timeOut);
    if (sprLayerBackground) sprLayerBackground->setActive(true);
    playInfoHide();
    // Counted from the start of the shrink, so with the default timeOut of 0.2 the panel is gone
    // about 0.6 s before the game resumes.
    co_await eng::seconds(kReleaseAfter);
    outside = false;
    GameState::Instance().gamePaused = false;
    gameObject()->setActive(false);
}

eng::Step InfoBoxScript::playInfoShow() {
    eng::Log::info("playInfoShow");
    if (audioSourceInfoBox) {
        audioSourceInfoBox->clip = audioShow;
        audioSourceInfoBox->play();
    }
    co_await eng::seconds(kNarrationDelay);
    if (audioInstruccionesFicha) audioInstruccionesFicha->play();
}

void InfoBoxScript::playInfoHide() {
    if (!audioSourceInfoBox) return;
    audioSourceInfoBox->clip = audioHide;
    audioSourceInfoBox->play();
}

// An early tap is ignored without spending the handler, so the child can close the box a moment later.
void InfoBoxScript::click(eng::GameObject*) {
    if (clicked || !canClose()) return;
    clicked = true;
    startStep(hide());
}

void InfoBoxScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtTitle", txtTitle);
    ctx.ref(d, "txtDescription", txtDescription);
    ctx.ref(d, "sprLayerBackground", sprLayerBackground);
    ctx.ref(d, "audioSourceInfoBox", audioSourceInfoBox);
    ctx.ref(d, "audioInstruccionesFicha", audioInstruccionesFicha);
    eng::getClip(d, "audioShow", audioShow);
    eng::getClip(d, "audioHide", audioHide);
    eng::get(d, "timeIn", timeIn);
    eng::get(d, "timeOut", timeOut);
}

void InfoBoxScript::remap(const eng::CloneMap& map) {
    eng::remapRef(txtTitle, map);
    eng::remapRef(txtDescription, map);
    eng::remapRef(sprLayerBackground, map);
    eng::remapRef(audioSourceInfoBox, map);
    eng::remapRef(audioInstruccionesFicha, map);
}

const eng::HandlerTable& InfoBoxScript::handlers() const {
    // Built once, on the first call, and shared by all instances.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("click", &InfoBoxScript::click)
                              .on("showInfoBox", &InfoBoxScript::showInfoBox)
                              .on("hide", &InfoBoxScript::hide);
    return t;
}

void PauseBoxScript::setTitle(const std::string& text) {
    if (txtTitle) txtTitle->setText(text);
}

void PauseBoxScript::setDescription(const std::string& text) {
    if (txtDescription) txtDescription->setText(text);
}

eng::Step PauseBoxScript::hide() {
    eng::TweenDef def;
    def.time = 0.5f;
    if (auto* bg = gameObject()->findChild("sprBackground")) eng::scaleTo(bg, {0, 0, 1}, def);
    // The wait outlasts the 0.5 s shrink. The destroy must stay last, because this script goes
    // with its object and no member may be touched afterwards.
    co_await eng::seconds(1.0f);
    eng::engine().destroyImmediate(gameObject());
}

void PauseBoxScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtTitle", txtTitle);
    ctx.ref(d, "txtDescription", txtDescription);
    ctx.ref(d, "sprBackground", sprBackground);
}

const eng::HandlerTable& PauseBoxScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers()).on("hide", &PauseBoxScript::hide);
    return t;
}

void PauseBoxScript::remap(const eng::CloneMap& map) {
    eng::remapRef(txtTitle, map);
    eng::remapRef(txtDescription, map);
    eng::remapRef(sprBackground, map);
}
