#include "drawing/Register.h"

#include "drawing/CanvasPainter.h"
#include "drawing/PaintMenu.h"
#include "drawing/PaintToolDetail.h"
#include "drawing/TrazosViewerScript.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    e.registerComponent<CanvasPainter>("CanvasPainter");
    e.registerComponent<ControllerPaintMenu>("ControllerPaintMenu");
    e.registerComponent<TrazoController>("TrazoController");
    e.registerComponent<PaintToolDetail>("PaintToolDetail");
    e.registerComponent<TrazosViewerScript>("TrazosViewerScript");
    e.registerComponent<TrazosInteractivaViewerScript>("TrazosInteractivaViewerScript");
}
