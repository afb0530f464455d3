/*
 * Sets up an engine with input, UI and a CanvasPainter, and turns touches into scripted input
 * followed by one frame each. Commands go through send(), and results are read back as canvas
 * alpha.
 */
#pragma once
#include "drawing/CanvasPainter.h"

#include "engine/Collider.h"
#include "engine/Command.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/UI.h"

#include <memory>
#include <string>
#include <vector>

// An engine with scripted input and one painter over a small canvas at the origin.
struct PainterRig {
    eng::Engine e;
    eng::Input* in = nullptr;
    CanvasPainter* painter = nullptr;

    explicit PainterRig(eng::Vec2 size = {200, 100}) {
        eng::Log::setEcho(false);
        in = e.addSystem(std::make_unique<eng::Input>());
        e.addSystem(std::make_unique<eng::UISystem>());
        eng::registerInputComponents(e);
        auto* o = e.createObject("Painter");
        painter = o->addComponent<CanvasPainter>();
        // The area is set before the first frame runs; the default is 200 x 100.
        painter->setArea({{0, 0}, size});
        e.frame();
    }
    bool send(const std::string& name, const eng::CommandArg& arg = {}) {
        return eng::sendCommand(painter->gameObject(), name, arg);
    }
    void press(eng::Vec2 p) {
        in->scriptPress(p);
        e.frame();
    }
    void move(eng::Vec2 p) {
        in->scriptMove(p);
        e.frame();
    }
    void release() {
        in->scriptRelease();
        e.frame();
    }
    // Three frames: press, one move, lift. The painter sees a single jump from a to b, not points
    // between.
    void stroke(eng::Vec2 a, eng::Vec2 b) {
        press(a);
        move(b);
        release();
    }
    float alpha(int x, int y) { return painter->canvas().pixel(x, y).a; }
    // Painted pixels along row y, from x0 to x1 inclusive.
    int paintedOnRow(int y, int x0, int x1) {
        // Counts pixels more than half opaque, so faint edge pixels are left out.
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += alpha(x, y) > 0.5f;
        return n;
    }
};
