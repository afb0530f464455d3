#pragma once
#include "Engine.h"

#include <memory>
#include <string>

namespace eng {

struct EngineOptions {
    bool headless = true;   // offscreen rendering, silent audio, simulated clock at 60 frames a second
    std::string assetsDir;  // packaged assets (scenes, templates, sounds); empty: the built-in default
    std::string contentDir; // read-only content
    std::string dataDir;    // writable data
    uint64_t seed = 1;
    int windowWidth = 1024, windowHeight = 768;
};

// An engine with every system of the layer: input, UI routing, tweens, physics, audio and rendering.
std::unique_ptr<Engine> createEngine(const EngineOptions& options);

// Scripted input in design units (headless runs and tests). Each runs the frames it needs.
void tap(Engine& e, Vec2 at);
void drag(Engine& e, Vec2 from, Vec2 to, float seconds);
void pressKey(Engine& e, const std::string& key);
// Writes the last drawn frame as PNG.
bool screenshot(Engine& e, const std::string& path);

} // namespace eng
