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
