/*
 * Passes sound calls on to a source that may be absent, so callers need no check.
 */
#include "activities/words/WordsAudio.h"

#include "engine/Audio.h"

namespace wordsaudio {

void play(const eng::Ref<eng::AudioSource>& source) {
    if (auto* s = source.get()) s->play();
}

void playClip(const eng::Ref<eng::AudioSource>& source, const std::shared_ptr<eng::AudioClip>& clip) {
    if (auto* s = source.get()) {
        // Without a clip the source plays the one it already has.
        if (clip) s->clip = clip;
        s->play();
    }
}

void stop(const eng::Ref<eng::AudioSource>& source) {
    if (auto* s = source.get(); s && s->isPlaying()) s->stop();
}

void pause(const eng::Ref<eng::AudioSource>& source) {
    // Nothing is kept here to resume from.
    stop(source);
}

bool isPlaying(const eng::Ref<eng::AudioSource>& source) {
    auto* s = source.get();
    return s && s->isPlaying();
}

} // namespace wordsaudio
