/*
 * Paints in several independent ways: growing mesh strips, a CPU pixel buffer uploaded to a
 * texture, cloned brush objects, direct texture writes and line renderers. The touch-driven
 * components poll the input system in update and read only its first touch. PaintToolController
 * copies its canvas into a buffer in start; its pixel methods change that buffer and then upload
 * it, so start has to find a canvas first. Its coroutines take their points from TouchedPoints
 * instead of the live touch. The components share no state with one another.
 */
#include "drawing/PaintPrototypes.h"

#include "drawing/PaintAssets.h"

#include <engine/Command.h>
#include <engine/Engine.h>
#include <engine/Line.h>
#include <engine/Log.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>

#include <algorithm>
#include <cmath>

namespace {

// %g drops trailing zeros, so 12.5 prints as 12.5 where std::to_string would give 12.500000.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// May be null; callers check it before use.
eng::Input* input() {
    return eng::engine().system<eng::Input>();
}

// The touched points of a stroke blended from its second-to-last point to its last one.
std::vector<eng::Vec3> strokeBlends(const std::vector<eng::Vec3>& points) {
    std::vector<eng::Vec3> out;
    // Needs at least two points, because size() - 2 would wrap round for fewer. Both callers check
    // this first.
    eng::Vec3 a = points[points.size() - 2], b = points.back();
    // The factor runs 0.05, 0.15 and so on up to 0.95 at i = 9. From i = 10 it would be 1.05 and
    // more, so it is held at 1 and the remaining points all fall on b.
    for (int i = 0; i < 20; ++i)
        out.push_back(eng::lerp(a, b, std::min(1.f, 0.05f + 0.1f * float(i))));
    return out;
}

} // namespace

namespace proto {

// ---- PaintTool

void PaintTool::AddLineSegmentToDrawMesh(eng::Mesh& dMesh, eng::Vec3 pStart, eng::Vec3 pEnd,
                                         float segmentWidth) {
    eng::Vec3 d = pEnd - pStart;
    float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // Segments shorter than 0.01 are dropped. n below has the same length as d, so this also keeps
    // its division away from zero.
    if (len2 < 0.0001f) return;
    // For a segment flat in z this is d turned a quarter to the left: a segment along (1, 0, 0)
    // gets the normal (0, 1, 0).
    eng::Vec3 n{-d.y, d.x, d.z};
    n = n * (1 / n.length());
    size_t L = dMesh.vertices.size();
    std::vector<eng::Vec3> v = dMesh.vertices;
    // The first segment makes four vertices and each later one adds two, reusing the strip's last
    // pair. With L = 4 the size becomes 6 and b is 2, so vertices 2 and 3 are rewritten as the new
    // start edge and 4 and 5 become the end edge. That joins the segments without a gap.
    v.resize(L == 0 ? 4 : L + 2);
    size_t b = L == 0 ? 0 : L - 2;
    float w = segmentWidth / 2;
    v[b] = pStart + n * w;
    v[b + 1] = pStart - n * w;
    v[b + 2] = pEnd + n * w;
    v[b + 3] = pEnd - n * w;
    std::vector<int> t = dMesh.triangles;
    int i = int(b);
    // Two triangles per segment; for b = 0 they are 0, 1, 2 and 1, 3, 2.
    t.insert(t.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
    // The new lists were made as copies because clear empties the mesh they came from.
    dMesh.clear();
    dMesh.vertices = std::move(v);
    dMesh.triangles = std::move(t);
}

void PaintTool::CreateDrawObject() {
    // A single segment has only four vertices, so a strip is turned into an object from its second
    // segment on. A shorter one stays in DrawMesh.
    if (DrawMesh.vertices.size() < 6) return;
    auto* o = eng::engine().createObject("DrawObject");
    auto* r = o->addComponent<eng::MeshRenderer>();
    r->mesh = DrawMesh;
    r->color = drawColor;
    // The new object has its own copy by now. An empty mesh makes the next segment start a new
    // strip.
    DrawMesh = eng::Mesh();
}

void PaintTool::load(const eng::Json& data, eng::LoadContext&) {
    eng::get(data, "segmentWidth", segmentWidth);
    eng::get(data, "drawColor", drawColor);
}

void PaintTool::start() {
    eng::Log::info("PaintTool: inicio");
    DrawMesh = eng::Mesh();
    // update hands its mesh to this renderer, so one is added when the object has none.
    if (!gameObject()->getComponent<eng::MeshRenderer>()) gameObject()->addComponent<eng::MeshRenderer>();
}

void PaintTool::update() {
    auto* in = input();
    if (in && in->touchCount() > 0) {
        const eng::Touch& t = in->touch(0);
        if (t.phase == eng::TouchPhase::Began) {
            eng::Log::info("PaintTool: toque");
            eng::Vec3 p(t.worldPosition);
            // An x of -1 means there is no previous point; the end of a touch puts it back.
            if (prevDragPos.x == -1) {
                prevDragPos = p;
                eng::Log::info("Posx: " + num(p.x) + ", POSy: " + num(p.y));
            } else {
                AddLineSegmentToDrawMesh(DrawMesh, prevDragPos, p, segmentWidth);
                prevDragPos = p;
                CreateDrawObject();
            }
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Cancelled) {
            prevDragPos = {-1, -1, -1};
            CreateDrawObject();
        }
    }
    // Done on every update, touched or not, so the tool's own renderer also goes empty once
    // CreateDrawObject has taken the strip.
    if (auto* r = gameObject()->getComponent<eng::MeshRenderer>()) {
        r->mesh = DrawMesh;
        r->color = drawColor;
    }
}

// ---- PaintToolController

void PaintToolController::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "Brush", Brush);
    ctx.ref(data, "Lienzo", Lienzo);
    eng::get(data, "brushSize", brushSize);
    eng::get(data, "brushColor", brushColor);
    eng::get(data, "backgroundColor", backgroundColor);
}

void PaintToolController::remap(const eng::CloneMap& map) {
    eng::remapRef(Brush, map);
    eng::remapRef(Lienzo, map);
}

const eng::HandlerTable& PaintToolController::handlers() const {
    // The drawing coroutines can be started by name. Draw, DrawPoint and Paint32 take a point and
    // are left out.
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("gotoBack", &PaintToolController::gotoBack)
                              .on("PaintBrush", &PaintToolController::PaintBrush)
                              .on("PaintPixel", &PaintToolController::PaintPixel)
                              .on("PaintRenderTexture", &PaintToolController::PaintRenderTexture);
    return t;
}

void PaintToolController::gotoBack() {
    eng::loadScene("MainMenu_scene");
}

void PaintToolController::start() {
    touching = false;
    eng::Log::info("---------------- Cargando textura lienzo.");
    texLienzo = paintassets::canvasTexture(Lienzo.get());
    // Without a canvas texture the sizes and the buffer are not set, and Draw, DrawPoint and
    // uploadCanvas return early on the same test.
    if (!texLienzo) return;
    texWidth = texLienzo->width();
    texHeight = texLienzo->height();
    colors32Draw = paint::readTexture(*texLienzo);
    // Built as the colouring picture builds its disc, so dabs of any size have their stamp.
    fill = paint::makeStamp(brushSize, brushColor);
    eng::Log::info("---------------- Cargando textura lienzo.OK.");
}

void PaintToolController::update() {
    auto* in = input();
    if (!in || in->touchCount() == 0) return;
    eng::Vec2 p = in->touch(0).worldPosition;
    eng::Log::info("SCREENHEIGHT" + std::to_string(int(in->viewport().y)) +
                   "      RAY POSITION : " + num(p.x) + "," + num(p.y));
}

// Divides by the canvas's scale and multiplies by the texture's size: with scale 2 and a width of
// 512, x = 1 gives column 256. floor keeps points just below zero outside, as -0.5 becomes -1
// where a plain int cast would give 0. A zero scale gives 0 and no division.
eng::Vec2 PaintToolController::toPixel(eng::Vec2 point) const {
    eng::Vec3 s = Lienzo ? Lienzo->localScale() : eng::Vec3{1, 1, 1};
    return {s.x != 0 ? std::floor(point.x / s.x * float(texWidth)) : 0,
            s.y != 0 ? std::floor(point.y / s.y * float(texHeight)) : 0};
}

void PaintToolController::uploadCanvas() {
    if (texLienzo) paint::upload(colors32Draw, *texLienzo);
}

void PaintToolController::Draw(eng::Vec2 point) {
    if (!texLienzo) return;
    // The stamp is rebuilt only when size or colour changed since the last dab.
    if (fill.size != brushSize || !(fill.color == brushColor)) fill = paint::makeStamp(brushSize, brushColor);
    eng::Vec2 t = toPixel(point);
    eng::Log::info("Punto dibujando: " + num(t.x) + ", " + num(t.y));
    // The first point is a single dab; while hasPrevious is set, the new point is joined to the
    // last one.
    if (!hasPrevious)
        paint::drawPoint(colors32Draw, int(t.x), int(t.y), fill, backgroundColor);
    else
        paint::drawSegment(colors32Draw, int(previousPoint.x), int(previousPoint.y), int(t.x), int(t.y), fill,
                           backgroundColor);
    uploadCanvas();
    hasPrevious = true;
    previousPoint = t;
}

// Leaves hasPrevious and previousPoint alone, so a lone dab does not bend the line that Draw is
// following.
void PaintToolController::DrawPoint(eng::Vec2 point) {
    if (!texLienzo) return;
    if (fill.size != brushSize || !(fill.color == brushColor)) fill = paint::makeStamp(brushSize, brushColor);
    eng::Vec2 t = toPixel(point);
    paint::drawPoint(colors32Draw, int(t.x), int(t.y), fill, backgroundColor);
    uploadCanvas();
}

// Places clones of the brush object: one for a single touched point, or twenty between the last
// two points when there are more.
eng::Step PaintToolController::PaintBrush() {
    auto place = [this](eng::Vec3 at) {
        auto* b = Brush.get();
        if (!b) return;
        auto* copy = eng::engine().clone(*b, b->parent());
        copy->setPosition({at.x, at.y, -1});
        copy->setLocalRotation({0, 0, 0});
        // The copy is switched on explicitly, so the brush it is cloned from may itself be
        // inactive.
        copy->setActive(true);
    };
    if (TouchedPoints.size() == 1) {
        place(TouchedPoints[0]);
        eng::Log::info(">>>>>>> Poniendo punto unico.");
    } else if (TouchedPoints.size() >= 2) {
        for (eng::Vec3 p : strokeBlends(TouchedPoints))
            place(p);
    }
    co_await eng::nextFrame();
}

eng::Step PaintToolController::PaintPixel() {
    const paint::Pixel blue = paint::toPixel({0, 0, 255, 1});
    // Every write is checked against the canvas: a point on its edge loses its neighbours outside.
    auto put = [&](int col, int row) {
        if (colors32Draw.inside(col, row)) colors32Draw.set(col, row, blue);
    };
    if (TouchedPoints.size() == 1) {
        int X = int(TouchedPoints[0].x), Y = int(TouchedPoints[0].y);
        // The centre and six of its eight neighbours; the corners Y - 1, X + 1 and Y + 1, X - 1
        // are left out.
        for (auto [c, r] : std::initializer_list<std::pair<int, int>>{
                 {Y, X}, {Y - 1, X - 1}, {Y + 1, X + 1}, {Y, X + 1}, {Y + 1, X}, {Y - 1, X}, {Y, X - 1}})
            put(c, r);
        uploadCanvas();
    } else if (TouchedPoints.size() >= 2) {
        for (eng::Vec3 p : strokeBlends(TouchedPoints))
            put(int(p.y), int(p.x));
        // One upload after all the points, not one per pixel.
        uploadCanvas();
    }
    co_await eng::nextFrame();
}

eng::Step PaintToolController::PaintRenderTexture() {
    auto brush = paintassets::canvasTexture(Brush.get());
    if (texLienzo && brush && !TouchedPoints.empty()) {
        // The brush picture laid over a 10 x 10 block around the last point.
        eng::Vec3 last = TouchedPoints.back();
        // The block reaches from 5 below the point to 4 above it: x = 100 covers columns 95 to
        // 104.
        int x0 = int(last.x) - 5, y0 = int(last.y) - 5;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                int px = x0 + i, py = y0 + j;
                if (!colors32Draw.inside(px, py)) continue;
                // Scales the brush picture to ten by ten by picking single pixels, starting from
                // its last row. With a picture 40 high, j = 0 reads row 39 and j = 9 reads row 3.
                eng::Color c =
                    brush->getPixel(i * brush->width() / 10, brush->height() - 1 - j * brush->height() / 10);
                if (c.a <= 0) continue;
                paint::Pixel under = colors32Draw.at(px, py);
                // Blends one channel by the brush's alpha; shift picks its byte, 0 for red, 8 for
                // green and 16 for blue. A full channel under a zero brush value at alpha 0.25
                // becomes 0.75. The result is written fully opaque.
                auto mix = [&](int shift, float v) {
                    float u = float((under >> shift) & 0xff) / 255.f;
                    return u * (1 - c.a) + v * c.a;
                };
                colors32Draw.set(px, py, paint::toPixel({mix(0, c.r), mix(8, c.g), mix(16, c.b), 1}));
            }
        uploadCanvas();
    }
    co_await eng::nextFrame();
}

eng::Step PaintToolController::Paint32(eng::Vec2) {
    eng::Log::info("-------------> Pintando.");
    eng::Log::info("-------------> Pintando.OK");
    co_await eng::nextFrame();
}

// ---- PaintTouchControl

void PaintTouchControl::load(const eng::Json& data, eng::LoadContext& ctx) {
    auto it = data.find("texture");
    if (it == data.end() || !it->is_string()) return;
    std::string path = *it;
    // The object that shows the texture is known only once the screen is built.
    ctx.defer([this, &ctx, path] { texture = paintassets::canvasTexture(ctx.resolve(path)); });
}

void PaintTouchControl::awake() {
    auto* in = input();
    // Falls back to 1024 x 768 when there is no input system. start sizes its texture from these
    // values, so awake must come first.
    eng::Vec2 v = in ? in->viewport() : eng::Vec2{1024, 768};
    resWidth = int(v.x);
    resHeight = int(v.y);
}

void PaintTouchControl::start() {
    if (resWidth <= 0 || resHeight <= 0) return;
    auto t = std::make_shared<eng::Texture>(resWidth, resHeight);
    paint::PixelBuffer b(resWidth, resHeight);
    // Splits the picture along its diagonal: pixel 5, 3 is white and pixel 3, 3, on the diagonal
    // itself, is red.
    for (int py = 0; py < resHeight; ++py)
        for (int px = 0; px < resWidth; ++px)
            b.set(px, py, px > py ? paint::pixel(255, 255, 255, 255) : paint::pixel(255, 0, 0, 255));
    paint::upload(b, *t);
    auto* s = gameObject()->getComponent<eng::Sprite>();
    if (!s) s = gameObject()->addComponent<eng::Sprite>();
    s->setTexture(t, 1);
}

void PaintTouchControl::update() {
    // Both values are set again on each update, so changes made elsewhere do not last.
    fillColor = {1, 0, 0, 1};
    tolerance = 50;
    auto* in = input();
    // Only a single finger counts; with two or more the last state simply stays.
    if (!in || in->touchCount() != 1) return;
    const eng::Touch& t = in->touch(0);
    eng::Log::info("PaintTouchControl: " + num(t.position.x) + ", " + num(t.position.y));
    eng::Vec2 screen = in->viewport();
    switch (t.phase) {
    case eng::TouchPhase::Began:
        leftFingerPos = leftFingerLastPos = leftFingerMovedBy = {0, 0};
        slideMagnitudeX = slideMagnitudeY = 0;
        leftFingerPos = t.position;
        x = int(t.position.x);
        y = int(t.position.y);
        // The touch position is used directly as a texture pixel, so touches beyond the texture's
        // size are ignored. The row is flipped: with a height of 100, y = 0 writes row 99.
        if (texture && x >= 0 && y >= 0 && x < texture->width() && y < texture->height()) {
            texture->setPixel(x, texture->height() - 1 - y, fillColor);
            texture->apply();
        }
        break;
    case eng::TouchPhase::Moved:
        // Taken before leftFingerPos is overwritten, so it is the movement since the last update
        // and not since the touch began.
        leftFingerMovedBy = t.position - leftFingerPos;
        leftFingerLastPos = leftFingerPos;
        leftFingerPos = t.position;
        // The movement as a share of the viewport: 96 pixels on a width of 960 give 0.1. An empty
        // viewport gives 0.
        slideMagnitudeX = screen.x > 0 ? leftFingerMovedBy.x / screen.x : 0;
        slideMagnitudeY = screen.y > 0 ? leftFingerMovedBy.y / screen.y : 0;
        break;
    case eng::TouchPhase::Stationary:
        leftFingerLastPos = leftFingerPos;
        leftFingerPos = t.position;
        slideMagnitudeX = slideMagnitudeY = 0;
        break;
    default:
        slideMagnitudeX = slideMagnitudeY = 0;
        break;
    }
}

// ---- PaintController

void PaintController::load(const eng::Json& data, eng::LoadContext& ctx) {
    ctx.ref(data, "WaxBrush", WaxBrush);
    ctx.ref(data, "EraserBrush", EraserBrush);
    ctx.ref(data, "Painter", Painter);
}

void PaintController::remap(const eng::CloneMap& map) {
    eng::remapRef(WaxBrush, map);
    eng::remapRef(EraserBrush, map);
    eng::remapRef(Painter, map);
}

const eng::HandlerTable& PaintController::handlers() const {
    static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                              .on("disableAllBrushes", &PaintController::disableAllBrushes)
                              .on("enableWaxBrush", &PaintController::enableWaxBrush)
                              .on("enableEraserBrush", &PaintController::enableEraserBrush)
                              .on("SetPainterToBrush", &PaintController::SetPainterToBrush)
                              .on("SetPainterToEraser", &PaintController::SetPainterToEraser);
    return t;
}

void PaintController::disableAllBrushes() {
    if (auto* e = EraserBrush.get()) e->setActive(false);
}

void PaintController::enableWaxBrush() {
    disableAllBrushes();
    if (auto* w = WaxBrush.get()) w->setActive(false);
}

void PaintController::enableEraserBrush() {
    disableAllBrushes();
    if (auto* e = EraserBrush.get()) e->setActive(true);
}

// Changes only the painter's tool; the brush objects keep their active state.
void PaintController::SetPainterToBrush() {
    eng::sendCommand(Painter.get(), "SelectBrush");
}

void PaintController::SetPainterToEraser() {
    eng::sendCommand(Painter.get(), "SelectEraser");
}

// ---- initPaint

void initPaint::start() {
    auto t = std::make_shared<eng::Texture>(128, 128);
    t->fill({1, 0, 0, 1});
    t->apply();
    // Made as a child of this object, and shown_ keeps hold of it.
    auto* o = eng::engine().createObject("initPaint texture", gameObject());
    o->addComponent<eng::Sprite>()->setTexture(t, 1);
    shown_ = o;
}

// ---- QuorelPaintTool

void QuorelPaintTool::load(const eng::Json& data, eng::LoadContext&) {
    eng::get(data, "width", width);
}

void QuorelPaintTool::awake() {
    auto* l = gameObject()->getComponent<eng::LineRenderer>();
    // Only a renderer added here is set up. One that is already on the object keeps its own width,
    // colour and points.
    if (!l) {
        l = gameObject()->addComponent<eng::LineRenderer>();
        l->points.clear();
        l->width = width;
        l->color = {0, 1, 0, 1};
        l->useWorldSpace = true;
    }
    line = l;
    isMousePressed = false;
    pointsList.clear();
}

void QuorelPaintTool::remap(const eng::CloneMap& map) {
    // line refers to a component, so a clone has to be pointed at its own renderer and not at the
    // original's.
    eng::remapRef(line, map);
}

void QuorelPaintTool::update() {
    auto* in = input();
    if (!in || in->touchCount() == 0) return;
    const eng::Touch& t = in->touch(0);
    HandleTouch(t.fingerId, t.worldPosition, t.phase);
}

// The finger's id is ignored. Began opens a stroke, Moved adds points to it and Ended leaves a
// copy of it behind.
void QuorelPaintTool::HandleTouch(int, eng::Vec2 touchPosition, eng::TouchPhase touchPhase) {
    auto* l = line.get();
    switch (touchPhase) {
    case eng::TouchPhase::Began:
        eng::Log::info("Empieza el toque");
        isMousePressed = true;
        pointsList.clear();
        if (l) {
            l->points.clear();
            l->color = {0, 1, 0, 1};
        }
        return;
    case eng::TouchPhase::Moved:
        eng::Log::info("Nos movemos");
        // A move without a Began before it is ignored, as is one after the stroke has ended.
        if (!isMousePressed) return;
        mousePos = {touchPosition.x, touchPosition.y, 0};
        // Drops a point that is already anywhere in the stroke, not just a repeat of the last one.
        // The search goes through the whole list, so its cost grows with the stroke.
        if (std::find(pointsList.begin(), pointsList.end(), mousePos) != pointsList.end()) return;
        pointsList.push_back(mousePos);
        if (l) l->points = pointsList;
        return;
    case eng::TouchPhase::Ended: {
        eng::Log::info("Acaba el toque");
        // The copy keeps the stroke as drawn; only the tool itself goes on taking touches.
        auto* copy = eng::engine().clone(*gameObject(), gameObject()->parent());
        if (auto* q = copy->getComponent<QuorelPaintTool>()) q->setEnabled(false);
        isMousePressed = false;
        return;
    }
    default:
        return;
    }
}

} // namespace proto
