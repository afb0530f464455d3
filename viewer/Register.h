#pragma once

namespace eng {
class Engine;
}

// Makes the card viewer's component types known to screen and template data.
void registerViewerComponents(eng::Engine& engine);
