/*
 * Lets a finger draw a selection over letter cells, with each cell testing for itself whether the
 * finger is on it. onDown opens the selection by setting selecting on the SopaScript shared
 * through mainController; after that, update and checkCelda add each unselected cell the finger
 * reaches, and onRelease passes the release on to the SopaScript. Without that script, presses and
 * drags select nothing. The effects are scale tweens whose completion handlers bring the cell back
 * to scale 1.
 */
#include "activities/words/CeldaScript.h"

#include "activities/words/SopaScript.h"
#include "activities/words/WordsAudio.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace {

void enableRenderer(const eng::Ref<eng::Sprite>& s, bool on) {
    if (s) s->rendererEnabled = on;
}

} // namespace

void CeldaScript::awake() {
    // The template's children, when its data does not name them.
    auto* o = gameObject();
    auto child = [o](const char* name) { return o->findChild(name); };
    if (!sprBackgroundSelected)
        if (auto* c = child("sprBackgroundSelected")) sprBackgroundSelected = c->getComponent<eng::Sprite>();
    if (!sprBackgroundUnSelected)
        if (auto* c = child("sprBackgroundUnSelected"))
            sprBackgroundUnSelected = c->getComponent<eng::Sprite>();
    if (!txtLetter)
        if (auto* c = child("txtLetter")) txtLetter = c->getComponent<eng::TextMesh>();
}

void CeldaScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "sprBackgroundSelected", sprBackgroundSelected);
    ctx.ref(d, "sprBackgroundUnSelected", sprBackgroundUnSelected);
    ctx.ref(d, "txtLetter", txtLetter);
    ctx.ref(d, "audioSourceSelected", audioSourceSelected);
}

// The two onComplete names must match the strings the effects below put in their tweens, or the
// cell would stay enlarged.
const eng::HandlerTable& CeldaScript::handlers() const {
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &CeldaScript::onDown)
                              .on("onRelease", &CeldaScript::onRelease)
                              .on("onCompleteEffectWordCorrect", &CeldaScript::onCompleteEffectWordCorrect)
                              .on("onCompleteEffectScaleUpDown", &CeldaScript::onCompleteEffectScaleUpDown);
    return t;
}

// selecting doubles as a lock: while one selection is open, a press on another cell cannot start a
// second.
void CeldaScript::onDown() {
    auto* sopa = mainController ? mainController->getComponent<SopaScript>() : nullptr;
    if (selected || !sopa || sopa->selecting) return;
    eng::Log::info("Selecciono la celda..." + getCeldaLetter());
    selectCelda();
    sopa->selecting = true;
    sopa->addSelectedCelda(gameObject());
}

void CeldaScript::onRelease() {
    eng::Log::info("Release de la celda..." + getCeldaLetter());
    if (auto* sopa = mainController ? mainController->getComponent<SopaScript>() : nullptr)
        sopa->onCeldaRelease();
}

void CeldaScript::update() {
    // A selected cell stops testing, so a finger resting on it does not add it or play its sound
    // again each frame.
    if (selected) return;
    auto* in = eng::engine().system<eng::Input>();
    if (!in) return;
    // The finger that pressed a cell draws the selection; a hand resting elsewhere does not.
    eng::Vec2 p = in->mouseWorldPosition();
    // Takes the first touch whose pressed item is a cell. The mouse position read above stays in
    // use when there is none.
    if (auto* ui = eng::engine().system<eng::UISystem>())
        for (const auto& t : in->touches())
            if (auto* item = ui->pressedItem(t.fingerId);
                item && item->gameObject()->getComponent<CeldaScript>()) {
                p = t.worldPosition;
                break;
            }
    touchCurrent = {p.x, p.y, 0};
    checkCelda(touchCurrent);
}

bool CeldaScript::checkCelda(eng::Vec3 touch) {
    auto* sopa = mainController ? mainController->getComponent<SopaScript>() : nullptr;
    if (!sopa || !sopa->selecting || !sprBackgroundUnSelected) return false;
    eng::Rect r = sprBackgroundUnSelected->untrimmedBounds();
    eng::Vec3 pos = gameObject()->position();
    // The size comes from the untrimmed sprite but the centre from the object. A cell at (200,
    // 100) with an 80 by 80 sprite takes points from x 160 to 240 and y 60 to 140.
    eng::Rect box = eng::Rect::fromCenter(pos.xy(), r.size());
    if (box.contains(touch.xy())) {
        selectCelda();
        sopa->addSelectedCelda(gameObject());
    }
    return false;
}

void CeldaScript::selectCelda() {
    playAudioSelected();
    selected = true;
    enableRenderer(sprBackgroundSelected, true);
    enableRenderer(sprBackgroundUnSelected, false);
}

// A cell of a found word keeps its selected look, yet selected is still cleared, so the cell can
// be picked again as part of another word.
void CeldaScript::deselectCelda() {
    selected = false;
    if (isSolution) return;
    enableRenderer(sprBackgroundUnSelected, true);
    enableRenderer(sprBackgroundSelected, false);
}

std::string CeldaScript::getCeldaLetter() const {
    return txtLetter ? txtLetter->text() : std::string();
}

void CeldaScript::setCeldaLetter(const std::string& text) {
    if (txtLetter) txtLetter->setText(text);
}

void CeldaScript::playAudioSelected() {
    wordsaudio::play(audioSourceSelected);
}

// Background and letter are raised one layer so the enlarged cell draws over neighbours on its old
// layer. The raise happens at once, even when the growth is delayed.
void CeldaScript::effectWordCorrectWithDelay(float delay) {
    if (sprBackgroundSelected) sprBackgroundSelected->sortingOrder += 1;
    if (txtLetter) txtLetter->sortingOrder += 1;
    eng::TweenDef def;
    def.time = 0.5f;
    def.delay = delay;
    def.ease = eng::Ease::OutElastic;
    def.onComplete = "onCompleteEffectWordCorrect";
    eng::scaleTo(gameObject(), {1.2f, 1.2f, gameObject()->localScale().z}, def);
}

// Takes back exactly the one layer added above, so it must run once for each effect started.
void CeldaScript::onCompleteEffectWordCorrect() {
    if (sprBackgroundSelected) sprBackgroundSelected->sortingOrder -= 1;
    if (txtLetter) txtLetter->sortingOrder -= 1;
    eng::TweenDef def;
    def.time = 0.2f;
    eng::scaleTo(gameObject(), {1, 1, gameObject()->localScale().z}, def);
}

void CeldaScript::effectScaleUpDown(float scaleUp, float time) {
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::OutElastic;
    def.onComplete = "onCompleteEffectScaleUpDown";
    eng::scaleTo(gameObject(), {scaleUp, scaleUp, gameObject()->localScale().z}, def);
}

void CeldaScript::onCompleteEffectScaleUpDown() {
    eng::TweenDef def;
    def.time = 0.2f;
    eng::scaleTo(gameObject(), {1, 1, gameObject()->localScale().z}, def);
}
