// PNG and JPEG bytes: any end in no texture or a texture whose pixels read back (also scaled), never a
// crash, a hang or a read out of bounds; a part of a PNG read from its file likewise.
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PictureRegion.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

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
    if (png) {
        // A part of the file, read from disk a few rows at a time as the card grid reads its thumbnails,
        // shrunk and grown, and sliced by budgets from one byte up, each three times the last.
        static const struct TempFile {
            std::string path =
                (std::filesystem::temp_directory_path() / ("png-fuzz-" + std::to_string(::getpid()) + ".png"))
                    .string();
            ~TempFile() { std::remove(path.c_str()); }
        } file;
        const std::string& path = file.path;
        eng::Files::writeAtomic(path, bytes);
        auto whole = eng::pictureSize(path);
        if (whole && size_t(whole->w) * size_t(whole->h) <= 1u << 20) {
            eng::PixelRect part{whole->w / 4, whole->h / 3, whole->w - whole->w / 4, whole->h - whole->h / 3};
            for (auto [w, h] :
                 {std::pair{part.w / 2 + 1, part.h / 3 + 1}, std::pair{part.w + 3, part.h + 1}}) {
                std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
                eng::decodeRegionInto(path, part, w, h, out.data(), w * 4);
                eng::RegionSource source(path, part, w, h);
                bool ok = false;
                for (std::size_t budget = 1;; budget = budget * 3 + 1) {
                    std::size_t left = budget;
                    if (source.prepareInto(out.data(), w * 4, left, ok)) break;
                }
            }
        }
    }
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
