#include "drawing/Register.h"

#include "drawing/CPKPicture.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    // Stickers, backgrounds, the colouring picture, line drawing and the paint prototypes.
    e.registerComponent<CPKPicture>("CPKPicture");
}
