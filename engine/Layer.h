#pragma once
#include "Render.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// A picture of the output's size that is drawn into now and then and shown on every frame (a pile of
// finished strokes): what it holds costs nothing more to show however much it is. Drawn in software, as
// the offscreen renderer draws. On a software screen whose pixels meet the world's exactly, once what is
// drawn beneath it has stayed the same for a frame, the output beneath is read back once and the layer
// is blended over that copy: the frame then copies the result without blending, and leaves undrawn what it
// hides. Otherwise it is shown by tiles: empty ones are skipped, those with no see-through pixel are
// copied without blending and only the rest are blended.
class Layer {
public:
    Layer() = default;
    ~Layer();
    // A copy (of a copied object) starts empty, to be drawn into again.
    Layer(const Layer&) : Layer() {}
    Layer& operator=(const Layer& o) {
        if (this != &o) release();
        return *this;
    }

    // Fits the layer to the output `screen` draws onto; true when it was emptied by that (first use, or the
    // output's size or letter-box changed) and what it held must be drawn again.
    bool fit(const Canvas& screen);
    void clear();
    // Draws into the layer at once, in the screen's world units; null until fitted. Tell the layer each
    // world box drawn into.
    Canvas* canvas() { return canvas_.get(); }
    void drew(Rect worldBox);
    // The part drawn into.
    void show(Canvas& screen);

private:
    static constexpr int kTile = 16; // output pixels a side
    enum class Fill : uint8_t { Empty, Solid, Mixed };
    // Output pixels x0..x1, y0..y1 of tiles shown alike: copied when solid, else blended.
    struct Run {
        int x0, y0, x1, y1;
        bool solid;
    };
    void release();
    // Finds again the fill of the tiles drawn into since the last time, and the runs they make.
    void sortTiles();
    Fill fillOf(int col, int row) const;
    // True when the frame shows the layer composed over what lies beneath; otherwise asks, once what is
    // beneath holds still, for it to be read back.
    bool composed(Canvas& screen);
    // The layer blended over the copy of what lies beneath, where either changed.
    void compose();

    std::shared_ptr<Texture> texture_;
    SDL_Surface* surface_ = nullptr; // over the texture's pixels
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<void> owner_;
    std::unique_ptr<Canvas> canvas_;
    Canvas::View view_;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;     // output pixels drawn into
    int dx0_ = 0, dy0_ = 0, dx1_ = 0, dy1_ = 0; // and those drawn into since the tiles were sorted
    bool changed_ = false;
    // Whole output pixels map to world units and back exactly, so tiles meet without a seam.
    bool exact_ = false;
    int cols_ = 0, rows_ = 0;
    std::vector<Fill> tiles_;
    std::vector<Run> runs_;

    // The design area in output pixels, where the layer draws.
    int ax0_ = 0, ay0_ = 0, ax1_ = 0, ay1_ = 0;
    DrawList below_;                 // what the last frame drew before the layer
    std::shared_ptr<Texture> under_; // the output beneath, read back
    uint64_t asked_ = 0;             // under_'s version when a read was asked for; 0: none
    bool underRead_ = false;         // under_ holds what below_ draws
    std::shared_ptr<Texture> over_;  // the layer blended over under_
    SDL_Surface* overSurface_ = nullptr;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0; // output pixels of over_ to compose again
};

} // namespace eng
