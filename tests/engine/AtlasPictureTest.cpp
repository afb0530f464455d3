// One picture of an atlas loaded on its own: the same picture as the whole atlas gives, from any kind of
// PNG, kept smaller when asked, and nothing decoded before it is wanted.
#include "engine/Atlas.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureRegion.h"
#include "engine/PixelScale.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("atlas-picture-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// 40 x 30: every pixel its own colour, with alpha varying.
eng::Color mark(int x, int y) {
    return eng::Color::rgba8(uint8_t(x * 6), uint8_t(y * 8), uint8_t((x * y) % 251),
                             uint8_t(128 + (x + y) % 128));
}

enum class Kind { Rgba, GreyAlpha, Palette };

// The picture as libpng writes it in the given form; `colours` is what each pixel reads back as.
void writePng(const std::string& path, Kind kind, std::vector<eng::Color>& colours) {
    const int w = 40, h = 30;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    colours.clear();
    if (kind == Kind::Palette) {
        // 16 colours, some see-through, in a pattern.
        std::vector<uint8_t> map(16 * 4), px(size_t(w) * h);
        for (int i = 0; i < 16; ++i) {
            map[size_t(i) * 4 + 0] = uint8_t(i * 16);
            map[size_t(i) * 4 + 1] = uint8_t(255 - i * 16);
            map[size_t(i) * 4 + 2] = uint8_t(i * 7);
            map[size_t(i) * 4 + 3] = i % 4 == 0 ? 0 : 255;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int i = (x + 3 * y) % 16;
                px[size_t(y) * w + x] = uint8_t(i);
                colours.push_back(eng::Color::rgba8(map[size_t(i) * 4], map[size_t(i) * 4 + 1],
                                                    map[size_t(i) * 4 + 2], map[size_t(i) * 4 + 3]));
            }
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        image.colormap_entries = 16;
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, px.data(), w, map.data()));
        return;
    }
    bool grey = kind == Kind::GreyAlpha;
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color c = mark(x, y);
            if (grey) c.g = c.b = c.r;
            colours.push_back(c);
            auto byte = [](float v) { return uint8_t(std::lround(v * 255)); };
            px.push_back(byte(c.r));
            if (!grey) {
                px.push_back(byte(c.g));
                px.push_back(byte(c.b));
            }
            px.push_back(byte(c.a));
        }
    image.format = grey ? PNG_FORMAT_GA : PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr));
}

const char* kData = "w 40\nh 30\n~\nn left\ns 1 1 8 6\n~\nn thumb\ns 12 9 20 14\no 2 1 24 16\n~\n"
                    "n turned\ns 33 2 6 10\nr 1\n~\n";

TEST(SpriteAtlasPicture, SamePictureAsTheWholeAtlasFromEveryKindOfPng) {
    Folder f;
    eng::Files::writeAtomic(f / "atlas.bytes", kData);
    for (Kind kind : {Kind::Rgba, Kind::GreyAlpha, Kind::Palette}) {
        SCOPED_TRACE(int(kind));
        std::vector<eng::Color> colours;
        writePng(f / "atlas.png", kind, colours);
        auto whole = eng::SpriteAtlas::loadFiles(f / "atlas.png", f / "atlas.bytes", 2);
        for (const char* name : {"thumb", "turned"}) {
            SCOPED_TRACE(name);
            auto one = eng::SpriteAtlas::loadPicture(f / "atlas.png", f / "atlas.bytes", 2, name);
            ASSERT_EQ(1, one->frameCount());
            const eng::SpriteFrame& a = *whole->frame(name);
            const eng::SpriteFrame& b = *one->frame(name);
            EXPECT_EQ(a.trim, b.trim);
            EXPECT_EQ(a.anchor, b.anchor);
            EXPECT_EQ(a.rotated, b.rotated);
            EXPECT_EQ(a.width(), b.width());
            EXPECT_EQ(2.f, one->pixelsPerUnit());
            // Only the picture's own pixels, and none until they are wanted.
            EXPECT_EQ(a.source.w, one->texture()->width());
            EXPECT_EQ(a.source.h, one->texture()->height());
            EXPECT_EQ(nullptr, one->texture()->cpuPixels());
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    ASSERT_EQ(whole->readPixel(whole->find(name), x, y), one->readPixel(0, x, y))
                        << x << "," << y;
        }
    }
}

TEST(SpriteAtlasPicture, KeptSmallerWithoutTheNeighboursBleedingIn) {
    Folder f;
    // A flat 20 x 14 picture among pictures of other colours.
    eng::Texture t(40, 30);
    t.fill({1, 0, 0, 1});
    for (int y = 9; y < 23; ++y)
        for (int x = 12; x < 32; ++x)
            t.setPixel(x, y, {0.2f, 0.4f, 0.6f, 1});
    ASSERT_TRUE(t.savePNG(f / "atlas.png"));
    eng::Files::writeAtomic(f / "atlas.bytes", kData);
    auto one = eng::SpriteAtlas::loadPicture(f / "atlas.png", f / "atlas.bytes", 1, "thumb", 0.5f);
    ASSERT_EQ(1, one->frameCount());
    EXPECT_EQ(10, one->texture()->width());
    EXPECT_EQ(7, one->texture()->height());
    EXPECT_EQ((eng::Vec2{0.5f, 0.5f}), one->texelScale());
    // The picture's size and place stay those of the whole atlas.
    EXPECT_EQ(20, one->frame(0)->width());
    EXPECT_EQ((eng::PixelRect{2, 1, 24, 16}), one->frame(0)->trim);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) {
            eng::Color c = one->texture()->getPixel(x, y);
            ASSERT_NEAR(0.2f, c.r, 1.f / 255) << x << "," << y;
            ASSERT_NEAR(0.6f, c.b, 1.f / 255) << x << "," << y;
        }
    // Never kept bigger than stored.
    EXPECT_EQ(
        20,
        eng::SpriteAtlas::loadPicture(f / "atlas.png", f / "atlas.bytes", 1, "thumb", 3)->texture()->width());
}

TEST(SpriteAtlasPicture, SlicedDecodeStopsWhenTheBudgetIsSpentAndEndsTheSame) {
    Folder f;
    std::vector<eng::Color> colours;
    writePng(f / "atlas.png", Kind::Rgba, colours);
    const eng::PixelRect region{12, 9, 20, 14};
    std::vector<uint8_t> once(20 * 14 * 4), sliced(20 * 14 * 4);
    ASSERT_TRUE(eng::decodeRegionInto(f / "atlas.png", region, 20, 14, once.data(), 80));
    eng::RegionSource source(f / "atlas.png", region, 20, 14);
    int calls = 0;
    for (;; ++calls) {
        std::size_t budget = 40 * 4 * 5; // five rows of the picture a call
        if (source.prepare(budget)) break;
        EXPECT_EQ(0u, budget);
        ASSERT_LT(calls, 10);
    }
    EXPECT_EQ(4, calls); // rows 0 to 22, five at a time
    std::size_t none = 0;
    EXPECT_TRUE(source.prepare(none)); // done: nothing more to spend
    ASSERT_TRUE(source.write(sliced.data(), 80));
    EXPECT_EQ(once, sliced);
    // Written once, it starts over when wanted again.
    EXPECT_FALSE(source.prepare(none));

    // Straight into the pixels a renderer holds, sliced the same: no copy of its own, the same picture.
    std::vector<uint8_t> into(24 * 14 * 4, 0xAB); // rows 96 bytes apart
    auto sliceInto = [&](int& n) {
        bool ok = false;
        for (n = 0;; ++n) {
            std::size_t budget = 40 * 4 * 5;
            if (source.prepareInto(into.data(), 96, budget, ok)) return ok;
            if (n == 1) {
                // Read in between: it starts over into its own copy, and the slices after start over too.
                std::vector<uint8_t> copy(20 * 14 * 4);
                std::size_t all = SIZE_MAX;
                EXPECT_TRUE(source.prepare(all) && source.write(copy.data(), 80));
                EXPECT_EQ(once, copy);
            }
            if (n >= 20) return false;
        }
    };
    int n = 0;
    ASSERT_TRUE(sliceInto(n));
    EXPECT_EQ(6, n); // two slices, the read, then all five slices again
    for (int y = 0; y < 14; ++y) {
        EXPECT_TRUE(std::equal(once.begin() + y * 80, once.begin() + y * 80 + 80, into.begin() + y * 96))
            << y;
        EXPECT_EQ(0xAB, into[size_t(y) * 96 + 80]); // nothing past the row
    }
    // A file gone bad ends the slices with nothing to show.
    eng::Files::writeAtomic(f / "atlas.png", "gone");
    eng::LogCapture log;
    EXPECT_FALSE(sliceInto(n));
    EXPECT_TRUE(log.contains("not an image: " + f / "atlas.png"));
}

// Noise, 300 x 64, written as RGBA or RGB: rows of 1200 bytes whose compressed data spans many reads.
void writeNoise(const std::string& path, bool alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 300;
    image.height = 64;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> px(size_t(300) * 64 * (alpha ? 4 : 3));
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t v = uint32_t(i) * 2654435761u;
        v = (v ^ (v >> 15)) * 2246822519u;
        px[i] = uint8_t(v >> 24);
    }
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr));
}

// The region of the whole picture, decoded whole and scaled.
std::vector<uint8_t> cutFromWhole(const std::string& path, eng::PixelRect r, int w, int h) {
    auto whole = eng::Texture::load(path, true);
    std::vector<uint8_t> out(size_t(w) * h * 4);
    if (!whole) return {};
    size_t stride = size_t(whole->width()) * 4;
    eng::scalePixels(whole->data() + size_t(r.y) * stride + size_t(r.x) * 4, stride, r.w, r.h, out.data(),
                     w * 4, w, h);
    return out;
}

// Slices of any size, one byte of budget to many rows, end in the pixels of the whole picture: at the right
// edge, across the whole width, shrunk and grown.
TEST(SpriteAtlasPicture, SlicesOfAnySizeGiveThePicturesOwnPixels) {
    Folder f;
    struct Case {
        eng::PixelRect region;
        int w, h;
        std::size_t budget;
    };
    for (bool alpha : {true, false}) {
        writeNoise(f / "noise.png", alpha);
        for (auto [region, w, h, budget] :
             {Case{{260, 5, 40, 50}, 40, 50, 1}, Case{{260, 5, 40, 50}, 29, 37, 1800},
              Case{{0, 0, 300, 64}, 300, 64, 5000}, Case{{101, 31, 17, 3}, 40, 9, 1}}) {
            SCOPED_TRACE(std::to_string(alpha) + ": " + std::to_string(region.x) + "," +
                         std::to_string(region.y) + " to " + std::to_string(w) + "x" + std::to_string(h) +
                         " by " + std::to_string(budget));
            std::vector<uint8_t> want = cutFromWhole(f / "noise.png", region, w, h);
            std::vector<uint8_t> into(size_t(w) * h * 4, 0);
            eng::RegionSource source(f / "noise.png", region, w, h);
            bool ok = false;
            int calls = 0;
            for (;; ++calls) {
                std::size_t b = budget;
                if (source.prepareInto(into.data(), w * 4, b, ok)) break;
                ASSERT_LT(calls, 100);
            }
            EXPECT_TRUE(ok);
            EXPECT_LT(calls, region.y + region.h);
            EXPECT_EQ(want, into);
        }
    }
}

// A file cut or damaged in the middle of its rows: a region above the damage is read whole, one that reaches
// it ends the slices with a log line naming the file.
TEST(SpriteAtlasPicture, FileCutOrDamagedMidRowFailsOnlyWhereItIsRead) {
    Folder f;
    writeNoise(f / "noise.png", true);
    auto bytes = *eng::Files::readBytes(f / "noise.png");
    const eng::PixelRect top{10, 2, 50, 8}, bottom{10, 50, 50, 8};
    std::vector<uint8_t> want = cutFromWhole(f / "noise.png", top, 25, 4);
    std::string cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2) + 7);
    std::string damaged(bytes.begin(), bytes.end());
    damaged[bytes.size() / 2 + 7] ^= 0x5A;
    for (const std::string& file : {cut, damaged}) {
        eng::Files::writeAtomic(f / "bad.png", file);
        for (eng::PixelRect region : {top, bottom}) {
            SCOPED_TRACE(std::to_string(file.size()) + " at " + std::to_string(region.y));
            eng::LogCapture log;
            std::vector<uint8_t> into(25 * 4 * 4, 0);
            eng::RegionSource source(f / "bad.png", region, 25, 4);
            bool ok = false;
            for (int calls = 0;; ++calls) {
                std::size_t budget = 3000;
                if (source.prepareInto(into.data(), 100, budget, ok)) break;
                ASSERT_LT(calls, 100);
            }
            if (region.y == top.y) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(want, into);
            } else {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(log.contains("cannot decode " + f / "bad.png"));
            }
        }
    }
}

TEST(SpriteAtlasPicture, BadFilesGiveAnAtlasWithoutPicturesAndALogLine) {
    Folder f;
    eng::Texture(40, 30).savePNG(f / "atlas.png");
    eng::Files::writeAtomic(f / "atlas.bytes", kData);
    eng::Files::writeAtomic(f / "bad.bytes", "~\nn thumb\ns 1 2 x 4\n~\n");
    eng::Files::writeAtomic(f / "away.bytes", "~\nn thumb\ns 50 0 4 4\n~\n");
    eng::Files::writeAtomic(f / "text.png", "not a picture");
    struct Case {
        std::string image, data, name;
        const char* logged;
    };
    for (const auto& c : {Case{f / "atlas.png", f / "none.bytes", "thumb", "cannot read"},
                          Case{f / "none.png", f / "atlas.bytes", "thumb", "cannot read image"},
                          Case{f / "text.png", f / "atlas.bytes", "thumb", "cannot read image"},
                          Case{f / "atlas.png", f / "atlas.bytes", "nube", "has no picture \"nube\""},
                          Case{f / "atlas.png", f / "bad.bytes", "thumb", "is not a whole number"},
                          Case{f / "atlas.png", f / "away.bytes", "thumb", "lies outside the 40x30 image"}}) {
        SCOPED_TRACE(c.logged);
        eng::LogCapture log;
        auto atlas = eng::SpriteAtlas::loadPicture(c.image, c.data, 1, c.name);
        ASSERT_NE(nullptr, atlas);
        EXPECT_EQ(0, atlas->frameCount());
        EXPECT_TRUE(log.contains(c.logged));
    }
    // A picture that goes bad after loading reads as transparent, once.
    auto atlas = eng::SpriteAtlas::loadPicture(f / "atlas.png", f / "atlas.bytes", 1, "thumb");
    eng::Files::writeAtomic(f / "atlas.png", "gone");
    eng::LogCapture log;
    EXPECT_EQ(0.f, atlas->readPixel(0, 3, 3).a);
    EXPECT_EQ(0.f, atlas->readPixel(0, 4, 4).a);
    EXPECT_EQ(1, log.count("cannot decode image"));
}

} // namespace
