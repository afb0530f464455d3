/*
 * Supplies textures for painting, either loaded from a path or taken from an object in a form that
 * can be written to.
 */
#include "drawing/PaintAssets.h"

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Mesh.h>
#include <engine/Object.h>
#include <engine/Sprite.h>
#include <engine/Texture.h>

namespace paintassets {

std::shared_ptr<eng::Texture> texture(const std::string& path) {
    for (const std::string& dir : {eng::Files::contentDir(), eng::Files::assetsDir()}) {
        // The first folder that has the path decides: its load result is returned and the next
        // folder is not tried.
        std::string full = eng::Files::join(dir, path);
        if (!dir.empty() && eng::Files::exists(full)) return eng::Texture::load(full);
    }
    eng::Log::warning("No se encuentra la imagen " + path);
    return nullptr;
}

std::shared_ptr<eng::Texture> canvasTexture(eng::GameObject* o) {
    if (!o) return nullptr;
    if (auto* m = o->getComponent<eng::MeshRenderer>(); m && m->texture) return m->texture;
    auto* s = o->getComponent<eng::Sprite>();
    if (!s) return nullptr;
    if (s->runtimeTexture()) return s->runtimeTexture();
    const eng::SpriteFrame* f = s->frame();
    // A rotated atlas frame is refused, since the plain rectangle copy below would not turn it
    // upright.
    if (!f || !s->atlas() || !s->atlas()->texture() || f->rotated) return nullptr;
    auto copy = std::make_shared<eng::Texture>(f->source.w, f->source.h);
    copy->setPixels(0, 0, f->source.w, f->source.h,
                    s->atlas()->texture()->getPixels(f->source.x, f->source.y, f->source.w, f->source.h));
    copy->apply();
    // Passing on the atlas's pixels per unit keeps the picture at its scale.
    s->setTexture(copy, s->atlas()->pixelsPerUnit());
    return copy;
}

} // namespace paintassets
