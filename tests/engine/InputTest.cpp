/*
 * Drives the input system with scripted presses, moves, releases and keys, and checks what game
 * code would read back frame by frame. Script calls only queue an action; it shows in the touches,
 * mouse buttons and keys once the engine has run a frame. Most tests therefore alternate script
 * calls, e.frame() and checks, and the phase seen depends on how many frames have passed. The
 * conversion between screen and design coordinates is checked separately with a table of
 * viewports.
 */
#include "engine/Input.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Phase = eng::TouchPhase;

struct InputFixture : ::testing::Test {
    InputFixture() {
        eng::Log::setEcho(false);
        in = e.addSystem(std::make_unique<eng::Input>());
    }
    std::vector<Phase> pointerPhases() const {
        std::vector<Phase> out;
        for (auto& t : in->pointerEvents())
            out.push_back(t.phase);
        return out;
    }
    eng::Engine e;
    // Owned by the engine, which was handed the unique_ptr; valid as long as e lives.
    eng::Input* in = nullptr;
};

TEST_F(InputFixture, MouseIsTheFirstTouch) {
    enum Act { Press, Hold, Move, Release, Idle };
    struct Frame {
        Act act;
        std::vector<Phase> touches;
        std::vector<Phase> pointer;
        bool held, down, up;
    };
    // Each row is one frame, and state carries over from row to row, so their order matters.
    // Pointer events differ from touches in two ways: the press frame reports Began and then
    // Moved, and a finger held still reports Moved instead of Stationary. The last row checks that
    // a new press starts afresh after an idle frame.
    const std::array<Frame, 6> frames{{
        {Press, {Phase::Began}, {Phase::Began, Phase::Moved}, true, true, false},
        {Hold, {Phase::Stationary}, {Phase::Moved}, true, false, false},
        {Move, {Phase::Moved}, {Phase::Moved}, true, false, false},
        {Release, {Phase::Ended}, {Phase::Ended}, false, false, true},
        {Idle, {}, {}, false, false, false},
        {Press, {Phase::Began}, {Phase::Began, Phase::Moved}, true, true, false},
    }};
    int i = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(i++);
        if (f.act == Press) in->scriptPress({100, 200});
        if (f.act == Move) in->scriptMove({150, 250});
        if (f.act == Release) in->scriptRelease();
        e.frame();
        std::vector<Phase> touches;
        for (auto& t : in->touches())
            touches.push_back(t.phase);
        EXPECT_EQ(touches, f.touches);
        EXPECT_EQ(pointerPhases(), f.pointer);
        EXPECT_EQ(in->mouseButton(0), f.held);
        EXPECT_EQ(in->mouseButtonDown(0), f.down);
        EXPECT_EQ(in->mouseButtonUp(0), f.up);
    }
    // The release happened where the pointer last was.
    EXPECT_EQ(in->mouseWorldPosition(), (eng::Vec2{100, 200}));
}

// A tap queued whole is spread over two frames, so code that polls once a frame sees both its
// start and its end. An ended touch is still listed in the frame it ends, here at the release
// position.
TEST_F(InputFixture, PressAndReleaseQueuedTogetherLandInTwoFrames) {
    in->scriptPress({10, 10});
    in->scriptRelease({20, 20});
    e.frame();
    ASSERT_EQ(in->touchCount(), 1);
    EXPECT_EQ(in->touch(0).phase, Phase::Began);
    e.frame();
    ASSERT_EQ(in->touchCount(), 1);
    EXPECT_EQ(in->touch(0).phase, Phase::Ended);
    EXPECT_EQ(in->touch(0).worldPosition, (eng::Vec2{20, 20}));
}

TEST_F(InputFixture, SecondFingerIsSeenOnlyWithMultiTouch) {
    for (bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        // A new engine for each setting, so no finger from the first pass is still down in the
        // second.
        eng::Engine e2;
        auto* in2 = e2.addSystem(std::make_unique<eng::Input>());
        in2->setMultiTouch(multi);
        in2->scriptPress({10, 10}, 0);
        in2->scriptPress({50, 50}, 1);
        e2.frame();
        EXPECT_EQ(in2->touchCount(), multi ? 2 : 1);
        in2->scriptRelease(1);
        e2.frame();
        // The lifted finger still counts in the frame of its release, so two remain with
        // multi-touch. The first finger must not notice and stays Stationary.
        EXPECT_EQ(in2->touchCount(), multi ? 2 : 1);
        EXPECT_EQ(in2->findTouch(0)->phase, Phase::Stationary);
    }
}

TEST_F(InputFixture, ScreenToDesignIsLetterBoxed) {
    struct Case {
        int w, h;
        eng::Vec2 screen, world;
    };
    // The design size is 1024 x 768. In the last case the scale is 512 / 1024 = 0.5, the picture
    // is 384 high and each bar is (1000 - 384) / 2 = 308, so screen y 500 becomes (500 - 308) /
    // 0.5 = 384. World y runs the same way as screen y here, unlike in
    // RenderSystem::worldToScreen.
    const std::array<Case, 4> cases{{
        {0, 0, {100, 200}, {100, 200}},        // no viewport: the design size itself
        {2048, 768, {512, 0}, {0, 0}},         // bars left and right
        {2048, 768, {1536, 768}, {1024, 768}}, //
        {512, 1000, {256, 500}, {512, 384}},   // half scale, bars above and below
    }};
    e.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        in->setViewport(c.w, c.h);
        EXPECT_NEAR(in->toWorld(c.screen).x, c.world.x, 1e-3);
        EXPECT_NEAR(in->toWorld(c.screen).y, c.world.y, 1e-3);
        EXPECT_NEAR(in->toScreen(c.world).x, c.screen.x, 1e-3);
        EXPECT_NEAR(in->toScreen(c.world).y, c.screen.y, 1e-3);
    }
}

TEST_F(InputFixture, KeysAreHeldPressedAndReleasedByName) {
    // One call makes a whole keystroke: down in the next frame, up in the one after. Key names
    // match whatever their case.
    in->scriptKey("Escape");
    e.frame();
    EXPECT_TRUE(in->keyDown("Escape"));
    EXPECT_TRUE(in->key("escape"));
    e.frame();
    EXPECT_FALSE(in->key("Escape"));
    EXPECT_TRUE(in->keyUp("Escape"));

    // Held until scriptKeyUp. After three frames key() is still true, but keyDown() was true only
    // in the frame of the press.
    in->scriptKeyDown("Escape");
    e.runFrames(3);
    EXPECT_TRUE(in->key("Escape"));
    EXPECT_FALSE(in->keyDown("Escape"));
    in->scriptKeyUp("Escape");
    e.frame();
    EXPECT_FALSE(in->key("Escape"));
}

} // namespace
