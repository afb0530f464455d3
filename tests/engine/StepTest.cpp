/*
 * Drives coroutine steps through the engine: they wait for a frame, a time, a condition or another
 * step, and stop when their host is deactivated or destroyed. A recorder component appends a word
 * to its trace as each wait ends, so the trace shows how far a step got. Tests start a step, move
 * time on by frame or advance, then read the trace and the returned handle. The last test checks
 * that memory errors are logged, not passed on.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Setup.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

struct Recorder : eng::Behaviour {
    ENG_COMPONENT(Recorder)
    std::vector<std::string> trace;

    eng::Step waits() {
        trace.push_back("begin");
        co_await eng::nextFrame();
        trace.push_back("frame");
        co_await eng::seconds(1.0f);
        trace.push_back("second");
        co_await eng::until([this] { return ready; });
        trace.push_back("ready");
    }
    eng::Step child() {
        co_await eng::seconds(0.5f);
        trace.push_back("child");
    }
    eng::Step parent() {
        co_await child();
        trace.push_back("parent");
    }
    eng::Step throws() {
        // The wait makes the error arise inside a later frame, not within the startStep call.
        co_await eng::nextFrame();
        throw std::runtime_error("bad content");
    }
    bool ready = false;
};

struct Fixture : ::testing::Test {
    Fixture() { eng::Log::setEcho(false); }
    eng::Engine e;
    // Members are initialised in declaration order, so the engine must stay above the object, and
    // the object above its component.
    eng::GameObject* o = e.createObject("host");
    Recorder* r = o->addComponent<Recorder>();
};

TEST_F(Fixture, StepRunsToItsFirstWaitAtOnceThenOnTheClock) {
    auto h = r->startStep(r->waits());
    EXPECT_EQ(r->trace, std::vector<std::string>{"begin"});
    e.frame();
    EXPECT_EQ(r->trace.back(), "frame");
    e.advance(0.9f);
    EXPECT_EQ(r->trace.back(), "frame");
    // 0.9 and 0.2 add up to 1.1 seconds, past the one second wait that 0.9 alone did not finish.
    e.advance(0.2f);
    EXPECT_EQ(r->trace.back(), "second");
    r->ready = true;
    e.frame();
    EXPECT_EQ(r->trace.back(), "ready");
    EXPECT_TRUE(h.done());
}

TEST_F(Fixture, StepEndsForGoodWhenItsHostIsDeactivated) {
    auto h = r->startStep(r->waits());
    o->setActive(false);
    EXPECT_TRUE(h.done());
    o->setActive(true);
    // Two seconds would outlast the frame and the one second wait, so an unchanged trace proves
    // that reactivating did not resume the step.
    e.advance(2);
    EXPECT_EQ(r->trace, std::vector<std::string>{"begin"});
}

TEST_F(Fixture, StepEndsWhenItsHostIsDestroyed) {
    auto h = r->startStep(r->waits());
    e.destroy(o);
    e.frame();
    EXPECT_TRUE(h.done());
    EXPECT_EQ(e.runningStepCount(), 0);
}

TEST_F(Fixture, AwaitedStepResumesItsCaller) {
    r->startStep(r->parent());
    // One advance past the child's 0.5 seconds is enough for both, as the parent continues without
    // waiting for another.
    e.advance(0.6f);
    EXPECT_EQ(r->trace, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Fixture, ConditionAlreadyTrueDoesNotWait) {
    r->ready = true;
    // The recorder is passed as a parameter because a coroutine keeps its parameters but not its
    // lambda's captures, and this lambda is gone once the statement ends.
    r->startStep([](Recorder* self) -> eng::Step {
        co_await eng::until([self] { return self->ready; });
        self->trace.push_back("went on");
    }(r));
    EXPECT_EQ(r->trace, std::vector<std::string>{"went on"});
}

TEST_F(Fixture, ErrorInAStepIsLoggedAndTheLoopGoesOn) {
    eng::LogCapture log;
    auto h = r->startStep(r->throws());
    e.frame();
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(log.contains("bad content"));
    e.frame();
}

TEST_F(Fixture, StepOnInactiveHostDoesNotStart) {
    o->setActive(false);
    auto h = r->startStep(r->waits());
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(r->trace.empty());
}

} // namespace

namespace {
struct Hungry : eng::System {
    void afterUpdate(eng::Engine&) override { throw std::bad_alloc(); }
    void screensCleared(eng::Engine&) override { throw std::bad_alloc(); }
};
struct HungryHost : eng::Behaviour {
    ENG_COMPONENT(HungryHost)
    eng::Step hungry() {
        co_await eng::nextFrame();
        throw std::bad_alloc();
    }
};
} // namespace

// Running out of memory in a timed step, a frame or while the screens close ends that work, never the app.
TEST(OutOfMemory, NeverEscapesAFrameOrTheEngineClosing) {
    eng::Log::setEcho(false);
    // Declared outside the block so that it still captures while the engine is destroyed at the
    // block's end, when the closing error is logged.
    eng::LogCapture log;
    {
        eng::EngineOptions options;
        auto e = eng::createEngine(options);
        e->addSystem(std::make_unique<Hungry>());
        auto* host = e->createObject("Host")->addComponent<HungryHost>();
        host->startStep(host->hungry());
        e->runFrames(3);
    }
    EXPECT_TRUE(log.contains("Unhandled error in a timed step"));
    EXPECT_TRUE(log.contains("Unhandled error in systems"));
    EXPECT_TRUE(log.contains("Unhandled error in closing the screens"));
}
