/*
 * Animates the position, scale or rotation of game objects over time. The free functions at the
 * end pass a request to a TweenSystem kept by the current Engine, which stores it unless an equal
 * one is still running. From afterUpdate(), step() advances the stored tweens: it waits out the
 * delay, captures the starting value, turns elapsed time into eased progress and writes the result
 * to the object. Finished and stopped tweens are marked done and erased at the end of the pass,
 * because completion handlers may add or stop tweens meanwhile.
 */
#include "Tween.h"

#include "Engine.h"
#include "Log.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

float applyEase(Ease ease, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InExpo:
        return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        return c3 * t * t * t - c1 * t * t;
    }
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    case Ease::OutBounce: {
        const float n = 7.5625f, d = 2.75f;
        if (t < 1 / d) return n * t * t;
        // The comma expression first shifts the local t to the middle of this bounce, then
        // evaluates the parabola: 0.5 becomes about -0.045 and gives about 0.766.
        if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
        if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
        return t -= 2.625f / d, n * t * t + 0.984375f;
    }
    case Ease::InElastic: {
        const float c4 = 2 * pi / 3;
        if (t == 0 || t == 1) return t;
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        const float c4 = 2 * pi / 3;
        if (t == 0 || t == 1) return t;
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
        const float c5 = 2 * pi / 4.5f;
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::Spring: {
        float v =
            (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        return v;
    }
    case Ease::Punch:
        return t == 1 ? 0 : std::pow(2.f, -10 * t) * std::sin(t * pi * 6);
    }
    return t;
}

namespace {

struct Tween {
    Ref<GameObject> target;
    TweenKind kind;
    Vec3 to;
    std::vector<Vec3> path;
    TweenDef def;
    float elapsed = 0;
    bool started = false;
    bool done = false;
    Vec3 from;
};

// Finished tweens never match, so a completion handler can ask for the same motion again. The
// handler and its target are not compared: a repeat that differs only in them counts as the same
// request.
bool sameRequest(const Tween& t, GameObject* o, TweenKind kind, Vec3 to, const std::vector<Vec3>& path,
                 const TweenDef& d) {
    return !t.done && t.target.get() == o && t.kind == kind && t.to == to && t.path == path &&
           t.def.time == d.time && t.def.delay == d.delay && t.def.ease == d.ease && t.def.loop == d.loop &&
           t.def.local == d.local;
}

} // namespace

class TweenSystem : public System {
public:
    bool add(GameObject* o, TweenKind kind, Vec3 to, std::vector<Vec3> path, const TweenDef& def) {
        if (!isAlive(o)) return false;
        for (auto& t : tweens_)
            if (sameRequest(t, o, kind, to, path, def)) return false;
        Tween t;
        t.target = o;
        t.kind = kind;
        t.to = to;
        t.path = std::move(path);
        t.def = def;
        tweens_.push_back(std::move(t));
        return true;
    }

    void afterUpdate(Engine& e) override { step(e.deltaTime()); }
    void screensCleared(Engine&) override { tweens_.clear(); }

    void stop(GameObject* o) {
        // Marking instead of erasing keeps the index in step() valid when a handler stops tweens.
        // The object stays where it is, no completion message is sent, and count() ignores the
        // marked entries at once.
        for (auto& t : tweens_)
            if (t.target.get() == o) t.done = true;
    }
    int count(const GameObject* o) const {
        int n = 0;
        for (auto& t : tweens_)
            if (!t.done && t.target.get() == o) ++n;
        return n;
    }

private:
    // Must read the same property that apply() writes for each kind, or a tween would start from
    // an unrelated value.
    Vec3 current(const Tween& t, GameObject* o) const {
        switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::MovePath:
        case TweenKind::ShakePosition:
            return t.def.local ? o->localPosition() : o->position();
        case TweenKind::Scale:
        case TweenKind::ShakeScale:
        case TweenKind::PingPongScale:
            return o->localScale();
        case TweenKind::Rotate:
            return o->localRotation();
        }
        return {};
    }
    void apply(const Tween& t, GameObject* o, Vec3 v) const {
        switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::MovePath:
        case TweenKind::ShakePosition:
            if (t.def.local)
                o->setLocalPosition(v);
            else
                o->setPosition(v);
            break;
        case TweenKind::Scale:
        case TweenKind::ShakeScale:
        case TweenKind::PingPongScale:
            o->setLocalScale(v);
            break;
        case TweenKind::Rotate:
            o->setLocalRotation(v);
            break;
        }
    }
    Vec3 at(const Tween& t, float p) {
        switch (t.kind) {
        case TweenKind::MovePath: {
            // The points are the start, then the path.
            size_t n = t.path.size() + 1;
            if (n == 1) return t.from;
            auto point = [&](size_t i) { return i == 0 ? t.from : t.path[i - 1]; };
            // Each segment gets an equal share of the eased progress, whatever its length. With
            // three path points n is 4, so an eased 0.5 gives e = 1.5: half way from path[0] to
            // path[1]. At 1 the cap below picks the last segment, since no point follows the last
            // one.
            float e = applyEase(t.def.ease, p) * float(n - 1);
            size_t i = std::min(size_t(e), n - 2);
            return lerp(point(i), point(i + 1), e - float(i));
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale: {
            if (p >= 1) return t.from;
            // The amplitude fades linearly: with to.x = 8 and p = 0.75 the x offset stays within
            // 2. It is added to the start value, not to the last position, so the shaking does not
            // drift.
            float k = 1 - p;
            return t.from + Vec3{shake_.range(-1.f, 1.f) * t.to.x * k, shake_.range(-1.f, 1.f) * t.to.y * k,
                                 shake_.range(-1.f, 1.f) * t.to.z * k};
        }
        default:
            return lerp(t.from, t.to, applyEase(t.def.ease, p));
        }
    }

    void step(float dt) {
        // Tweens may be added by completion handlers while we run.
        for (size_t i = 0; i < tweens_.size(); ++i) {
            if (tweens_[i].done) continue;
            GameObject* o = tweens_[i].target.get();
            if (!o) {
                tweens_[i].done = true;
                continue;
            }
            Tween& t = tweens_[i];
            t.elapsed += dt;
            if (t.elapsed < t.def.delay) continue;
            if (!t.started) {
                t.started = true;
                // Captured on the first step past the delay, so a delayed tween starts from
                // wherever earlier motion has left the object.
                t.from = current(t, o);
            }
            bool looping = t.kind == TweenKind::PingPongScale || t.def.loop != Loop::None;
            float run = t.elapsed - t.def.delay;
            float p = t.def.time > 0 ? run / t.def.time : 1.f;
            if (looping) {
                // Two runs make one there-and-back cycle: p = 3.25 gives cycle 1.25, so ping-pong
                // uses 0.75 on its way back while Restart uses 0.25. Looping tweens leave through
                // the continue below and never send onComplete.
                float cycle = std::fmod(p, 2.f);
                bool back = t.kind == TweenKind::PingPongScale || t.def.loop == Loop::PingPong;
                float q = back ? (cycle <= 1 ? cycle : 2 - cycle) : std::fmod(p, 1.f);
                apply(t, o, at(t, q));
                continue;
            }
            if (p < 1) {
                apply(t, o, at(t, p));
                continue;
            }
            // The end value is set directly, since p may have jumped past 1. Shakes return to
            // their start value.
            Vec3 end = t.kind == TweenKind::MovePath ? (t.path.empty() ? t.from : t.path.back())
                       : (t.kind == TweenKind::ShakePosition || t.kind == TweenKind::ShakeScale) ? t.from
                                                                                                 : t.to;
            apply(t, o, end);
            t.done = true;
            // The handler may add tweens and reallocate the vector, leaving t dangling, so what
            // the call needs is copied out first. With done already set, an equal request from the
            // handler is accepted.
            std::string handler = t.def.onComplete;
            GameObject* receiver = t.def.onCompleteTarget ? t.def.onCompleteTarget.get() : o;
            if (!handler.empty() && isAlive(receiver)) receiver->sendMessage(handler, o);
        }
        std::erase_if(tweens_, [](const Tween& t) { return t.done; });
    }

    std::vector<Tween> tweens_;
    Random shake_{7};
};

namespace {
TweenSystem* tweens() {
    auto& e = Engine::current();
    if (auto* s = e.system<TweenSystem>()) return s;
    return e.addSystem(std::make_unique<TweenSystem>());
}
} // namespace

bool moveTo(GameObject* o, Vec3 to, const TweenDef& def) {
    return tweens()->add(o, TweenKind::Move, to, {}, def);
}
// The object's position when the tween starts is the first point, so path holds only the points
// after it; an empty path holds the object at its start until the time is up.
bool moveAlong(GameObject* o, std::vector<Vec3> path, const TweenDef& def) {
    return tweens()->add(o, TweenKind::MovePath, {}, std::move(path), def);
}
bool scaleTo(GameObject* o, Vec3 to, const TweenDef& def) {
    return tweens()->add(o, TweenKind::Scale, to, {}, def);
}
bool rotateTo(GameObject* o, Vec3 e, const TweenDef& def) {
    return tweens()->add(o, TweenKind::Rotate, e, {}, def);
}
bool shakePosition(GameObject* o, Vec3 a, const TweenDef& def) {
    return tweens()->add(o, TweenKind::ShakePosition, a, {}, def);
}
bool shakeScale(GameObject* o, Vec3 a, const TweenDef& def) {
    return tweens()->add(o, TweenKind::ShakeScale, a, {}, def);
}
// Repeats whatever def.loop says, because step() tests the kind as well.
bool pingPongScale(GameObject* o, Vec3 to, const TweenDef& def) {
    return tweens()->add(o, TweenKind::PingPongScale, to, {}, def);
}
void stopTweens(GameObject* o) {
    tweens()->stop(o);
}
int tweenCount(const GameObject* o) {
    return tweens()->count(o);
}

} // namespace eng
