#pragma once

namespace eng {
class Engine;
}

// Makes the component types of the selection, drag-and-drop, ordering, counting, differences, tracing, free
// and paint cards known to screen data.
void registerCardsComponents(eng::Engine& engine);
