#include "Layer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

Layer::~Layer() {
    release();
}

void Layer::release() {
    canvas_.reset();
    owner_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
    texture_.reset();
}

bool Layer::fit(const Canvas& screen) {
    const Canvas::View& v = screen.view();
    if (texture_ && v == view_) return false;
    release();
    view_ = v;
    x0_ = y0_ = x1_ = y1_ = 0;
    if (v.width <= 0 || v.height <= 0) return true;
    texture_ = std::make_shared<Texture>(v.width, v.height);
    texture_->filter = FilterMode::Point;
    if (!texture_->data()) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(texture_->data(), v.width, v.height, 32, v.width * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return true;
    // As the screen is drawn: inside the design area, blending.
    SDL_Rect area{int(std::lround(v.offset.x)), int(std::lround(v.offset.y)),
                  int(std::lround(v.design.x * v.scale)), int(std::lround(v.design.y * v.scale))};
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    owner_ = std::make_shared<int>(0);
    canvas_ = std::make_unique<Canvas>(renderer_, owner_, v);
    changed_ = true;
    return true;
}

void Layer::clear() {
    if (!texture_ || !texture_->data()) return;
    std::memset(texture_->data(), 0, texture_->byteCount());
    x0_ = y0_ = x1_ = y1_ = 0;
    changed_ = true;
}

void Layer::drew(Rect box) {
    if (!canvas_) return;
    SDL_RenderFlush(renderer_);
    Vec2 a = canvas_->toScreen(box.min), b = canvas_->toScreen(box.max);
    // A pixel more each side: rasterised edges reach into the pixels they touch.
    int x0 = std::max(0, int(std::floor(std::min(a.x, b.x))) - 1);
    int y0 = std::max(0, int(std::floor(std::min(a.y, b.y))) - 1);
    int x1 = std::min(view_.width, int(std::ceil(std::max(a.x, b.x))) + 1);
    int y1 = std::min(view_.height, int(std::ceil(std::max(a.y, b.y))) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    if (x1_ <= x0_ || y1_ <= y0_) {
        x0_ = x0, y0_ = y0, x1_ = x1, y1_ = y1;
    } else {
        x0_ = std::min(x0_, x0), y0_ = std::min(y0_, y0), x1_ = std::max(x1_, x1), y1_ = std::max(y1_, y1);
    }
    changed_ = true;
}

void Layer::show(Canvas& screen) {
    if (!texture_) return;
    if (changed_) {
        texture_->apply();
        changed_ = false;
    }
    if (x1_ <= x0_ || y1_ <= y0_) return;
    Vec2 px[4] = {{float(x0_), float(y1_)},
                  {float(x1_), float(y1_)},
                  {float(x1_), float(y0_)},
                  {float(x0_), float(y0_)}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = screen.toWorld(px[i]);
    screen.drawQuad(texture_.get(), corners, px, {1, 1, 1, 1});
}

} // namespace eng
