#pragma once
#include <engine/Input.h>

#include <functional>
#include <optional>

// One finger at a time, whoever rests a hand on the screen: the first finger down is followed; a later
// one takes over while the followed finger holds nothing (its old press is dropped, neither clicked nor
// released), and is ignored while the followed finger carries a piece or draws. The mouse is a finger.
class FollowedFinger {
public:
    using Holding = std::function<bool()>;
    using Handle = std::function<void(const eng::Touch&)>;
    // Hands this frame's touches of the followed finger to handle, in order; holding is asked when a
    // new finger lands.
    void poll(const eng::Input& in, const Holding& holding, const Handle& handle);
    // Forgets the followed finger; it is not seen again until it lands anew.
    void reset() { finger_.reset(); }
    bool following() const { return finger_.has_value(); }
    std::optional<int> finger() const { return finger_; }

private:
    std::optional<int> finger_;
};
