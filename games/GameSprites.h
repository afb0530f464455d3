#pragma once
#include <engine/Math.h>
#include <engine/Object.h>

#include <string>

// Sprite look of game objects by name and colour.
namespace gamesprites {

// Shows the picture of that name on the object's sprite; logs a missing picture.
void show(eng::GameObject* o, const std::string& name);
// Shows the picture with that id of the object's sprite collection.
void showId(eng::GameObject* o, int id);
std::string name(const eng::GameObject* o);
eng::Color color(const eng::GameObject* o);
void setColor(eng::GameObject* o, eng::Color c);
// Switches every collider of the object.
void setColliders(eng::GameObject* o, bool on);

} // namespace gamesprites
