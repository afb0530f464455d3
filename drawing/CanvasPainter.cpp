/*
 * Turns pointer events into strokes on a canvas that covers a rectangle of the world, and draws
 * that canvas as tiles. lateUpdate checks each event and hands its position to paintTo, which
 * begins a stroke or extends the running one; command changes tool, tip, colour and permission by
 * name. A stroke keeps the brush and colour it began with, so changing these ends it first. Canvas
 * points are world points minus area_.min, and last_, where the next line starts, is kept in that
 * form. PaintLayer uploads changed tiles before it draws them.
 */
#include "drawing/CanvasPainter.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UI.h"

#include <cmath>

// The size serves directly as an index into three widths, so its value must lie within 0 to 2.
// Index 1 of the pencil, for example, gives {6, 0.7, false, false}.
Brush brushFor(PaintTool tool, TipSize size) {
    int i = int(size);
    switch (tool) {
    case PaintTool::Marker: {
        static const float d[3] = {6, 12, 22};
        return {d[i], 1, false, false};
    }
    case PaintTool::Pencil: {
        static const float d[3] = {3, 6, 10};
        return {d[i], 0.7f, false, false};
    }
    case PaintTool::Wax: {
        static const float d[3] = {8, 16, 26};
        return {d[i], 0.9f, true, false};
    }
    case PaintTool::Eraser: {
        static const float d[3] = {12, 24, 40};
        return {d[i], 1, false, true};
    }
    case PaintTool::TracingPen: {
        static const float d[3] = {28, 36, 44};
        return {d[i], 1, false, false};
    }
    case PaintTool::None:
        break;
    }
    // No tool gives a brush of width 0.
    return {0, 0, false, false};
}

// Copies the settings but not the canvas or the state of a press: the canvas is held by a
// unique_ptr, which can't be copied, and a clone starts with a blank one of its own.
CanvasPainter::CanvasPainter(const CanvasPainter& o)
    : Behaviour(o), CommandTarget(o), sortingOrder(o.sortingOrder), area_(o.area_), tool_(o.tool_),
      tip_(o.tip_), eraserTip_(o.eraserTip_), tracing_(o.tracing_), color_(o.color_), allowed_(o.allowed_),
      shown_(o.shown_) {}

void CanvasPainter::load(const eng::Json& data, eng::LoadContext& ctx) {
    if (auto it = data.find("area"); it != data.end() && it->is_array() && it->size() == 4) {
        try {
            float v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = (*it)[size_t(i)].get<float>();
            // The data holds position and size, the area two corners: [10, 20, 300, 200] becomes
            // (10, 20) to (310, 220). All four numbers are read first, so one that isn't a number
            // leaves area_ as it was.
            area_ = {{v[0], v[1]}, {v[0] + v[2], v[1] + v[3]}};
        } catch (const std::exception&) {
            eng::Log::error("CanvasPainter: \"area\" is not four numbers");
        }
    }
    eng::get(data, "order", sortingOrder);
    eng::get(data, "visible", shown_);
}

void CanvasPainter::awake() {
    // An area that is missing or has no extent becomes the scene's whole design size, or the
    // engine's when there is no scene.
    if (area_.size().x <= 0 || area_.size().y <= 0)
        setArea(
            {{0, 0}, gameObject()->scene() ? gameObject()->scene()->designSize : eng::engine().designSize()});
    auto* layer = gameObject()->getComponent<PaintLayer>();
    // Added only when there is none, so that an object which already carries a layer isn't painted
    // twice.
    if (!layer) layer = gameObject()->addComponent<PaintLayer>();
    layer->sortingOrder = sortingOrder;
}

void CanvasPainter::setArea(eng::Rect r) {
    area_ = r;
    // The canvas has the size of the old area, so it is dropped with everything painted on it;
    // canvas() makes a new one when next asked.
    canvas_.reset();
}

PaintCanvas& CanvasPainter::canvas() {
    if (!canvas_) {
        // One pixel to a world unit, rounded to the nearest: 300.4 gives 300. The minimum of 1
        // keeps an empty area from making an empty canvas.
        auto s = area_.size();
        canvas_ = std::make_unique<PaintCanvas>(std::max(1, int(std::lround(s.x))),
                                                std::max(1, int(std::lround(s.y))));
    }
    return *canvas_;
}

void CanvasPainter::endStroke() {
    if (canvas_) canvas_->endStroke();
    // Without this the next stroke would be joined to the end of this one.
    last_.reset();
}

void CanvasPainter::paintTo(eng::Vec2 world) {
    eng::Vec2 p = world - area_.min;
    auto& c = canvas();
    if (!c.strokeActive()) {
        // Brush and colour are read only here, at the beginning of a stroke.
        c.beginStroke(brushFor(tool_, tip()), color_);
        // A point can be waiting although no stroke runs: "canDrawDrawing" leaves one so that a
        // held pointer starts from there. Otherwise the stroke begins with a single dab at p.
        if (last_) c.dab(*last_);
        c.dab(p);
        if (last_) c.line(*last_, p);
    } else if (last_) {
        c.line(*last_, p);
    } else {
        c.dab(p);
    }
    last_ = p;
}

bool CanvasPainter::paintsAt(eng::Vec2 world) const {
    if (!area_.contains(world)) return false;
    // A finger sliding over a button or an open panel leaves nothing under it.
    for (auto* c : eng::Physics::overlapPoint(eng::engine(), world))
        if (auto* item = c->gameObject()->getComponent<eng::UIItem>(); item && item->isActive()) return false;
    return true;
}

void CanvasPainter::paintUpTo(eng::Vec2 world) {
    // Extends painting to a point outside the event loop, under the same checks, and only while
    // the pointer is down.
    if (held_ && canPaint() && paintsAt(world)) paintTo(world);
}

std::optional<eng::Vec2> CanvasPainter::strokeEnd() const {
    if (!canvas_ || !canvas_->strokeActive() || !last_) return std::nullopt;
    // Adds back the offset that paintTo took off, so callers get a world position.
    return *last_ + area_.min;
}

void CanvasPainter::lateUpdate() {
    auto& e = eng::engine();
    auto* in = e.system<eng::Input>();
    if (!in) return;
    auto* ui = e.system<eng::UISystem>();
    std::vector<eng::Touch> events;
    // With a finger to follow, only its touches count; if it has none this frame, the usual
    // pointer events are used.
    if (followed_ != -1)
        for (const auto& t : in->touches())
            if (!t.mouse && t.fingerId == followed_) events.push_back(t);
    if (events.empty()) events = in->pointerEvents();
    for (const auto& t : events) {
        pointer_ = t.worldPosition;
        bool inside = paintsAt(t.worldPosition);
        switch (t.phase) {
        case eng::TouchPhase::Began:
            // Ends a stroke whose release never arrived, so that two presses aren't joined.
            endStroke();
            held_ = true;
            pressOnUI_ = ui && ui->pressedItem(t.fingerId) != nullptr;
            pressCancelled_ = false;
            if (canPaint() && inside) paintTo(t.worldPosition);
            break;
        case eng::TouchPhase::Moved:
        case eng::TouchPhase::Stationary:
            // A move without a known beginning counts as the start of a press, with the same flags
            // set as for Began.
            if (!held_) {
                held_ = true;
                pressOnUI_ = ui && ui->pressedItem(t.fingerId) != nullptr;
                pressCancelled_ = false;
            }
            // Leaving the area or crossing a button ends the stroke, so coming back starts a new
            // one instead of drawing a line across the gap.
            if (canPaint() && inside)
                paintTo(t.worldPosition);
            else
                endStroke();
            break;
        case eng::TouchPhase::Ended:
        case eng::TouchPhase::Cancelled:
            // The release point only extends a running stroke. It must be painted before
            // endStroke, or it would start a stroke of its own.
            if (canPaint() && inside && canvas_ && canvas_->strokeActive()) paintTo(t.worldPosition);
            endStroke();
            held_ = false;
            pressOnUI_ = false;
            pressCancelled_ = false;
            followed_ = -1;
            break;
        }
    }
}

namespace {

// Null when the argument holds some other type.
const eng::Color* colorArg(const eng::CommandArg& a) {
    return std::get_if<eng::Color>(&a);
}

} // namespace

// Returns false only for an unknown name. A known command with a wrong argument logs an error,
// changes nothing and still returns true.
bool CanvasPainter::command(const std::string& name, const eng::CommandArg& arg) {
    // The tool setters end the stroke first, because a running one would go on with its old brush.
    auto setTool = [&](PaintTool t) {
        endStroke();
        tool_ = t;
    };
    auto setBoth = [&](PaintTool t, TipSize s) {
        setTool(t);
        tip_ = s;
    };
    auto setTip = [&](TipSize s) {
        endStroke();
        tip_ = s;
    };
    if (name == "SelectBrush")
        setTool(tracing_ ? PaintTool::TracingPen : PaintTool::Marker);
    else if (name == "SelectPencil")
        setTool(PaintTool::Pencil);
    else if (name == "SelectWax")
        setTool(PaintTool::Wax);
    else if (name == "SelectEraser")
        setTool(PaintTool::Eraser);
    else if (name == "SelectBigEraser" || name == "SelectSmallEraser") {
        setTool(PaintTool::Eraser);
        // Kept apart from tip_, so choosing an eraser size leaves the pens' tip as it was.
        eraserTip_ = name == "SelectBigEraser" ? TipSize::Big : TipSize::Small;
    } else if (name == "SelectSmallTip")
        setTip(TipSize::Small);
    else if (name == "SelectMediumTip")
        setTip(TipSize::Medium);
    else if (name == "SelectBigTip")
        setTip(TipSize::Big);
    else if (name == "SelectSmallPencil")
        setBoth(PaintTool::Pencil, TipSize::Small);
    else if (name == "SelectMediumPencil")
        setBoth(PaintTool::Pencil, TipSize::Medium);
    else if (name == "SelectBigPencil")
        setBoth(PaintTool::Pencil, TipSize::Big);
    else if (name == "SelectSmallWax")
        setBoth(PaintTool::Wax, TipSize::Small);
    else if (name == "SelectMediumWax")
        setBoth(PaintTool::Wax, TipSize::Medium);
    else if (name == "SelectBigWax")
        setBoth(PaintTool::Wax, TipSize::Big);
    else if (name == "SelectFuckingBigPen") {
        setTool(PaintTool::TracingPen);
        // Stays set, so a later "SelectBrush" brings back the tracing pen and not the marker.
        tracing_ = true;
    } else if (name == "SelectNone")
        setTool(PaintTool::None);
    else if (name == "SetColor") {
        const auto* c = colorArg(arg);
        if (!c) {
            eng::Log::error("CanvasPainter: SetColor needs a colour");
            return true;
        }
        endStroke();
        color_ = *c;
    } else if (name == "ResetBackground") {
        // Forgets the last point, so a held pointer draws no line from a place that has been
        // wiped.
        last_.reset();
        canvas().clear();
    } else if (name == "UnDoTexture") {
        // Read before undo, which may itself end the stroke.
        bool during = canvas_ && canvas_->strokeActive();
        if (canvas_) canvas_->undo();
        last_.reset();
        // Marks the rest of this press as cancelled; the release, a new press or "canDrawDrawing"
        // clears the mark.
        if (during && held_) pressCancelled_ = true;
    } else if (name == "SetShouldDraw") {
        const bool* b = std::get_if<bool>(&arg);
        if (!b) {
            eng::Log::error("CanvasPainter: SetShouldDraw needs a boolean");
            return true;
        }
        // Ended before permission goes, so no stroke stays open while painting is off.
        if (!*b) endStroke();
        allowed_ = *b;
    } else if (name == "ShowDraw")
        shown_ = true;
    else if (name == "stopDrawing") {
        endStroke();
        allowed_ = false;
    } else if (name == "canDrawDrawing") {
        endStroke();
        allowed_ = true;
        pressCancelled_ = false;
        // Held: the new stroke starts where the pointer is now.
        if (held_ && area_.contains(pointer_)) last_ = pointer_ - area_.min;
    } else {
        eng::Log::error("CanvasPainter: unknown command \"" + name + "\"");
        return false;
    }
    return true;
}

std::shared_ptr<eng::Texture> CanvasPainter::snapshot() {
    auto& e = eng::engine();
    if (auto* r = e.system<eng::RenderSystem>()) {
        // Draws a fresh frame, so the picture shows the whole screen with the latest strokes.
        // Without a render system or a frame, only the canvas is returned.
        r->drawFrame(e);
        if (auto t = r->lastFrame()) return t;
    }
    return canvas().toTexture();
}

void PaintLayer::draw(eng::Canvas& c) {
    auto* p = gameObject()->getComponent<CanvasPainter>();
    if (!p || !p->shown()) return;
    auto& pc = p->canvas();
    // Must come before the tiles are drawn, or this frame's strokes would show late.
    pc.uploadDirty();
    eng::Vec2 o = p->area().min;
    const float T = PaintCanvas::kTile;
    // Texture coordinates count in pixels, 0 to T, and v runs against y: the corner with the
    // lowest y takes v = T.
    const eng::Vec2 uvs[4] = {{0, T}, {T, T}, {T, 0}, {0, 0}};
    for (const auto& t : pc.paintedTiles()) {
        // Tiles are placed by index from the area's corner: tile (2, 1) starts at o.x + 2T, o.y +
        // T.
        float x = o.x + t.tx * T, y = o.y + t.ty * T;
        const eng::Vec2 corners[4] = {{x, y}, {x + T, y}, {x + T, y + T}, {x, y + T}};
        c.drawQuad(t.texture, corners, uvs, {1, 1, 1, 1});
    }
}

eng::Rect PaintLayer::bounds() const {
    auto* p = gameObject()->getComponent<CanvasPainter>();
    // Without a painter on the object the bounds are a default rectangle.
    return p ? p->area() : eng::Rect{};
}
