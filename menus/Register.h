#pragma once

namespace eng {
class Engine;
}

// Makes the component types of the menus, card tiles, worksheet browser and media viewers known to screen
// data.
void registerMenusComponents(eng::Engine& engine);
