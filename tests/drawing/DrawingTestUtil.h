/*
 * Rig sets up the systems and component types, open() builds the scene and runs its first frame,
 * and the pointer calls then script input. Each press, move or release runs one frame, so
 * components have handled it when the call returns.
 */
#pragma once
#include "drawing/Register.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"

#include <functional>
#include <memory>
#include <string>

// An engine with scripted input and the drawing components, and one screen built from code.
namespace dt {

struct Rig {
    eng::Engine e;
    // Owned by the engine, so it is valid only as long as e.
    eng::Input* in = nullptr;
    Rig() {
        eng::Log::setEcho(false);
        in = e.addSystem(std::make_unique<eng::Input>());
        e.addSystem(std::make_unique<eng::UISystem>());
        eng::registerGraphicsComponents(e);
        eng::registerInputComponents(e);
        registerDrawingComponents(e);
    }
    void open(std::function<void(eng::Engine&, eng::Scene&)> build) {
        e.registerSceneBuilder("Test", std::move(build));
        e.openSceneNow("Test");
        e.frame();
    }
    void press(eng::Vec2 p, int finger = 0) {
        in->scriptPress(p, finger);
        e.frame();
    }
    void move(eng::Vec2 p, int finger = 0) {
        in->scriptMove(p, finger);
        e.frame();
    }
    void release(int finger = 0) {
        in->scriptRelease(finger);
        e.frame();
    }
    // Press and release fall in separate frames, so components see two distinct phases.
    void tap(eng::Vec2 p) {
        press(p);
        release();
    }
};

} // namespace dt
