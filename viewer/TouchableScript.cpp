/*
 * Drives a tile that can be tapped: shows it from eTouchable, turns a tap into the matching card
 * rule, and supplies the marks, pulses, faces and sounds used in reply. A tap enters at
 * onRelease(), which stores the controller, finds the card and branches on its type, in most cases
 * into CardRules. Separately, update() records in tappedPosition where a finger landed. Delayed
 * work runs as steps, and tweens come back through the names listed in handlers().
 */
#include "viewer/TouchableScript.h"

#include "viewer/CardRules.h"
#include "viewer/CheckScript.h"
#include "viewer/ElementEffects.h"
#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <functional>
#include <optional>

using eng::GameObject;

namespace {

// Every check mark of the open screens, active ones only.
std::vector<eng::Ref<GameObject>> checkMarks() {
    std::vector<eng::Ref<GameObject>> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        // An inactive object ends the walk for its whole branch, so a mark that is active itself
        // but sits under a closed screen is not listed.
        if (!o->activeSelf()) return;
        if (isCheckMark(o)) out.emplace_back(o);
        for (auto* c : o->children())
            walk(c);
    };
    for (auto& s : eng::engine().scenes())
        for (auto& r : s->roots())
            walk(r.get());
    return out;
}

} // namespace

void TouchableScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ElementScript::load(d, ctx);
    ctx.ref(d, "audioSourceFlipCard", audioSourceFlipCard);
    ctx.ref(d, "audioSourceSuccess", audioSourceSuccess);
    ctx.ref(d, "audioSourceFail", audioSourceFail);
    ctx.ref(d, "audioSourceShowHint", audioSourceShowHint);
    eng::getClip(d, "audioClipShowCard", audioClipShowCard);
    eng::getClip(d, "audioClipReverseCard", audioClipReverseCard);
    eng::getClip(d, "audioClipSuccessCard", audioClipSuccessCard);
}

const eng::HandlerTable& TouchableScript::handlers() const {
    // One table serves all tiles. The strings are callback names, so
    // "onCompleteRestoreSortingOrder" must read the same here and in the pulse that passes it.
    static const auto t =
        eng::HandlerTable::extend(eng::Behaviour::handlers())
            .on("onDown", &TouchableScript::onDown)
            .on("onRelease", &TouchableScript::onRelease)
            .on("showLabel", &TouchableScript::showLabel)
            .on("descriptionHide", &TouchableScript::descriptionHide)
            .on("onCompleteEffectScaleUpDown", &TouchableScript::onCompleteEffectScaleUpDown)
            .on("onCompleteEffectScaleDownUp", &TouchableScript::onCompleteEffectScaleDownUp)
            .on("onCompleteRestoreSortingOrder", &TouchableScript::onCompleteRestoreSortingOrder)
            .on("hideLastCheck", &TouchableScript::hideLastCheck)
            .on("showSubstitutionImage", &TouchableScript::showSubstitutionImage)
            .on("showCircleAnimation", &TouchableScript::showCircleAnimation)
            .on("playAudioSuccess", &TouchableScript::playAudioSuccess)
            .on("playAudioFail", &TouchableScript::playAudioFail)
            .on("playSoundReverseCard", &TouchableScript::playSoundReverseCard)
            .on("playSoundSuccessCard", &TouchableScript::playSoundSuccessCard)
            .on("onReleaseSopaLetras", &TouchableScript::onReleaseSopaLetras);
    return t;
}

bool TouchableScript::isWordTile() const {
    // Looks at the tile's own card; without one the answer is false and the tile is shown at scale
    // 1.
    return card && card->type == "Translation" && !card->sonImagenes;
}

// ---- Showing ----

void TouchableScript::showTouchable() {
    if (!eTouchable) return;
    setSortingOrder(-eTouchable->posInitialZ);
    setSpriteScale(isWordTile() ? kWordTileScale : 1);
    gameObject()->setLocalPosition({eTouchable->posInitialX, eTouchable->posInitialY, 0});
    showLabel();
    // Comes after showLabel(), so that the width is measured on the label as shown.
    sizeWordTile();
}

void TouchableScript::showTouchableAtPosition(eng::Vec3 position) {
    if (!eTouchable) return;
    setSortingOrder(-eTouchable->posInitialZ);
    setSpriteScale(isWordTile() ? kWordTileScale : 1);
    gameObject()->setLocalPosition({position.x, position.y, 0});
    // Storing the place makes a later showTouchable() put the tile here again. The depth is cut to
    // a whole number, 2.7 becoming 2.
    eTouchable->posInitialX = position.x;
    eTouchable->posInitialY = position.y;
    eTouchable->posInitialZ = int(position.z);
    showLabel();
    sizeWordTile();
}

// A word tile's sliced picture is drawn at half its dimensions: its box is what shows, and showing
// the tile again keeps its height.
void TouchableScript::sizeWordTile() {
    if (!isWordTile()) return;
    auto* s = sprite();
    if (!s) return;
    float tw = txtLabel ? txtLabel->measuredWidth() : 0;
    float th = s->untrimmedBounds().size().y;
    // A label 100 wide on a picture 40 high gives dimensions of 240 by 80 and a collider box of
    // 120 by 40: the text plus 20, and the picture's own height. Without a label the width counts
    // as 0, which leaves a box 20 wide.
    s->dimensions = {(tw + 20) * 2, th * 2};
    s->border = {0.2f, 0.1f, 0.5f, 0.1f};
    if (auto* box = boxCollider()) box->size = {s->dimensions.x * 0.5f, s->dimensions.y * 0.5f};
}

void TouchableScript::showLabel() {
    if (eTouchable) ElementScript::showLabel(*eTouchable);
}

// ---- Input ----

void TouchableScript::onRelease() {
    if (inputGatesClosed()) return;
    ViewerController* vc = controllerOn(mainController.get());
    // Kept for showCheck(), which reads the controller from this handle later.
    viewerController = vc;
    // The tile's own card comes first, and the controller's card stands in when there is none.
    // With neither, the tap is dropped.
    const Card* c = card ? card.get() : (vc ? vc->card.get() : nullptr);
    if (!c) return;
    const std::string& type = c->type;
    CardRules* r = rules();
    if (type == "Translation") {
        if (r) startStep(r->selectedIsCorrect(gameObject()));
    } else if (type == "Memory") {
        // Goes through while fewer than two pieces are listed as touched. The MemoryObjective
        // branch sets no such limit here.
        if (vc && vc->listTouchedTouchablesPrefabs.size() < 2) startStep(onReleaseMemory());
    } else if (type == "MemoryObjective") {
        startStep(onReleaseMemoryObjectives());
    } else if (type == "Crucigrama") {
        onReleaseCrucigrama();
    } else if (type == "Wordsearch") {
        showDescription();
    } else if (type == "Difference") {
        onReleaseDifference();
    } else if (type == "Seleccion") {
        onReleaseSeleccionObjetivos();
    } else if (type == "SelectPaint") {
        onReleaseSelectPaint();
    } else if (type == "Libre") {
        onReleaseSelectLibre();
    }
}

void TouchableScript::onReleaseCrucigrama() {
    if (!enabled) return;
    if (CardRules* r = rules()) r->onReleaseTouchableCrucigrama(gameObject());
}

eng::Step TouchableScript::onReleaseMemory() {
    CardRules* r = rules();
    // With no rules there is nothing to run, and an empty Step goes back.
    return r ? r->onReleaseMemory(*this) : eng::Step{};
}
eng::Step TouchableScript::onReleaseMemoryObjectives() {
    CardRules* r = rules();
    return r ? r->onReleaseMemoryObjectives(*this) : eng::Step{};
}
void TouchableScript::onReleaseDifference() {
    if (CardRules* r = rules()) r->onReleaseDifference(*this);
}
void TouchableScript::onReleaseSeleccionObjetivos() {
    if (CardRules* r = rules()) r->onReleaseSeleccionObjetivos(*this);
}
void TouchableScript::onReleaseSelectPaint() {
    if (CardRules* r = rules()) r->onReleaseSelectPaint(*this);
}
void TouchableScript::onReleaseSelectLibre() {
    if (CardRules* r = rules()) r->onReleaseSelectLibre(*this);
}
bool TouchableScript::checkPixelHasAlpha() {
    CardRules* r = rules();
    return r && r->checkPixelHasAlpha(*this);
}

bool TouchableScript::checkContainer() {
    // Closed input gates answer false and leave cheked as it was. Past this line cheked is set
    // whether or not correctOne holds.
    if (inputGatesClosed()) return false;
    cheked = true;
    return correctOne;
}

void TouchableScript::update() {
    auto& e = eng::engine();
    auto* input = e.system<eng::Input>();
    if (!input) return;
    // The finger that lands this frame, wherever the others rest.
    const eng::Touch* press = nullptr;
    // There is no break, so when several fingers land in the same frame the last one in the list
    // wins.
    for (const auto& t : input->touches())
        if (t.phase == eng::TouchPhase::Began) press = &t;
    if (!press) return;
    // One ray a frame serves every touchable of the page: they all look at the same press.
    static const eng::Engine* rayEngine = nullptr;
    static uint64_t rayFrame = 0;
    static std::optional<eng::Vec3> rayPoint;
    // The frame number alone would not do, since another engine could stand at the same count. A
    // miss is stored as an empty point, so the other tiles do not cast the ray again in this
    // frame.
    if (rayEngine != &e || rayFrame != e.frameCount()) {
        rayEngine = &e;
        rayFrame = e.frameCount();
        auto hit = eng::Physics::raycast(e, press->worldPosition);
        rayPoint = hit ? std::optional(hit->point) : std::nullopt;
    }
    // After a miss tappedPosition keeps its previous value.
    if (rayPoint) tappedPosition = *rayPoint;
}

// ---- Check marks ----

void TouchableScript::showCheck() {
    if (!eTouchable) return;
    if (eTouchable->successImageName.empty()) {
        TavrinDebug::Log("MUESTRA EL CHECK");
        // No parent is given, so the mark is put at the tile's local position. It grows from zero
        // to 0.7 in x and y and keeps the template's z scale.
        GameObject* c = eng::engine().instantiate(CheckScript::kTemplate);
        if (!c) return;
        c->setLocalPosition(gameObject()->localPosition());
        float z = c->localScale().z;
        c->setLocalScale({0, 0, z});
        eng::TweenDef def;
        def.time = 0.3f;
        def.ease = eng::Ease::OutElastic;
        eng::scaleTo(c, {0.7f, 0.7f, z}, def);
    } else {
        // A tile with a substitute picture changes its own face and gets no mark.
        TavrinDebug::Log("TIENE IMAGEN DE SUSTITUCION");
        setSpriteImage(eTouchable->successImageName);
    }
}

void TouchableScript::showCheck(float, float, float) {
    TavrinDebug::Log("Muestra el check");
    // Here the mark is a child of the tile, so position 0, 0, 0 is the tile's own origin.
    GameObject* c = eng::engine().instantiate(CheckScript::kTemplate, gameObject());
    if (!c) return;
    // One above the tile puts the mark in front of it: order 4 gives 5, and a tile without a
    // sprite gives 1.
    if (auto* cs = c->getComponent<eng::Sprite>())
        cs->sortingOrder = (sprite() ? sprite()->sortingOrder : 0) + 1;
    c->setLocalPosition({0, 0, 0});
    auto* check = c->getComponent<CheckScript>();
    if (!check) return;
    check->showWithElasticBounce();
    // This is the handle that onRelease() stored. With HasObjetivoUnico set the mark is left
    // showing; otherwise, and also without a controller, it is told to hide.
    ViewerController* vc = viewerController.get();
    if (!vc || !vc->HasObjetivoUnico) check->hideWithDelay(1);
}

// The marks are collected once the delay is over, so those that appeared during it are included.
// They go one after another: three marks take 3 x 0.4 = 1.2 s on top of the delay.
eng::Step TouchableScript::hideCheckIn(float delay) {
    co_await eng::seconds(delay);
    // Weak handles: another touchable may remove the same marks meanwhile.
    for (auto& mark : checkMarks()) {
        GameObject* o = mark.get();
        if (!o) continue;
        eng::TweenDef def;
        def.time = 0.4f;
        def.ease = eng::Ease::OutSine;
        eng::scaleTo(o, {0, 0, o->localScale().z}, def);
        // Waits as long as the shrink lasts, so the mark is destroyed after it has disappeared.
        // The handle is then read again, because the object may have gone during the wait.
        co_await eng::seconds(0.4f);
        if (GameObject* still = mark.get()) eng::engine().destroy(still);
    }
}

// Shrinks all marks together, without the waits of hideCheckIn(), and leaves the objects in place
// at zero scale.
void TouchableScript::hideLastCheck() {
    for (auto& mark : checkMarks()) {
        GameObject* o = mark.get();
        eng::TweenDef def;
        def.time = 0.4f;
        def.ease = eng::Ease::OutSine;
        eng::scaleTo(o, {0, 0, o->localScale().z}, def);
    }
}

// ---- Pulses ----

void TouchableScript::effectScaleUpDown(float scaleUp, float time) {
    // The name passed here leads to the way back: that handler returns the tile to scale 1 and
    // names onCompleteRestoreSortingOrder for the end.
    fx::scaleXY(gameObject(), scaleUp, time, eng::Ease::OutElastic, 0, "onCompleteEffectScaleUpDown");
}
void TouchableScript::effectScaleDownUp(float scaleDown, float time) {
    fx::scaleXY(gameObject(), scaleDown, time, eng::Ease::OutElastic, 0, "onCompleteEffectScaleDownUp");
}
void TouchableScript::onCompleteEffectScaleUpDown() {
    fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo, 0.2f, "onCompleteRestoreSortingOrder");
}
void TouchableScript::onCompleteEffectScaleDownUp() {
    fx::scaleXY(gameObject(), 1, 0.2f, eng::Ease::OutExpo, 0.2f);
}
void TouchableScript::onCompleteRestoreSortingOrder() {
    ViewerController* vc = controllerOn(mainController.get());
    // Takes one step off the order, 5 becoming 4, and does so again at each call, so it belongs
    // after a raise by one.
    if (vc && vc->card && vc->card->type == "Memory")
        if (auto* s = sprite()) s->sortingOrder -= 1;
}

// ---- Word-search description ----

void TouchableScript::showDescription() {
    playAudioShowHint();
    fx::scaleXY(gameObject(), 1, 0.5f, eng::Ease::OutElastic);
    if (GameObject* d = gameObject()->findChild("txtDescription")) {
        if (auto* r = d->getComponent<eng::Renderable>()) r->rendererEnabled = true;
        d->setLocalScale({0, 0, 1});
        eng::TweenDef def;
        def.time = 0.5f;
        def.ease = eng::Ease::OutElastic;
        def.onComplete = "descriptionHide";
        // Names this object because the tween sits on the child, while the handler is found here.
        def.onCompleteTarget = gameObject();
        eng::scaleTo(d, {1, 1, 1}, def);
    }
}

void TouchableScript::descriptionHide() {
    fx::scaleXY(gameObject(), 1, 0.5f, eng::Ease::OutExpo, 1);
    if (GameObject* d = gameObject()->findChild("txtDescription"))
        fx::scaleXY(d, 0, 0.5f, eng::Ease::OutExpo, 1);
}

void TouchableScript::playAudioShowHint() {
    sound::play(audioSourceShowHint.get());
}

// ---- Memory faces and other images ----

void TouchableScript::showTouchableImage(eng::Sprite* s) {
    ViewerController* vc = controllerOn(mainController.get());
    if (!s || !vc || !eTouchable) return;
    // Faces come from the controller's sprite collection, under the image name without its
    // extension. A missing controller, sprite or element leaves the face unchanged.
    s->setAtlas(vc->spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(eTouchable->imageName));
}

void TouchableScript::showCeldaImage(eng::Sprite* s) {
    ViewerController* vc = controllerOn(mainController.get());
    if (!s || !vc || !eTouchable || !eTouchable->celda) return;
    s->setAtlas(vc->spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(eTouchable->celda->imageName));
}

eng::Step TouchableScript::showTouchableImageWithDelay(float delay) {
    co_await eng::seconds(delay);
    // The element and the sprite are read after the wait, so the face matches what eTouchable
    // holds by then.
    showTouchableImage(sprite());
}
eng::Step TouchableScript::showCeldaImageWithDelay(float delay) {
    co_await eng::seconds(delay);
    showCeldaImage(sprite());
}

void TouchableScript::showSubstitutionImage() {
    // Uses imageSustitucionName, whereas showCheck() swaps in successImageName.
    if (eTouchable) setSpriteImage(eTouchable->imageSustitucionName);
}

void TouchableScript::showCircleAnimation() {
    if (GameObject* a = eng::engine().instantiate("Prefabs/Viewer/AnimAciertoDiferenciasPrefab"))
        a->setLocalPosition(gameObject()->localPosition());
}

eng::Step TouchableScript::setEnabledWithDelay(float delay, bool enabledValue) {
    co_await eng::seconds(delay);
    enabled = enabledValue;
}

bool TouchableScript::checkMemoryParity(const ElementTouchable& a, const ElementTouchable& b) const {
    bool same = a.imageName == b.imageName;
    TavrinDebug::Log(same ? "Pareja" : "NO Pareja");
    return same;
}

// ---- Sounds ----

void TouchableScript::playAudioSuccess() {
    sound::play(effectSource(audioSourceSuccess, "Success", "audios/core/exito"));
}
void TouchableScript::playAudioFail() {
    TavrinDebug::Log("playAudioFail");
    sound::play(effectSource(audioSourceFail, "Fail", "audios/core/fallo"));
}
void TouchableScript::playSoundShowCard() {
    TavrinDebug::Log("playSoundShowCard");
    // An element with a sound for the active language is heard from audioSourceShowHint, the
    // source loadSound() loads into, so that load has to come first. Other elements use the flip
    // source.
    if (eTouchable && !eTouchable->getSoundForLanguage(activeLanguage()).empty())
        sound::play(audioSourceShowHint.get());
    else {
        eng::AudioSource* flip = effectSource(audioSourceFlipCard, "Flip", nullptr);
        if (!sound::hasClip(flip)) sound::setClip(flip, audioClipShowCard);
        sound::play(flip);
    }
}
void TouchableScript::playSoundReverseCard() {
    TavrinDebug::Log("playSoundReverseCard");
    // The clip is replaced before playing, since the flip source is shared with the other card
    // sounds.
    sound::setClip(effectSource(audioSourceFlipCard, "Flip", nullptr), audioClipReverseCard);
    sound::play(effectSource(audioSourceFlipCard, "Flip", nullptr));
}
void TouchableScript::playSoundSuccessCard() {
    TavrinDebug::Log("playSoundSuccessCard");
    sound::setClip(effectSource(audioSourceFlipCard, "Flip", nullptr), audioClipSuccessCard);
    sound::play(effectSource(audioSourceFlipCard, "Flip", nullptr));
}

eng::Step TouchableScript::loadSound() {
    if (sound::hasClip(audioSourceShowHint.get())) {
        eng::Log::info("Ya hay audio...");
        co_await eng::nextFrame();
    }
    if (!eTouchable) co_return;
    std::string file = eTouchable->getSoundForLanguage(activeLanguage());
    eng::Log::info("Hay audio..." + file);
    if (file.empty()) co_return;
    std::string folder = card ? card->folderLocation : std::string();
    eng::Log::info("file://" + folder + "/" + file);
    // The narration goes to audioSourceShowHint, so playAudioShowHint() plays it too.
    co_await loadClipInto(audioSourceShowHint, cardFolderSoundAddress(card.get(), file), false);
}

eng::Step TouchableScript::selectCeldasCrucigrama() {
    // Shares its walk with StaticScript: 0.02 s a cell, then the marker on the first one.
    return walkCrucigramaCells(listCeldasCrucigrama, true);
}
eng::Step TouchableScript::unselectCeldasCrucigrama() {
    return walkCrucigramaCells(listCeldasCrucigrama, false);
}

void TouchableScript::remap(const eng::CloneMap& map) {
    ElementScript::remap(map);
    // A clone's handles start out pointing at the original's sources; those inside the copied tree
    // are turned to the copies, so the new tile sounds through its own.
    for (auto* r : {&audioSourceFlipCard, &audioSourceSuccess, &audioSourceFail, &audioSourceShowHint})
        eng::remapRef(*r, map);
}
