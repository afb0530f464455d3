#include "drawing/Register.h"

#include "drawing/CanvasPainter.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    e.registerComponent<CanvasPainter>("CanvasPainter");
}
