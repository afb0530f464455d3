#include "drawing/Register.h"

#include "drawing/CPKPicture.h"
#include "drawing/DrawLine.h"
#include "drawing/PaintPrototypes.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    // Stickers, backgrounds, the colouring picture, line drawing and the paint prototypes.
    e.registerComponent<CPKPicture>("CPKPicture");
    e.registerComponent<DrawLine>("DrawLine");
    e.registerComponent<PaintTool>("PaintTool");
    e.registerComponent<PaintToolController>("PaintToolController");
    e.registerComponent<PaintTouchControl>("PaintTouchControl");
    e.registerComponent<PaintController>("PaintController");
    e.registerComponent<initPaint>("initPaint");
    e.registerComponent<QuorelPaintTool>("QuorelPaintTool");
}
