#include "PictureRegion.h"
#include "Files.h"
#include "Log.h"
#include "PixelScale.h"
#include "Texture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

// A regular file no bigger than the reader takes, opened for reading; nullptr otherwise (logged).
std::FILE* openRegular(const std::string& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(st)) {
        Log::warning("Picture: cannot read " + path);
        return nullptr;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > Files::kMaxReadBytes) {
        Log::warning("Picture: " + path + " is too big to read");
        return nullptr;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) Log::warning("Picture: cannot open " + path);
    return f;
}

// The region's rows of a picture whose rows `source` gives, cropped, into w x h (scaled when it differs).
struct Crop {
    ScaleRowFn source;
    void* ctx;
    PixelRect region;
    static const uint8_t* row(void* c, int y) {
        auto* k = static_cast<Crop*>(c);
        return k->source(k->ctx, k->region.y + y) + size_t(k->region.x) * 4;
    }
};

void cropInto(Crop& crop, int w, int h, uint8_t* out, int pitch, void* scratch) {
    if (w == crop.region.w && h == crop.region.h) {
        for (int y = 0; y < h; ++y)
            std::memcpy(out + size_t(y) * size_t(pitch), Crop::row(&crop, y), size_t(w) * 4);
        return;
    }
    scaleRows(crop.region.w, crop.region.h, w, h, Crop::row, &crop, out, pitch, scratch);
}

bool inside(PixelRect r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= width - r.w && r.y <= height - r.h;
}

// What a streamed PNG read holds; freed by its owner whatever way the read ends.
struct PngJob {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* rows = nullptr; // two full rows, used in turn
    void* scratch = nullptr;
    int rowBytes = 0, next = 0;
    char why[160] = "";
    ~PngJob() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::free(rows);
        std::free(scratch);
        if (file) std::fclose(file);
    }
};

void onPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->why, sizeof job->why, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep data, size_t n) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (std::fread(data, 1, n, job->file) != n) png_error(png, "the file ends early");
}

const uint8_t* nextPngRow(void* ctx, int y) {
    auto* job = static_cast<PngJob*>(ctx);
    while (job->next <= y) {
        png_read_row(job->png, job->rows + size_t(job->next & 1) * size_t(job->rowBytes), nullptr);
        ++job->next;
    }
    return job->rows + size_t(y & 1) * size_t(job->rowBytes);
}

enum class PngRead { Done, Failed, NotPlain };

// The streamed read, between setjmp and any longjmp: nothing here has a destructor.
PngRead readPngRegion(PngJob& job, PixelRect region, int w, int h, uint8_t* out, int pitch) {
    if (setjmp(png_jmpbuf(job.png))) return PngRead::Failed;
    png_set_read_fn(job.png, &job, readPngBytes);
    png_read_info(job.png, job.info);
    int width = int(png_get_image_width(job.png, job.info));
    int height = int(png_get_image_height(job.png, job.info));
    int colour = png_get_color_type(job.png, job.info);
    // The same pictures the whole-atlas reader decodes itself: 8 bits, colour, no colour-space chunks.
    if (png_get_bit_depth(job.png, job.info) != 8 ||
        (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_PALETTE && colour != PNG_COLOR_TYPE_RGBA) ||
        png_get_interlace_type(job.png, job.info) != PNG_INTERLACE_NONE ||
        png_get_valid(job.png, job.info, PNG_INFO_gAMA | PNG_INFO_iCCP | PNG_INFO_cHRM))
        return PngRead::NotPlain;
    if (!inside(region, width, height)) {
        std::snprintf(job.why, sizeof job.why, "the part asked for lies outside the %dx%d picture", width,
                      height);
        return PngRead::Failed;
    }
    bool alpha = colour == PNG_COLOR_TYPE_RGBA || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
    png_set_expand(job.png);
    if (!alpha) png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(job.png, job.info);
    job.rowBytes = int(png_get_rowbytes(job.png, job.info));
    if (job.rowBytes != width * 4) return PngRead::NotPlain;
    job.rows = static_cast<uint8_t*>(std::malloc(size_t(job.rowBytes) * 2));
    job.scratch = std::malloc(scaleScratchBytes(region.w, w));
    if (!job.rows || !job.scratch) {
        std::snprintf(job.why, sizeof job.why, "no memory");
        return PngRead::Failed;
    }
    Crop crop{nextPngRow, &job, region};
    cropInto(crop, w, h, out, pitch, job.scratch);
    // The rows below the region are never read.
    return PngRead::Done;
}

// Any picture: decoded whole, then cut.
bool decodeWholeThenCut(const std::string& path, PixelRect region, int w, int h, uint8_t* out, int pitch) {
    auto picture = Texture::load(path, true);
    if (!picture) return false;
    if (!inside(region, picture->width(), picture->height())) {
        Log::warning("Picture: the part asked for lies outside " + path);
        return false;
    }
    struct Whole {
        const uint8_t* base;
        size_t pitch;
        static const uint8_t* row(void* ctx, int y) {
            auto* s = static_cast<Whole*>(ctx);
            return s->base + size_t(y) * s->pitch;
        }
    } whole{picture->data(), size_t(picture->width()) * 4};
    std::vector<int> scratch((scaleScratchBytes(region.w, w) + sizeof(int) - 1) / sizeof(int) + 1);
    Crop crop{Whole::row, &whole, region};
    cropInto(crop, w, h, out, pitch, scratch.data());
    return true;
}

} // namespace

std::optional<PixelRect> pictureSize(const std::string& path) {
    std::FILE* f = openRegular(path);
    if (!f) return std::nullopt;
    std::vector<uint8_t> head(64 * 1024);
    head.resize(std::fread(head.data(), 1, head.size(), f));
    std::fclose(f);
    auto header = Texture::readHeader(head);
    if (!header && head.size() == 64 * 1024) {
        // A JPEG whose frame header comes late.
        if (auto bytes = Files::readBytes(path)) header = Texture::readHeader(*bytes);
    }
    if (!header || header->width <= 0 || header->height <= 0 || header->width > Texture::kMaxSide ||
        header->height > Texture::kMaxSide) {
        Log::warning("Picture: " + path + " is no picture that can be shown");
        return std::nullopt;
    }
    return PixelRect{0, 0, int(header->width), int(header->height)};
}

bool decodeRegionInto(const std::string& path, PixelRect region, int w, int h, uint8_t* out, int pitch) {
    if (w < 1 || h < 1 || region.w < 1 || region.h < 1 || !out || pitch < w * 4) return false;
    PngRead result = PngRead::NotPlain;
    {
        PngJob job;
        job.file = openRegular(path);
        if (!job.file) return false;
        static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        uint8_t head[8];
        if (std::fread(head, 1, 8, job.file) == 8 && std::memcmp(head, sig, 8) == 0) {
            job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning);
            job.info = job.png ? png_create_info_struct(job.png) : nullptr;
            if (!job.info) {
                Log::warning("Picture: no memory to read " + path);
                return false;
            }
            png_set_sig_bytes(job.png, 8);
            result = readPngRegion(job, region, w, h, out, pitch);
            if (result == PngRead::Failed) {
                Log::warning("Picture: cannot decode " + path + ": " + job.why);
                return false;
            }
        }
    }
    return result == PngRead::Done || decodeWholeThenCut(path, region, w, h, out, pitch);
}

} // namespace eng
