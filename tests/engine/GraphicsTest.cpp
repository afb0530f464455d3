/*
 * Checks sprites, text and the renderer against hand-worked numbers, from bounds arithmetic up to
 * pixels read back from a rendered frame. The fixture gives each test that uses it a fresh engine
 * with the graphics components registered. Tests that read pixels add a headless render system,
 * register a scene builder, open the scene by name and run a frame; a later change to an object
 * shows only after another frame. The UTF-8 and window size tests need no engine and call static
 * or free functions on tables of cases.
 */
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;

// Compares edge by edge with gtest's float tolerance of a few units in the last place, so rounding
// in the scale arithmetic does not fail a test.
void expectRect(Rect want, Rect got) {
    EXPECT_FLOAT_EQ(want.min.x, got.min.x);
    EXPECT_FLOAT_EQ(want.min.y, got.min.y);
    EXPECT_FLOAT_EQ(want.max.x, got.max.x);
    EXPECT_FLOAT_EQ(want.max.y, got.max.y);
}

struct Graphics : ::testing::Test {
    Graphics() {
        eng::Log::setEcho(false);
        eng::registerGraphicsComponents(e);
    }
    eng::Engine e;
};

TEST_F(Graphics, SpriteBoundsFollowTrimAnchorScaleAndPixelsPerUnit) {
    auto tex = std::make_shared<eng::Texture>(32, 32);
    // Records are separated by "~": n gives the name, s the stored rectangle as x, y, width,
    // height, and o the trim offset followed by the full picture size. Without an o line the
    // stored part is the whole picture.
    const char* data = "~\nn full\ns 0 0 10 20\n~\nn trim\ns 10 0 4 6\no 2 1 10 10\n~\nn odd\ns 0 0 7 5\n~\n";
    struct Case {
        const char* sprite;
        float ppu;
        Rect trimmed, untrimmed; // object at (100, 50) with scale 2
    };
    // World y grows upwards while trim offsets count down from the top. For "trim" at ppu 1 the
    // full picture spans 100 ± 5 * 2, so 90 to 110 across and 40 to 60 up; the stored part starts
    // at 90 + 2 * 2 = 94 and its top is 60 - 1 * 2 = 58, which gives 94 to 102 and 46 to 58. The
    // anchor row of "odd" also counts from the top: 2 rows lie above it and 3 below, hence 44 to
    // 54 around 50.
    const std::array<Case, 4> cases{{
        {"full", 1, {{90, 30}, {110, 70}}, {{90, 30}, {110, 70}}},
        // the stored 4 x 6 part sits 2 in and 1 down in a 10 x 10 picture anchored at (5, 5)
        {"trim", 1, {{94, 46}, {102, 58}}, {{90, 40}, {110, 60}}},
        {"trim", 2, {{97, 48}, {101, 54}}, {{95, 45}, {105, 55}}},
        // anchor in whole pixels: (3, 2) of 7 x 5
        {"odd", 1, {{94, 44}, {108, 54}}, {{94, 44}, {108, 54}}},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " ppu " + std::to_string(c.ppu));
        auto* o = e.createObject("s");
        o->setLocalPosition({100, 50, 0});
        o->setLocalScale({2, 2, 1});
        auto* s = o->addComponent<eng::Sprite>();
        // The atlas goes in first because setSprite looks the name up in it and fails without one.
        s->setAtlas(eng::SpriteAtlas::build(tex, c.ppu, data));
        ASSERT_TRUE(s->setSprite(c.sprite));
        expectRect(c.trimmed, s->bounds());
        expectRect(c.untrimmed, s->untrimmedBounds());
    }
}

TEST_F(Graphics, SpriteSwitchingKeepsStateOnMissingNames) {
    auto tex = std::make_shared<eng::Texture>(16, 16);
    auto* s = e.createObject("s")->addComponent<eng::Sprite>();
    EXPECT_FALSE(s->setSprite("a")); // no atlas yet
    s->setAtlas(eng::SpriteAtlas::build(tex, 1, "~\nn a\ns 0 0 4 4\n~\nn b\ns 4 0 8 2\n~\n"));
    EXPECT_TRUE(s->setSprite("b"));
    // An unknown name and an index past the two sprites both return false and leave "b" showing.
    // Indexes follow the order of the atlas data, so "a" is 0 and "b" is 1.
    EXPECT_FALSE(s->setSprite("nope"));
    EXPECT_FALSE(s->setSprite(7));
    EXPECT_EQ("b", s->spriteName());
    EXPECT_EQ(1, s->spriteId());
    EXPECT_TRUE(s->setSprite(0));
    EXPECT_EQ("a", s->spriteName());
    // own scale multiplies the object's
    s->scale = {3, 0.5f};
    s->gameObject()->setLocalScale({2, 2, 1});
    // Sprite "a" is 4 x 4. The combined scale is (3 * 2, 0.5 * 2) = (6, 1), so it measures 24 x 4,
    // centred on the object at the origin.
    expectRect({{-12, -2}, {12, 2}}, s->bounds());
}

TEST_F(Graphics, DrawingOrderIsSortingOrderThenDepthThenCreation) {
    struct Made {
        const char* name;
        int order;
        float z;
        bool enabled, active;
    };
    // "far" comes before "a" although it is made later, because a larger z lies further back and
    // is drawn first. "a" and "b" tie on order and depth, so creation decides. "hidden" and "off"
    // must drop out, one through its renderer and the other through its object.
    const std::array<Made, 6> made{{
        {"front", 2, 0, true, true},
        {"a", 0, 0, true, true},
        {"far", 0, 5, true, true},
        {"b", 0, 0, true, true},
        {"hidden", 0, 0, false, true},
        {"off", 0, 0, true, false},
    }};
    for (auto& sp : made) {
        auto* o = e.createObject(sp.name);
        o->setLocalPosition({0, 0, sp.z});
        auto* s = o->addComponent<eng::Sprite>();
        s->sortingOrder = sp.order;
        s->rendererEnabled = sp.enabled;
        o->setActive(sp.active);
    }
    std::vector<std::string> names;
    for (auto* r : eng::RenderSystem::collect(e))
        names.push_back(r->gameObject()->name());
    EXPECT_EQ((std::vector<std::string>{"far", "a", "b", "front"}), names);
}

TEST(Utf8, UpperCasesSpanishLettersAndSplitsCharacters) {
    struct Case {
        const char* in;
        const char* upper;
        size_t length;
    };
    // Lengths count characters, not bytes: "árbol" takes 6 bytes but counts 5. The ÷ sign guards a
    // special case, since it sits among the lower-case Latin-1 letters, exactly 0x20 above ×, and
    // must not be shifted with them. The literal with stray bytes is split because a hex escape
    // takes in every hex digit that follows, so "\xffb" would be read as one escape.
    const std::array<Case, 8> cases{{
        {"árbol", "ÁRBOL", 5},
        {"niño", "NIÑO", 4},
        {"pingüino", "PINGÜINO", 8},
        {"¡qué corazón!", "¡QUÉ CORAZÓN!", 13},
        {"¿ímpetu? açúcar", "¿ÍMPETU? AÇÚCAR", 15},
        {"ÁÉÍÓÚÜÑÇ abc", "ÁÉÍÓÚÜÑÇ ABC", 12},
        {"a÷b", "A÷B", 3},
        {"a\xff"
         "b\xc3",
         "A\xff"
         "B\xc3",
         4}, // stray bytes pass through, one character each
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(c.upper, eng::utf8Upper(c.in));
        EXPECT_EQ(c.length, eng::utf8Length(c.in));
        EXPECT_EQ(c.length, eng::utf8Chars(c.in).size());
    }
    EXPECT_EQ((std::vector<std::string>{"¡", "ñ", "u", "!"}), eng::utf8Chars("¡ñu!"));
}

TEST_F(Graphics, TextMeasuresWrapsAndAnchors) {
    auto* t = e.createObject("t")->addComponent<eng::TextMesh>();
    t->gameObject()->setLocalPosition({100, 200, 0});
    t->size = 20;
    t->setText("¡Año!");
    float one = t->measuredWidth();
    EXPECT_GT(one, 20);
    t->setText("¡Año! ¡Año!");
    // More than twice one word, because the space between the two adds its own width.
    EXPECT_GT(t->measuredWidth(), 2 * one);
    // Room for one word and a half, so the line must break at the space. The measured width is
    // then that of the widest line, about one word again, without another setText.
    t->maxWidth = one * 1.5f;
    EXPECT_EQ(2u, t->lines().size());
    EXPECT_NEAR(one, t->measuredWidth(), 1);
    // The anchor names the corner of the text that sits on the object's position. With y upwards,
    // the upper left corner is (min.x, max.y) and the lower right one is (max.x, min.y).
    t->anchor = eng::TextAnchor::UpperLeft;
    EXPECT_FLOAT_EQ(100, t->bounds().min.x);
    EXPECT_FLOAT_EQ(200, t->bounds().max.y);
    t->anchor = eng::TextAnchor::LowerRight;
    EXPECT_FLOAT_EQ(100, t->bounds().max.x);
    EXPECT_FLOAT_EQ(200, t->bounds().min.y);
}

// Text is rendered in its own colour: a new colour shows at once, and text first drawn off the output
// (not rendered there) shows once it is moved into view.
TEST_F(Graphics, TextShowsItsColourChangesAndWhenItComesIntoView) {
    auto* rs = e.addSystem(eng::RenderSystem::headless(200, 100));
    rs->background = Color{1, 1, 1, 1};
    e.registerSceneBuilder("Text", [](eng::Engine& en, eng::Scene& scene) {
        scene.designSize = {200, 100};
        auto* t = en.createObject("Label")->addComponent<eng::TextMesh>();
        t->gameObject()->setLocalPosition({100, -300, 0}); // below the screen
        t->size = 60;
        t->bold = true;
        t->color = {1, 0, 0, 1};
        t->setText("WM");
    });
    e.openSceneNow("Text");
    auto* label = e.find("Label");
    // Counts exact matches only, so edge pixels blended with the white background are left out.
    // The same glyphs at the same place must therefore give the same count in red and in blue.
    auto count = [&](Color c) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                n += rs->readPixel(x, y) == c;
        return n;
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    e.frame();
    EXPECT_EQ(0, count(red));
    label->setLocalPosition({100, 50, 0});
    e.frame();
    int inked = count(red);
    EXPECT_GT(inked, 200);
    // Only the colour field changes here, with no setText, so the renderer itself has to notice
    // that its earlier rendering of the text is out of date.
    label->getComponent<eng::TextMesh>()->color = blue;
    e.frame();
    EXPECT_EQ(0, count(red));
    EXPECT_EQ(inked, count(blue));
}

// A screen from data, drawn headless: design 200 x 100 letter-boxed into 400 x 300 (scale 2, bars of 50 above
// and below). The picture is red in its upper half and blue in its lower half, so a flipped or misplaced draw
// fails.
TEST_F(Graphics, HeadlessScreenshotOfAScreenFromData) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("pupitre-gfx-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Atlases");
    eng::Texture img(16, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            img.setPixel(x, y, y < 5 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(12 + x, y, Color{0, 1, 0, 1});
    ASSERT_TRUE(img.savePNG((dir / "Atlases/shot.png").string()));
    // The stream is a temporary, closed at the end of this statement, so the data is on disk
    // before the atlas is loaded.
    std::ofstream(dir / "Atlases/shot.txt")
        << "w 16\nh 16\n~\nn halves\ns 0 0 10 10\n~\nn green\ns 12 0 4 4\n~\n";
    // The assets directory and the atlas cache are shared by the whole process. The old path is
    // kept to be put back at the end, and the cache is emptied so that the atlas is read from this
    // directory.
    std::string oldAssets = eng::Files::assetsDir();
    eng::Files::setAssetsDir(dir.string());
    eng::SpriteAtlas::clearResourceCache();

    auto* rs = e.addSystem(eng::RenderSystem::headless(400, 300));
    rs->background = Color{1, 1, 0, 1};
    e.registerSceneBuilder("Shot", [](eng::Engine& en, eng::Scene& scene) {
        scene.designSize = {200, 100};
        en.createFromData(eng::Json::parse(R"({"name": "Halves", "position": [150, 25, 0],
            "components": [{"type": "Sprite", "atlas": "Atlases/shot", "sprite": "halves"}]})"),
                          nullptr);
        // drawn over the halves' right edge because of its order, though it is nearer the back
        en.createFromData(eng::Json::parse(R"({"name": "Green", "position": [155, 25, 10],
            "components": [{"type": "Sprite", "atlas": "Atlases/shot", "sprite": "green", "order": 1}]})"),
                          nullptr);
        en.createFromData(eng::Json::parse(R"({"name": "Label", "position": [40, 60, 0],
            "components": [{"type": "TextMesh", "text": "ÑW", "size": 30, "color": [0, 0, 0, 1]}]})"),
                          nullptr);
    });
    e.openSceneNow("Shot");
    e.frame();

    auto at = [&](Vec2 world) {
        Vec2 p = rs->worldToScreen(world);
        return rs->readPixel(int(p.x), int(p.y));
    };
    // Screen y counts down from the top: x = 150 * 2 = 300 and y = 50 + (100 - 25) * 2 = 200,
    // where 50 is the upper bar.
    EXPECT_EQ((Vec2{300, 200}), rs->worldToScreen({150, 25}));
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, black{0, 0, 0, 1};
    // The halves cover 145 to 155 across and 20 to 30 up; green covers 153 to 157 and 23 to 27. So
    // (154, 26) lies in both and shows which is on top, while (148, 32) is just above the picture
    // and must be background.
    EXPECT_EQ(red, at({148, 28}));
    EXPECT_EQ(blue, at({148, 22}));
    EXPECT_EQ(green, at({154, 26}));
    EXPECT_EQ(yellow, at({148, 32}));
    EXPECT_EQ(yellow, at({148, 75}));
    EXPECT_EQ(yellow, at({50, 25}));
    EXPECT_EQ(black, rs->readPixel(200, 10)); // letter-box bar
    EXPECT_EQ(3, rs->drawnCount());

    // The text left dark pixels inside its bounds.
    Rect tb = e.find("Label")->getComponent<eng::TextMesh>()->bounds();
    int dark = 0;
    // Half a world unit is one screen pixel at scale 2. The yellow background has full red, so a
    // low red value here means ink.
    for (float y = tb.min.y; y < tb.max.y; y += 0.5f)
        for (float x = tb.min.x; x < tb.max.x; x += 0.5f)
            dark += at({x, y}).r < 0.5f;
    EXPECT_GT(dark, 20);

    ASSERT_TRUE(rs->screenshot((dir / "shot.png").string()));
    auto shot = eng::Texture::load((dir / "shot.png").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(400, shot->width());
    // The same two points as above in image coordinates: (148, 28) becomes x = 296, y = 50 + (100
    // - 28) * 2 = 194, and world y 22 becomes 206.
    EXPECT_EQ(red, shot->getPixel(296, 194));
    EXPECT_EQ(blue, shot->getPixel(296, 206));

    // Drawing off: the frame keeps its last picture.
    e.find("Halves")->setActive(false);
    // The halves are already inactive, so red can only be left over from the last drawn frame.
    // Once drawing is on again the point turns yellow, as green starts further right at 153.
    e.drawEnabled = false;
    e.frame();
    EXPECT_EQ(red, at({148, 28}));
    e.drawEnabled = true;
    e.frame();
    EXPECT_EQ(yellow, at({148, 28}));

    eng::Files::setAssetsDir(oldAssets);
    eng::SpriteAtlas::clearResourceCache();
    fs::remove_all(dir);
}

TEST(WindowSize, TheLargestOfTheSameShapeThatFitsTheUsableArea) {
    struct Case {
        int usableW, usableH, w, h;
    };
    // 48 rows and 16 columns are left for the title bar and frame.
    for (auto c : std::array<Case, 4>{
             {{1920, 1040, 1024, 768}, {1366, 728, 906, 679}, {1366, 768, 960, 720}, {200, 100, 256, 192}}}) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
        // 1920 x 1040 has room to spare, yet the window stays at the wanted 1024 x 768. 1366 x 768
        // leaves 720 rows, and 720 * 4 / 3 = 960 columns. 200 x 100 would leave only 52 rows, but
        // the result stays at 256 x 192, a quarter of the wanted size, even though that does not
        // fit.
        EXPECT_EQ(eng::RenderSystem::fitWindow({1024, 768}, {c.usableW, c.usableH}), std::pair(c.w, c.h));
    }
}

} // namespace
