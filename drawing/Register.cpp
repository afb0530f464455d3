#include "drawing/Register.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    (void)e;
}
