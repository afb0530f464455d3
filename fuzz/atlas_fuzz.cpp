// Atlas data text: any bytes end in an atlas or an AtlasError, never a crash or a read out of bounds.
#include "engine/Atlas.h"
#include "engine/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    static const auto texture = std::make_shared<eng::Texture>(16, 16);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto atlas = eng::SpriteAtlas::build(texture, 1, text, "fuzz");
        for (auto& f : atlas->frames()) {
            // Every stored rectangle lies inside the texture.
            const auto& r = f.source;
            if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > texture->width() ||
                r.y + r.h > texture->height())
                __builtin_trap();
            atlas->find(f.name);
            for (int p : {-1, 0, 1, f.width() - 1, f.width(), f.height() - 1})
                atlas->readPixel(f.id, p, f.height() - 1 - p);
        }
    } catch (const eng::AtlasError&) {
    }
    return 0;
}
