/*
 * Pops a check mark in and shrinks it away, both by scale tweens on its own object.
 */
#include "viewer/CheckScript.h"

#include "engine/Sprite.h"
#include "engine/Tween.h"

bool isCheckMark(const eng::GameObject* o) {
    return o && o->name() == "CheckPrefab(Clone)";
}

void CheckScript::showWithElasticBounce() {
    eng::GameObject* o = gameObject();
    if (auto* s = o->getComponent<eng::Sprite>()) s->rendererEnabled = true;
    // The tween grows from the current scale, so the mark has to start at zero.
    o->setLocalScale({0, 0, 1});
    eng::TweenDef def;
    def.time = 0.5f;
    def.ease = eng::Ease::OutElastic;
    def.onComplete = "OnComplete";
    eng::scaleTo(o, {1, 1, 1}, def);
}

void CheckScript::hideWithDelay(float delay) {
    eng::GameObject* o = gameObject();
    eng::TweenDef def;
    def.time = 0.2f;
    def.delay = delay;
    def.ease = eng::Ease::Linear;
    // The mark ends at zero width and height; its renderer stays enabled and the object is kept.
    eng::scaleTo(o, {0, 0, o->localScale().z}, def);
}

const eng::HandlerTable& CheckScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(eng::Behaviour::handlers()).on("OnComplete", &CheckScript::onComplete);
    return t;
}
