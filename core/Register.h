#pragma once
namespace eng {
class Engine;
}

// Registers the component types of the app core for screen data.
void registerCoreComponents(eng::Engine& engine);
