#include "drawing/Register.h"

#include "drawing/CanvasPainter.h"
#include "drawing/HiResScreenShots.h"
#include "drawing/PaintMenu.h"
#include "drawing/PaintToolDetail.h"
#include "drawing/TrazosSelectorScript.h"
#include "drawing/TrazosViewerScript.h"

#include "engine/Engine.h"

void registerDrawingComponents(eng::Engine& e) {
    e.registerComponent<CanvasPainter>("CanvasPainter");
    e.registerComponent<ControllerPaintMenu>("ControllerPaintMenu");
    e.registerComponent<TrazoController>("TrazoController");
    e.registerComponent<PaintToolDetail>("PaintToolDetail");
    e.registerComponent<HiResScreenShots>("HiResScreenShots");
    e.registerComponent<PaintingCapture>("PaintingCapture");
    e.registerComponent<TrazosSelectorScript>("TrazosSelectorScript");
    e.registerComponent<TrazoMiniScript>("TrazoMiniScript");
    e.registerComponent<TrazosViewerScript>("TrazosViewerScript");
    e.registerComponent<TrazosInteractivaViewerScript>("TrazosInteractivaViewerScript");
}
