/*
 * Drives a canvas painter through PainterRig by sending commands by name and scripting pointer
 * strokes, then reads the painted pixels back. Commands pick the tool, tip and colour or switch
 * painting on and off, while strokes enter a history that UnDoTexture takes back one at a time.
 * paintedOnRow(y, from, to) counts painted columns with both ends included, which is where totals
 * such as 181 for 10 to 190 come from. The last test adds a renderer and checks the same canvas on
 * screen and in a snapshot.
 */
#include "PainterRig.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasPainter, AFastStrokeIsPaintedWithoutGapsInTheChosenColour) {
    PainterRig r;
    r.send("SetColor", eng::Color{1, 0, 0, 1});
    r.stroke({10, 50}, {190, 50});
    // 190 - 10 + 1 = 181 columns, so a single gap between dabs fails the test.
    EXPECT_EQ(r.paintedOnRow(50, 10, 190), 181);
    auto c = r.painter->canvas().pixel(100, 50);
    EXPECT_EQ(c, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(r.alpha(100, 80), 0);
    EXPECT_EQ(r.painter->canvas().historySize(), 1);
}

TEST(CanvasPainter, StopAndRestartWhileHeldLeavesNoJoiningSegment) {
    PainterRig r;
    r.press({10, 50});
    r.move({50, 50});
    r.send("stopDrawing");
    r.move({100, 50}); // not painted, and no line toward it later
    r.move({120, 50});
    r.send("canDrawDrawing");
    r.move({150, 50});
    r.release();
    EXPECT_EQ(r.paintedOnRow(50, 10, 50), 41);
    // The range keeps ten columns clear of the points at 50 and 120, because a dab also covers
    // columns beside its centre.
    EXPECT_EQ(r.paintedOnRow(50, 60, 110), 0);
    // Painting resumes from 120, where the pointer was when the restart came, giving 150 - 120 + 1
    // = 31 columns.
    EXPECT_EQ(r.paintedOnRow(50, 120, 150), 31);
    // Stopping ends one stroke and restarting begins another, so this one press takes two undo
    // steps.
    EXPECT_EQ(r.painter->canvas().historySize(), 2);
}

TEST(CanvasPainter, CanDrawSentOnThePressPaintsFromThatPoint) {
    PainterRig r;
    r.send("stopDrawing");
    r.press({30, 30}); // the press alone paints nothing while stopped
    EXPECT_EQ(r.alpha(30, 30), 0);
    r.release();
    // The press is only queued here, so the command reaches the painter before the frame that
    // handles the press.
    r.in->scriptPress({60, 30});
    r.send("canDrawDrawing"); // as a controller does from its own step of the press frame
    r.e.frame();
    EXPECT_GT(r.alpha(60, 30), 0.5f);
}

TEST(CanvasPainter, UndoDuringAPressRemovesItAndTheRestOfThePressPaintsNothing) {
    PainterRig r;
    r.stroke({10, 20}, {60, 20});
    r.press({10, 70});
    r.move({60, 70});
    r.send("UnDoTexture");
    r.move({120, 70});
    r.release();
    // The whole row is counted: neither the undone part up to 60 nor the later move to 120 may
    // leave paint.
    EXPECT_EQ(r.paintedOnRow(70, 0, 199), 0);
    EXPECT_EQ(r.paintedOnRow(20, 10, 60), 51);
    r.stroke({10, 70}, {30, 70}); // the next press paints again
    EXPECT_EQ(r.paintedOnRow(70, 10, 30), 21);
}

TEST(CanvasPainter, UndoAfterPressesRemovesTheLastStrokeThenNothing) {
    PainterRig r;
    r.stroke({10, 20}, {60, 20});
    r.stroke({40, 10}, {40, 90}); // crosses the first
    r.send("UnDoTexture");
    EXPECT_EQ(r.paintedOnRow(20, 10, 60), 51); // the first stroke is whole again under the crossing
    EXPECT_EQ(r.alpha(40, 60), 0);
    r.send("UnDoTexture");
    EXPECT_EQ(r.paintedOnRow(20, 0, 199), 0);
    // With an empty history the command is still answered and simply changes nothing.
    EXPECT_TRUE(r.send("UnDoTexture"));
    EXPECT_EQ(r.painter->canvas().historySize(), 0);
}

TEST(CanvasPainter, ResetErasesEverythingAndTheHistory) {
    PainterRig r;
    r.stroke({10, 20}, {190, 80});
    r.press({10, 50});
    r.move({100, 50});
    r.send("ResetBackground");
    r.release();
    // The history went with the paint, so undo has no older picture to bring back.
    r.send("UnDoTexture");
    // The slanted stroke crosses these rows at x 10, 100 and 190, and the interrupted press lay on
    // row 50.
    for (int y : {20, 50, 80})
        EXPECT_EQ(r.paintedOnRow(y, 0, 199), 0);
}

TEST(CanvasPainter, EraserTakesPaintBackToTransparent) {
    PainterRig r;
    r.send("SelectBigTip");
    r.stroke({10, 50}, {190, 50});
    r.send("SelectBigEraser");
    EXPECT_EQ(r.painter->tool(), PaintTool::Eraser);
    // The eraser runs down column 100 only, so column 40 must keep its paint.
    r.stroke({100, 90}, {100, 10});
    EXPECT_EQ(r.alpha(100, 50), 0);
    EXPECT_GT(r.alpha(40, 50), 0.5f);
    r.send("UnDoTexture"); // the erasing is a stroke too
    EXPECT_GT(r.alpha(100, 50), 0.5f);
}

TEST(CanvasPainter, NothingIsPaintedWithoutToolOutsideTheCanvasOrFromAUIPress) {
    PainterRig r;
    r.send("SelectNone");
    r.stroke({10, 50}, {190, 50});
    EXPECT_EQ(r.paintedOnRow(50, 0, 199), 0);
    r.send("SelectBrush");
    r.stroke({250, 50}, {300, 50}); // beside the canvas
    auto* b = r.e.createObject("Button");
    b->setPosition({100, 50, 0});
    // Centred on x 100 and 20 wide, the button covers 90 to 110. A press that begins on it belongs
    // to the UI and paints nothing, even after it slides off.
    b->addComponent<eng::BoxCollider>()->size = {20, 20};
    b->addComponent<eng::UIItem>();
    r.stroke({100, 50}, {190, 50});
    EXPECT_EQ(r.paintedOnRow(50, 0, 199), 0);
    r.press({10, 50}); // slid over the button: nothing under it
    for (float x : {50, 80, 100, 120, 150, 190})
        r.move({x, 50});
    r.release();
    EXPECT_EQ(r.paintedOnRow(50, 10, 80), 71);
    EXPECT_EQ(r.paintedOnRow(50, 95, 105), 0);
    r.send("ResetBackground");
    // This switch works apart from the chosen tool: the brush stays selected, and painting returns
    // once it is set to true.
    r.send("SetShouldDraw", false);
    r.stroke({10, 20}, {60, 20});
    EXPECT_EQ(r.paintedOnRow(20, 0, 199), 0);
    r.send("SetShouldDraw", true);
    r.stroke({10, 20}, {60, 20});
    EXPECT_EQ(r.paintedOnRow(20, 10, 60), 51);
}

TEST(CanvasPainter, TipsSetTheWidthOfTheCurrentToolWithoutSwitchingIt) {
    PainterRig r;
    r.send("SelectPencil");
    r.send("SelectBigTip");
    EXPECT_EQ(r.painter->tool(), PaintTool::Pencil);
    EXPECT_EQ(r.painter->tip(), TipSize::Big);
    // This command sets tool and tip together, whereas the plain SelectBrush below leaves the tip
    // as it was.
    r.send("SelectSmallWax");
    EXPECT_EQ(r.painter->tool(), PaintTool::Wax);
    EXPECT_EQ(r.painter->tip(), TipSize::Small);
    r.send("SelectBrush");
    EXPECT_EQ(r.painter->tip(), TipSize::Small);
    r.send("SelectFuckingBigPen");
    EXPECT_EQ(r.painter->tool(), PaintTool::TracingPen);
}

TEST(CanvasPainter, TheEraserKeepsItsSizeAndTheTracingPenStaysTheMarker) {
    PainterRig r;
    r.send("SelectSmallTip");
    r.send("SelectBigEraser");
    EXPECT_EQ(r.painter->tip(), TipSize::Big);
    for (const char* tool : {"SelectBrush", "SelectPencil", "SelectWax"}) {
        SCOPED_TRACE(tool);
        r.send("SelectBigEraser");
        r.send(tool);
        EXPECT_EQ(r.painter->tip(), TipSize::Small); // the eraser's size does not carry over
    }
    r.send("SelectSmallEraser");
    r.send("SelectBigTip");
    // No size is named here, so the eraser returns with the Small of SelectSmallEraser and not the
    // Big tip sent in between.
    r.send("SelectEraser");
    EXPECT_EQ(r.painter->tip(), TipSize::Small);
    // Once the tracing pen is chosen, a colour pick's marker is that pen.
    r.send("SelectFuckingBigPen");
    r.send("SelectBrush");
    r.send("SetColor", eng::Color{0, 0, 1, 1});
    r.send("SelectMediumTip");
    EXPECT_EQ(r.painter->tool(), PaintTool::TracingPen);
    // The pen choice also survives holding no tool: SelectBrush brings back TracingPen, not
    // Marker.
    r.send("SelectNone");
    r.send("SelectBrush");
    EXPECT_EQ(r.painter->tool(), PaintTool::TracingPen);
}

// Stops the painting from its own step once the pointer reaches x 190, as a tracing screen does at an end.
struct Judge : eng::Behaviour {
    ENG_COMPONENT(Judge)
    CanvasPainter* painter = nullptr;
    // When false, the stop comes without painting up to the judged point, which shows what
    // paintUpTo adds.
    bool paintFirst = true;
    void update() override {
        for (const auto& t : eng::engine().system<eng::Input>()->pointerEvents())
            if (t.phase == eng::TouchPhase::Moved && t.worldPosition.x >= 190) {
                // This has to come before the stop, as a stopped painter has no stroke left to
                // extend.
                if (paintFirst) painter->paintUpTo(t.worldPosition);
                eng::sendCommand(painter->gameObject(), "stopDrawing");
            }
    }
};

TEST(CanvasPainter, AJudgedPointIsPaintedBeforeThePaintingStops) {
    for (bool paintFirst : {false, true}) {
        PainterRig r;
        auto* judge = r.e.createObject("Judge")->addComponent<Judge>();
        judge->painter = r.painter;
        judge->paintFirst = paintFirst;
        r.press({10, 50});
        r.move({40, 50});
        EXPECT_EQ(r.painter->strokeEnd(), (eng::Vec2{40, 50}));
        // Judge acts in this frame. If it stops without painting first, the line ends at 40 and
        // the count is 36: 31 columns from 10 to 40 and five more covered by the dab beyond its
        // centre.
        r.move({190, 50});
        // Without it the last move is lost: the line stops 150 short.
        EXPECT_EQ(r.paintedOnRow(50, 10, 190), paintFirst ? 181 : 36);
        EXPECT_FALSE(r.painter->strokeEnd());
        r.release();
    }
    PainterRig r;
    r.send("canDrawDrawing");
    r.send("SelectNone"); // a sticker held: nothing painted, no stroke under way
    r.press({10, 20});
    // Painting is switched on, yet without a tool there is no stroke to extend, so the direct call
    // must paint nothing either.
    r.painter->paintUpTo({60, 20});
    EXPECT_FALSE(r.painter->strokeEnd());
    EXPECT_EQ(r.paintedOnRow(20, 0, 199), 0);
}

TEST(CanvasPainter, ToolsLookDistinct) {
    for (auto size : {TipSize::Small, TipSize::Medium, TipSize::Big}) {
        EXPECT_LT(brushFor(PaintTool::Pencil, size).diameter, brushFor(PaintTool::Marker, size).diameter);
        // Even the widest wax stays narrower than the tracing pen at every tip size.
        EXPECT_LT(brushFor(PaintTool::Wax, TipSize::Big).diameter,
                  brushFor(PaintTool::TracingPen, size).diameter);
    }
    PainterRig r;
    r.send("SelectPencil");
    r.stroke({10, 20}, {190, 20});
    float a = r.alpha(100, 20);
    EXPECT_GT(a, 0.5f);
    // If overlapping dabs added up, the alpha would climb toward 1 and break this limit.
    EXPECT_LT(a, 0.9f); // translucent, and even along the line although dabs overlap
    EXPECT_NEAR(r.alpha(60, 20), a, 0.01f);
    r.send("SelectBigWax");
    r.stroke({10, 70}, {190, 70});
    float lo = 1, hi = 0;
    // Leaves out ten columns at either end, where the rounded tip could pass for grain.
    for (int x = 20; x < 180; ++x) {
        lo = std::min(lo, r.alpha(x, 70));
        hi = std::max(hi, r.alpha(x, 70));
    }
    EXPECT_LT(lo + 0.2f, hi); // grain
}

TEST(CanvasPainter, AnUnknownCommandIsLoggedAndChangesNothing) {
    PainterRig r;
    eng::LogCapture log;
    EXPECT_FALSE(r.send("SelectRainbow"));
    EXPECT_TRUE(log.contains("SelectRainbow"));
    EXPECT_EQ(r.painter->tool(), PaintTool::Marker);
    EXPECT_TRUE(r.send("SetColor", true)); // answered, but a wrong argument is refused
    EXPECT_EQ(r.painter->color(), (eng::Color{0, 0, 0, 1}));
    EXPECT_FALSE(eng::sendCommand(nullptr, "SelectBrush"));
}

} // namespace

namespace {

TEST(CanvasPainter, TheCanvasIsDrawnOverThePageAndInTheSnapshot) {
    PainterRig r({1024, 768});
    // The renderer has the same size as the rig, so one world unit is one pixel.
    auto* render = r.e.addSystem(eng::RenderSystem::headless(1024, 768));
    r.send("SetColor", eng::Color{1, 0, 0, 1});
    r.send("SelectBigTip");
    r.stroke({100, 700}, {300, 700});
    r.e.frame();
    // World y grows upward while rows count down, so y 700 is row 768 - 700 = 68.
    auto red = render->readPixel(200, 768 - 700); // rows from the top
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.g, 0.1f);
    EXPECT_GT(render->readPixel(200, 768 - 600).g, 0.9f); // the white page beside it
    auto shot = r.painter->snapshot();
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->getPixel(200, 768 - 700).r, 0.9f);
    r.send("UnDoTexture");
    r.e.frame();
    // Green tells page from paint: it is near 1 on white and near 0 under the red stroke.
    EXPECT_GT(render->readPixel(200, 768 - 700).g, 0.9f);
}

} // namespace
