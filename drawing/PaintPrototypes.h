#pragma once
#include "drawing/PixelCanvas.h"

#include <engine/Behaviour.h>
#include <engine/Input.h>
#include <engine/Math.h>
#include <engine/Mesh.h>

#include <memory>
#include <vector>

namespace eng {
class LineRenderer;
class Texture;
} // namespace eng

// Small paint tools tried out on their own screen: each paints by touch in a way of its own.
namespace proto {

// A flat ribbon mesh through the points of successive touch begins.
class PaintTool : public eng::Behaviour {
    ENG_COMPONENT(PaintTool)
public:
    eng::Mesh DrawMesh;
    eng::Vec3 prevDragPos{-1, -1, -1};
    eng::Color drawColor{1, 1, 1, 1};
    // World units; a screen drawn one unit to a pixel needs a wider one to show.
    float segmentWidth = 0.01f;

    // Joins a segment to the ribbon, taking over the last two vertices of the one before.
    static void AddLineSegmentToDrawMesh(eng::Mesh& dMesh, eng::Vec3 pStart, eng::Vec3 pEnd,
                                         float segmentWidth);
    // Leaves the ribbon as an object of its own once it holds two segments.
    void CreateDrawObject();

    // "segmentWidth", "drawColor".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void start() override;
    void update() override;
};

// Paints on the texture of a canvas object; its painting steps are tried from code.
class PaintToolController : public eng::Behaviour {
    ENG_COMPONENT(PaintToolController)
public:
    eng::Ref<eng::GameObject> Brush, Lienzo;
    std::shared_ptr<eng::Texture> texLienzo;
    int brushSize = 4;
    eng::Color brushColor{0, 1, 0, 1};
    eng::Color backgroundColor{1, 1, 1, 1};
    paint::PixelBuffer colors32Draw;
    paint::BrushStamp fill;
    int texWidth = 0, texHeight = 0;
    bool hasPrevious = false;
    eng::Vec2 previousPoint;
    bool touching = false;
    std::vector<eng::Vec3> TouchedPoints;

    void gotoBack();
    // A point in the canvas's own units, from its lower left.
    void Draw(eng::Vec2 point);
    void DrawPoint(eng::Vec2 point);
    eng::Step PaintBrush();
    eng::Step PaintPixel();
    eng::Step PaintRenderTexture();
    eng::Step Paint32(eng::Vec2 point);

    // "Brush", "Lienzo" (object paths), "brushSize", "brushColor", "backgroundColor".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    void start() override;
    void update() override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::Vec2 toPixel(eng::Vec2 point) const;
    void uploadCanvas();
};

// Follows one finger as fractions of the screen and marks the touched pixel of a texture.
class PaintTouchControl : public eng::Behaviour {
    ENG_COMPONENT(PaintTouchControl)
public:
    eng::Vec2 leftFingerPos, leftFingerLastPos, leftFingerMovedBy;
    float slideMagnitudeX = 0, slideMagnitudeY = 0;
    eng::Color fillColor{1, 0, 0, 1};
    float tolerance = 50;
    int x = 0, y = 0;
    std::shared_ptr<eng::Texture> texture;
    int resWidth = 0, resHeight = 0;

    // "texture" (picture file that receives the touched pixels).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void awake() override;
    void start() override;
    void update() override;
};

// Shows and hides the brush objects and switches the painter between brush and eraser.
class PaintController : public eng::Behaviour {
    ENG_COMPONENT(PaintController)
public:
    eng::Ref<eng::GameObject> WaxBrush, EraserBrush, Painter;

    void disableAllBrushes();
    void enableWaxBrush();
    void enableEraserBrush();
    void SetPainterToBrush();
    void SetPainterToEraser();

    // "WaxBrush", "EraserBrush", "Painter" (object paths).
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;
};

// Makes a red texture when its screen opens, shown by a new object at its own place.
class initPaint : public eng::Behaviour {
    ENG_COMPONENT(initPaint)
public:
    void start() override;
    eng::GameObject* shown() const { return shown_.get(); }

private:
    eng::Ref<eng::GameObject> shown_;
};

// One finger stroke as a green line; a copy of the tool keeps each finished stroke on the screen.
class QuorelPaintTool : public eng::Behaviour {
    ENG_COMPONENT(QuorelPaintTool)
public:
    eng::Ref<eng::LineRenderer> line;
    bool isMousePressed = false;
    std::vector<eng::Vec3> pointsList;
    eng::Vec3 mousePos;
    // World units, as for the ribbon.
    float width = 0.05f;

    void HandleTouch(int touchFingerId, eng::Vec2 touchPosition, eng::TouchPhase touchPhase);
    // "width".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void awake() override;
    void update() override;
    void remap(const eng::CloneMap& map) override;
};

} // namespace proto
