#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using eng::Color;
const Color kRed{1, 0, 0, 1}, kBlack{0, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

struct Still : ::testing::Test {
    Still() {
        eng::Log::setEcho(false);
        rs = e.addSystem(eng::RenderSystem::headless(100, 100));
        e.registerSceneBuilder("Still", [this](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {100, 100};
            tex = std::make_shared<eng::Texture>(10, 10);
            tex->fill({1, 0, 0, 1});
            auto* o = en.createObject("Red");
            o->setLocalPosition({20, 20, 0});
            o->addComponent<eng::Sprite>()->setTexture(tex);
            auto* t = en.createObject("Label");
            t->setLocalPosition({50, 80, 0});
            t->addComponent<eng::TextMesh>()->setText("A");
        });
        e.openSceneNow("Still");
    }
    Color at(int x, int y) { return rs->readPixel(x, 100 - 1 - y); }
    eng::Engine e;
    eng::RenderSystem* rs = nullptr;
    std::shared_ptr<eng::Texture> tex;
};

// Frames that show what the screen already shows draw nothing and leave its picture; each kind of
// change draws exactly one frame more.
TEST_F(Still, OnlyFramesThatChangeAreDrawn) {
    e.runFrames(5);
    EXPECT_EQ(1u, rs->framesDrawn());
    EXPECT_EQ(4u, rs->framesSkipped());
    EXPECT_EQ(kRed, at(20, 20));
    struct Case {
        const char* what;
        std::function<void()> change;
        Color want; // at (60, 20)
    };
    const std::array<Case, 5> cases{{
        {"moved",
         [&] {
             e.find("Red")->setLocalPosition({60, 20, 0});
         },
         kRed},
        {"tinted",
         [&] {
             e.find("Red")->getComponent<eng::Sprite>()->color = {0, 1, 1, 1};
         },
         kBlack},
        {"pixels written", [&] { tex->fill(kBlue), tex->apply(); }, kBlue},
        {"hidden", [&] { e.find("Red")->setActive(false); }, kWhite},
        {"text", [&] { e.find("Label")->getComponent<eng::TextMesh>()->setText("B"); }, kWhite},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint64_t drawn = rs->framesDrawn();
        c.change();
        e.runFrames(3);
        EXPECT_EQ(drawn + 1, rs->framesDrawn());
        EXPECT_EQ(c.want, at(60, 20));
    }
    // A lost window picture is drawn again though nothing changed; a screenshot draws whatever.
    rs->invalidate();
    e.runFrames(2);
    uint64_t drawn = rs->framesDrawn();
    EXPECT_EQ(kWhite, rs->lastFrame()->getPixel(60, 100 - 1 - 20));
    e.runFrames(2);
    EXPECT_EQ(drawn, rs->framesDrawn());
}

// A picture whose size has just stopped changing was drawn through the renderer's scaling: frames go on
// being drawn until its smooth copy is shown, and then stop.
TEST_F(Still, SizeThatJustSettledIsDrawnUntilSmooth) {
    auto* o = e.find("Red");
    auto halves = std::make_shared<eng::Texture>(10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            halves->setPixel(x, y, x < 5 ? kRed : kBlue);
    o->getComponent<eng::Sprite>()->setTexture(halves);
    for (int k = 0; k < 10; ++k) {
        o->setLocalScale({1 + 0.1f * float(k), 1 + 0.1f * float(k), 1});
        e.frame();
    }
    uint64_t settling = rs->framesDrawn();
    e.runFrames(60);
    uint64_t settled = rs->framesDrawn();
    EXPECT_GT(settled, settling + 5);
    e.runFrames(30);
    EXPECT_EQ(settled, rs->framesDrawn());
}

} // namespace
