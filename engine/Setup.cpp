/*
 * Assembles an engine from its options and drives one with scripted input. createEngine sets the
 * directories, builds the engine, adds the systems, then registers the components that screen data
 * can name. The helpers below it look up the system they need in the finished engine and do
 * nothing when it is absent.
 */
#include "Setup.h"

#include "Audio.h"
#include "Collider.h"
#include "FilePicker.h"
#include "Files.h"
#include "Input.h"
#include "Log.h"
#include "Render.h"
#include "UI.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<Engine> createEngine(const EngineOptions& o) {
    if (!o.assetsDir.empty()) Files::setAssetsDir(o.assetsDir);
    if (!o.contentDir.empty()) Files::setContentDir(o.contentDir);
    if (!o.dataDir.empty()) Files::setDataDir(o.dataDir);

    auto e = std::make_unique<Engine>();
    e->random().seed(o.seed);
    auto input = std::make_unique<Input>(o.headless ? Input::Source::Scripted : Input::Source::Sdl);
    // Kept because the engine takes ownership on the next line, while the viewport is known only
    // once a window exists.
    Input* in = input.get();
    e->addSystem(std::move(input));
    e->addSystem(std::make_unique<UISystem>());
    e->addSystem(std::make_unique<PhysicsSystem>());
    e->addSystem(o.headless ? AudioSystem::silent() : AudioSystem::mixer());

    std::unique_ptr<RenderSystem> render;
    if (!o.headless) {
        e->setClock(std::make_unique<RealClock>());
        render = RenderSystem::window("Pupitre", o.windowWidth, o.windowHeight);
        if (render) {
            int w = 0, h = 0;
            // The window may have been shrunk to fit the display, so its real size is asked for
            // rather than taken from the options.
            SDL_GetWindowSize(render->sdlWindow(), &w, &h);
            in->setViewport(w, h);
        }
    }
    // Reached in a headless run and also when no window could be opened; the file picker below
    // then becomes the scripted one.
    if (!render) render = RenderSystem::headless();
    bool window = !o.headless && !render->isHeadless();
    e->addSystem(std::move(render));
    if (window)
        e->addSystem(std::make_unique<FilePickerSystem>(std::make_unique<ZenityFilePicker>()));
    else
        e->addSystem(std::make_unique<FilePickerSystem>(std::make_unique<ScriptedFilePicker>()));

    registerGraphicsComponents(*e);
    registerInputComponents(*e);
    return e;
}

void tap(Engine& e, Vec2 at) {
    auto* in = e.system<Input>();
    if (!in) return;
    in->scriptPress(at);
    e.frame();
    in->scriptRelease(at);
    e.frame();
}

void drag(Engine& e, Vec2 from, Vec2 to, float seconds) {
    auto* in = e.system<Input>();
    if (!in) return;
    in->scriptPress(from);
    e.frame();
    // The fallback keeps the division below away from a zero step.
    float step = e.deltaTime() > 0 ? e.deltaTime() : 1.0f / 60;
    // At least one move, so zero seconds jumps straight to the target. One second at a step of
    // 0.25 gives 4 moves, the last exactly at the target.
    int frames = std::max(1, int(std::ceil(seconds / step)));
    for (int i = 1; i <= frames; ++i) {
        in->scriptMove(from + (to - from) * (float(i) / float(frames)));
        e.frame();
    }
    in->scriptRelease(to);
    e.frame();
}

void pressKey(Engine& e, const std::string& key) {
    auto* in = e.system<Input>();
    if (!in) return;
    in->scriptKey(key);
    e.frame();
    e.frame();
}

bool screenshot(Engine& e, const std::string& path) {
    auto* r = e.system<RenderSystem>();
    if (!r) return false;
    // Draws first, because render() may have left the frame undrawn.
    r->drawFrame(e);
    return r->screenshot(path);
}

} // namespace eng
