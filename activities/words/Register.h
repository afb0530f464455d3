#pragma once

namespace eng {
class Engine;
}

// Makes the component types of the word, letter-grid and memory activities known to screen data.
void registerWordsComponents(eng::Engine& engine);
