/*
 * Wraps the viewer's counter, check marks and card pictures so that a missing object or component
 * ends in a null result or no action.
 */
#include "activities/words/WordsCommon.h"

#include "viewer/CheckScript.h"
#include "viewer/CounterScript.h"
#include "viewer/ViewerController.h"

#include "core/UtilitiesViewers.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace wordscommon {

CounterScript* counterOf(const ViewerController& vc) {
    return vc.counterPrefab ? vc.counterPrefab->getComponent<CounterScript>() : nullptr;
}

bool counterRunning(const ViewerController& vc) {
    auto* c = counterOf(vc);
    return c && c->isActiveAndEnabled();
}

void increaseCounter(const ViewerController& vc, float seconds) {
    if (auto* c = counterOf(vc)) c->increaseCounter(seconds);
}

eng::GameObject* showCheck(eng::Vec3 localPosition, eng::GameObject* parent) {
    auto* check = eng::engine().instantiate(CheckScript::kTemplate, parent);
    if (!check) return nullptr;
    check->setLocalPosition(localPosition);
    // A template without the script still gives the placed object back, just without the bounce.
    if (auto* cs = check->getComponent<CheckScript>()) cs->showWithElasticBounce();
    return check;
}

void setSpriteImage(const ViewerController& vc, eng::GameObject* o, const std::string& imageName) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    if (!s) return;
    // The atlas is changed before the sprite name is set, as the name refers to a picture in it; a
    // sprite already on that atlas keeps it.
    if (vc.spriteCollectionData && s->atlas() != vc.spriteCollectionData)
        s->setAtlas(vc.spriteCollectionData);
    s->setSprite(UtilitiesViewers::stringWithoutExtension(imageName));
}

} // namespace wordscommon
