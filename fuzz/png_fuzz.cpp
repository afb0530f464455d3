// PNG and JPEG bytes: any end in no texture or a texture whose pixels read back (also scaled), never a
// crash, a hang or a read out of bounds.
#include "engine/Log.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// SDL keeps the text of its last error in a per-thread buffer it never frees: not a leak of ours.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setEcho(false), true);
    (void)quiet;
    // PNG and JPEG bytes only: the other formats are the image library's own.
    bool png = size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
    bool jpeg = size >= 4 && data[0] == 0xFF && data[1] == 0xD8;
    if (!png && !jpeg) return 0;
    std::vector<uint8_t> bytes(data, data + size);
    // Pictures too large to decode in a fuzzer's time are checked by their headers only.
    auto t = eng::Texture::decode(bytes);
    if (!t || size_t(t->width()) * size_t(t->height()) > 1u << 20) return 0;
    t->getPixel(0, 0);
    t->getPixel(t->width() - 1, t->height() - 1);
    // Shrunk and grown, through the scaler.
    for (auto [w, h] : {std::pair{t->width() / 3 + 1, t->height() / 2 + 1}, std::pair{t->width() + 7, 5}})
        if (auto s = eng::Texture::decodeAt(bytes, w, h)) s->getPixel(w - 1, h - 1);
    return 0;
}
