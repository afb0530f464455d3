#include "FollowedFinger.h"

namespace {
bool lifted(const eng::Touch& t) {
    return t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Cancelled;
}
} // namespace

void FollowedFinger::poll(const eng::Input& in, const Holding& holding, const Handle& handle) {
    // The followed finger's own phase first: it may lift in the frame another lands.
    if (finger_) {
        const eng::Touch* t = in.findTouch(*finger_);
        if (!t) {
            finger_.reset(); // taken off by a screen change
        } else if (t->phase != eng::TouchPhase::Began) {
            eng::Touch copy = *t;
            if (lifted(copy)) finger_.reset();
            handle(copy);
        }
    }
    for (const eng::Touch& t : in.touches()) {
        if (t.phase != eng::TouchPhase::Began) continue;
        if (finger_ && *finger_ != t.fingerId && holding && holding()) continue;
        finger_ = t.fingerId;
        eng::Touch copy = t;
        handle(copy);
    }
}
