#pragma once

namespace eng {
class Engine;
}

// The component types of the pin machine, monsters, pictures, windows, birds, positions, ordering,
// series and patterns games.
void registerSecondHalfGames(eng::Engine& engine);
