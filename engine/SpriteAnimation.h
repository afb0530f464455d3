#pragma once
#include "Behaviour.h"

#include <string>
#include <vector>

namespace eng {

class Sprite;

struct AnimationClip {
    std::string name;
    std::vector<std::string> frames; // picture names in the sprite's atlas
    float fps = 12;
    bool loop = true;
};

// Named clips of pictures shown one after another on the object's Sprite, on game time.
class SpriteAnimation : public Behaviour {
    ENG_COMPONENT(SpriteAnimation)
public:
    SpriteAnimation() = default;
    SpriteAnimation(const SpriteAnimation& o)
        : Behaviour(o), clips(o.clips), playOnStart(o.playOnStart), current_(o.current_),
          playing_(o.playing_), time_(o.time_), shown_(o.shown_) {}

    std::vector<AnimationClip> clips;
    std::string playOnStart;

    // false (nothing changes) when there is no clip of that name.
    bool play(const std::string& clip);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    // Index of the frame shown in the current clip.
    int currentFrame() const { return shown_; }

    void start() override;
    void update() override;
    // "clips": [{"name", "frames": [...], "fps", "loop"}], "play": clip to start with.
    void load(const Json& data, LoadContext& ctx) override;

private:
    const AnimationClip* clip() const;
    void show(int index);

    std::string current_;
    bool playing_ = false;
    float time_ = 0;
    int shown_ = -1;
};

} // namespace eng
