#pragma once
#include "engine/Object.h"

#include <memory>

namespace eng {
class AudioSource;
class AudioClip;
} // namespace eng

// The few sound-source operations the viewer uses; an absent source does nothing.
namespace sound {
bool hasClip(const eng::AudioSource* s);
void setClip(eng::AudioSource* s, std::shared_ptr<eng::AudioClip> clip);
void play(eng::AudioSource* s);
void stop(eng::AudioSource* s);
bool isPlaying(const eng::AudioSource* s);
// A packaged sound by resource path ("audios/Click2"), or nullptr.
std::shared_ptr<eng::AudioClip> resource(const std::string& path);
// A clip that has left the not-yet-loaded state (loaded or failed).
bool settled(const eng::AudioClip* c);
} // namespace sound
