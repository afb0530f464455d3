/*
 * Exercises the prototype paint components one by one: a ribbon mesh builder, a texture painted by
 * touch, a brush switcher, a canvas painter, a line that is copied after each stroke, and a
 * start-up texture. Most tests create their objects in the callback given to dt::Rig::open, then
 * script touches or call methods directly. Results are read from meshes, pixels, active flags or
 * the scene's root objects.
 */
#include "drawing/PaintPrototypes.h"

#include "DrawingTestUtil.h"

#include "engine/Line.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

using namespace proto;

namespace {

// Records the painter commands it is sent.
struct PainterRecorder : eng::Behaviour {
    ENG_COMPONENT(PainterRecorder)
    std::vector<std::string> got;
    void brush() { got.push_back("SelectBrush"); }
    void eraser() { got.push_back("SelectEraser"); }
    // The table is built once and extends the base class's, so inherited handlers stay. A command
    // is recorded only if it is registered here.
    const eng::HandlerTable& handlers() const override {
        static const auto t = eng::HandlerTable::extend(Behaviour::handlers())
                                  .on("SelectBrush", &PainterRecorder::brush)
                                  .on("SelectEraser", &PainterRecorder::eraser);
        return t;
    }
};

// Looks at root objects of the active scene alone and compares whole names, so an original and its
// "(Clone)" are counted separately.
int countNamed(eng::Engine& e, const std::string& name) {
    int n = 0;
    for (auto& r : e.activeScene()->roots())
        n += r->name() == name;
    return n;
}

} // namespace

TEST(PaintTool, RibbonJoinsSegmentsBetweenTouchBegins) {
    eng::Mesh m;
    // A segment 0.009 long is too short to add anything to the mesh.
    PaintTool::AddLineSegmentToDrawMesh(m, {0, 0, 0}, {0.009f, 0, 0}, 0.01f);
    EXPECT_TRUE(m.vertices.empty());
    // The width is split evenly to both sides of the segment: 0.5 puts the corners at y = 0.25 and
    // y = -0.25.
    PaintTool::AddLineSegmentToDrawMesh(m, {0, 0, 0}, {1, 0, 0}, 0.5f);
    ASSERT_EQ(4u, m.vertices.size());
    EXPECT_EQ((eng::Vec3{0, 0.25f, 0}), m.vertices[0]);
    EXPECT_EQ((eng::Vec3{1, -0.25f, 0}), m.vertices[3]);
    // The second segment reuses the last two corners and adds two, giving 4 + 2 = 6. Its triangles
    // therefore start from indices 2 and 3, which joins the ribbon without a gap.
    PaintTool::AddLineSegmentToDrawMesh(m, {1, 0, 0}, {1, 1, 0}, 0.5f);
    ASSERT_EQ(6u, m.vertices.size());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}), m.triangles);

    dt::Rig r;
    PaintTool* tool = nullptr;
    r.open([&](eng::Engine& e, eng::Scene&) { tool = e.createObject("Tool")->addComponent<PaintTool>(); });
    // A tap and a lift of one finger add no segment.
    r.tap({100, 100});
    // If the tool remembered the point of the first tap, this one would add a segment 100 long.
    r.tap({200, 100});
    EXPECT_EQ(0, countNamed(r.e, "DrawObject"));
    EXPECT_TRUE(tool->DrawMesh.vertices.empty());
    // Two segments make a ribbon object of their own.
    tool->DrawMesh = m;
    // The mesh goes to a new root object and the tool's own is emptied, ready for the next ribbon.
    tool->CreateDrawObject();
    EXPECT_EQ(1, countNamed(r.e, "DrawObject"));
    EXPECT_TRUE(tool->DrawMesh.vertices.empty());
}

TEST(PaintTouchControl, SlidesAreFractionsOfTheScreenAndWritesStayInTheTexture) {
    dt::Rig r;
    r.in->setViewport(1024, 768);
    PaintTouchControl* ptc = nullptr;
    auto small = std::make_shared<eng::Texture>(8, 8);
    r.open([&](eng::Engine& e, eng::Scene&) {
        ptc = e.createObject("Touch")->addComponent<PaintTouchControl>();
        ptc->texture = small;
    });
    // The texture made at opening: white above the diagonal, red on and below it.
    auto made = ptc->gameObject()->getComponent<eng::Sprite>()->runtimeTexture();
    ASSERT_TRUE(made);
    // The side is decided by comparing x with y: 0 does not exceed 767, so red; 1000 does, so
    // white.
    EXPECT_EQ((eng::Color{1, 0, 0, 1}), made->getPixel(0, 767));
    EXPECT_EQ((eng::Color{1, 1, 1, 1}), made->getPixel(1000, 767));
    r.press({4, 4});
    // The press at y = 4 lands in pixel row 3.
    EXPECT_EQ((eng::Color{1, 0, 0, 1}), small->getPixel(4, 3));
    // From x = 4 to x = 260 is 256 pixels, and 256 / 1024 = 0.25. A frame without movement brings
    // it back to 0.
    r.move({260, 4});
    EXPECT_FLOAT_EQ(0.25f, ptc->slideMagnitudeX);
    r.e.frame();
    EXPECT_FLOAT_EQ(0, ptc->slideMagnitudeX);
    r.release();
    // Far outside the small texture: nothing written, nothing read past it.
    r.press({900, 700});
    // The touch position is still stored in screen pixels, even though no pixel of the 8 x 8
    // texture matches it.
    EXPECT_EQ(900, ptc->x);
    r.release();
}

TEST(PaintController, BrushesAndPainterCommands) {
    dt::Rig r;
    r.e.registerComponent<PainterRecorder>("PainterRecorder");
    PaintController* pc = nullptr;
    PainterRecorder* painter = nullptr;
    r.open([&](eng::Engine& e, eng::Scene&) {
        pc = e.createObject("Controller")->addComponent<PaintController>();
        pc->WaxBrush = e.createObject("Wax");
        pc->EraserBrush = e.createObject("Eraser");
        painter = e.createObject("Painter")->addComponent<PainterRecorder>();
        pc->Painter = painter->gameObject();
    });
    pc->enableWaxBrush();
    EXPECT_FALSE(pc->WaxBrush->activeSelf());
    EXPECT_FALSE(pc->EraserBrush->activeSelf());
    pc->enableEraserBrush();
    EXPECT_TRUE(pc->EraserBrush->activeSelf());
    pc->SetPainterToEraser();
    pc->SetPainterToBrush();
    EXPECT_EQ((std::vector<std::string>{"SelectEraser", "SelectBrush"}), painter->got);
}

TEST(PaintToolController, PaintsInsideTheCanvasOnly) {
    dt::Rig r;
    PaintToolController* ptc = nullptr;
    auto canvas = std::make_shared<eng::Texture>(16, 16);
    canvas->fill({1, 1, 1, 1});
    r.open([&](eng::Engine& e, eng::Scene&) {
        auto* lienzo = e.createObject("Lienzo");
        lienzo->setLocalScale({160, 160, 1});
        lienzo->addComponent<eng::Sprite>()->setTexture(canvas, 0.1f);
        ptc = e.createObject("Controller")->addComponent<PaintToolController>();
        ptc->Lienzo = lienzo;
    });
    ASSERT_EQ(16, ptc->texWidth);
    // The corner pixel: its neighbours outside the canvas are skipped.
    ptc->TouchedPoints = {{0, 0, 0}};
    // The pixels are compared with no frame in between, so PaintPixel must do its painting before
    // its first wait. Points count y from the top and the texture from the bottom: y = 0 becomes
    // row 15, and y = 15 becomes row 0.
    ptc->startStep(ptc->PaintPixel());
    EXPECT_EQ((eng::Color{0, 0, 1, 1}), canvas->getPixel(0, 15));
    EXPECT_EQ((eng::Color{0, 0, 1, 1}), canvas->getPixel(1, 14));
    ptc->TouchedPoints = {{10, 10, 0}, {15, 15, 0}};
    ptc->startStep(ptc->PaintPixel());
    EXPECT_EQ((eng::Color{0, 0, 1, 1}), canvas->getPixel(15, 0));
    // A dab of size 5 uses the disc stamp, at the edge too.
    ptc->brushSize = 5;
    ptc->DrawPoint({0, 0});
    // The stamp is green, which tells this dab from the blue dots painted above.
    EXPECT_EQ((eng::Color{0, 1, 0, 1}), canvas->getPixel(0, 14));
    ptc->TouchedPoints = {{15, 15, 0}};
    ptc->startStep(ptc->PaintRenderTexture());
    r.e.frame();
}

TEST(QuorelPaintTool, EachStrokeClearsTheLineAndACopyKeepsIt) {
    dt::Rig r;
    QuorelPaintTool* q = nullptr;
    r.open(
        [&](eng::Engine& e, eng::Scene&) { q = e.createObject("Quorel")->addComponent<QuorelPaintTool>(); });
    r.press({100, 100});
    r.move({200, 100});
    r.release();
    // The original plus one copy made by the finished stroke.
    EXPECT_EQ(2, countNamed(r.e, "Quorel(Clone)") + countNamed(r.e, "Quorel"));
    r.press({300, 300});
    EXPECT_TRUE(q->line->points.empty());
    r.move({400, 300});
    r.release();
    // The copies keep their strokes and take no touches.
    int copies = 0;
    for (auto& root : r.e.activeScene()->roots()) {
        // The rest of the loop uses components without a null check, so every root other than the
        // original has to be a copy.
        if (root.get() == q->gameObject()) continue;
        ++copies;
        // A press leaves the line empty, so the single point comes from the one move and lift that
        // follow.
        EXPECT_EQ(1u, root->getComponent<eng::LineRenderer>()->points.size());
        EXPECT_FALSE(root->getComponent<QuorelPaintTool>()->enabled());
    }
    EXPECT_EQ(2, copies);
}

TEST(initPaint, MakesARedTexture) {
    dt::Rig r;
    initPaint* ip = nullptr;
    r.open([&](eng::Engine& e, eng::Scene&) { ip = e.createObject("Init")->addComponent<initPaint>(); });
    ASSERT_TRUE(ip->shown());
    auto t = ip->shown()->getComponent<eng::Sprite>()->runtimeTexture();
    EXPECT_EQ(128, t->width());
    // The far corner is checked to show that the fill covers the whole 128 x 128 texture.
    EXPECT_EQ((eng::Color{1, 0, 0, 1}), t->getPixel(127, 127));
}
