/*
 * Holds the arithmetic and state of the memory games apart from engine objects, so cards are known
 * here only by index. A pairs turn runs through tap() once or twice and then resolve(), which
 * makes room for the next turn. An objective turn is a single pick(), with reset() turning
 * everything down again.
 */
#include "activities/words/MemoryRules.h"

#include <algorithm>

namespace memory {

int couplesFor(int numCouples, int touchables) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires: 12 asked
    // with 8 pictures gives 8, and -3 gives 0.
    return std::clamp(numCouples, 0, std::max(touchables, 0));
}

int columnsFor(int numColumnas) {
    return std::max(numColumnas, 1);
}

std::vector<eng::Vec3> dealPositions(int count, int columns, eng::Vec3 origin, float stepX, float stepY) {
    // Keeps the modulo below from dividing by zero.
    columns = columnsFor(columns);
    std::vector<eng::Vec3> out;
    eng::Vec3 p = origin;
    for (int i = 1; i <= count; ++i) {
        out.push_back(p);
        if (i % columns == 0)
            p = {origin.x, p.y - stepY, p.z};
        else
            p = {p.x + stepX, p.y, p.z};
    }
    return out;
}

int stars(int s, int f, int maxSuccess) {
    // The order of the tests decides: with 8 successes of 8, 3 fails pass the half test (4 <= 3 is
    // false) and earn 3 stars, while 4 fails give 2.
    if (f == 0) return 3;
    if (f > s) return 1;
    if (s * 0.5f <= f) return 2;
    if (s == maxSuccess) return 3;
    if (maxSuccess * 0.5f <= s) return 2;
    return s >= 1 ? 1 : 0;
}

bool MemoryBoard::isUp(int card) const {
    return std::find(up_.begin(), up_.end(), card) != up_.end();
}

MemoryBoard::Tap MemoryBoard::tap(int card) {
    // The range is tested before found(), which indexes without a check.
    if (!acceptsTaps() || card < 0 || card >= size() || up_.size() >= 2 || isUp(card) || found(card))
        return Tap::Refused;
    up_.push_back(card);
    if (up_.size() < 2) return Tap::FirstUp;
    return faces_[size_t(up_[0])] == faces_[size_t(up_[1])] ? Tap::Pair : Tap::NoPair;
}

void MemoryBoard::resolve() {
    if (up_.size() == 2 && faces_[size_t(up_[0])] == faces_[size_t(up_[1])]) {
        found_[size_t(up_[0])] = found_[size_t(up_[1])] = true;
        ++pairs_;
    }
    up_.clear();
}

int ObjectiveBoard::goal() const {
    return int(std::count(correct_.begin(), correct_.end(), true));
}

ObjectiveBoard::Pick ObjectiveBoard::pick(int card) {
    if (card < 0 || card >= int(correct_.size()) || up_[size_t(card)]) return Pick::Refused;
    if (!correct_[size_t(card)]) return Pick::Wrong;
    up_[size_t(card)] = true;
    return Pick::Right;
}

void ObjectiveBoard::reset() {
    std::fill(up_.begin(), up_.end(), false);
}

int ObjectiveBoard::foundCount() const {
    return int(std::count(up_.begin(), up_.end(), true));
}

bool countDownSoundPlays(float counterValue) {
    return counterValue < 10 && counterValue > 0;
}

} // namespace memory
