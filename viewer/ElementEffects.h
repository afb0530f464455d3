#pragma once
#include "engine/Object.h"
#include "engine/Tween.h"

#include <string>

// Small tween shorthands shared by the element behaviours.
namespace fx {
// Scales x and y to `s` (z kept), with an optional completion handler on the object itself.
inline bool scaleXY(eng::GameObject* o, float s, float time, eng::Ease ease, float delay = 0,
                    const std::string& onComplete = "") {
    if (!o) return false;
    eng::TweenDef def;
    def.time = time;
    def.ease = ease;
    def.delay = delay;
    def.onComplete = onComplete;
    return eng::scaleTo(o, {s, s, o->localScale().z}, def);
}
} // namespace fx
