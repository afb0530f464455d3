#pragma once
#include "Object.h"

#include <string>
#include <vector>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    OutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    Punch,
};

float applyEase(Ease ease, float t);

enum class Loop { None, PingPong, Restart };

// A tween's settings; the defaults are the library's defaults.
struct TweenDef {
    float time = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutExpo;
    Loop loop = Loop::None;
    bool local = false;               // move in the parent's space instead of the world's
    std::string onComplete;           // handler name, called when the tween ends
    Ref<GameObject> onCompleteTarget; // defaults to the tweened object
};

enum class TweenKind { Move, MovePath, Scale, Rotate, ShakePosition, ShakeScale, PingPongScale };

// Each returns false when the request was dropped (an identical tween still runs on the object).
bool moveTo(GameObject* o, Vec3 to, const TweenDef& def = {});
bool moveAlong(GameObject* o, std::vector<Vec3> path, const TweenDef& def = {});
bool scaleTo(GameObject* o, Vec3 to, const TweenDef& def = {});
bool rotateTo(GameObject* o, Vec3 euler, const TweenDef& def = {});
bool shakePosition(GameObject* o, Vec3 amount, const TweenDef& def = {});
bool shakeScale(GameObject* o, Vec3 amount, const TweenDef& def = {});
// Scales between the current scale and `to` for ever (until stopped or the object goes).
bool pingPongScale(GameObject* o, Vec3 to, const TweenDef& def = {});

void stopTweens(GameObject* o);
int tweenCount(const GameObject* o);

} // namespace eng
