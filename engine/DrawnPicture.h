#pragma once
#include "Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// A picture made ready to draw: decoded with no more pixels than it covers on the screen, and the pixels
// per world unit that keep it at its size in the world.
struct DrawnPicture {
    std::shared_ptr<Texture> texture; // nullptr when the bytes are no picture
    float pixelsPerUnit = 1;
};

// The picture in `bytes` for a sprite drawn at `scale` (its object's scale). Its size in the sprite's units
// is its size in pixels, reduced (shape kept) when a box is given and it would be drawn larger than the box,
// in world units. It is decoded at the size that covers on the screen, never above its own size nor above the
// screen's: a JPEG by the decoder's scaled decode, other pictures reduced once after decoding.
DrawnPicture decodeForDrawing(const std::vector<std::uint8_t>& bytes, float scale = 1, Vec2 box = {});

} // namespace eng
