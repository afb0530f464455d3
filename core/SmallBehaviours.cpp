/*
 * Small scene behaviours that react to engine callbacks and to named handlers. The handler tables
 * extend the base table with one name each, so a request such as "close" reaches its method.
 * Pointer callbacks only switch the hover state, and update() keeps asking for the enlarged size
 * while it is on.
 */
#include "SmallBehaviours.h"

#include <engine/Atlas.h>
#include <engine/Engine.h>
#include <engine/Input.h>
#include <engine/Platform.h>
#include <engine/Tween.h>

void SplashScript::close() {
    eng::engine().destroyImmediate(gameObject());
}

const eng::HandlerTable& SplashScript::handlers() const {
    // Built once, on the first call, and shared by all instances.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers()).on("close", &SplashScript::close);
    return t;
}

void ButtonController::onGUI() {
    if (!eng::Platform::get().isAndroid()) return;
    auto* input = eng::engine().system<eng::Input>();
    if (input && input->key("Escape")) gotoBack();
}

void ButtonController::gotoBack() {
    auto& e = eng::engine();
    e.loadScene("Empty_scene");
    // The menu is added to Empty_scene, so that scene is loaded first.
    e.loadSceneAdditive("MainMenu_scene");
    eng::SpriteAtlas::clearResourceCache();
}

const eng::HandlerTable& ButtonController::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("gotoBack", &ButtonController::gotoBack);
    return t;
}

namespace {
void scaleLinear(eng::GameObject* o, eng::Vec3 to) {
    eng::TweenDef def;
    def.time = 0.2f;
    def.ease = eng::Ease::Linear;
    eng::scaleTo(o, to, def);
}
} // namespace

void OnMouseOverExample::onPointerEnter() {
    over_ = true;
}

void OnMouseOverExample::onPointerLeave() {
    over_ = false;
    // Stops the growing tween first, so that it cannot work against the return to normal size.
    eng::stopTweens(gameObject());
    scaleLinear(gameObject(), {1, 1, 1});
}

// The engine reports the hover once a frame; an identical running tween drops the request.
void OnMouseOverExample::update() {
    if (over_) scaleLinear(gameObject(), {1.1f, 1.1f, 1});
}

void TestVideoZuthScript::atrasScene() {
    eng::engine().loadScene(kTestBackScene);
}

const eng::HandlerTable& TestVideoZuthScript::handlers() const {
    static const auto t =
        eng::HandlerTable::extend(Behaviour::handlers()).on("atrasScene", &TestVideoZuthScript::atrasScene);
    return t;
}
