#pragma once
#include "drawing/PaintCanvas.h"

#include "engine/Behaviour.h"
#include "engine/Command.h"
#include "engine/Render.h"

#include <memory>
#include <optional>
#include <string>

enum class PaintTool { Marker, Pencil, Wax, Eraser, None, TracingPen };
enum class TipSize { Small = 0, Medium = 1, Big = 2 };

// The brush of a tool at a tip size (diameters in canvas pixels, one a world unit).
Brush brushFor(PaintTool tool, TipSize size);

// Paints finger strokes over a page on a transparent canvas, driven by commands sent by name.
// It polls the pointer itself in the late step, after the screen's controllers, so that a command sent on
// a press or a move takes effect for that same point.
class CanvasPainter : public eng::Behaviour, public eng::CommandTarget {
    ENG_COMPONENT(CanvasPainter)
public:
    CanvasPainter() = default;
    // A copy starts with a blank canvas of the same area and the same tool settings.
    CanvasPainter(const CanvasPainter& o);

    // Screen data: "area" [x, y, w, h] in world units (default: the design area), "order" (the canvas's
    // sorting order), "visible".
    void load(const eng::Json& data, eng::LoadContext& ctx) override;
    void awake() override;
    void lateUpdate() override;
    bool command(const std::string& name, const eng::CommandArg& arg) override;

    // Page plus painting as drawn now (menus included unless hidden); the canvas alone without a renderer.
    std::shared_ptr<eng::Texture> snapshot();

    PaintCanvas& canvas();
    eng::Rect area() const { return area_; }
    void setArea(eng::Rect r);
    PaintTool tool() const { return tool_; }
    // The size the current tool paints at: the drawing tools share one, the eraser keeps its own.
    TipSize tip() const { return tool_ == PaintTool::Eraser ? eraserTip_ : tip_; }
    eng::Color color() const { return color_; }
    bool drawingAllowed() const { return allowed_; }
    bool shown() const { return shown_; }
    int sortingOrder = 5;

    // A screen that judges strokes calls this with the point it judges, before it stops the painting: the
    // stroke under way is painted up to there even when this frame's move has not been painted yet.
    void paintUpTo(eng::Vec2 world);
    // Where the stroke under way has been painted to; empty while this press paints nothing.
    std::optional<eng::Vec2> strokeEnd() const;
    // Paints with this finger until it lifts, whatever other fingers rest on the screen; otherwise the
    // painter follows the first touch.
    void followFinger(int fingerId) { followed_ = fingerId; }

private:
    void endStroke();
    void paintTo(eng::Vec2 world);
    // Inside the canvas and not under a button or an open panel.
    bool paintsAt(eng::Vec2 world) const;
    bool canPaint() const { return allowed_ && tool_ != PaintTool::None && !pressOnUI_ && !pressCancelled_; }

    eng::Rect area_{{0, 0}, {0, 0}};
    std::unique_ptr<PaintCanvas> canvas_;
    PaintTool tool_ = PaintTool::Marker;
    TipSize tip_ = TipSize::Medium;
    TipSize eraserTip_ = TipSize::Big;
    // Set by the tracing pen: on a tracing screen the marker is that pen.
    bool tracing_ = false;
    eng::Color color_{0, 0, 0, 1};
    bool allowed_ = true;
    bool shown_ = true;
    bool held_ = false;
    bool pressOnUI_ = false;
    bool pressCancelled_ = false;
    std::optional<eng::Vec2> last_; // canvas point the stroke under way reached
    int followed_ = -1;
    eng::Vec2 pointer_;
};

// Draws its object's painter canvas; made by the painter.
class PaintLayer : public eng::Renderable {
    ENG_COMPONENT(PaintLayer)
public:
    void draw(eng::Canvas& canvas) override;
    eng::Rect bounds() const override;
};
