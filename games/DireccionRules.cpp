/*
 * Plain functions without state that normalise angles, compare directions and choose which birds
 * to hide.
 */
#include "games/DireccionRules.h"

#include <algorithm>
#include <cmath>

namespace direccion {

float turned(float angle, float by) {
    // fmod keeps the sign: -45 stays -45 and becomes 315 below, while 405 becomes 45.
    float a = std::fmod(angle + by, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

bool faces(float arrow, float bird) {
    int a = int(std::floor(arrow));
    int b = int(std::floor(bird));
    if (a == 0) return b >= -2 && b <= 4;
    return b >= 170 && b <= 190;
}

std::vector<bool> hiddenBirds(int birds, const Draw& rnd) {
    std::vector<bool> hidden(size_t(std::max(birds, 0)), false);
    int shown = birds;
    for (int k = 0; k < 4; ++k) {
        int b = rnd(0, birds);
        // A repeated draw is used up without effect, so fewer than four birds may be hidden.
        if (birds <= 0 || hidden[size_t(b)]) continue;
        if (shown == 1) continue;
        hidden[size_t(b)] = true;
        --shown;
    }
    return hidden;
}

} // namespace direccion
