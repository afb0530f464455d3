/*
 * Decodes sounds through an SDL_mixer bound at run time and plays them for game objects. Bytes
 * become clips in AudioClip::fromBytes, and Resources caches those loaded by asset path. A
 * source's play() hands its clip to the current AudioSystem, which returns a voice id the source
 * keeps for stop() and isPlaying(). A voice runs on a mixer channel or, without one, is timed on
 * the engine clock. Sources that attach or become active wait in a queue that runAwake() drains
 * before and after the update; afterUpdate() also removes ended voices. The process-wide mixer and
 * the gCurrent pointer are the shared state.
 */
#include "Audio.h"

#include "Files.h"
#include "Library.h"
#include "Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <optional>

// The build names the file of the library it compiled against.
#ifndef PUPITRE_SDL2_MIXER_FILE
#define PUPITRE_SDL2_MIXER_FILE "libSDL2_mixer-2.0.so.0"
#endif

namespace eng {

namespace {

// SDL_mixer's functions, from the library opened when a sound is first wanted; nullptr without it.
struct MixApi {
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_Init) init;
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_LoadWAV_RW) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
};

// The bind chain yields true only when all the names resolve, so a function added to MixApi needs
// its own bind here. Mix_GetError needs none: it is a macro for SDL_GetError.
const MixApi* mix() {
    return Library::functions<MixApi>(PUPITRE_SDL2_MIXER_FILE, "SDL_mixer", [](Library& lib, MixApi& a) {
        return lib.bind(a.openAudioDevice, "Mix_OpenAudioDevice") &&
               lib.bind(a.closeAudio, "Mix_CloseAudio") && lib.bind(a.init, "Mix_Init") &&
               lib.bind(a.querySpec, "Mix_QuerySpec") && lib.bind(a.loadWav, "Mix_LoadWAV_RW") &&
               lib.bind(a.freeChunk, "Mix_FreeChunk") &&
               lib.bind(a.allocateChannels, "Mix_AllocateChannels") &&
               lib.bind(a.playChannel, "Mix_PlayChannel") && lib.bind(a.haltChannel, "Mix_HaltChannel") &&
               lib.bind(a.playing, "Mix_Playing") && lib.bind(a.volume, "Mix_Volume");
    });
}

// One mixer for the process: on the sound device for the real backend, else on SDL's dummy
// driver, which decodes the same way without any device.
struct Mixer {
    // True only after openMixer() succeeded, which implies that mix() is not null; closeMixer()
    // relies on this.
    bool open = false;
    bool onDevice = false;
    int frequency = 44100;
    uint16_t format = AUDIO_S16SYS;
    int channels = 2;
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

void closeMixer() {
    Mixer& m = mixer();
    if (!m.open) return;
    mix()->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.open = false;
}

// A mixer already on the device also serves callers that only want decoding, but one on the dummy
// driver is closed and reopened when the device is wanted.
bool openMixer(bool onDevice) {
    Mixer& m = mixer();
    if (m.open && (m.onDevice || !onDevice)) return true;
    closeMixer();
    if (!mix()) return false;
    // SDL reads the driver hint while the audio subsystem starts, so it has to be set first. The
    // reset undoes a "dummy" left by an earlier decode-only opening.
    if (onDevice)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::warning(std::string("Audio: no sound driver: ") + SDL_GetError());
        return false;
    }
    // A fixed format (no changes allowed), so clips decoded before a reopen still fit.
    if (mix()->openAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) < 0) {
        Log::warning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above, since closeMixer() does nothing while open is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix()->init(MIX_INIT_OGG | MIX_INIT_MP3);
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    mix()->querySpec(&freq, &fmt, &ch);
    // Filled by position, so this depends on the order of Mixer's members.
    m = {true, onDevice, freq, fmt, ch};
    return true;
}

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t le64(const uint8_t* p) {
    return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
}

// Lengths from the headers, for when no mixer can be opened at all.
std::optional<float> wavLength(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // Stays 0 until a "fmt " chunk is met; a "data" chunk that comes first therefore gives no
    // length.
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = le32(&b[at + 4]);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 8 + 12 <= b.size()) byteRate = le32(&b[at + 8 + 8]);
        if (std::memcmp(&b[at], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // A cut-off file counts only the bytes it has. With a byte rate of 176400, 88200
            // available bytes give 0.5 s.
            size_t avail = std::min<size_t>(size, b.size() - at - 8);
            return float(double(avail) / byteRate);
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Divides the sample position in the last Ogg page by the rate in the Vorbis identification
// header, so 88200 at 44100 Hz gives 2 s. Other codecs in an Ogg file lack that header and give no
// length.
std::optional<float> oggLength(const std::vector<uint8_t>& b) {
    static const uint8_t id[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto it = std::search(b.begin(), b.end(), std::begin(id), std::end(id));
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0 || it == b.end() || b.end() - it < 16)
        return std::nullopt;
    // The rate follows the 7-byte id, a 4-byte version and a 1-byte channel count, hence offset 12
    // and the check for 16 bytes.
    uint32_t rate = le32(&*(it + 12));
    if (rate == 0) return std::nullopt;
    // Scans backwards from the last place where a 27-byte page header fits, so the first match is
    // the final page.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (std::memcmp(&b[at], "OggS", 4) == 0) return float(double(le64(&b[at + 6])) / rate);
        if (at == 0) break;
    }
    return std::nullopt;
}

AudioSystem* gCurrent = nullptr;

} // namespace

// --- AudioClip ---

AudioClip::AudioClip(std::string name, float length, AudioLoadState state, std::shared_ptr<Mix_Chunk> samples)
    : name_(std::move(name)), length_(length), state_(state), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::fromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        Log::warning("Audio: no bytes for \"" + name + "\"");
        return nullptr;
    }
    if (openMixer(false)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The 1 makes the loader close rw, also when decoding fails.
        Mix_Chunk* chunk = rw ? mix()->loadWav(rw, 1) : nullptr;
        if (!chunk) {
            Log::warning("Audio: \"" + name + "\" is no sound: " + Mix_GetError());
            return nullptr;
        }
        const Mixer& m = mixer();
        // Bytes per sample times channels: 2 * 2 = 4 for 16-bit stereo, so 352800 decoded bytes at
        // 44100 Hz last 2 s.
        double frameBytes = double(SDL_AUDIO_BITSIZE(m.format) / 8) * m.channels;
        float length = float(chunk->alen / frameBytes / m.frequency);
        return std::make_shared<AudioClip>(name, length, AudioLoadState::Loaded,
                                           std::shared_ptr<Mix_Chunk>(chunk, mix()->freeChunk));
    }
    // Reached only when no mixer opens; bytes that an open mixer rejects have already returned
    // nullptr. The resulting clip has a length but no samples, so it plays on the clock.
    auto length = wavLength(bytes);
    if (!length) length = oggLength(bytes);
    if (!length) {
        Log::warning("Audio: cannot read \"" + name + "\" without a mixer");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, *length);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) {
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        Log::warning("Audio: file not found: " + path);
        return nullptr;
    }
    return fromBytes(*bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::silence(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, std::max(0.0f, seconds));
}

// --- Resources ---

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& audioCache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}
} // namespace

// The empty extension counts only for a path that already ends in a known one. The first existing
// file decides: if it fails to decode, later extensions are not tried.
std::shared_ptr<AudioClip> Resources::audio(const std::string& path) {
    auto& cache = audioCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string base = Files::join(Files::assetsDir(), path);
    for (const char* ext : {"", ".ogg", ".wav", ".mp3"}) {
        std::string file = base + ext;
        if (*ext == 0 && !(file.ends_with(".ogg") || file.ends_with(".wav") || file.ends_with(".mp3")))
            continue;
        if (!Files::exists(file) || Files::isDirectory(file)) continue;
        clip = AudioClip::load(file);
        break;
    }
    if (!clip) Log::warning("Audio: no sound resource \"" + path + "\"");
    // A failure is cached as nullptr too, so a missing sound is searched for and logged once until
    // clearAudio().
    cache[path] = clip;
    return clip;
}

void Resources::clearAudio() {
    audioCache().clear();
}

// --- AudioSource ---

AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnAwake(o.playOnAwake) {}

// The system may be gone before its sources, hence the check of gCurrent.
AudioSource::~AudioSource() {
    if (voice_ && gCurrent) gCurrent->stop(voice_);
}

// The checks come before stop(), so a refused call leaves a voice that is already playing
// untouched.
void AudioSource::play() {
    AudioSystem* sys = AudioSystem::current();
    if (!sys || !clip || clip->loadState() != AudioLoadState::Loaded) return;
    if (!gameObject() || destroyed() || !gameObject()->activeInHierarchy()) return;
    stop();
    voice_ = sys->start(*this);
}

void AudioSource::stop() {
    if (voice_ && gCurrent) gCurrent->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ && gCurrent && gCurrent->playing(voice_);
}

void getClip(const Json& data, const char* key, std::shared_ptr<AudioClip>& clip) {
    std::string path;
    get(data, key, path);
    // A path that cannot be loaded replaces the clip with nullptr.
    if (!path.empty()) clip = Resources::audio(path);
}

void AudioSource::load(const Json& data, LoadContext&) {
    getClip(data, "clip", clip);
    get(data, "volume", volume);
    get(data, "loop", loop);
    get(data, "playOnAwake", playOnAwake);
}

// Only queues the source; playOnAwake is read later, in runAwake(), so it can still be set after
// attaching.
void AudioSource::onAttach() {
    if (gCurrent) gCurrent->wake(*this);
}

void AudioSource::onActiveChanged(bool on) {
    if (!on)
        stop();
    else if (gCurrent)
        gCurrent->wake(*this);
}

void AudioSource::onDestroyed() {
    stop();
}

// --- AudioSystem ---

AudioSystem* AudioSystem::current() {
    return gCurrent;
}

AudioSystem::AudioSystem(Backend wanted) : backend_(wanted) {
    if (backend_ == Backend::Mixer) {
        if (openMixer(true)) {
            channels_ = mix()->allocateChannels(32);
            // 0 marks a channel without an owner, which works because voice ids start at 1.
            owner_.assign(size_t(channels_), 0);
        } else {
            Log::warning("Audio: no sound device; playing silently");
            backend_ = Backend::Silent;
        }
    }
    previous_ = gCurrent;
    gCurrent = this;
}

AudioSystem::~AudioSystem() {
    stopAll();
    if (gCurrent == this) gCurrent = previous_;
}

double AudioSystem::now() const {
    Engine* e = Engine::currentOrNull();
    return e ? double(e->time()) : 0.0;
}

uint64_t AudioSystem::start(AudioSource& s) {
    // Clip and loop are copied, so changing them on the source affects only its next play().
    // Volume is different: afterUpdate() reapplies it on mixer channels.
    Voice v{s.weak_from_this(), s.clip, now(), s.loop, -1};
    if (backend_ == Backend::Mixer && s.clip->samples()) {
        int ch = mix()->playChannel(-1, s.clip->samples(), s.loop ? -1 : 0);
        if (ch < 0) { // every channel busy: add some
            // Grows by 16, for example from 32 to 48, and tries once more. If that fails too, the
            // voice keeps channel -1 and is timed silently.
            channels_ = mix()->allocateChannels(channels_ + 16);
            owner_.resize(size_t(channels_), 0);
            ch = mix()->playChannel(-1, s.clip->samples(), s.loop ? -1 : 0);
        }
        if (ch >= 0) {
            mix()->volume(ch, int(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
            if (size_t(ch) >= owner_.size()) owner_.resize(size_t(ch) + 1, 0);
            v.channel = ch;
        } else {
            Log::warning(std::string("Audio: cannot play \"") + s.clip->name() + "\": " + Mix_GetError());
        }
    }
    uint64_t id = nextVoice_++;
    // SDL_mixer may hand out a channel whose earlier voice has ended but is still in voices_.
    // Overwriting the owner makes playing() report that older voice as finished.
    if (v.channel >= 0) owner_[size_t(v.channel)] = id;
    voices_[id] = std::move(v);
    return id;
}

void AudioSystem::stop(uint64_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    // Halts only a channel this voice still owns. If voice 5 ended on channel 3 and voice 9 took
    // it over, stop(5) must not silence voice 9.
    if (ch >= 0 && size_t(ch) < owner_.size() && owner_[size_t(ch)] == id) {
        mix()->haltChannel(ch);
        owner_[size_t(ch)] = 0;
    }
    voices_.erase(it);
}

bool AudioSystem::voicePlaying(const Voice& v) const {
    if (v.channel >= 0) return mix()->playing(v.channel) != 0;
    // A looping clip of zero length counts as ended, so afterUpdate() removes it.
    if (v.loop) return v.clip->length() > 0;
    // A 2 s clip started at 10 plays until just before 12.
    return now() - v.start < double(v.clip->length());
}

bool AudioSystem::playing(uint64_t id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    int ch = it->second.channel;
    if (ch >= 0 && (size_t(ch) >= owner_.size() || owner_[size_t(ch)] != id)) return false;
    return voicePlaying(it->second);
}

int AudioSystem::playingCount() const {
    int n = 0;
    // Ended voices stay in the map until afterUpdate(), so its size would count too many.
    for (auto& [id, v] : voices_)
        if (playing(id)) ++n;
    return n;
}

void AudioSystem::stopAll() {
    // Ids are collected first because stop() erases from voices_, which would invalidate the
    // loop's iterator.
    std::vector<uint64_t> ids;
    for (auto& [id, v] : voices_)
        ids.push_back(id);
    for (auto id : ids)
        stop(id);
}

void AudioSystem::wake(AudioSource& s) {
    awake_.push_back(s.weak_from_this());
}

void AudioSystem::runAwake() {
    if (awake_.empty()) return;
    // Takes the queue out first, so a source woken during the loop waits for the next call instead
    // of changing the vector being walked. A source queued twice is played twice, the second
    // play() restarting it.
    auto pending = std::move(awake_);
    awake_.clear();
    for (auto& w : pending)
        if (auto c = w.lock()) {
            auto* s = static_cast<AudioSource*>(c.get());
            if (s->playOnAwake && !s->destroyed() && s->gameObject() && s->gameObject()->activeInHierarchy())
                s->play();
        }
}

void AudioSystem::beforeUpdate(Engine&) {
    runAwake();
}

void AudioSystem::afterUpdate(Engine&) {
    // Starts sources that were queued during the update in the same frame.
    runAwake();
    std::vector<uint64_t> done;
    for (auto& [id, v] : voices_) {
        auto c = v.source.lock();
        if (!c || c->destroyed() || !playing(id)) {
            done.push_back(id);
            continue;
        }
        if (v.channel >= 0)
            mix()->volume(v.channel, int(std::clamp(static_cast<AudioSource*>(c.get())->volume, 0.0f, 1.0f) *
                                         MIX_MAX_VOLUME));
    }
    for (auto id : done)
        stop(id);
}

void AudioSystem::screensCleared(Engine&) {
    stopAll();
    // Sources still waiting are dropped, so they cannot start after the screens are gone.
    awake_.clear();
}

} // namespace eng
