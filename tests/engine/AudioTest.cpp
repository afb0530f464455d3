/*
 * Tests clips, sources and audio lookup without a sound device. Clips are made from WAV bytes
 * built in memory or as plain silence, and the fixture's engine runs a silent audio system whose
 * playback moves on with the engine's clock, so frame() and advance() decide when a sound ends.
 * The resource test alone touches the disk and swaps the shared assets directory while it runs.
 */
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// A silent PCM WAV: 16-bit mono.
std::vector<uint8_t> wav(float seconds, uint32_t rate = 8000) {
    // Doubling after the cast keeps the size a whole number of 2-byte samples. For 0.5 s at 8000
    // Hz that is 4000 samples or 8000 bytes, and the file is 8044 bytes with its 44-byte header.
    uint32_t data = uint32_t(seconds * rate) * 2;
    std::vector<uint8_t> b(44 + data, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    };
    auto put16 = [&](size_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    std::memcpy(&b[0], "RIFF", 4);
    put32(4, 36 + data);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, data);
    return b;
}

struct AudioFixture : ::testing::Test {
    AudioFixture() {
        eng::Log::setEcho(false);
        audio = e.addSystem(eng::AudioSystem::silent());
    }
    eng::Engine e;
    eng::AudioSystem* audio = nullptr;
};

TEST(AudioClip, DecodesItsLengthAndRefusesGarbage) {
    eng::Log::setEcho(false);
    auto clip = eng::AudioClip::fromBytes(wav(0.5f), "half");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->loadState(), eng::AudioLoadState::Loaded);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    EXPECT_EQ(clip->name(), "half");

    // Longer than a WAV header, so the refusal cannot come from the length alone.
    std::vector<uint8_t> junk(200, 0x5a);
    EXPECT_EQ(eng::AudioClip::fromBytes(junk, "junk"), nullptr);
    EXPECT_EQ(eng::AudioClip::fromBytes({}, "empty"), nullptr);
}

TEST_F(AudioFixture, SilentSourcePlaysForTheClipLengthOnTheGameClock) {
    auto* o = e.createObject("o");
    auto* src = o->addComponent<eng::AudioSource>();
    src->clip = eng::AudioClip::fromBytes(wav(0.5f), "half");
    e.frame();
    src->play();
    EXPECT_TRUE(src->isPlaying());
    e.advance(0.4f);
    EXPECT_TRUE(src->isPlaying());
    // The clock is now at 0.4 + 0.2 = 0.6 s, past the clip's 0.5 s.
    e.advance(0.2f);
    EXPECT_FALSE(src->isPlaying());

    // play() starts over; a looping clip keeps going.
    src->loop = true;
    src->play();
    e.advance(2.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(audio->playingCount(), 1);
}

TEST_F(AudioFixture, SourceStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto* o = e.createObject("o");
    auto* src = o->addComponent<eng::AudioSource>();
    src->clip = eng::AudioClip::silence("long", 10);
    src->play();
    o->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->play(); // an inactive source does not play
    EXPECT_FALSE(src->isPlaying());

    o->setActive(true);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    e.destroyImmediate(o);
    // The source went with its object, so src must not be used here and the audio system is asked
    // instead.
    EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    auto* o = e.createObject("o");
    o->setActive(false);
    auto* src = o->addComponent<eng::AudioSource>();
    src->clip = eng::AudioClip::silence("long", 10);
    src->playOnAwake = true;
    e.frame();
    EXPECT_FALSE(src->isPlaying());
    o->setActive(true);
    e.frame();
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioFixture, ResourceIsFoundByPathWithoutExtension) {
    auto dir = std::filesystem::temp_directory_path() / ("audio-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audios");
    ASSERT_TRUE(eng::Files::writeAtomic((dir / "audios" / "Click2.wav").string(), wav(0.25f)));
    std::string saved = eng::Files::assetsDir();
    eng::Files::setAssetsDir(dir.string());
    // Clears clips kept from earlier lookups, so the search really uses the new directory.
    eng::Resources::clearAudio();
    auto clip = eng::Resources::audio("audios/Click2");
    EXPECT_EQ(eng::Resources::audio("audios/Click2"), clip);
    EXPECT_EQ(eng::Resources::audio("audios/Missing"), nullptr);
    eng::Files::setAssetsDir(saved);
    eng::Resources::clearAudio();
    std::filesystem::remove_all(dir);
    // Comes after the cleanup because a failed ASSERT leaves the test at once, which would keep
    // the temporary assets directory set for later tests. The clip stays usable after the cache is
    // cleared and its file removed.
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
}

} // namespace
