#include "Gesture.h"

#include "Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void twoFingerGesture(Engine& e, Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, float seconds) {
    auto* in = e.system<Input>();
    if (!in) return;
    // Script fingers 1 and 2: finger 0 would stand for the mouse. As real fingers do, they land and lift
    // one frame apart: the first lands first and lifts last.
    in->scriptPress(a0, 1);
    e.frame();
    in->scriptPress(b0, 2);
    e.frame();
    float step = e.deltaTime() > 0 ? e.deltaTime() : 1.0f / 60;
    int frames = std::max(1, int(std::ceil(seconds / step)));
    for (int i = 1; i <= frames; ++i) {
        float t = float(i) / float(frames);
        in->scriptMove(a0 + (a1 - a0) * t, 1);
        in->scriptMove(b0 + (b1 - b0) * t, 2);
        e.frame();
    }
    in->scriptRelease(2);
    e.frame();
    in->scriptRelease(1);
    e.frame();
}

} // namespace eng
