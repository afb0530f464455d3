/*
 * Follows atlas text from parsing to single pixels. AtlasData::parse turns the text into a size
 * and a list of picture entries, throwing AtlasError on bad numbers and logging damage such as a
 * cut-off block. SpriteAtlas::build joins such text with a texture, drops or clips rectangles that
 * do not fit, and serves the rest by index or name. Texture rows run from the top while readPixel
 * counts from the lower left, so the pixel test converts between the two. The last test stands
 * apart and gives Texture::decode picture headers with various sizes.
 */
#include "engine/Atlas.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using eng::AtlasData;
using eng::AtlasEntry;
using eng::PixelRect;

// A "~" line ends the header and then each block. The cat block sets name, rectangle, trim and
// rotation; dog leaves out "o" and "r" to bring in their defaults.
const char* kTwoBlocks = "w 64\nh 32\n~\nn cat\ns 1 2 10 20\no 3 4 16 24\nr 1\n~\nn dog\ns 11 2 6 8\n~\n";

TEST(AtlasData, ReadsHeaderAndBlocks) {
    AtlasData d = AtlasData::parse(kTwoBlocks);
    EXPECT_EQ(64, d.width);
    EXPECT_EQ(32, d.height);
    ASSERT_EQ(2u, d.entries.size());
    EXPECT_EQ((AtlasEntry{"cat", {1, 2, 10, 20}, {3, 4, 16, 24}, true}), d.entries[0]);
    // "o" and "r" stay with their block; without "o" the trim is the whole "s" size.
    EXPECT_EQ((AtlasEntry{"dog", {11, 2, 6, 8}, {0, 0, 6, 8}, false}), d.entries[1]);
}

TEST(AtlasData, TextVariantsReadLikeThePlainText) {
    struct Case {
        const char* what;
        const char* text;
    };
    // None of these additions may change the result. Under "other commands", "n stray" sits in the
    // header and "w 5" inside cat's block, so a command obeyed in the wrong place would show up as
    // a wrong entry or a width of 5 instead of 64.
    const std::array<Case, 5> cases{{
        {"blank lines",
         "\nw 64\n\nh 32\n~\n\nn cat\ns 1 2 10 20\n\no 3 4 16 24\nr 1\n~\n\nn dog\ns 11 2 6 8\n~\n\n"},
        {"other commands",
         "i atlas.png\nw 64\nh 32\nn stray\n~\nn cat\nw 5\ns 1 2 10 20\no 3 4 16 24\nr 1\nx y\n~\n"
         "n dog\ns 11 2 6 8\n~\n"},
        {"CRLF line ends", "w 64\r\nh 32\r\n~\r\nn cat\r\ns 1 2 10 20\r\no 3 4 16 24\r\nr 1\r\n~\r\nn dog\r\n"
                           "s 11 2 6 8\r\n~\r\n"},
        {"unended last block dropped",
         "w 64\nh 32\n~\nn cat\ns 1 2 10 20\no 3 4 16 24\nr 1\n~\nn dog\ns 11 2 6 8\n~\n"
         "n half\ns 0 0 1 1\n"},
        {"extra numbers ignored",
         "w 64\nh 32\n~\nn cat\ns 1 2 10 20 99\no 3 4 16 24\nr 1\n~\nn dog\ns 11 2 6 8\n~\n"},
    }};
    AtlasData plain = AtlasData::parse(kTwoBlocks);
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        AtlasData d = AtlasData::parse(c.text);
        EXPECT_EQ(plain.width, d.width);
        EXPECT_EQ(plain.height, d.height);
        EXPECT_EQ(plain.entries, d.entries);
    }
}

TEST(AtlasData, BlockDefaults) {
    // Rotated without "o": width and height exchanged; no "n": empty name; "r" other than 1: not rotated.
    AtlasData d = AtlasData::parse("~\ns 0 0 10 4\nr 1\n~\nn b\ns 0 0 10 4\nr 2\n~\n");
    ASSERT_EQ(2u, d.entries.size());
    EXPECT_EQ("", d.entries[0].name);
    EXPECT_TRUE(d.entries[0].rotated);
    EXPECT_EQ((PixelRect{0, 0, 4, 10}), d.entries[0].trim);
    EXPECT_FALSE(d.entries[1].rotated);
    EXPECT_EQ((PixelRect{0, 0, 10, 4}), d.entries[1].trim);
    // Names keep everything after the separator, spaces included.
    EXPECT_EQ("big cat ", AtlasData::parse("~\nn big cat \n~\n").entries.at(0).name);
}

TEST(AtlasData, BadNumbersAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        int line; // 0: no error
    };
    const std::array<Case, 11> cases{{
        {"w ten\n~\n", 1},
        {"w 10\nh 1.5\n~\n", 2},
        {"~\ns 1 2 3\n~\n", 2},
        {"~\ns 1 2 3 \n~\n", 2},
        {"~\ns 1  2 3 4\n~\n", 2},
        {"~\ns 1 2 3 x\n~\n", 2},
        {"~\no 1 2 3\n~\n", 2},
        {"~\nn a\nr yes\n~\n", 3},
        {"~\ns\n~\n", 2},
        {"~\ns 1\t2\t3\t4\n~\n", 0},
        {"~\ns -1 2 3 4\nr  7 \n~\n", 0},
    }};
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<std::string> error;
        try {
            AtlasData::parse(c.text, "cards/atlas.bytes");
        } catch (const eng::AtlasError& e) {
            error = e.what();
        }
        if (c.line == 0) {
            EXPECT_FALSE(error) << *error;
        } else {
            ASSERT_TRUE(error);
            EXPECT_NE(std::string::npos,
                      error->find("cards/atlas.bytes: line " + std::to_string(c.line) + ":"));
        }
    }
}

TEST(SpriteAtlas, FramesByNameAndPlaceWithAnchors) {
    auto tex = std::make_shared<eng::Texture>(64, 32);
    auto atlas =
        eng::SpriteAtlas::build(tex, 1,
                                "w 64\nh 32\n~\nn a\ns 0 0 7 5\n~\nn b\ns 8 0 4 4\no 1 2 11 9\n~\nn a\n"
                                "s 0 0 1 1\n~\n");
    EXPECT_EQ(3, atlas->frameCount());
    EXPECT_EQ(0, atlas->find("a")); // the first of two with one name
    EXPECT_EQ(1, atlas->find("b"));
    EXPECT_EQ(-1, atlas->find("c"));
    EXPECT_EQ(nullptr, atlas->frame(3));
    EXPECT_EQ(nullptr, atlas->frame(-1));
    // Anchor: half the trimmed size in whole pixels.
    EXPECT_EQ((eng::Vec2{3, 2}), atlas->frame(0)->anchor);
    // The trim of b is 11 x 9, halved and rounded down to 5, 4. Its stored 4 x 4 rectangle would
    // have given 2, 2.
    EXPECT_EQ((eng::Vec2{5, 4}), atlas->frame("b")->anchor);
}

// Small atlases are searched in order, bigger ones by an index: both give the first picture of a name,
// with the ids left after dropped rectangles.
TEST(SpriteAtlas, FindGivesTheFirstOfANameInSmallAndBigAtlases) {
    auto tex = std::make_shared<eng::Texture>(64, 32);
    auto name = [](int i) { // short and long names
        return i % 2 ? "p" + std::to_string(i) : "a picture with a longer name " + std::to_string(i);
    };
    for (int count : {3, 8, 9, 40}) {
        std::string text = "w 64\nh 32\n~\nn dropped\ns 0 0 0 0\n~\n";
        // Names wrap at count - 1, so the last picture repeats the first one's name: with count 3
        // the names are those of 0, 1, 0 at x 0, 1, 2. As x is the picture's number, source.x
        // tells which of the two a lookup found.
        for (int i = 0; i < count; ++i)
            text += "n " + name(i % (count - 1)) + "\ns " + std::to_string(i) + " 0 1 1\n~\n";
        eng::LogCapture log; // the dropped rectangle
        auto atlas = eng::SpriteAtlas::build(tex, 1, text);
        ASSERT_EQ(count, atlas->frameCount()) << count;
        for (int i = 0; i < count - 1; ++i) {
            EXPECT_EQ(i, atlas->find(name(i))) << count << " " << name(i);
            EXPECT_EQ(i, atlas->frame(name(i))->source.x) << count;
        }
        EXPECT_EQ(-1, atlas->find("dropped")) << count;
        // "p" starts names such as "p1" but is not a whole name, so matching by prefix would fail
        // here.
        EXPECT_EQ(-1, atlas->find("p")) << count;
    }
}

TEST(SpriteAtlas, ReadPixelIsFromTheLowerLeftAndUndoesRotation) {
    // A 2 x 3 picture stored turned clockwise as 3 x 2 at (4, 0); a plain copy of it at (0, 0).
    auto tex = std::make_shared<eng::Texture>(8, 4);
    // Red depends on x and green on y, so the six pixels all differ and a swapped or mirrored axis
    // is caught.
    auto mark = [](int x, int y) { return eng::Color::rgba8(uint8_t(50 + x * 20), uint8_t(50 + y * 20), 0); };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            // shown (x, y) with y up == shown row 2 - y from the top
            tex->setPixel(x, 2 - y, mark(x, y));
            // The column works out as 4 + y and the row as x. The shown lower left pixel (0, 0),
            // which the plain copy keeps at (0, 2), lands at (4, 0), as a clockwise turn moves the
            // lower left corner to the upper left.
            tex->setPixel(4 + 2 - (2 - y), x, mark(x, y));
        }
    auto atlas = eng::SpriteAtlas::build(tex, 1, "~\nn plain\ns 0 0 2 3\n~\nn turned\ns 4 0 3 2\nr 1\n~\n");
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(mark(x, y), atlas->readPixel(0, x, y));
            EXPECT_EQ(mark(x, y), atlas->readPixel(1, x, y));
        }
    EXPECT_EQ(0.f, atlas->readPixel(0, 2, 0).a);
    EXPECT_EQ(0.f, atlas->readPixel(1, 0, -1).a);
}

} // namespace

TEST(SpriteAtlas, DamagedRectanglesAreDroppedOrClippedAndLogged) {
    struct Case {
        const char* block;
        bool kept;
        PixelRect source;   // when kept
        const char* logged; // after "cards/atlas.bytes: line 6: "; "" when nothing is logged
    };
    // "over" keeps 16 - 12 = 4 pixels each way. "huge" would end at 1 + 2147483647, one more than
    // a 32-bit int holds, so clipping must not form that sum in an int; the expected size is 16 -
    // 1 = 15.
    const std::array<Case, 6> cases{{
        {"n ok\ns 0 0 8 8\n", true, {0, 0, 8, 8}, ""},
        {"n neg\ns -1 0 4 4\n", false, {}, "picture \"neg\": stored rectangle -1 0 4 4 is empty or negative"},
        {"n flat\ns 0 0 0 4\n", false, {}, "picture \"flat\": stored rectangle 0 0 0 4 is empty"},
        {"n away\ns 20 0 4 4\n", false, {}, "picture \"away\": stored rectangle 20 0 4 4 lies outside"},
        {"n over\ns 12 12 8 8\n",
         true,
         {12, 12, 4, 4},
         "picture \"over\": stored rectangle 12 12 8 8 reaches outside the 16x16 image; clipped to 12 12 4 "
         "4"},
        {"n huge\ns 1 1 2147483647 2147483647\n",
         true,
         {1, 1, 15, 15},
         "picture \"huge\": stored rectangle 1 1 2147483647 2147483647 reaches outside the 16x16 image; "
         "clipped to 1 1 15 15"},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        eng::LogCapture log;
        auto atlas =
            eng::SpriteAtlas::build(std::make_shared<eng::Texture>(16, 16), 1,
                                    std::string("w 16\nh 16\n~\n") + c.block + "~\n", "cards/atlas.bytes");
        ASSERT_EQ(c.kept ? 1 : 0, atlas->frameCount());
        if (c.kept) {
            EXPECT_EQ(c.source, atlas->frame(0)->source);
        }
        if (*c.logged) {
            EXPECT_TRUE(log.contains(std::string("cards/atlas.bytes: line 6: ") + c.logged));
        } else {
            EXPECT_EQ(0, log.count("cards/atlas.bytes"));
        }
    }
    // Damage to the text as a whole is logged, not thrown: an AtlasError escaping from parse would
    // fail the test. Text made of blank lines counts as empty.
    for (auto [text, logged] : std::array<std::pair<const char*, const char*>, 3>{{
             {"", "cards/atlas.bytes: empty atlas data"},
             {" \n\n", "cards/atlas.bytes: empty atlas data"},
             {"~\nn a\ns 0 0 1 1\n~\nn cut\ns 0 0 1 1\n",
              "cards/atlas.bytes: line 6: atlas data ends inside a picture block (\"cut\")"},
         }}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        AtlasData::parse(text, "cards/atlas.bytes");
        EXPECT_TRUE(log.contains(logged));
    }
}

TEST(Texture, PictureSizeIsCheckedFromTheHeaderBeforeDecoding) {
    eng::Texture small(2, 2);
    const std::vector<uint8_t> png = small.encodePNG();
    ASSERT_GT(png.size(), 24u);
    // Patches a copy, so each case starts from the intact file. PNG keeps the width at byte 16 and
    // the height at byte 20, high byte first: 50000 is 0xC350 and is written as 00 00 C3 50.
    auto withSize = [&](uint32_t w, uint32_t h) {
        auto b = png;
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = uint8_t(w >> (24 - 8 * i));
            b[20 + i] = uint8_t(h >> (24 - 8 * i));
        }
        return b;
    };
    auto bytes = [](std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        bool decodes;
    };
    // 8193 x 1 has few pixels, so it is the length of one side that counts there, not the area.
    // The PNG cut to 20 bytes still holds its width but not its height, so the data length matters
    // before the size can be read.
    const Case cases[] = {
        {"a plain picture", png, true},
        {"PNG claiming 50000 x 50000", withSize(50000, 50000), false},
        {"PNG one pixel too wide", withSize(8193, 1), false},
        {"PNG of no pixels", withSize(0, 2), false},
        {"PNG cut inside its header", std::vector<uint8_t>(png.begin(), png.begin() + 20), false},
        {"JPEG claiming 60000 x 60000",
         bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                0x11, 0x08, 0xEA, 0x60, 0xEA, 0x60, 0x03, 0x01, 0x22, 0x00}),
         false},
        {"GIF claiming 65535 x 65535", bytes({'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),
         false},
        {"no picture", bytes({'h', 'e', 'l', 'l', 'o'}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.decodes, eng::Texture::decode(c.data) != nullptr);
    }
}
