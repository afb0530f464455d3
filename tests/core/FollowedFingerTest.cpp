#include "core/FollowedFinger.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Phase = eng::TouchPhase;

// Each frame's handed touches as "x:phase" (x the finger's design x), in order.
struct Rig {
    Rig() {
        eng::Log::setEcho(false);
        in = e.addSystem(std::make_unique<eng::Input>());
    }
    std::string frame(bool holding = false) {
        e.frame();
        std::string out;
        finger.poll(
            *in, [holding] { return holding; },
            [&](const eng::Touch& t) {
                out += (out.empty() ? "" : " ") + std::to_string(int(t.worldPosition.x)) + ":" +
                       std::to_string(int(t.phase));
            });
        return out;
    }
    eng::Engine e;
    eng::Input* in = nullptr;
    FollowedFinger finger;
};

TEST(FollowedFinger, ALaterFingerTakesOverOnlyFromOneHoldingNothing) {
    Rig r;
    r.in->scriptPress({100, 0}, 1);
    EXPECT_EQ("100:0", r.frame());
    // Holding nothing: the new finger is followed from its press; the old one is never heard again.
    r.in->scriptPress({200, 0}, 2);
    EXPECT_EQ("100:2 200:0", r.frame());
    r.in->scriptRelease(1);
    EXPECT_EQ("200:2", r.frame());
    // Holding: a third finger's whole life goes unheard, even once the followed one has lifted.
    r.in->scriptPress({300, 0}, 3);
    EXPECT_EQ("200:2", r.frame(true));
    r.in->scriptRelease(2);
    EXPECT_EQ("200:3", r.frame(true));
    EXPECT_FALSE(r.finger.following());
    r.in->scriptRelease(3);
    EXPECT_EQ("", r.frame());
}

TEST(FollowedFinger, OneLiftsAsAnotherLandsAndAScreenChangeForgets) {
    Rig r;
    r.in->scriptPress({100, 0}, 1);
    r.frame(true);
    r.in->scriptRelease(1);
    r.in->scriptPress({200, 0}, 2);
    EXPECT_EQ("100:3 200:0", r.frame(true));
    r.in->screensCleared(r.e);
    r.frame();
    EXPECT_FALSE(r.finger.following());
}

} // namespace
