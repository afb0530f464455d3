#include "drawing/Register.h"

#include "drawing/CanvasPainter.h"
#include "drawing/PaintMenu.h"
#include "drawing/PaintToolDetail.h"

#include "drawing/CPKPicture.h"
#include "drawing/DrawLine.h"
#include "drawing/PaintPrototypes.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    e.registerComponent<CanvasPainter>("CanvasPainter");
    e.registerComponent<ControllerPaintMenu>("ControllerPaintMenu");
    e.registerComponent<TrazoController>("TrazoController");
    e.registerComponent<PaintToolDetail>("PaintToolDetail");

    // Stickers, backgrounds, the colouring picture, line drawing and the paint prototypes.
    e.registerComponent<CPKPicture>("CPKPicture");
    e.registerComponent<DrawLine>("DrawLine");
    e.registerComponent<proto::PaintTool>("PaintTool");
    e.registerComponent<proto::PaintToolController>("PaintToolController");
    e.registerComponent<proto::PaintTouchControl>("PaintTouchControl");
    e.registerComponent<proto::PaintController>("PaintController");
    e.registerComponent<proto::initPaint>("initPaint");
    e.registerComponent<proto::QuorelPaintTool>("QuorelPaintTool");
}
