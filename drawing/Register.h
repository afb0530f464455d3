#pragma once

namespace eng {
class Engine;
}

// Makes the component types of the tracing screens, paint menus and painting components known to screen data.
void registerDrawingComponents(eng::Engine& engine);
