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

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
