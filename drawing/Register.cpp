/*
 * Registers the drawing components with the engine, each class paired with a text name. It holds
 * no state and does nothing but make these calls on the engine it is given. The headers are needed
 * in full because the classes are template arguments of registerComponent().
 */
#include "drawing/Register.h"

#include "drawing/CanvasPainter.h"
#include "drawing/HiResScreenShots.h"
#include "drawing/PaintMenu.h"
#include "drawing/PaintToolDetail.h"
#include "drawing/TrazosSelectorScript.h"
#include "drawing/TrazosViewerScript.h"

#include "drawing/Background.h"
#include "drawing/CPKPicture.h"
#include "drawing/DrawLine.h"
#include "drawing/PaintPanels.h"
#include "drawing/PaintPrototypes.h"
#include "drawing/Sticker.h"
#include "drawing/StrokeLayer.h"

#include "engine/Engine.h"

// The names are separate literals that the language does not tie to the classes: renaming a class
// leaves its string as it was, and a mistyped string still compiles. Each name appears once in
// this list, and a new component needs its own line and its header above.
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

    // Stickers, backgrounds, the colouring picture, line drawing and the paint prototypes.
    e.registerComponent<Sticker>("Sticker");
    e.registerComponent<StrokeLayer>("StrokeLayer");
    e.registerComponent<Sticker_MenuItem>("Sticker_MenuItem");
    e.registerComponent<StickersScroll>("StickersScroll");
    e.registerComponent<Paint_Sticker_item_Script>("Paint_Sticker_item_Script");
    e.registerComponent<Background_MenuItem>("Background_MenuItem");
    e.registerComponent<BackgroundsScroll>("BackgroundsScroll");
    e.registerComponent<Background>("Background");
    e.registerComponent<Paint_bg_item_Script>("Paint_bg_item_Script");
    e.registerComponent<BrushItem>("BrushItem");
    e.registerComponent<PaintPanels>("PaintPanels");
    e.registerComponent<CPKPicture>("CPKPicture");
    e.registerComponent<CPKPictureControls>("CPKPictureControls");
    e.registerComponent<DrawLine>("DrawLine");
    // Classes from the proto namespace are registered without the prefix, so their names share one
    // set with the classes above and must differ from them.
    e.registerComponent<proto::PaintTool>("PaintTool");
    e.registerComponent<proto::PaintToolController>("PaintToolController");
    e.registerComponent<proto::PaintTouchControl>("PaintTouchControl");
    e.registerComponent<proto::PaintController>("PaintController");
    e.registerComponent<proto::initPaint>("initPaint");
    e.registerComponent<proto::QuorelPaintTool>("QuorelPaintTool");
}
