/*
 * Plays named lists of picture names on the object's Sprite, working out the frame from elapsed
 * time instead of stepping it. play() resets the clock and shows frame 0; update() then adds the
 * delta time and passes the computed index to show(), which calls the Sprite only when the index
 * changes. Clips are looked up by name on each use, so load() can replace them without leaving a
 * stale pointer.
 */
#include "SpriteAnimation.h"
#include "Engine.h"
#include "Log.h"
#include "Sprite.h"

#include <cmath>

namespace eng {

const AnimationClip* SpriteAnimation::clip() const {
    for (auto& c : clips)
        if (c.name == current_) return &c;
    return nullptr;
}

bool SpriteAnimation::play(const std::string& name) {
    bool found = false;
    for (auto& c : clips)
        found = found || c.name == name;
    if (!found) {
        Log::warning("SpriteAnimation: no clip " + name);
        return false;
    }
    current_ = name;
    playing_ = true;
    time_ = 0;
    // With -1 here show(0) is not taken for a repeat, so replaying the current clip brings back
    // its first picture.
    shown_ = -1;
    show(0);
    return true;
}

void SpriteAnimation::show(int index) {
    const AnimationClip* c = clip();
    if (!c || index == shown_ || index < 0 || index >= int(c->frames.size())) return;
    shown_ = index;
    if (auto* sprite = gameObject() ? gameObject()->getComponent<Sprite>() : nullptr)
        sprite->setSprite(c->frames[size_t(index)]);
}

void SpriteAnimation::start() {
    if (!playOnStart.empty() && !playing_) play(playOnStart);
}

void SpriteAnimation::update() {
    const AnimationClip* c = clip();
    if (!playing_ || !c || c->frames.empty() || c->fps <= 0) return;
    time_ += deltaTime();
    int n = int(c->frames.size());
    // At 12 fps, 0.3 s gives floor(3.6) = 3; with 3 frames a looping clip wraps to 0, while
    // another holds frame 2 and stops.
    int index = int(std::floor(time_ * c->fps));
    if (c->loop)
        index %= n;
    else if (index >= n) {
        index = n - 1;
        playing_ = false;
    }
    show(index);
}

void SpriteAnimation::load(const Json& data, LoadContext& ctx) {
    get(data, "play", playOnStart);
    auto it = data.find("clips");
    if (it == data.end() || !it->is_array()) return;
    clips.clear();
    for (auto& c : *it) {
        if (!c.is_object()) continue;
        AnimationClip clip;
        get(c, "name", clip.name);
        get(c, "frames", clip.frames);
        get(c, "fps", clip.fps);
        get(c, "loop", clip.loop);
        clips.push_back(std::move(clip));
    }
}

} // namespace eng
