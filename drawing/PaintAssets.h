#pragma once
#include <memory>
#include <string>

namespace eng {
class Texture;
}

namespace paintassets {

// A picture named in screen data: a path under the content folder, else under the packaged assets;
// nullptr (logged with its name) when neither holds a readable picture.
std::shared_ptr<eng::Texture> texture(const std::string& path);

} // namespace paintassets

namespace eng {
class GameObject;
}

namespace paintassets {

// The texture an object shows and that painting may write: its mesh's texture, else its sprite's run-time
// texture; a sprite that shows an atlas picture first gets a copy of that picture of its own, so the
// shared atlas stays as it is. nullptr when the object shows no picture.
std::shared_ptr<eng::Texture> canvasTexture(eng::GameObject* o);

} // namespace paintassets
