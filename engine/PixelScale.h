#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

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
// The same for rows that come a few at a time (a decoder worked on a slice a frame): push the source rows in
// order; each output row is written as soon as its source rows are in. The row pushed need stay valid only
// during the call: a copy is kept of it alone, and only when an output row still to come reads it.
class RowScaler {
public:
    RowScaler(int sw, int sh, int w, int h, uint8_t* out, int pitch);
    void push(const uint8_t* row);
    // The rows still to come go to `out` instead (the same picture, now at another address).
    void retarget(uint8_t* out, int pitch) {
        out_ = out;
        pitch_ = pitch;
    }
    bool done() const { return next_ >= h_; } // every output row written

private:
    int sw_, sh_, w_, h_, pitch_;
    uint8_t* out_;
    int next_ = 0, have_ = -1;  // the next output row; the last source row in
    std::vector<uint8_t> last_; // source row have_ when an output row still to come reads it
    std::vector<int> scratch_;
};

// The same for a picture held whole in memory, sw x sh pixels with rows inPitch bytes apart; copied as it
// is when the sizes match.
void scalePixels(const uint8_t* in, size_t inPitch, int sw, int sh, uint8_t* out, int pitch, int w, int h);

} // namespace eng
