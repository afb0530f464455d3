/*
 * Checks when a texture holds its pixels in memory, and that what is drawn or read from it is
 * right either way. Small PNGs are decoded at once or later, drawn by a scene of one sprite and
 * then asked for their pixels; the order matters, since reading a pixel makes the texture keep
 * them. Further tests feed broken bytes to the decoder and compare both ways of decoding across
 * several PNG layouts.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using eng::Color;

// Channels of 0 or 1 survive 8-bit storage exactly, so these colours can be compared with plain
// equality.
const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// 16 x 8: left half red, right half blue.
std::vector<uint8_t> halvesPng() {
    eng::Texture t(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            t.setPixel(x, y, x < 8 ? red : blue);
    return t.encodePNG();
}

// Shows one sprite, centred in a 100 x 100 scene on an output of the same size, so a design unit
// is one pixel. The constructor has already drawn the single frame that at() reads.
struct Drawn {
    eng::Engine e;
    eng::RenderSystem* rs;
    explicit Drawn(std::shared_ptr<eng::Texture> tex, float scale, Color tint) {
        eng::Log::setEcho(false);
        rs = e.addSystem(eng::RenderSystem::headless(100, 100));
        e.registerSceneBuilder("T", [=](eng::Engine& en, eng::Scene& scene) {
            scene.designSize = {100, 100};
            auto* o = en.createObject("S");
            o->setLocalPosition({50, 50, 0});
            o->setLocalScale({scale, scale, 1});
            auto* s = o->addComponent<eng::Sprite>();
            s->setTexture(tex);
            s->color = tint;
        });
        e.openSceneNow("T");
        e.frame();
    }
    Color at(float x, float y) {
        auto p = rs->worldToScreen({x, y});
        return rs->readPixel(int(p.x), int(p.y));
    }
};

// A decoded picture, or one that can be rendered again, holds no pixels of its own once drawn, plain,
// tinted or resized (blown up far past its size too), and still reads right.
TEST(TexturePixels, DecodedPictureIsDrawnWithoutKeepingItsPixels) {
    struct Case {
        float scale;
        Color tint;
    };
    auto remade = [] {
        // SDL_RWFromConstMem only points at the bytes, so the closure below carries its own copy
        // of the PNG for whenever it is run. The final 1 has the stream closed after loading.
        auto png = halvesPng();
        return eng::Texture::remakeable(
            [png] { return IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1); });
    };
    for (bool remakeable : {false, true})
        for (Case c : {Case{1, {1, 1, 1, 1}}, Case{2, {1, 1, 1, 1}}, Case{1, {1, 1, 1, 0.5f}},
                       Case{3, {1, 1, 1, 0.5f}}, Case{40, {1, 1, 1, 1}}, Case{40, {1, 1, 1, 0.5f}}}) {
            SCOPED_TRACE((remakeable ? "remade, scale " : "decoded, scale ") + std::to_string(c.scale) +
                         " alpha " + std::to_string(c.tint.a));
            auto tex = remakeable ? remade() : eng::Texture::decode(halvesPng());
            ASSERT_TRUE(tex);
            EXPECT_EQ(16, tex->width());
            EXPECT_EQ(8, tex->height());
            EXPECT_FALSE(tex->readable());
            Drawn d(tex, c.scale, c.tint);
            EXPECT_EQ(nullptr, tex->cpuPixels());
            // Stays inside both the half and the output: at scale 1 it reads 6 pixels from the
            // middle, within a half 8 wide, and at scale 40 the 240 is capped at 40, giving x = 10
            // and 90.
            float off = std::min(6 * c.scale, 40.f);
            Color l = d.at(50 - off, 50), r = d.at(50 + off, 50);
            // The expected values are those of a blend over white: half-transparent red leaves red
            // at 1 and lets 0.5 of blue through.
            EXPECT_NEAR(1, l.r, 0.01f);
            EXPECT_NEAR(1 - c.tint.a, l.b, 0.01f);
            EXPECT_NEAR(1, r.b, 0.01f);
            EXPECT_NEAR(1 - c.tint.a, r.r, 0.01f);
            // Reading makes the pixels again and keeps them.
            EXPECT_EQ(red, tex->getPixel(0, 0));
            EXPECT_EQ(blue, tex->getPixel(15, 7));
            EXPECT_TRUE(tex->readable());
            EXPECT_NE(nullptr, tex->cpuPixels());
        }
}

TEST(TexturePixels, ReadableTexturesKeepTheirPixels) {
    // Three ways to a readable texture follow: asked for when decoding, switched on afterwards,
    // and created by size.
    auto asked = eng::Texture::decode(halvesPng(), true);
    auto later = eng::Texture::decode(halvesPng());
    later->setReadable(true);
    auto made = std::make_shared<eng::Texture>(4, 4);
    for (auto& t : {asked, later, made}) {
        Drawn d(t, 1, {1, 1, 1, 1});
        EXPECT_NE(nullptr, t->cpuPixels());
    }
    // A written picture keeps what was written.
    auto written = eng::Texture::decode(halvesPng());
    written->setPixel(0, 0, blue);
    written->apply();
    Drawn d(written, 1, {1, 1, 1, 1});
    EXPECT_EQ(blue, written->getPixel(0, 0));
    // The 16 x 8 picture spans 42 to 58 across and 46 to 54 upward, so this is the middle of its
    // upper left pixel, (0, 0).
    EXPECT_EQ(blue, d.at(50 - 7.5f, 50 + 3.5f));
}

TEST(TexturePixels, DamagedPicturesAreRefused) {
    eng::Log::setEcho(false);
    auto png = halvesPng();
    auto truncated = png;
    // Takes off the closing 12-byte IEND chunk, the 4-byte check sum before it and the last four
    // bytes of image data.
    truncated.resize(png.size() - 20);
    auto flipped = png;
    flipped[png.size() - 20] ^= 0x55; // inside the image data: its check sum fails
    // A chunk after the header that claims more bytes than the file holds: the image library, left to
    // read past the end, went round for ever.
    std::vector<uint8_t> overlong(png.begin(), png.begin() + 33);
    // After the 8-byte signature and the 25-byte header chunk come a length of four bytes, the
    // type tRNS and just two bytes of data.
    for (uint8_t b : std::initializer_list<uint8_t>{0x00, 0x3d, 0x00, 0x02, 't', 'R', 'N', 'S', 0xff, 0x00})
        overlong.push_back(b);
    // Decoding without keeping pixels must refuse too, so damage has to be found by decode itself
    // and not at the first draw.
    for (auto* bytes : {&truncated, &flipped, &overlong})
        for (bool readable : {false, true})
            EXPECT_EQ(nullptr, eng::Texture::decode(*bytes, readable));
    EXPECT_EQ(nullptr, eng::Texture::decode({'P', 'N', 'G'}));
}

} // namespace

namespace {

// Takes over the surface and frees it. The process id in the file name keeps test processes
// running at once apart; calls in one process share the name, so each reads and removes its file
// before returning.
std::vector<uint8_t> savedPng(SDL_Surface* s) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("pupitre-png-" + std::to_string(::getpid()) + ".png"))
            .string();
    EXPECT_EQ(0, IMG_SavePNG(s, path.c_str()));
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// RGBA rows stored interlaced (Adam7), which the later decoder reads in seven passes.
std::vector<uint8_t> interlacedPng(const eng::Texture& t) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failed write ends in an empty result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(t.width()), png_uint_32(t.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < t.height(); ++y)
        rows.push_back(const_cast<png_bytep>(t.data()) + std::size_t(y) * std::size_t(t.width()) * 4);
    // Given all rows at once, libpng picks out the pixels of the seven passes by itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Decoding later gives the very pixels the eager decoder gives, whatever the PNG's colour layout.
TEST(TexturePixels, DecodedLaterAsDecodedAtOnce) {
    eng::Log::setEcho(false);
    const int w = 13, h = 7;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[4] = {{200, 10, 30, 255}, {0, 120, 250, 255}, {255, 255, 0, 255}, {9, 9, 9, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 4);
    SDL_SetColorKey(indexed, SDL_TRUE, 3);
    eng::Texture rgba(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by pitch, as 13 pixels of 3 bytes make 39 and SDL may pad a row. The
            // factors keep the values within a byte: 12 * 19 = 228 and 6 * 37 = 222.
            auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            p[0] = uint8_t(x * 19);
            p[1] = uint8_t(y * 37);
            p[2] = uint8_t(x * y);
            static_cast<uint8_t*>(indexed->pixels)[y * indexed->pitch + x] = uint8_t((x + y) % 4);
            rgba.setPixel(x, y, Color::rgba8(uint8_t(x * 19), uint8_t(y * 37), 90, uint8_t(x * 20)));
        }
    for (auto& [name, png] :
         {std::pair{"rgb", savedPng(rgb)}, std::pair{"palette", savedPng(indexed)},
          std::pair{"rgba", rgba.encodePNG()}, std::pair{"interlaced", interlacedPng(rgba)}}) {
        SCOPED_TRACE(name);
        auto now = eng::Texture::decode(png, true), later = eng::Texture::decode(png);
        ASSERT_TRUE(now && later);
        // Makes sure the second texture holds no pixels yet; otherwise the comparison below would
        // be between two eager results.
        ASSERT_EQ(nullptr, later->cpuPixels());
        EXPECT_EQ(now->getPixels(0, 0, w, h), later->getPixels(0, 0, w, h));
    }
}

} // namespace
