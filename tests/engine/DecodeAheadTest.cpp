#include "engine/Jpeg.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace {

// A JPEG with a gradient, so that any row or column out of place shows.
std::vector<uint8_t> jpegBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = 90;
        }
    auto path =
        std::filesystem::temp_directory_path() / ("decode-ahead-" + std::to_string(::getpid()) + ".jpg");
    EXPECT_EQ(0, IMG_SaveJPG(s, path.c_str(), 90));
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(path);
    return bytes;
}

void waitForWorkers() {
    for (int i = 0; i < 2000 && eng::DecodeAhead::running() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(eng::DecodeAhead::running(), 0);
}

} // namespace

// Decoded ahead, a picture is what the decoder gives on the calling thread, and its source writes it at any
// row pitch; a cut picture comes with the decoder's warning, logged when its pixels are written, a damaged
// one with no pixels and its error.
TEST(DecodeAhead, GivesTheDecodersPixelsAndHandsBackItsWarning) {
    auto bytes = jpegBytes(320, 200);
    std::vector<uint8_t> direct(160 * 100 * 4);
    ASSERT_TRUE(eng::decodeJpegInto(bytes, 160, 100, direct.data(), 160 * 4));
    auto ahead = eng::DecodeAhead::start(bytes, 160, 100);
    ahead->wait();
    ASSERT_TRUE(ahead->done());
    ASSERT_NE(ahead->pixels(), nullptr);
    EXPECT_EQ(*ahead->pixels(), direct);
    EXPECT_EQ(ahead->warning(), "");
    std::vector<uint8_t> wide(100 * 700, 7);
    ASSERT_TRUE(ahead->source("page")->write(wide.data(), 700));
    for (int y = 0; y < 100; ++y) {
        ASSERT_TRUE(
            std::equal(direct.begin() + y * 640, direct.begin() + (y + 1) * 640, wide.begin() + y * 700));
        EXPECT_EQ(wide[y * 700 + 640], 7);
    }

    auto cut = std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    auto damaged = std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20);
    damaged.resize(bytes.size(), 0x55);
    auto a = eng::DecodeAhead::start(cut, 160, 100), b = eng::DecodeAhead::start(damaged, 160, 100);
    a->wait();
    b->wait();
    EXPECT_NE(a->pixels(), nullptr);
    EXPECT_EQ(a->warning().rfind("Texture: damaged JPEG data (", 0), 0u) << a->warning();
    {
        // Written out on the drawing thread, the warning is logged there with the picture's name.
        eng::LogCapture log;
        ASSERT_TRUE(a->source("cut.jpg")->write(direct.data(), 160 * 4));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], a->warning() + " (cut.jpg)");
    }
    EXPECT_EQ(b->pixels(), nullptr);
    EXPECT_EQ(b->source("page"), nullptr);
    EXPECT_EQ(b->warning().rfind("Texture: cannot decode JPEG: ", 0), 0u) << b->warning();
    waitForWorkers();
}

// Handles dropped while their workers run: the workers finish into their own buffers and end.
TEST(DecodeAhead, DroppedWhileRunningEndsCleanly) {
    auto bytes = jpegBytes(1200, 900);
    for (int i = 0; i < 4; ++i)
        eng::DecodeAhead::start(bytes, 900, 675);
    waitForWorkers();
}
