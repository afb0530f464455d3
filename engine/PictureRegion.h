#pragma once
#include "Atlas.h"

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Width and height of the picture file at `path`, from its header; nullopt when it is no readable
// PNG, JPEG, GIF or BMP.
std::optional<PixelRect> pictureSize(const std::string& path);

// Decodes the part `region` (inside the picture) of the picture file at `path` into w x h RGBA8 rows
// `pitch` bytes apart, scaled smoothly when w x h is not the region's size. A plain 8-bit PNG is read a
// few kilobytes at a time and only the region's rows are kept, so a small part of a big atlas costs
// little memory; other pictures are decoded whole first. false (logged) when it cannot be done.
bool decodeRegionInto(const std::string& path, PixelRect region, int w, int h, uint8_t* out, int pitch);

} // namespace eng
