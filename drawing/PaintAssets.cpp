#include "drawing/PaintAssets.h"

#include <engine/Files.h>
#include <engine/Log.h>
#include <engine/Texture.h>

namespace paintassets {

std::shared_ptr<eng::Texture> texture(const std::string& path) {
    for (const std::string& dir : {eng::Files::contentDir(), eng::Files::assetsDir()}) {
        std::string full = eng::Files::join(dir, path);
        if (!dir.empty() && eng::Files::exists(full)) return eng::Texture::load(full);
    }
    eng::Log::warning("No se encuentra la imagen " + path);
    return nullptr;
}

} // namespace paintassets
