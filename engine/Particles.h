#pragma once
#include "Atlas.h"
#include "Render.h"

#include <memory>
#include <string>

namespace eng {

// A burst of particles flying out from the object and fading over their lifetime.
// Each particle's path is a function of game time, so nothing runs per frame and skipping drawing is
// harmless.
class Particles : public Renderable {
    ENG_COMPONENT(Particles)
public:
    int count = 20;
    float lifetime = 1;      // seconds
    float speed = 100;       // world units per second (each particle between half and all of it)
    float size = 16;         // world units
    Color color{1, 1, 1, 1}; // fades to transparent
    Vec2 gravity{0, 0};
    bool playOnEnable = true;
    // Picture of a particle; a filled square without one.
    std::shared_ptr<SpriteAtlas> atlas;
    int spriteId = -1;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const;

    void onActiveChanged(bool active) override;
    Rect bounds() const override;
    // "count", "lifetime", "speed", "size", "color", "gravity", "playOnEnable", "atlas", "sprite", "order",
    // "enabled".
    void load(const Json& data, LoadContext& ctx) override;
    void draw(Canvas& canvas) override;

private:
    float age() const;
    bool playing_ = false;
    float startTime_ = 0;
    uint64_t seed_ = 1;
    Vec2 origin_;
};

} // namespace eng
