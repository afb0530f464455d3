/*
 * Carries a piece from press through release to judgement. Pressing selects and raises it;
 * releasing clears that state and tests its position against the containers of the current page.
 * The matching container starts a step that places the piece, and the rule host then gets the
 * result, also when nothing was hit. The record supplies places, images and sounds, while the
 * card's flags decide whether pieces and containers can be used again. Sounds are loaded for the
 * active language at start, or on the first press that finds no clip.
 */
#include "viewer/DraggableScript.h"

#include "viewer/CardRules.h"
#include "viewer/ContainerScript.h"
#include "viewer/ElementEffects.h"
#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/Card.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

#include <algorithm>

using eng::GameObject;

void DraggableScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ElementScript::load(d, ctx);
    ctx.ref(d, "audioSourceSound", audioSourceSound);
}

const eng::HandlerTable& DraggableScript::handlers() const {
    // Callbacks are found by these strings, so the name given to the tween in
    // effectScaleDownAndDissapear must stay the same as the one here.
    static const auto t = eng::HandlerTable::extend(eng::Behaviour::handlers())
                              .on("onDown", &DraggableScript::onDown)
                              .on("onRelease", &DraggableScript::onRelease)
                              .on("showLabel", &DraggableScript::showLabel)
                              .on("stopSound", &DraggableScript::stopSound)
                              .on("onCompleteEffectScaleDownAndDissapear",
                                  &DraggableScript::onCompleteEffectScaleDownAndDissapear);
    return t;
}

void DraggableScript::findController() {
    GameObject* host = eng::engine().find(kRuleHostName);
    // The second name only supplies a controller. ruleHost looks at the first name alone, so on
    // that screen drops are not judged.
    if (!host) host = eng::engine().find(kFreeControllerName);
    viewerController = host ? host->getComponent<ViewerController>() : nullptr;
}

CardRules* DraggableScript::ruleHost() const {
    return rulesOn(eng::engine().find(kRuleHostName));
}

eng::DragHandle* DraggableScript::dragHandle() const {
    return gameObject()->getComponent<eng::DragHandle>();
}

static const Card* cardFor(const DraggableScript& d) {
    // The controller's card goes before the piece's own, which serves only when the controller or
    // its card is absent.
    if (auto* vc = d.viewerController.get(); vc && vc->card) return vc->card.get();
    return d.card.get();
}

void DraggableScript::start() {
    selected = false;
    stiked = false;
    findController();
    startStep(loadSound());
}

void DraggableScript::showDraggable() {
    if (!draggable) return;
    setSpriteScale(1);
    kZStandard = -draggable->posInitialZ;
    setSortingOrder(kZStandard);
    gameObject()->setLocalPosition({draggable->posInitialX, draggable->posInitialY, 0});
    ViewerController* vc = controllerOn(mainController.get());
    if (!vc) vc = viewerController.get();
    // Without a controller or card the type is empty and the last branch below applies.
    std::string type = vc && vc->card ? vc->card->type : std::string();
    if (type == "Puzzle") {
        kOriginalScale = 1, kBigScale = 2, kSmallScale = 0.5f;
    } else if (type == "Arrastre") {
        kOriginalScale = 1, kBigScale = 1, kSmallScale = 1;
    } else {
        // kOriginalScale keeps the value it had; only the other two change here.
        kBigScale = 1.5f, kSmallScale = 0.5f;
    }
    // This scales the object, apart from the sprite scale set above. A \"Puzzle\" piece is
    // therefore shown at half size until something sets its local scale again.
    gameObject()->setLocalScale({kSmallScale, kSmallScale, gameObject()->localScale().z});
}

void DraggableScript::showDraggableAtPosition(eng::Vec3 position) {
    if (!draggable) return;
    setSortingOrder(-draggable->posInitialZ);
    setSpriteScale(1);
    gameObject()->setLocalPosition({position.x, position.y, float(-draggable->posInitialZ)});
    // The record is overwritten, so later moves to the initial position bring the piece here and
    // not to the place read from the card.
    draggable->posInitialX = position.x;
    draggable->posInitialY = position.y;
}

void DraggableScript::showLabel() {
    if (draggable) ElementScript::showLabel(*draggable);
}

void DraggableScript::onDown() {
    selected = true;
    setSortingOrder(kZMax);
    setSpriteScale(kBigScale);
    if (draggable && !draggable->getSoundForLanguage(activeLanguage()).empty()) playSound();
}

void DraggableScript::onRelease() {
    if (inputGatesClosed()) return;
    selected = false;
    stiked = false;
    // Has to come before releaseOnDraggable, which returns at once on a disabled handle.
    // ContainerScript::HandleTouch turns the handle off while the piece sticks to a container.
    if (auto* dh = dragHandle()) dh->enabled = true;
    // A page already complete judges no more drops: the piece only goes home.
    ViewerController* vc = viewerController.get();
    if (ruleHost() && vc && draggable && vc->checkCompletedPage(vc->currentPage.get())) {
        setSpriteScale(kOriginalScale);
        setSortingOrder(-draggable->posInitialZ);
        effectMoveToInitialPosition(0.5f);
        return;
    }
    releaseOnDraggable();
}

bool DraggableScript::isUsed(GameObject* container) const {
    CardRules* host = ruleHost();
    auto* used = host ? host->listContainersUsed() : nullptr;
    // With no host, or a host that keeps no list, no container counts as used.
    return used && std::any_of(used->begin(), used->end(), [&](auto& r) { return r.get() == container; });
}

bool DraggableScript::checkForContainer(GameObject* c) {
    if (!c || isUsed(c)) return false;
    auto* s = c->getComponent<eng::Sprite>();
    // A container without a sprite has zero size and is hit only when both positions are equal.
    eng::Vec2 size = s ? s->untrimmedBounds().size() : eng::Vec2{};
    eng::Vec3 cp = c->position(), p = gameObject()->position();
    // The piece's centre decides, edges included: a container at x 200 with width 100 takes pieces
    // from 150 to 250.
    return cp.x - size.x / 2 <= p.x && p.x <= cp.x + size.x / 2 && cp.y - size.y / 2 <= p.y &&
           p.y <= cp.y + size.y / 2;
}

bool DraggableScript::checkForRightContainer(GameObject* c) {
    if (!checkForContainer(c) || !draggable) return false;
    auto* cs = c->getComponent<ContainerScript>();
    // An empty id never matches, which is how a consumed container is shut out.
    if (!cs || !cs->container || cs->container->id.empty()) return false;
    const auto& ids = draggable->listContainersIds;
    bool match = std::find(ids.begin(), ids.end(), cs->container->id) != ids.end();
    const Card* cd = cardFor(*this);
    // A match changes state on such cards: the container loses its collider and id, so a second
    // call for the same drop would return false. Call this once per drop and keep the result.
    if (match && cd && cd->containerConsumibles) {
        if (auto* box = c->getComponent<eng::BoxCollider>()) box->enabled = false;
        cs->container->id.clear();
        isPlacedOnContainer = true;
    }
    return match;
}

void DraggableScript::releaseOnDraggable() {
    // A piece whose handle was turned off on placing is not judged again.
    if (auto* dh = dragHandle(); dh && !dh->enabled) return;
    CardRules* host = ruleHost();
    ViewerController* vc = viewerController.get();
    const Card* cd = cardFor(*this);
    if (!host || !vc || !vc->currentPage || !cd || !draggable) {
        // No judge on this screen: the piece stays where it was let go, unless that is off the screen.
        setSpriteScale(kOriginalScale);
        eng::Vec3 p = gameObject()->position();
        eng::Vec2 view = eng::engine().designSize();
        if (draggable && (p.x < 0 || p.y < 0 || p.x > view.x || p.y > view.y))
            effectMoveToInitialPosition(0.5f);
        return;
    }
    bool hit = false, correct = false;
    // The loops run over a copy, so a change to the page's list meanwhile does not disturb them.
    ObjectList containers = vc->currentPage->listContainersPrefabs;
    // Here the first unused container under the piece takes the drop, right or wrong, and ends the
    // search.
    if (cd->errorEnabled) {
        for (auto& ref : containers) {
            GameObject* c = ref.get();
            if (!checkForContainer(c)) continue;
            containerWhereDragged = c;
            hit = true;
            correct = checkForRightContainer(c);
            // The container is listed only after the check, because checkForRightContainer refuses
            // containers already in the list.
            if (correct)
                if (auto* used = host->listContainersUsed()) used->push_back(c);
            startStep(movedToRightContainer(c, correct));
            break;
        }
    } else {
        // A wrong container does not end this search. If the piece lies over wrong A and then
        // right B, A sets hit and B still makes the drop correct.
        for (auto& ref : containers) {
            GameObject* c = ref.get();
            if (!c) continue;
            if (checkForRightContainer(c)) {
                startStep(movedToRightContainer(c));
                if (auto* cs = c->getComponent<ContainerScript>()) cs->showSustitucionImage();
                containerWhereDragged = c;
                hit = correct = true;
                break;
            }
            if (checkForContainer(c)) hit = true;
        }
    }
    if (hit && !correct) {
        setSortingOrder(9);
        if (!draggable->failImageName.empty()) setSpriteImage(draggable->failImageName);
    }
    if (hit && correct) {
        setSortingOrder(-draggable->posInitialZ);
        if (!draggable->successImageName.empty()) setSpriteImage(draggable->successImageName);
    }
    if (!correct) setSpriteScale(kOriginalScale);
    // A miss arrives with both flags false, and a wrong container with only the last one true, so
    // the host can tell them apart.
    startStep(host->selectedIsCorrect(correct, gameObject(), hit));
}

eng::Step DraggableScript::movedToRightContainer(GameObject* container, bool right) {
    // Held as a reference and tested again below, since the container may be gone after the wait
    // for a frame.
    eng::Ref<GameObject> cont = container;
    const Card* cd = cardFor(*this);
    if (cd && cd->type == "Puzzle") co_await eng::nextFrame();
    if (auto* vc = controllerOn(mainController.get())) viewerController = vc;
    // The controller may just have been replaced, and the card comes from it, so the earlier
    // pointer is not reused.
    cd = cardFor(*this);
    if (!cd || !draggable) co_return;
    if (!right) {
        if (cont) gameObject()->setPosition(cont->position());
    } else if (cd->disapearDraggableElement) {
        effectScaleDownAndDissapear(0.5f);
        // The piece cannot be picked up while it shrinks. The completion callback enables the
        // handle again unless draggables are consumed.
        if (auto* dh = dragHandle()) dh->enabled = false;
    } else if (cont) {
        // A final place in the record wins over the container's centre.
        if (hasFinalPosition())
            moveToFinalPosition();
        else
            gameObject()->setPosition(cont->position());
        // A puzzle hole shows the placed piece itself (its substitution image).
        if (!cd->draggablesConsumibles && cd->type != "Puzzle") {
            // The piece can be used again: a clone takes its place in the container and the
            // original goes back to its initial position.
            GameObject* self = gameObject();
            GameObject* copy = eng::engine().clone(*self, self->parent());
            copy->setPosition(self->position());
            copy->setLocalScale({kSmallScale, kSmallScale, copy->localScale().z});
            if (auto* s = copy->getComponent<eng::Sprite>()) s->sortingOrder = -draggable->posInitialZ;
            if (auto* ui = copy->getComponent<eng::UIItem>()) ui->enabled = false;
            // The copy stays put: without its UI item it is no piece to pick up.
            if (auto* dh = copy->getComponent<eng::DragHandle>()) dh->enabled = false;
            setSpriteImage(draggable->imageName);
            self->setLocalPosition({draggable->posInitialX, draggable->posInitialY, 0});
        }
    }
    co_await eng::seconds(0.5f);
}

void DraggableScript::effectScaleDownAndDissapear(float time) {
    fx::scaleXY(gameObject(), 0, time, eng::Ease::OutExpo, 0, "onCompleteEffectScaleDownAndDissapear");
}

void DraggableScript::onCompleteEffectScaleDownAndDissapear() {
    eng::Log::info("onCompleteEffectScaleDownAndDissapear ");
    const Card* cd = cardFor(*this);
    // A consumed piece stays at scale zero with its handle off; any other is put back for another
    // use.
    if (!draggable || (cd && cd->draggablesConsumibles)) return;
    setSpriteImage(draggable->imageName);
    gameObject()->setLocalPosition({draggable->posInitialX, draggable->posInitialY, 0});
    // The tween left the width and height at zero, so without this the returned piece would be
    // invisible.
    gameObject()->setLocalScale({1, 1, 1});
    if (auto* dh = dragHandle()) dh->enabled = true;
}

void DraggableScript::effectMoveToInitialPosition(float time) {
    if (!draggable) return;
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::OutElastic;
    // The target is relative to the parent, like the places in the record.
    def.local = true;
    eng::moveTo(gameObject(), {draggable->posInitialX, draggable->posInitialY, float(draggable->posInitialZ)},
                def);
}

void DraggableScript::effectMoveToPositionWithSine(eng::Vec3 position, float time) {
    eng::TweenDef def;
    def.time = time;
    def.ease = eng::Ease::InSine;
    def.local = true;
    eng::moveTo(gameObject(), position, def);
}

void DraggableScript::moveToPosition(eng::Vec3 pos) {
    gameObject()->setLocalPosition(pos);
}

void DraggableScript::moveToInitialPosition() {
    if (draggable)
        gameObject()->setLocalPosition(
            {draggable->posInitialX, draggable->posInitialY, float(draggable->posInitialZ)});
}

void DraggableScript::moveToFinalPosition() {
    if (draggable)
        gameObject()->setLocalPosition(
            {draggable->posFinalX, draggable->posFinalY, float(draggable->posInitialZ)});
}

bool DraggableScript::hasFinalPosition() const {
    // All three at zero means no final place, so 0, 40, 0 counts as one but the exact origin
    // cannot be given.
    return draggable && (draggable->posFinalX != 0 || draggable->posFinalY != 0 || draggable->posFinalZ != 0);
}

// ---- Sound ----

eng::Step DraggableScript::loadSound() {
    if (sound::hasClip(audioSourceSound.get())) co_await eng::nextFrame();
    if (!draggable) co_return;
    std::string file = draggable->getSoundForLanguage(activeLanguage());
    // A piece without a sound in the active language ends here with nothing loaded.
    if (file.empty()) co_return;
    const Card* cd = cardFor(*this);
    eng::Log::info("file://" + (cd ? cd->folderLocation : std::string()) + "/" + file);
    co_await loadClipInto(audioSourceSound, cardFolderSoundAddress(cd, file), false);
}

eng::Step DraggableScript::loadSoundAndPlay() {
    if (sound::hasClip(audioSourceSound.get())) co_await eng::nextFrame();
    if (!draggable) co_return;
    std::string file = draggable->getSoundForLanguage(activeLanguage());
    if (file.empty()) co_return;
    co_await loadClipInto(audioSourceSound, cardFolderSoundAddress(cardFor(*this), file), true);
}

void DraggableScript::playSound() {
    eng::Log::info("REPORODUCE EL SONIDO");
    // Comes before the loop, so pressing a piece without a sound leaves the others playing.
    if (!draggable || draggable->getSoundForLanguage(activeLanguage()).empty()) return;
    // Pressing one piece silences the others.
    if (auto* vc = viewerController.get(); vc && vc->currentPage)
        for (auto& ref : vc->currentPage->listDraggablesPrefabs)
            if (auto* d = ref ? ref->getComponent<DraggableScript>() : nullptr) d->stopSound();
    // The loop also stops this piece if it is on the page's list, so pressing it again starts its
    // sound anew.
    if (sound::isPlaying(audioSourceSound.get())) return;
    if (sound::hasClip(audioSourceSound.get()))
        sound::play(audioSourceSound.get());
    else
        startStep(loadSoundAndPlay());
}

eng::Step DraggableScript::playSoundWithDelay(float delay) {
    co_await eng::seconds(delay);
    // Checked after the wait and without loading: if there is still no clip, or it is already
    // playing, nothing happens.
    if (sound::hasClip(audioSourceSound.get()) && !sound::isPlaying(audioSourceSound.get()))
        sound::play(audioSourceSound.get());
}

void DraggableScript::stopSound() {
    if (sound::isPlaying(audioSourceSound.get())) sound::stop(audioSourceSound.get());
}

void DraggableScript::remap(const eng::CloneMap& map) {
    // The base class remaps its own references first; the two below belong to this class.
    ElementScript::remap(map);
    eng::remapRef(audioSourceSound, map);
    eng::remapRef(placeHolderPrefab, map);
}
