/*
 * Holds what the element behaviours share: label placement, access to the sprite, collider and
 * rules, and sound loading. cardFolderSoundAddress turns a file name into an address, and
 * loadClipInto fetches it across frames into an audio source. The sprite and collider are looked
 * up anew on each call and may be null, so the setters built on them then do nothing. The active
 * language and the input gates come from the one GameState.
 */
#include "viewer/ElementScript.h"

#include "viewer/CardRules.h"
#include "viewer/Sound.h"
#include "viewer/ViewerController.h"

#include "core/GameState.h"
#include "core/TavrinDebug.h"
#include "core/UtilitiesViewers.h"

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Url.h"

bool inputGatesClosed() {
    auto& gs = GameState::Instance();
    return gs.gamePaused || gs.gameOver;
}

const std::string& activeLanguage() {
    return GameState::Instance().activeUserLanguaje;
}

// An empty result is a valid input for loadClipInto, which then ends without fetching, so callers
// can chain the two without a check between them.
std::string cardFolderSoundAddress(const Card* card, const std::string& file) {
    if (!card || file.empty()) return "";
    auto path = UtilitiesViewers::contentFilePath(card->folderLocation, file);
    return path ? *path : std::string();
}

// The address is taken by value because the coroutine outlives the caller's statement, and a
// reference to a temporary would dangle after the first suspension.
eng::Step loadClipInto(eng::Ref<eng::AudioSource> source, std::string address, bool play) {
    if (address.empty()) co_return;
    auto req = eng::fetch(address);
    while (!req->done)
        co_await eng::nextFrame();
    auto clip = req->audioClip();
    if (!clip) {
        // No clip is kept, so a later tap tries again.
        TavrinDebug::Log(TavrinDebug::LOGERROR, "No se ha podido cargar el audio: " + address);
        co_return;
    }
    // Tested after the wait rather than before it, since frames have passed and the reference may
    // no longer hold a source.
    if (!source) co_return;
    sound::setClip(source.get(), clip);
    if (play) sound::play(source.get());
}

void ElementScript::load(const eng::Json& d, eng::LoadContext& ctx) {
    ctx.ref(d, "txtLabel", txtLabel);
    ctx.ref(d, "mainController", mainController);
}

eng::GameObject* ElementScript::self() const {
    return gameObject();
}
eng::Sprite* ElementScript::sprite() const {
    return gameObject() ? gameObject()->getComponent<eng::Sprite>() : nullptr;
}
eng::BoxCollider* ElementScript::boxCollider() const {
    return gameObject() ? gameObject()->getComponent<eng::BoxCollider>() : nullptr;
}
ViewerController* ElementScript::controllerOn(eng::GameObject* o) const {
    return o ? o->getComponent<ViewerController>() : nullptr;
}
CardRules* ElementScript::rules() const {
    return rulesOn(mainController.get());
}

void ElementScript::setSortingOrder(int order) {
    if (auto* s = sprite()) s->sortingOrder = order;
}
void ElementScript::setSpriteScale(float v) {
    if (auto* s = sprite()) s->scale = {v, v};
}
void ElementScript::setSpriteImage(const std::string& imageFileName) {
    if (auto* s = sprite()) s->setSprite(UtilitiesViewers::stringWithoutExtension(imageFileName));
}

// Row and alignment are worked out separately and applied together. With a 200 by 100 box,
// "CABECERA" and "IZQUIERDA" give (-100, 50) with a MiddleLeft anchor, so the text starts at the
// box's left edge. If either keyword is unknown, the label keeps both its place and its anchor,
// but its text is still set. "NINGUNO" counts as the middle row, yet is unknown as an alignment.
void ElementScript::showLabel(const Element& element) {
    eng::TextMesh* label = txtLabel.get();
    if (!label) return;
    label->sortingOrder = kLabelSortingOrder;
    std::string position = upperAscii(element.labelPosition);
    std::string align = upperAscii(element.labelAlign);
    eng::Vec2 box;
    if (auto* c = boxCollider()) box = c->size;
    float w = box.x, h = box.y;

    bool rowKnown = true;
    float y = 0;
    if (position == kLabelPositionCenter || position == kLabelPositionNONE)
        y = 0;
    else if (position == kLabelPositionUp)
        y = h / 2;
    else if (position == kLabelPositionDown)
        y = -h / 2;
    else
        rowKnown = false;

    bool alignKnown = true;
    float x = 0;
    eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter;
    if (align == kLabelAlignCenter) {
        x = 0;
    } else if (align == kLabelAlignLeft) {
        x = -w / 2;
        anchor = eng::TextAnchor::MiddleLeft;
    } else if (align == kLabelAlignRight) {
        x = w / 2;
        anchor = eng::TextAnchor::MiddleRight;
    } else {
        alignKnown = false;
    }

    // Placed from the box each time, never from where the label already is.
    if (rowKnown && alignKnown) {
        eng::GameObject* lo = label->gameObject();
        label->anchor = anchor;
        lo->setLocalPosition({x, y, lo->localPosition().z});
    }
    label->setText(element.getLabelForLanguage(activeLanguage()));
}

void ElementScript::remap(const eng::CloneMap& map) {
    eng::remapRef(prefab, map);
    eng::remapRef(mainController, map);
    eng::remapRef(txtLabel, map);
}

// The new source is stored in the caller's reference, so later calls return the same one and
// ignore `name` and `clip`. A null `clip` leaves the source without a sound.
eng::AudioSource* ElementScript::effectSource(eng::Ref<eng::AudioSource>& source, const char* name,
                                              const char* clip) {
    if (source) return source.get();
    if (!gameObject()) return nullptr;
    eng::GameObject* o = eng::engine().createObject(name, gameObject());
    auto* s = o->addComponent<eng::AudioSource>();
    if (clip) s->clip = sound::resource(clip);
    source = s;
    return s;
}
