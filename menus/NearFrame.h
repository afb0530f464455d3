#pragma once

// Tiles of a scroll area that exist only near its frame: a row is made one row before it shows and let
// go only farther out than one swipe can carry it (more than the screen's height), so the tile under a
// finger is never taken away. `out` is how far a tile lies out of the frame (negative inside), `step` a
// row's height.
struct NearFrame {
    static constexpr int kRowsNear = 1, kRowsKept = 4;
    static bool makes(float out, float step) { return out < step * kRowsNear; }
    // For tiles that are filled and shown in the frame they are made, before it is drawn: made only
    // once they reach into the frame.
    static bool reaches(float out) { return out < 0; }
    static bool letsGo(float out, float step) { return out > step * kRowsKept; }
};
