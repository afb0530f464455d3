#pragma once

namespace eng {
class Engine;
}

// Makes the component types of the mini-games known to screen data.
void registerGamesComponents(eng::Engine& engine);
