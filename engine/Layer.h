#pragma once
#include "Render.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// A picture of the output's size that is drawn into now and then and shown on every frame as one copy (a
// pile of finished strokes): what it holds costs nothing more to show however much it is. Drawn in
// software, as the offscreen renderer draws.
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
    // The part drawn into, as one copy.
    void show(Canvas& screen);

private:
    void release();

    std::shared_ptr<Texture> texture_;
    SDL_Surface* surface_ = nullptr; // over the texture's pixels
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<void> owner_;
    std::unique_ptr<Canvas> canvas_;
    Canvas::View view_;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0; // output pixels drawn into
    bool changed_ = false;
};

} // namespace eng
