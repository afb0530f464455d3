#pragma once
#include "engine/Object.h"

#include <memory>

namespace eng {
class AudioSource;
class AudioClip;
} // namespace eng

// Sound sources that the screen data may leave out: each call does nothing without a source.
namespace wordsaudio {

void play(const eng::Ref<eng::AudioSource>& source);
void playClip(const eng::Ref<eng::AudioSource>& source, const std::shared_ptr<eng::AudioClip>& clip);
void stop(const eng::Ref<eng::AudioSource>& source);
void pause(const eng::Ref<eng::AudioSource>& source);
bool isPlaying(const eng::Ref<eng::AudioSource>& source);

} // namespace wordsaudio
