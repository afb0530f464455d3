/*
 * Draws a burst worked out afresh from its seed and age at each call. play() fixes the seed, start
 * time and origin; draw() replays the same number stream from that seed, so no particle is stored.
 * The other settings are read while drawing, so changing speed in mid-burst moves particles
 * already in flight.
 */
#include "Particles.h"

#include <cmath>

namespace eng {
namespace {
float now() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time() : 0;
}
// splitmix64: a particle's direction and speed from the burst's seed and its index.
double unit(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result is at least 0 and
    // below 1.
    return double((z ^ (z >> 31)) >> 11) / double(1ull << 53);
}
} // namespace

void Particles::play() {
    playing_ = true;
    startTime_ = now();
    // Not the engine's random source: a burst must not shift the game's own draws.
    static uint64_t bursts = 0;
    // The counter gives each replay of the same object a new pattern.
    seed_ = (gameObject() ? gameObject()->serial() : 0) * 1000003u + ++bursts;
    // Taken once, so particles in flight do not follow a moving object.
    origin_ = gameObject() ? gameObject()->position().xy() : Vec2{};
}

float Particles::age() const {
    return now() - startTime_;
}

bool Particles::isPlaying() const {
    return playing_ && age() < lifetime;
}

void Particles::onActiveChanged(bool active) {
    if (active && playOnEnable) play();
}

Rect Particles::bounds() const {
    float t = std::min(std::max(age(), 0.f), lifetime);
    // Speed 100, size 16 and no gravity reach 66 units after half a second.
    float reach = speed * t + 0.5f * gravity.length() * t * t + size;
    return {origin_ - Vec2{reach, reach}, origin_ + Vec2{reach, reach}};
}

void Particles::draw(Canvas& canvas) {
    // The lifetime test also guards the division below.
    if (!isPlaying() || lifetime <= 0) return;
    float t = std::max(age(), 0.f);
    const SpriteFrame* f = atlas ? atlas->frame(spriteId) : nullptr;
    const Texture* tex = f ? atlas->texture().get() : nullptr;
    Color c = color;
    c.a *= 1 - t / lifetime;
    uint64_t s = seed_;
    float h = size / 2;
    for (int i = 0; i < std::clamp(count, 0, 10000); ++i) {
        // Each particle takes two numbers, the angle first. A draw made only in some frames would
        // make all later particles jump.
        float angle = float(unit(s) * 6.283185307);
        float v = speed * float(0.5 + 0.5 * unit(s));
        Vec2 p = origin_ + Vec2{std::cos(angle), std::sin(angle)} * (v * t) + gravity * (0.5f * t * t);
        Vec2 corners[4] = {p + Vec2{-h, -h}, p + Vec2{h, -h}, p + Vec2{h, h}, p + Vec2{-h, h}};
        if (f) {
            float x0 = float(f->source.x), y0 = float(f->source.y);
            float x1 = x0 + f->source.w, y1 = y0 + f->source.h;
            // Corners start at the lower left, and the first two take y1, the bottom edge of the
            // source box.
            Vec2 uvs[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
            canvas.drawQuad(tex, corners, uvs, c);
        } else {
            Vec2 uvs[4] = {};
            canvas.drawQuad(nullptr, corners, uvs, c);
        }
    }
}

void Particles::load(const Json& data, LoadContext& ctx) {
    loadRenderable(data);
    get(data, "count", count);
    get(data, "lifetime", lifetime);
    get(data, "speed", speed);
    get(data, "size", size);
    get(data, "color", color);
    get(data, "gravity", gravity);
    get(data, "playOnEnable", playOnEnable);
    if (auto it = data.find("atlas"); it != data.end() && it->is_string()) atlas = SpriteAtlas::resource(*it);
    // Needs the atlas set above to look up a name; without an atlas spriteId stays unchanged.
    if (auto it = data.find("sprite"); it != data.end() && atlas)
        spriteId = it->is_string()           ? atlas->find(it->get<std::string>())
                   : it->is_number_integer() ? it->get<int>()
                                             : -1;
}

} // namespace eng
