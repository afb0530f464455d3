#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Smooth (bilinear) scaling of RGBA8 pictures, fed a source row at a time so that a decoder can hand its
// rows over as they come and no whole-size copy is ever made.
//
// `row(ctx, y)` gives source row y (sw pixels); rows are asked for in nondecreasing order and only the
// last two returned need to stay valid. The code between the calls holds nothing to destroy, so a row
// source may leave it with longjmp. `scratch` is scaleScratchBytes(sw, w) bytes, suitably aligned for int.
using ScaleRowFn = const uint8_t* (*)(void* ctx, int y);
size_t scaleScratchBytes(int sw, int w);
void scaleRows(int sw, int sh, int w, int h, ScaleRowFn row, void* ctx, uint8_t* out, int pitch,
               void* scratch);
// The same for a picture held whole in memory, sw x sh pixels with rows inPitch bytes apart; copied as it
// is when the sizes match.
void scalePixels(const uint8_t* in, size_t inPitch, int sw, int sh, uint8_t* out, int pitch, int w, int h);

} // namespace eng
