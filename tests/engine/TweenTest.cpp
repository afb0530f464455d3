/*
 * Runs tweens by advancing the engine's time and checks the values they give, the requests they
 * refuse, their completion message and their end. The fixture supplies an engine and one object; a
 * test describes its tween in a TweenDef, starts it and lets time pass, comparing partway values
 * with a tolerance and end values exactly.
 */
#include "engine/Tween.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

struct Done : eng::Behaviour {
    ENG_COMPONENT(Done)
    int calls = 0;
    void finished() { ++calls; }
    const eng::HandlerTable& handlers() const override {
        static const auto t =
            eng::HandlerTable::extend(Behaviour::handlers()).on("finished", &Done::finished);
        return t;
    }
};

struct TweenFixture : ::testing::Test {
    TweenFixture() { eng::Log::setEcho(false); }
    // Declared before the object, whose initializer already uses the engine.
    eng::Engine e;
    eng::GameObject* o = e.createObject("box");
};

TEST_F(TweenFixture, DefaultEaseIsExponentialOutAndTheEndIsExact) {
    eng::TweenDef def;
    def.time = 1;
    eng::moveTo(o, {100, 0, 0}, def);
    // Exponential out gives 1 - 2^-5 here, about 0.97, so x should be near 97.
    e.advance(0.5f);
    // Exponential out is far past the middle at half time.
    EXPECT_NEAR(o->position().x, 100 * eng::applyEase(eng::Ease::OutExpo, 0.5f), 3.0f);
    EXPECT_GT(o->position().x, 90);
    e.advance(0.6f);
    EXPECT_EQ(o->position(), eng::Vec3(100, 0, 0));
    EXPECT_EQ(eng::tweenCount(o), 0);
}

TEST_F(TweenFixture, StartValueIsTakenAfterTheDelay) {
    eng::TweenDef def;
    def.time = 0.5f;
    def.delay = 0.5f;
    def.ease = eng::Ease::Linear;
    eng::moveTo(o, {10, 0, 0}, def);
    e.advance(0.25f);
    o->setPosition({5, 0, 0}); // moved by something else during the delay
    // Time is now 0.75, which is 0.25 into a run of 0.5: 5 + (10 - 5) / 2 = 7.5.
    e.advance(0.5f);
    // Half way from 5, not from 0.
    EXPECT_NEAR(o->position().x, 7.5f, 0.3f);
    e.advance(0.3f);
    EXPECT_EQ(o->position(), eng::Vec3(10, 0, 0));
}

TEST_F(TweenFixture, IdenticalRequestIsDroppedAndOthersRun) {
    eng::TweenDef def;
    EXPECT_TRUE(eng::scaleTo(o, {2, 2, 2}, def));
    // Repeats the request above in full; a different end value, as in the next one, makes it a
    // separate tween.
    EXPECT_FALSE(eng::scaleTo(o, {2, 2, 2}, def));
    EXPECT_TRUE(eng::scaleTo(o, {3, 3, 3}, def));
    EXPECT_EQ(eng::tweenCount(o), 2);
}

TEST_F(TweenFixture, CompletionHandlerIsCalledOnItsTarget) {
    auto* target = e.createObject("target");
    auto* done = target->addComponent<Done>();
    eng::TweenDef def;
    def.time = 0.2f;
    def.onComplete = "finished";
    def.onCompleteTarget = target;
    eng::rotateTo(o, {0, 0, 90}, def);
    e.advance(0.3f);
    EXPECT_EQ(done->calls, 1);
    EXPECT_EQ(o->localRotation(), eng::Vec3(0, 0, 90));
}

TEST_F(TweenFixture, TweensDieWithTheirObject) {
    eng::TweenDef def;
    eng::pingPongScale(o, {1.2f, 1.2f, 1}, def);
    // The tween is still running when its object goes; the test passes if the next step runs
    // without a crash.
    e.destroy(o);
    e.advance(0.1f);
    SUCCEED();
}

TEST_F(TweenFixture, ShakeEndsWhereItStarted) {
    o->setPosition({3, 4, 0});
    eng::TweenDef def;
    def.time = 0.5f;
    def.ease = eng::Ease::InOutElastic;
    eng::shakePosition(o, {15, 15, 0}, def);
    e.advance(0.25f);
    EXPECT_NE(o->position(), eng::Vec3(3, 4, 0));
    // Reaches 0.55, past the end, so any offset left over from the shake would show below.
    e.advance(0.3f);
    EXPECT_EQ(o->position(), eng::Vec3(3, 4, 0));
}

} // namespace
