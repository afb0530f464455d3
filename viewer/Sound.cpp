/*
 * Puts a null test in front of the engine's audio calls, so callers can pass a handle's raw
 * pointer without checking it first.
 */
#include "viewer/Sound.h"

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace sound {
bool hasClip(const eng::AudioSource* s) {
    return s && s->clip;
}
void setClip(eng::AudioSource* s, std::shared_ptr<eng::AudioClip> clip) {
    if (s) s->clip = std::move(clip);
}
void play(eng::AudioSource* s) {
    if (s) s->play();
}
void stop(eng::AudioSource* s) {
    if (s) s->stop();
}
bool isPlaying(const eng::AudioSource* s) {
    return s && s->isPlaying();
}
std::shared_ptr<eng::AudioClip> resource(const std::string& path) {
    return eng::Resources::audio(path);
}
bool settled(const eng::AudioClip* c) {
    // A failed load counts as settled; a null clip does not.
    return c && c->loadState() != eng::AudioLoadState::NotLoaded &&
           c->loadState() != eng::AudioLoadState::Loading;
}
} // namespace sound
