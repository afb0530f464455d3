#include "drawing/CPKPicture.h"

#include "DrawingTestUtil.h"

#include "engine/Mesh.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

namespace {

constexpr paint::Pixel kWhite = paint::pixel(255, 255, 255, 255);

// A 20 x 10 drawing: one vertical line at column 10 splits it in two rooms.
std::shared_ptr<eng::Texture> splitDrawing() {
    auto t = std::make_shared<eng::Texture>(20, 10);
    for (int y = 0; y < 10; ++y)
        t->setPixel(10, y, {0.2f, 0.4f, 0.6f, 1}); // made black by the line preparation
    return t;
}

// A picture of 200 x 100 world units with its lower left at (100, 100).
struct Picture : dt::Rig {
    CPKPicture* pic = nullptr;
    explicit Picture(CPKColouringType type, bool withLines = true) {
        open([&](eng::Engine& e, eng::Scene&) {
            auto* o = e.createObject("Dibujo");
            o->setLocalPosition({200, 150, 0});
            o->setLocalScale({200, 100, 1});
            o->setLocalRotation({0, 0, 180});
            auto* back = e.createObject("Back", o);
            back->addComponent<eng::BoxCollider>();
            if (withLines) e.createObject("Lines", o)->setLocalPosition({0, 0, -0.001f});
            e.createObject("Border", o)->setLocalPosition({0, 0, 0.01f});
            pic = o->addComponent<CPKPicture>();
            pic->picture = splitDrawing();
            pic->type = type;
        });
    }
    // A world point of pixel (x, y).
    static eng::Vec2 at(float x, float y) { return {100 + x * 10 + 5, 100 + y * 10 + 5}; }
    paint::Pixel fillAt(int x, int y) const { return pic->fillPixels().at(x, y); }
};

} // namespace

TEST(ColouringPicture, OpensItsLayersFromTheDrawing) {
    Picture p(CPKColouringType::FILL);
    ASSERT_TRUE(p.pic->isValid());
    auto* o = p.pic->gameObject();
    for (const char* n : {"Fill Layer 1", "Fill Layer 2", "Draw Layer", "Lines", "Border"})
        EXPECT_NE(nullptr, o->findChild(n)) << n;
    EXPECT_EQ(paint::kOpaqueBlack, p.fillAt(10, 3));
    EXPECT_EQ(kWhite, p.fillAt(0, 0));
    EXPECT_EQ(4u, o->findChild("Lines")->getComponent<eng::MeshRenderer>()->mesh.vertices.size());
    // Front fill layer 2, back fill layer 1 receives the fills.
    EXPECT_EQ(p.pic->fillLayer(1), p.pic->layer());
    EXPECT_FLOAT_EQ(0.001f, p.pic->fillLayer(2)->localPosition().z);
    EXPECT_FLOAT_EQ(1.2f, o->findChild("Border")->localScale().x);
}

TEST(ColouringPicture, MissingChildrenLeaveItInert) {
    eng::LogCapture log;
    Picture p(CPKColouringType::FILL, false);
    EXPECT_FALSE(p.pic->isValid());
    EXPECT_TRUE(log.contains("Colouring Picture [Dibujo] has an invalid structure!"));
    p.tap(Picture::at(2, 2));
    EXPECT_FALSE(p.pic->inFill());
}

TEST(ColouringPicture, ATapFillsOneRoomAndFadesItIn) {
    Picture p(CPKColouringType::FILL);
    p.pic->brushColor = {1, 0, 0, 1};
    p.tap(Picture::at(2, 2));
    EXPECT_TRUE(p.pic->inFill());
    EXPECT_EQ(paint::pixel(255, 0, 0, 255), p.fillAt(0, 9));
    EXPECT_EQ(kWhite, p.fillAt(15, 5));
    // A tap during the fade is dropped.
    p.pic->brushColor = {0, 0, 1, 1};
    p.tap(Picture::at(15, 5));
    EXPECT_EQ(kWhite, p.fillAt(15, 5));
    p.e.advance(0.6f);
    EXPECT_FALSE(p.pic->inFill());
    EXPECT_EQ(2, p.pic->backBuffer());
    EXPECT_EQ(p.pic->fillLayer(2), p.pic->layer());
    // The second room, tapped on its far corner: read as column 19, row 9, never past them.
    p.tap({300, 200});
    p.e.advance(0.6f);
    EXPECT_EQ(paint::pixel(0, 0, 255, 255), p.fillAt(19, 9));
    EXPECT_EQ(1, p.pic->backBuffer());
    // Both layers now hold both fills, and texture() gives them with the lines.
    auto t = p.pic->texture();
    EXPECT_EQ((eng::Color{1, 0, 0, 1}), t->getPixel(0, 0));
    EXPECT_EQ((eng::Color{0, 0, 0, 1}), t->getPixel(10, 0));
    p.pic->Clear();
    EXPECT_EQ(kWhite, p.fillAt(0, 0));
}

TEST(ColouringPicture, DrawModeJoinsDabsAndKeepsThemAcrossModes) {
    Picture p(CPKColouringType::DRAW);
    p.pic->brushSize = 1;
    p.e.frame();
    p.press(Picture::at(1, 1));
    p.move(Picture::at(6, 1));
    p.release();
    for (int x = 1; x <= 6; ++x)
        EXPECT_EQ(paint::pixel(0, 255, 0, 255), p.pic->drawPixels().at(x, 1)) << x;
    // A new press starts a new stroke: nothing joins it to the last one.
    p.press(Picture::at(1, 5));
    p.release();
    EXPECT_EQ(0, paint::alphaOf(p.pic->drawPixels().at(3, 3)));
    p.pic->type = CPKColouringType::FILL;
    p.e.frame();
    p.pic->type = CPKColouringType::DRAW;
    p.e.frame();
    EXPECT_EQ(255, paint::alphaOf(p.pic->drawPixels().at(3, 1)));
    p.pic->ClearDraw();
    EXPECT_EQ(0, paint::alphaOf(p.pic->drawPixels().at(3, 1)));
}

TEST(ColouringPicture, SettingsAreKeptInRange) {
    Picture p(CPKColouringType::DRAW);
    p.pic->brushSize = 300;
    p.pic->borderSize = 1.5f;
    p.e.frame();
    EXPECT_EQ(250, p.pic->brushSize);
    EXPECT_EQ(250, p.pic->stamp().size);
    EXPECT_FLOAT_EQ(2.f, p.pic->gameObject()->findChild("Border")->localScale().x);
    p.pic->brushSize = 0;
    p.e.frame();
    EXPECT_EQ(1, p.pic->stamp().size);
}
