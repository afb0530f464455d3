#pragma once
#include "Engine.h"
#include "Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

enum class AudioLoadState { NotLoaded, Loading, Loaded, Failed };

// A decoded sound. Samples are decoded by SDL_mixer into its output format (44.1 kHz, 16-bit,
// stereo); with no sound device the mixer is opened on SDL's "dummy" driver, so headless runs
// get the same samples and lengths as the real backend.
class AudioClip {
public:
    AudioClip(std::string name, float length, AudioLoadState state = AudioLoadState::Loaded,
              std::shared_ptr<Mix_Chunk> samples = nullptr);

    const std::string& name() const { return name_; }
    float length() const { return length_; } // seconds
    AudioLoadState loadState() const { return state_; }
    Mix_Chunk* samples() const { return samples_.get(); }

    // OGG, MP3 or WAV bytes; nullptr (logged) when they are no sound.
    static std::shared_ptr<AudioClip> fromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
    // A file; nullptr (logged) when it is missing or no sound.
    static std::shared_ptr<AudioClip> load(const std::string& path);
    // A clip of the given length without samples (placeholders and tests; silent everywhere).
    static std::shared_ptr<AudioClip> silence(const std::string& name, float seconds);

private:
    std::string name_;
    float length_;
    AudioLoadState state_;
    std::shared_ptr<Mix_Chunk> samples_;
};

// App resources by path in the packaged assets folder, without extension ("audios/Click2"):
// the first of .ogg, .wav and .mp3 that exists. Loaded once and kept.
class Resources {
public:
    static std::shared_ptr<AudioClip> audio(const std::string& path);
    static void clearAudio();
};

// The packaged sound that screen data names under `key` ("audios/Click2"); the clip stays as it is
// when the key is absent or empty.
void getClip(const Json& data, const char* key, std::shared_ptr<AudioClip>& clip);

// Plays a clip on its object. Stops when the object is deactivated or destroyed.
class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0 .. 1
    bool loop = false;
    bool playOnAwake = false; // plays each time the object becomes active

    // From the start; does nothing without a loaded clip, on an inactive object or without an AudioSystem.
    void play();
    void stop();
    bool isPlaying() const;

    // "clip" (resource path), "volume", "loop", "playOnAwake"
    void load(const Json& data, LoadContext& ctx) override;
    void onAttach() override;
    void onActiveChanged(bool activeInHierarchy) override;
    void onDestroyed() override;

private:
    friend class AudioSystem;
    uint64_t voice_ = 0;
};

// Plays the sources. Silent: a clip "plays" for its length on the game clock, so tests can ask
// whether it is still playing. Mixer: SDL_mixer on the sound device, at least 32 clips at once;
// without a device it falls back to silent.
class AudioSystem : public System {
public:
    enum class Backend { Silent, Mixer };
    explicit AudioSystem(Backend wanted = Backend::Silent);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static std::unique_ptr<AudioSystem> silent() { return std::make_unique<AudioSystem>(Backend::Silent); }
    static std::unique_ptr<AudioSystem> mixer() { return std::make_unique<AudioSystem>(Backend::Mixer); }
    // The live audio system (the last one made), or nullptr.
    static AudioSystem* current();
    Backend backend() const { return backend_; }

    void beforeUpdate(Engine& e) override;
    void afterUpdate(Engine& e) override;
    void screensCleared(Engine& e) override;

    int playingCount() const;
    void stopAll();
    int channelCount() const { return channels_; }

private:
    friend class AudioSource;
    struct Voice {
        std::weak_ptr<Component> source;
        std::shared_ptr<AudioClip> clip;
        double start = 0;
        bool loop = false;
        int channel = -1; // mixer channel; -1 plays on the clock
    };
    uint64_t start(AudioSource& s);
    void stop(uint64_t voice);
    bool playing(uint64_t voice) const;
    bool voicePlaying(const Voice& v) const;
    void wake(AudioSource& s);
    void runAwake();
    double now() const;

    Backend backend_;
    int channels_ = 0;
    uint64_t nextVoice_ = 1;
    std::map<uint64_t, Voice> voices_;
    std::vector<uint64_t> owner_; // voice id per mixer channel
    std::vector<std::weak_ptr<Component>> awake_;
    AudioSystem* previous_ = nullptr;
};

} // namespace eng
