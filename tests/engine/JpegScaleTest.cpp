#include "engine/DrawList.h"
#include "engine/DrawnPicture.h"
#include "engine/Engine.h"
#include "engine/Jpeg.h"
#include "engine/Log.h"
#include "engine/PixelScale.h"
#include "engine/Render.h"
#include "engine/Setup.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

using eng::Color;

struct Picture {
    int w, h;
    std::vector<uint8_t> px; // RGBA rows
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
};

Picture scaled(const Picture& in, int w, int h) {
    struct Source {
        const Picture* p;
        static const uint8_t* row(void* ctx, int y) { return static_cast<Source*>(ctx)->p->at(0, y); }
    } source{&in};
    Picture out{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0)};
    std::vector<int> scratch(eng::scaleScratchBytes(in.w, w) / sizeof(int) + 1);
    eng::scaleRows(in.w, in.h, w, h, Source::row, &source, out.px.data(), w * 4, scratch.data());
    return out;
}

// A flat colour stays exactly that colour at any size; a left-to-right ramp stays a ramp, its ends kept.
TEST(PixelScale, FlatStaysFlatAndRampsStayRamps) {
    struct Case {
        int sw, sh, w, h;
    };
    for (auto [sw, sh, w, h] : {Case{64, 48, 49, 37}, Case{64, 48, 32, 24}, Case{5, 3, 17, 11},
                                Case{1, 1, 4, 3}, Case{9, 1, 4, 1}, Case{2, 2, 2, 2}, Case{300, 2, 7, 5}}) {
        SCOPED_TRACE(std::to_string(sw) + "x" + std::to_string(sh) + " to " + std::to_string(w) + "x" +
                     std::to_string(h));
        Picture flat{sw, sh, {}}, ramp{sw, sh, {}};
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                flat.px.insert(flat.px.end(), {200, 17, 99, 128});
                uint8_t v = uint8_t(sw > 1 ? x * 255 / (sw - 1) : 0);
                ramp.px.insert(ramp.px.end(), {v, uint8_t(255 - v), 40, 255});
            }
        Picture f = scaled(flat, w, h), r = scaled(ramp, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(0, std::memcmp(f.at(x, y), flat.at(0, 0), 4)) << x << "," << y;
                EXPECT_NEAR(255, int(r.at(x, y)[0]) + r.at(x, y)[1], 1) << x << "," << y;
                EXPECT_EQ(255, r.at(x, y)[3]);
                if (x > 0) {
                    EXPECT_GE(r.at(x, y)[0], r.at(x - 1, y)[0]);
                }
            }
        // The end pixels sample the source at their centres.
        if (sw > 1 && w > 1) {
            float first = std::max(0.f, 0.5f * sw / w - 0.5f) / float(sw - 1);
            EXPECT_NEAR(255 * first, r.at(0, 0)[0], 2);
            EXPECT_NEAR(255 * (1 - first), r.at(w - 1, 0)[0], 2);
        }
    }
}

// Rows are mixed by their distance, also when the picture shrinks: two bands, top black and bottom white,
// meet in a grey run and keep their own colours away from it.
// Rows pushed a few at a time, as a decoder worked on a slice a frame hands them over, give the very
// pixels the whole picture gives.
TEST(PixelScale, RowsPushedInOrderScaleAsTheWholePicture) {
    Picture in{37, 29, {}};
    in.px.resize(size_t(in.w) * in.h * 4);
    for (size_t i = 0; i < in.px.size(); ++i)
        in.px[i] = uint8_t((i * 2654435761u) >> 13);
    struct Size {
        int w, h;
    };
    for (auto [w, h] : {Size{37, 29}, Size{30, 23}, Size{12, 7}, Size{80, 61}, Size{1, 29}, Size{37, 1}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Picture whole = scaled(in, w, h);
        std::vector<uint8_t> out(size_t(w) * h * 4, 0);
        eng::RowScaler scaler(in.w, in.h, w, h, out.data(), w * 4);
        for (int y = 0; y < in.h; ++y)
            scaler.push(in.at(0, y));
        EXPECT_TRUE(scaler.done());
        EXPECT_EQ(whole.px, out);
    }
}

// Each row handed over in one buffer that the next row overwrites, as a decoder hands its rows: the same
// pixels, whether an output row reads the last two rows, one row many times over or rows are skipped.
TEST(PixelScale, RowsPushedFromOneReusedBufferScaleAsTheWholePicture) {
    Picture in{37, 29, {}};
    in.px.resize(size_t(in.w) * in.h * 4);
    for (size_t i = 0; i < in.px.size(); ++i)
        in.px[i] = uint8_t((i * 2654435761u) >> 11);
    struct Size {
        int w, h;
    };
    for (auto [w, h] : {Size{37, 29}, Size{30, 23}, Size{12, 7}, Size{80, 61}, Size{5, 100}, Size{37, 1},
                        Size{40, 28}, Size{19, 15}, Size{37, 30}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Picture whole = scaled(in, w, h);
        std::vector<uint8_t> out(size_t(w) * h * 4, 0), row(size_t(in.w) * 4);
        eng::RowScaler scaler(in.w, in.h, w, h, out.data(), w * 4);
        for (int y = 0; y < in.h; ++y) {
            std::memcpy(row.data(), in.at(0, y), row.size());
            scaler.push(row.data());
            std::fill(row.begin(), row.end(), uint8_t(0xCD));
        }
        EXPECT_TRUE(scaler.done());
        EXPECT_EQ(whole.px, out);
    }
}

TEST(PixelScale, RowsMixByDistance) {
    Picture bands{4, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t v = y < 4 ? 0 : 255;
            bands.px.insert(bands.px.end(), {v, v, v, 255});
        }
    for (int h : {6, 8, 16}) {
        SCOPED_TRACE(h);
        Picture out = scaled(bands, 4, h);
        EXPECT_EQ(0, out.at(1, 0)[0]);
        EXPECT_EQ(255, out.at(1, h - 1)[0]);
        for (int y = 1; y < h; ++y)
            EXPECT_GE(out.at(2, y)[0], out.at(2, y - 1)[0]);
    }
}

// Across a row every pixel mixes its two nearest source pixels by distance, to the rounding of 1/256 weights,
// at any width (the vector steps take eight, four and one pixel at a time).
TEST(PixelScale, EveryPixelOfARowMixesItsNeighbours) {
    std::srand(7);
    for (auto [sw, w] : {std::pair{2048, 1577}, std::pair{300, 233}, std::pair{40, 31}, std::pair{64, 64}}) {
        SCOPED_TRACE(std::to_string(sw) + " to " + std::to_string(w));
        Picture noise{sw, 1, {}};
        for (int i = 0; i < sw * 4; ++i)
            noise.px.push_back(uint8_t(std::rand()));
        Picture out = scaled(noise, w, 1);
        for (int x = 0; x < w; ++x) {
            long long pos = std::max(0LL, (2LL * x + 1) * sw * 256 / (2LL * w) - 128);
            int at = int(pos >> 8), k = int(pos & 255);
            if (at >= sw - 1) at = sw - 2, k = 256;
            for (int c = 0; c < 4; ++c) {
                int want = (noise.at(at, 0)[c] * (256 - k) + noise.at(at + 1, 0)[c] * k + 128) >> 8;
                ASSERT_EQ(want, out.at(x, 0)[c]) << x << "/" << c;
            }
        }
    }
}

// Down a column every pixel mixes its two nearest source rows in quarter steps, by rounded byte averages, at
// any row width (the vector steps take 32 bytes at a time).
TEST(PixelScale, EveryRowMixesItsNeighboursInQuarterSteps) {
    std::srand(11);
    for (auto [sw, sh, h] : {std::array{300, 7, 5}, std::array{9, 13, 10}, std::array{2048, 4, 3}}) {
        SCOPED_TRACE(std::to_string(sw) + " x " + std::to_string(sh) + " to " + std::to_string(h) + " rows");
        Picture noise{sw, sh, {}};
        for (int i = 0; i < sw * sh * 4; ++i)
            noise.px.push_back(uint8_t(std::rand()));
        Picture out = scaled(noise, sw, h);
        auto avg = [](int a, int b) { return (a + b + 1) >> 1; };
        for (int y = 0; y < h; ++y) {
            long long pos = std::max(0LL, (2LL * y + 1) * sh * 256 / (2LL * h) - 128);
            int at = int(pos >> 8), k = int(pos & 255);
            if (at >= sh - 1) at = sh - 2, k = 256;
            for (int x = 0; x < sw; ++x)
                for (int c = 0; c < 4; ++c) {
                    int a = noise.at(x, at)[c], b = noise.at(x, at + 1)[c];
                    int want[5] = {a, avg(a, avg(a, b)), avg(a, b), avg(b, avg(a, b)), b};
                    ASSERT_EQ(want[(k + 32) >> 6], out.at(x, y)[c]) << x << "," << y << "/" << c;
                }
        }
    }
}

std::vector<uint8_t> jpegOf(SDL_Surface* s, int quality) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("pupitre-jpg-" + std::to_string(::getpid()) + ".jpg"))
            .string();
    EXPECT_EQ(0, IMG_SaveJPG(s, path.c_str(), quality));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// A smooth picture (a JPEG keeps it nearly as it was): red across, green down, blue in the middle.
struct SmoothJpeg {
    static constexpr int w = 160, h = 120;
    std::vector<uint8_t> bytes;
    SmoothJpeg() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                p[0] = uint8_t(x * 255 / (w - 1));
                p[1] = uint8_t(y * 255 / (h - 1));
                p[2] = 128;
            }
        bytes = jpegOf(s, 95);
        SDL_FreeSurface(s);
    }
    static Color expected(float fx, float fy) { return {fx, fy, 128 / 255.f, 1}; }
};

void expectNear(Color want, Color got, float tolerance) {
    EXPECT_NEAR(want.r, got.r, tolerance);
    EXPECT_NEAR(want.g, got.g, tolerance);
    EXPECT_NEAR(want.b, got.b, tolerance);
    EXPECT_NEAR(1, got.a, 0.01f);
}

// A JPEG waits as its bytes until wanted, at its own size or any other, and reads as the picture.
TEST(JpegPictures, DecodedWhenWantedAtAnySize) {
    eng::Log::setEcho(false);
    SmoothJpeg jpeg;
    struct Case {
        int w, h;
    };
    for (auto [w, h] :
         {Case{160, 120}, Case{123, 92}, Case{80, 60}, Case{37, 20}, Case{19, 15}, Case{300, 200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto t =
            w == SmoothJpeg::w ? eng::Texture::decode(jpeg.bytes) : eng::Texture::decodeAt(jpeg.bytes, w, h);
        ASSERT_TRUE(t);
        EXPECT_EQ(w, t->width());
        EXPECT_EQ(h, t->height());
        EXPECT_EQ(nullptr, t->cpuPixels());
        EXPECT_TRUE(t->opaque());
        for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.1f, 0.9f}, std::pair{0.9f, 0.2f}})
            expectNear(SmoothJpeg::expected(fx, fy), t->getPixel(int(fx * w), int(fy * h)), 0.04f);
        // Written to, it may hold transparent pixels and is blended again.
        t->setPixel(0, 0, {0, 0, 0, 0});
        EXPECT_FALSE(t->opaque());
    }
    EXPECT_EQ(nullptr, eng::Texture::decodeAt(jpeg.bytes, 0, 10));
    EXPECT_EQ(nullptr, eng::Texture::decodeAt(jpeg.bytes, 10, eng::Texture::kMaxSide + 1));
}

// Other pictures are decoded, then scaled.
TEST(JpegPictures, OtherPicturesAreScaledOnceDecoded) {
    eng::Texture t(40, 20);
    t.fill({0, 0, 1, 1});
    auto small = eng::Texture::decodeAt(t.encodePNG(), 10, 5);
    ASSERT_TRUE(small);
    EXPECT_EQ(10, small->width());
    EXPECT_EQ(Color(0, 0, 1, 1), small->getPixel(9, 4));
    EXPECT_FALSE(small->opaque());
}

// Cut short, the picture decodes as far as it goes (logged); bytes that are no JPEG past their first two
// are refused before any decoding, at once or later.
TEST(JpegPictures, DamagedJpegsDecodeAsFarAsTheyGoOrAreRefused) {
    eng::Log::setEcho(false);
    SmoothJpeg jpeg;
    auto cut = jpeg.bytes;
    cut.resize(cut.size() / 2);
    for (bool readable : {false, true}) {
        auto t = eng::Texture::decode(cut, readable);
        ASSERT_TRUE(t);
        expectNear(SmoothJpeg::expected(0.5f, 0.1f), t->getPixel(SmoothJpeg::w / 2, SmoothJpeg::h / 10),
                   0.04f);
        auto s = eng::Texture::decodeAt(cut, 50, 40);
        ASSERT_TRUE(s);
        s->getPixel(49, 39);
    }
    std::vector<uint8_t> junk = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10, 0x03};
    junk.resize(200, 0x5A);
    for (bool readable : {false, true})
        EXPECT_EQ(nullptr, eng::Texture::decode(junk, readable));
    EXPECT_EQ(nullptr, eng::Texture::decodeAt(junk, 8, 8));
    std::vector<uint8_t> out(64 * 4);
    EXPECT_FALSE(eng::decodeJpegInto(junk, 8, 8, out.data(), 32));
}

// Opaque pictures are copied as they are, and still fade when their sprite does.
TEST(JpegPictures, OpaquePicturesCopyAndFade) {
    eng::Log::setEcho(false);
    SmoothJpeg jpeg;
    for (float alpha : {1.f, 0.5f}) {
        SCOPED_TRACE(alpha);
        eng::Engine e;
        auto* rs = e.addSystem(eng::RenderSystem::headless(160, 120));
        rs->background = {1, 1, 1, 1};
        auto tex = eng::Texture::decode(jpeg.bytes);
        e.registerSceneBuilder("T", [&](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {160, 120};
            auto* o = en.createObject("S");
            o->setLocalPosition({80, 60, 0});
            auto* s = o->addComponent<eng::Sprite>();
            s->setTexture(tex);
            s->color = {1, 1, 1, alpha};
        });
        e.openSceneNow("T");
        e.frame();
        Color want = SmoothJpeg::expected(0.25f, 0.75f);
        want = {want.r * alpha + 1 - alpha, want.g * alpha + 1 - alpha, want.b * alpha + 1 - alpha, 1};
        expectNear(want, rs->readPixel(40, 90), 0.04f);
    }
}

} // namespace

// The decoder's warnings name the file a picture came from, also when it is decoded later, once drawn.
TEST(JpegPictures, DecoderWarningsNameTheirFile) {
    eng::Log::setEcho(false);
    SmoothJpeg jpeg;
    auto cut = jpeg.bytes;
    cut.resize(cut.size() / 2);
    std::shared_ptr<eng::Texture> later;
    {
        eng::Texture::Source named("unidad1/fichas/01.jpg");
        later = eng::Texture::decode(cut);
    }
    eng::LogCapture log;
    later->getPixel(0, 0);
    EXPECT_TRUE(log.contains("damaged JPEG data")) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("(unidad1/fichas/01.jpg)"));

    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                                 'I',  'H', 'D', 'R', 0,    0,    0xFF, 0xFF, 0, 0, 0xFF, 0xFF};
    eng::Texture::Source named("unidad1/picto/picto_01.png");
    EXPECT_EQ(nullptr, eng::Texture::decode(huge));
    EXPECT_TRUE(log.contains("65535x65535 pixels refused"));
    EXPECT_TRUE(log.contains("(unidad1/picto/picto_01.png)"));
}

// A picture is decoded with no more pixels than it covers on the screen, and keeps its size in the world.
TEST(JpegPictures, DecodedForDrawingAtTheSizeItCovers) {
    eng::Log::setEcho(false);
    eng::EngineOptions options;
    auto e = eng::createEngine(options); // a 1024 x 768 screen
    e->runFrames(1);
    auto png = [](int w, int h) {
        eng::Texture t(w, h);
        t.fill({0.2f, 0.6f, 0.9f, 1});
        return t.encodePNG();
    };
    SmoothJpeg jpeg; // 160 x 120
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        float scale;
        eng::Vec2 box;
        int w, h;     // decoded
        float worldW; // drawn, in world units before the object's scale
    };
    Case cases[] = {
        {"small, as it is", png(100, 50), 1, {}, 100, 50, 100},
        {"half scale", png(200, 100), 0.5f, {}, 100, 50, 200},
        {"larger than the screen", png(4096, 1024), 1, {}, 1024, 256, 4096},
        {"fitted into its box", png(1000, 500), 1, {123, 123}, 123, 62, 123},
        {"box at scale 2", png(1000, 500), 2, {200, 200}, 200, 100, 100},
        {"a JPEG into its box", jpeg.bytes, 1, {80, 80}, 80, 60, 80},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pic = eng::decodeForDrawing(c.bytes, c.scale, c.box);
        ASSERT_TRUE(pic.texture);
        EXPECT_EQ(c.w, pic.texture->width());
        EXPECT_EQ(c.h, pic.texture->height());
        EXPECT_NEAR(c.worldW, float(pic.texture->width()) / pic.pixelsPerUnit, 0.5f);
    }
    EXPECT_EQ(nullptr, eng::decodeForDrawing({1, 2, 3}).texture);
}

namespace {
std::vector<uint8_t> flatJpeg(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    auto bytes = jpegOf(s, 95);
    SDL_FreeSurface(s);
    return bytes;
}

// A scene of one sprite showing `tex` at the middle of a 64 x 48 screen, one unit a pixel.
struct OneSprite {
    eng::Engine e;
    eng::RenderSystem* rs = e.addSystem(eng::RenderSystem::headless(64, 48));
    eng::Sprite* sprite = nullptr;
    explicit OneSprite(std::shared_ptr<eng::Texture> tex, eng::Vec2 at = {32, 24}) {
        rs->background = {1, 1, 1, 1};
        e.registerSceneBuilder("T", [&, tex, at](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {64, 48};
            auto* o = en.createObject("S");
            o->setLocalPosition({at.x, at.y, 0});
            sprite = o->addComponent<eng::Sprite>();
            sprite->setTexture(tex);
        });
        e.openSceneNow("T");
        e.frame();
    }
};
} // namespace

// Shrunk as it is decoded, a picture keeps its rows in order to its last one, whatever its height: bands of
// 16 rows, each its own colour, land where they belong.
TEST(JpegPictures, ShrunkRowsComeInOrder) {
    eng::Log::setEcho(false);
    constexpr int kBand = 16;
    const std::array<std::array<uint8_t, 3>, 10> colours{{{230, 40, 40},
                                                          {40, 200, 60},
                                                          {30, 60, 220},
                                                          {240, 220, 50},
                                                          {20, 20, 20},
                                                          {250, 250, 250},
                                                          {200, 60, 200},
                                                          {60, 210, 210},
                                                          {128, 128, 128},
                                                          {250, 140, 30}}};
    for (int sh : {151, 160, 97}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, sh, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < 64; ++x)
                std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3,
                            colours[y / kBand].data(), 3);
        auto bytes = jpegOf(s, 95);
        SDL_FreeSurface(s);
        for (int h : {sh * 77 / 100, sh / 2 - 1, sh - 1}) {
            SCOPED_TRACE(std::to_string(sh) + " rows to " + std::to_string(h));
            int w = 64 * h / sh;
            std::vector<uint8_t> out(size_t(w) * h * 4);
            ASSERT_TRUE(eng::decodeJpegInto(bytes, w, h, out.data(), w * 4));
            for (int y = 0; y < h; ++y) {
                double at = (y + 0.5) * sh / h - 0.5; // the source row it samples
                int band = int(at) / kBand;
                bool nearEdge =
                    at - band * kBand < 2 || ((band + 1) * kBand - at < 2.5 && (band + 1) * kBand < sh);
                if (nearEdge) continue;
                const uint8_t* p = &out[(size_t(y) * w + w / 2) * 4];
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(colours[band][c], p[c], 8) << "row " << y << " channel " << c;
            }
        }
    }
}

// A JPEG picture on show takes the next JPEG of its size in place: the same texture, the new pixels when
// next drawn. Another size, a picture that was read, or bytes that are no JPEG get a texture of their own,
// and the one on show stays as it was.
TEST(JpegPictures, ShownPictureTakesTheNextOfItsSizeInPlace) {
    eng::Log::setEcho(false);
    auto red = flatJpeg(64, 48, 220, 30, 30), blue = flatJpeg(64, 48, 30, 30, 220);
    auto tex = eng::Texture::decodeAt(red, 32, 24);
    ASSERT_TRUE(tex);
    OneSprite s(tex);
    EXPECT_NEAR(s.rs->readPixel(32, 24).r, 220 / 255.f, 0.02f);

    auto version = tex->version();
    EXPECT_EQ(tex, eng::Texture::decodeAt(blue, 32, 24, tex));
    EXPECT_NE(version, tex->version());
    s.e.frame();
    EXPECT_NEAR(s.rs->readPixel(32, 24).b, 220 / 255.f, 0.02f);
    EXPECT_NEAR(s.rs->readPixel(32, 24).r, 30 / 255.f, 0.02f);

    eng::Texture png(64, 48);
    png.fill({0, 1, 0, 1});
    version = tex->version();
    EXPECT_NE(tex, eng::Texture::decodeAt(red, 48, 36, tex));
    EXPECT_NE(tex, eng::Texture::decodeAt(png.encodePNG(), 32, 24, tex));
    EXPECT_EQ(nullptr, eng::Texture::decodeAt({0xFF, 0xD8, 1, 2}, 32, 24, tex));
    EXPECT_EQ(version, tex->version());
    EXPECT_NEAR(tex->getPixel(5, 5).b, 220 / 255.f, 0.02f); // read: its pixels are held from now on
    EXPECT_NE(tex, eng::Texture::decodeAt(red, 32, 24, tex));
    EXPECT_NEAR(tex->getPixel(5, 5).b, 220 / 255.f, 0.02f);
}

// The design area is not filled under an opaque picture copied as it is (an untinted JPEG at its own size,
// upright, before any clip), and only inside its edges.
TEST(JpegPictures, OpaquePictureCoversTheBackground) {
    eng::Log::setEcho(false);
    auto jpeg = eng::Texture::decode(flatJpeg(32, 24, 128, 128, 128));
    eng::Texture seeThrough(32, 24);
    const eng::Vec2 uvs[4] = {{0, 24}, {32, 24}, {32, 0}, {0, 0}};
    auto at = [](float x, float y, float w, float h) {
        return std::array<eng::Vec2, 4>{eng::Vec2{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    struct Case {
        const char* what;
        const eng::Texture* texture;
        std::array<eng::Vec2, 4> corners;
        Color tint;
        bool clipFirst;
        std::optional<std::array<int, 4>> cover; // x, y, w, h in output pixels, rows from the top
    };
    const Color white{1, 1, 1, 1};
    const Case cases[] = {
        {"at whole pixels", jpeg.get(), at(10, 10, 32, 24), white, false, std::array{12, 16, 28, 20}},
        {"at half pixels", jpeg.get(), at(10.5f, 10.5f, 32, 24), white, false, std::array{13, 16, 27, 19}},
        {"faded", jpeg.get(), at(10, 10, 32, 24), {1, 1, 1, 0.5f}, false, std::nullopt},
        {"tinted", jpeg.get(), at(10, 10, 32, 24), {1, 0.5f, 1, 1}, false, std::nullopt},
        {"scaled", jpeg.get(), at(10, 10, 40, 30), white, false, std::nullopt},
        {"see-through", &seeThrough, at(10, 10, 32, 24), white, false, std::nullopt},
        {"after a clip", jpeg.get(), at(10, 10, 32, 24), white, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::DrawList list;
        list.clear({64, 48, 1, {0, 0}, {64, 48}, white});
        if (c.clipFirst) list.clip(0, 0, 64, 48);
        list.quad(c.texture, c.corners.data(), uvs, c.tint);
        auto cover = list.opaqueCover();
        ASSERT_EQ(c.cover.has_value(), cover.has_value());
        if (!cover) continue;
        EXPECT_EQ(*c.cover, (std::array{cover->x, cover->y, cover->w, cover->h}));
        EXPECT_EQ(c.texture, cover->texture);
    }
}

// Nothing of an earlier frame shows around or through an opaque picture, whether it covers the background or
// fades over it.
TEST(JpegPictures, NothingOldShowsAroundAnOpaquePicture) {
    eng::Log::setEcho(false);
    auto red = std::make_shared<eng::Texture>(64, 48);
    red->fill({1, 0, 0, 1});
    for (float alpha : {1.f, 0.5f}) {
        SCOPED_TRACE(alpha);
        OneSprite s(red);
        ASSERT_NEAR(s.rs->readPixel(40, 30).r - s.rs->readPixel(40, 30).g, 1, 0.01f);
        s.sprite->setTexture(eng::Texture::decode(flatJpeg(32, 24, 128, 128, 128)));
        s.sprite->gameObject()->setLocalPosition({32.5f, 24.5f, 0});
        s.sprite->color = {1, 1, 1, alpha};
        s.e.frame();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                Color c = s.rs->readPixel(x, y);
                ASSERT_NEAR(c.r, c.g, 0.05f) << x << "," << y;
            }
        EXPECT_NEAR(s.rs->readPixel(32, 24).r, alpha * 0.5f + (1 - alpha), 0.02f);
    }
}
