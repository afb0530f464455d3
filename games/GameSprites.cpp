/*
 * Reads and changes the picture, colour and touchability of game objects. The sprite or colliders
 * are looked up on each call, so no state is kept here. A null object or one without a sprite is
 * skipped; the readers then answer with an empty name or a default colour.
 */
#include "games/GameSprites.h"

#include <engine/Collider.h>
#include <engine/Log.h>
#include <engine/Sprite.h>

namespace gamesprites {

void show(eng::GameObject* o, const std::string& name) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    // A null o also ends here, so o->path() below is valid.
    if (!s) return;
    if (!s->setSprite(name)) eng::Log::warning("No existe la imagen \"" + name + "\" en " + o->path());
}

void showId(eng::GameObject* o, int id) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->setSprite(id);
}

std::string name(const eng::GameObject* o) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    return s ? s->spriteName() : std::string();
}

eng::Color color(const eng::GameObject* o) {
    auto* s = o ? o->getComponent<eng::Sprite>() : nullptr;
    return s ? s->color : eng::Color{};
}

void setColor(eng::GameObject* o, eng::Color c) {
    if (auto* s = o ? o->getComponent<eng::Sprite>() : nullptr) s->color = c;
}

void setColliders(eng::GameObject* o, bool on) {
    if (!o) return;
    for (auto* c : o->getComponents<eng::Collider>())
        c->enabled = on;
}

} // namespace gamesprites
