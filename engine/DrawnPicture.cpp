/*
 * Works out one factor k from the picture's header, before any pixel is decoded, by combining box,
 * object scale and output size, and then decodes in full or at the reduced size.
 */
#include "DrawnPicture.h"

#include "Engine.h"
#include "Render.h"
#include "Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

DrawnPicture decodeForDrawing(const std::vector<std::uint8_t>& bytes, float scale, Vec2 box) {
    DrawnPicture out;
    auto header = Texture::readHeader(bytes);
    if (!header || header->width < 1 || header->height < 1 || header->width > Texture::kMaxSide ||
        header->height > Texture::kMaxSide) {
        out.texture = Texture::decode(bytes); // logs why
        return out;
    }
    const double w = double(header->width), h = double(header->height);
    const double drawn = scale > 0 ? double(scale) : 1.0;
    double fit = 1;
    // A 400 x 200 picture at scale 2 in a 400 x 400 box gets fit = min(1, 400/800, 400/400) = 0.5.
    if (box.x > 0 && box.y > 0)
        fit = std::min({1.0, double(box.x) / (w * drawn), double(box.y) / (h * drawn)});
    double k = fit * drawn;
    auto* engine = Engine::currentOrNull();
    auto* r = engine ? engine->system<RenderSystem>() : nullptr;
    if (r && r->outputWidth() > 0 && r->outputHeight() > 0) {
        double pixels = double(r->worldToScreen({1, 0}).x - r->worldToScreen({0, 0}).x);
        if (pixels > 0) k *= pixels;
        k = std::min({k, double(r->outputWidth()) / w, double(r->outputHeight()) / h});
    }
    k = std::min(k, 1.0);
    int dw = std::max(1, int(std::lround(w * k))), dh = std::max(1, int(std::lround(h * k)));
    if (dw >= header->width && dh >= header->height) {
        out.texture = Texture::decode(bytes);
        out.pixelsPerUnit = float(1 / fit);
        return out;
    }
    out.texture = Texture::decodeAt(bytes, dw, dh);
    // Makes up for the lost pixels: 400 wide with fit 0.5, decoded 100 wide, gives 100 / 200 =
    // 0.5, so it still spans 200 units.
    out.pixelsPerUnit = float(double(dw) / (w * fit));
    return out;
}

} // namespace eng
