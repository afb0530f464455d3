/*
 * Shows one letter box of a crossword clue and passes its clicks on to that clue. Selecting swaps
 * two background sprites and plays a short pulse, while the marker is a separate sprite switched
 * on its own. awake looks up by name the children whose references are still empty, and the other
 * methods skip a reference that was not found.
 */
#include "activities/words/CeldaCrucigrama.h"

#include "viewer/TouchableScript.h"

#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace {

// Both tweens are queued at once. The second one's delay equals the first one's time, so the box
// grows for 0.2 seconds and then shrinks for 0.2; change the two values together. It ends at scale
// 1, whatever the scale was before.
void pulse(eng::GameObject* o, eng::Ease first) {
    eng::TweenDef up;
    up.time = 0.2f;
    up.ease = first;
    eng::scaleTo(o, {1.1f, 1.1f, 1}, up);
    eng::TweenDef down;
    down.time = 0.2f;
    down.delay = 0.2f;
    down.ease = eng::Ease::Linear;
    eng::scaleTo(o, {1, 1, 1}, down);
}

} // namespace

void CeldaCrucigrama::awake() {
    auto* o = gameObject();
    auto sprite = [o](const char* name) {
        auto* c = o->findChild(name);
        return c ? c->getComponent<eng::Sprite>() : nullptr;
    };
    if (!sprBackgroundSelected) sprBackgroundSelected = sprite("sprBackgroundSelected");
    if (!sprBackgroundUnSelected) sprBackgroundUnSelected = sprite("sprBackgroundUnSelected");
    if (!sprMarcador) sprMarcador = sprite("sprMarcador");
    if (!txtLetter)
        if (auto* c = o->findChild("txtLetter")) txtLetter = c->getComponent<eng::TextMesh>();
}

void CeldaCrucigrama::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "sprBackgroundSelected", sprBackgroundSelected);
    ctx.ref(d, "sprBackgroundUnSelected", sprBackgroundUnSelected);
    ctx.ref(d, "sprMarcador", sprMarcador);
    ctx.ref(d, "txtLetter", txtLetter);
    eng::get(d, "isHint", isHint);
}

const eng::HandlerTable& CeldaCrucigrama::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(eng::Behaviour::handlers()).on("onClick", &CeldaCrucigrama::onClick);
    return t;
}

void CeldaCrucigrama::selectCelda() {
    selected = true;
    if (sprBackgroundSelected) sprBackgroundSelected->rendererEnabled = true;
    if (sprBackgroundUnSelected) sprBackgroundUnSelected->rendererEnabled = false;
    pulse(gameObject(), eng::Ease::OutElastic);
}

void CeldaCrucigrama::unselectCelda() {
    selected = false;
    if (sprBackgroundUnSelected) sprBackgroundUnSelected->rendererEnabled = true;
    if (sprBackgroundSelected) sprBackgroundSelected->rendererEnabled = false;
    pulse(gameObject(), eng::Ease::InElastic);
}

void CeldaCrucigrama::showMarcador() {
    if (sprMarcador) sprMarcador->rendererEnabled = true;
}

void CeldaCrucigrama::hideMarcador() {
    if (sprMarcador) sprMarcador->rendererEnabled = false;
}

bool CeldaCrucigrama::marcadorShown() const {
    return sprMarcador && sprMarcador->rendererEnabled;
}

// Goes straight to the clue's release method. A box with no clue, or whose clue has no
// TouchableScript, ignores the click.
void CeldaCrucigrama::onClick(eng::GameObject*) {
    if (auto* ts = touchablePrefab ? touchablePrefab->getComponent<TouchableScript>() : nullptr)
        ts->onReleaseCrucigrama();
}

std::string CeldaCrucigrama::letter() const {
    return txtLetter ? txtLetter->text() : std::string();
}

void CeldaCrucigrama::setLetter(const std::string& text) {
    if (txtLetter) txtLetter->setText(text);
}

// The comparison is exact, so upper and lower case or an accent make a difference. A box without
// txtLetter reads as an empty string.
bool CeldaCrucigrama::isLetterCorrect() const {
    return letter() == letterGoal;
}
