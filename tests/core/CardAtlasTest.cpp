/*
 * Writes small atlases into a temporary content folder and loads them by name through
 * UtilitiesViewers. Beside a good atlas it covers a double-size one, missing files and a broken
 * data text. In these failures the loader still returns an atlas, one without frames, so a sprite
 * can use it like any other.
 */
#include "CoreTestSupport.h"

#include <core/CardAtlas.h>
#include <core/UtilitiesViewers.h>

#include <engine/Atlas.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>

#include <gtest/gtest.h>

using namespace coretest;

namespace {
// Two 4x4 frames side by side in an 8x4 picture: sol at x 0 with index 0, luna at x 4 with index
// 1. The line "x ignored" must be passed over without losing luna.
const char* kData = "w 8\nh 4\n\nf atlas.png\n~\nn sol\ns 0 0 4 4\n~\n\nn luna\nx ignored\ns 4 0 4 4\n~\n";

struct AtlasFixture {
    // Declared first because folder and e are initialised from it. Destruction runs the other way,
    // so the engine goes before the directory.
    TempDir dir;
    std::string folder = dir / "content/Resources/C00001/C00001F01";
    std::unique_ptr<eng::Engine> e = makeEngine(dir / "data", dir / "content");

    void write(const std::string& suffix, const std::string& data, bool image = true) {
        writeFile(folder + "/atlas" + suffix + ".bytes", data);
        if (!image) return;
        eng::Texture t(8, 4);
        t.fill({1, 0, 0, 1});
        // A failed save only leaves write; the calling test carries on.
        ASSERT_TRUE(t.savePNG(folder + "/atlas" + suffix + ".png"));
    }
};
} // namespace

TEST(CardAtlas, LoadsACardAtlasFromTheContentResources) {
    AtlasFixture f;
    f.write("", kData);
    EXPECT_EQ("C00001/C00001F01/atlas", cardAtlasName("C00001", "C00001F01"));
    eng::LogCapture log;
    auto atlas = UtilitiesViewers::getAtlasFromPersistentPathFichas(cardAtlasName("C00001", "C00001F01"));
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(log.contains("Obteniendo Atlas para Android..."));
    EXPECT_EQ(2, atlas->frameCount());
    EXPECT_EQ(1, atlas->find("luna"));
    EXPECT_FLOAT_EQ(1, atlas->pixelsPerUnit());
    EXPECT_EQ(eng::FilterMode::Bilinear, atlas->texture()->filter);

    // The platform is shared by the whole process, so it is set back to 1x right after the load,
    // or later tests would look for @2x files. The name asked for stays the same; only the file
    // chosen and the pixels per unit change.
    eng::SpriteAtlas::setPlatform("2x");
    f.write("@2x", "w 8\nh 4\n~\nn grande\ns 0 0 8 4\n~\n");
    auto hd = UtilitiesViewers::getAtlasFromPersistentPathFichas("C00001/C00001F01/atlas");
    eng::SpriteAtlas::setPlatform("1x");
    EXPECT_EQ(0, hd->find("grande"));
    EXPECT_FLOAT_EQ(2, hd->pixelsPerUnit());
}

TEST(CardAtlas, AFailedRequestGivesAnAtlasWithoutPictures) {
    AtlasFixture f;
    f.write("", kData, /*image=*/false);
    // Here the data text is good and only the picture is missing; the next folder does not exist
    // at all.
    auto missingImage = UtilitiesViewers::getAtlasFromPersistentPathFichas("C00001/C00001F01/atlas");
    auto missingBoth = UtilitiesViewers::getAtlasFromPersistentPathFichas("C00009/C00009F01/atlas");
    for (const auto& atlas : {missingImage, missingBoth}) {
        ASSERT_TRUE(atlas);
        EXPECT_EQ(0, atlas->frameCount());
        EXPECT_EQ(-1, atlas->find("sol"));
        auto* o = f.e->createObject("pic");
        auto* sprite = o->addComponent<eng::Sprite>();
        sprite->setAtlas(atlas);
        EXPECT_FALSE(sprite->setSprite("sol")); // like any missing picture
    }
}

TEST(CardAtlas, BadDataTextGivesAnAtlasWithoutPicturesAndALogLine) {
    AtlasFixture f;
    // The s line has three numbers where four are needed. It is the fifth line counted from 1,
    // which is the number the log must give.
    f.write("", "w 8\nh 4\n~\nn sol\ns 0 0 4\n~\n");
    eng::LogCapture log;
    auto atlas = UtilitiesViewers::getAtlasFromPersistentPathFichas("C00001/C00001F01/atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(0, atlas->frameCount());
    EXPECT_TRUE(log.contains("atlas.bytes: line 5"));
}
