/*
 * Holds pictures as packed RGBA rows that can be made late, from encoded file bytes, a pixel
 * source or a remake function. decode() checks the header and keeps suitable PNG and JPEG bytes
 * encoded; loadPixels() turns them into pixels on demand. gpu() uploads the pixels, or decodes
 * straight into a streaming texture, whenever its version lags behind, and then frees pixels that
 * can be made again. Reading or writing single pixels keeps them in memory for good and releases
 * the source.
 */
#include "Texture.h"
#include "Files.h"
#include "Jpeg.h"
#include "Library.h"
#include "Log.h"
#include "PixelScale.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

// The build names the file of the library it compiled against.
#ifndef PUPITRE_SDL2_IMAGE_FILE
#define PUPITRE_SDL2_IMAGE_FILE "libSDL2_image-2.0.so.0"
#endif

namespace eng {
namespace {
// SDL_image's functions, from the library opened when a picture first needs it (GIF and BMP pictures,
// PNG and JPEG files the engine's own decoders leave, writing PNG); nullptr without it.
struct ImageApi {
    decltype(&IMG_LoadTyped_RW) loadTyped;
    decltype(&IMG_SavePNG_RW) savePng;
};

const ImageApi* sdlImage() {
    return Library::functions<ImageApi>(PUPITRE_SDL2_IMAGE_FILE, "SDL_image", [](Library& lib, ImageApi& a) {
        return lib.bind(a.loadTyped, "IMG_LoadTyped_RW") && lib.bind(a.savePng, "IMG_SavePNG_RW");
    });
}

// Clamps first, so that a value outside 0..1 cannot wrap around in the byte; 0.5 gives 127.5 and
// rounds to 128.
uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Writes into a growing byte vector for IMG_SavePNG_RW.
struct VectorWriter {
    // Returns the number of items, not bytes, as SDL expects; a smaller number would count as a
    // failed write.
    static size_t write(SDL_RWops* ctx, const void* data, size_t size, size_t num) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        auto* p = static_cast<const uint8_t*>(data);
        out->insert(out->end(), p, p + size * num);
        return num;
    }
    static Sint64 size(SDL_RWops*) { return -1; }
    static Sint64 seek(SDL_RWops*, Sint64, int) { return -1; }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Frees only the SDL_RWops made in encodePNG(); the vector behind it belongs to the caller and
    // lives on.
    static int close(SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    }
};

std::string& currentSource() {
    static std::string name;
    return name;
}

// Counts from 1, so no texture gets uid 0.
uint64_t nextUid() {
    static uint64_t n = 0;
    return ++n;
}

// Each byte is widened before its shift: a top byte of 0x80 or more would otherwise run into the
// sign bit of an int.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What the chunks of PNG bytes say. A PNG whose chunks do not fit the file, or whose critical chunks fail
// their check sums, is broken: decoders read past its end. A whole one can wait to be decoded when it
// has 8 bits a channel in colour and no colour-space chunks to apply.
struct PngShape {
    bool png = false, whole = false, deferrable = false;
    int width = 0, height = 0;
};

PngShape pngShape(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngShape shape;
    // Returning with png still false tells decode() that this is another format; once png is true
    // and whole is not, the PNG is damaged.
    if (b.size() < 8 || std::memcmp(b.data(), sig, 8) != 0) return shape;
    shape.png = true;
    size_t at = 8;
    bool header = false, data = false, plain = true;
    // A chunk takes 12 bytes besides its body: 4 of length, 4 of type and 4 of check sum.
    while (at + 12 <= b.size()) {
        uint32_t len = be32(&b[at]);
        // Compared by subtraction, which cannot wrap because the loop condition leaves at least 12
        // bytes; adding a huge length to the position could.
        if (len > b.size() - at - 12) return shape;
        const uint8_t* type = &b[at + 4];
        const uint8_t* body = type + 4;
        // A capital first letter marks a critical chunk: 'I' of IHDR is 0x49, without bit 0x20,
        // while 'g' of gAMA is 0x67, with it.
        bool critical = (type[0] & 0x20) == 0;
        // The check sum covers type and body but not the length field, hence len + 4 from the type
        // on.
        uLong crc = crc32(crc32(0L, Z_NULL, 0), type, uInt(len + 4));
        if (crc != be32(body + len)) {
            if (critical) return shape;
            // A damaged optional chunk does not break the picture, but it rules out deferring:
            // readPngRows() uses chunks without checking their sums.
            plain = false;
        }
        auto is = [&](const char* t) { return std::memcmp(type, t, 4) == 0; };
        if (!header) {
            // The header must come first with its 13 bytes, which also makes the reads up to
            // body[9] below stay inside the chunk.
            if (!is("IHDR") || len != 13) return shape;
            shape.width = int(be32(body));
            shape.height = int(be32(body + 4));
            uint8_t depth = body[8], colour = body[9];
            if (shape.width <= 0 || shape.height <= 0 || shape.width > 16384 || shape.height > 16384)
                return shape;
            // Colour types 2, 3 and 6 are RGB, palette and RGB with alpha; grey pictures and other
            // depths are left to SDL_image.
            plain = plain && depth == 8 && (colour == 2 || colour == 3 || colour == 6);
            header = true;
        } else if (is("gAMA") || is("iCCP") || is("cHRM")) {
            plain = false;
        } else if (is("IDAT")) {
            data = true;
        } else if (is("IEND")) {
            // An end chunk without any image data before it does not make the picture whole.
            shape.whole = data;
            shape.deferrable = data && plain;
            return shape;
        }
        // From the first chunk at 8, an IHDR of 13 bytes leads to the next chunk at 8 + 12 + 13 =
        // 33.
        at += 12 + len;
    }
    // The bytes ran out before IEND, so whole is still false.
    return shape;
}

// libpng's errors end the decode (the caller reports it); its warnings are of no use here.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) {
    // Jumps back to the setjmp in readPngRows(), which then returns false. An error handler of
    // libpng must not return.
    png_longjmp(png, 1);
}
void pngWarned(png_structp, png_const_charp) {}

struct PngBytes {
    const uint8_t* at;
    std::size_t left;
};
void readPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<PngBytes*>(png_get_io_ptr(png));
    // png_error() does not come back, so the copy below never reads past the end of the bytes.
    if (n > in->left) png_error(png, "cut short");
    std::memcpy(out, in->at, n);
    in->at += n;
    in->left -= n;
}

bool readPngRows(png_structp png, png_infop info, PngBytes& in, int w, int h, uint8_t* out, int pitch) {
    // Errors in the libpng calls below land here by longjmp, which runs no destructors: keep
    // objects that own something out of this function. The caller holds and frees png and info.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &in, readPngBytes);
    // The chunks' check sums were verified before (pngShape): neither they nor the Adler-32 sum of the
    // inflated rows, which alone cost as much as inflating them, are computed again.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    // The output was sized for w by h, so a picture of any other size would write outside it.
    if (int(png_get_image_width(png, info)) != w || int(png_get_image_height(png, info)) != h) return false;
    // Expands a palette to RGB and a transparency chunk to alpha; together with the filler, which
    // adds alpha 255 where there is none, each pixel ends up as 4 bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checks the outcome of the conversions before any row is written: a width of 100 must give
    // rows of 400 bytes.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) return false;
    // An interlaced picture takes 7 passes over the same rows, each adding pixels to what the
    // earlier ones left there, so the rows must stay in place between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y)
            png_read_row(png, out + std::size_t(y) * std::size_t(pitch), nullptr);
    return true;
}

// Decodes PNG bytes whose chunks pngShape found whole and plain as RGBA rows `pitch` bytes apart.
bool decodePngInto(const std::vector<uint8_t>& bytes, int w, int h, uint8_t* out, int pitch) {
    PngBytes in{bytes.data(), bytes.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && readPngRows(png, info, in, w, h, out, pitch);
    // Reached after success and failure alike, since the error jump ends inside readPngRows().
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// The surface borrows the texture's bytes without copying them: it must not outlive the texture,
// and freeing it leaves the pixels alone.
SDL_Surface* surfaceOf(const Texture& t) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.data()), t.width(), t.height(), 32,
                                              t.width() * 4, SDL_PIXELFORMAT_RGBA32);
}
} // namespace

// Sources nest like a stack: each keeps the name it replaced and its destructor puts it back, so
// they must end in reverse order, as local variables do.
Texture::Source::Source(std::string name) : previous_(std::move(currentSource())) {
    currentSource() = std::move(name);
}
Texture::Source::~Source() {
    currentSource() = std::move(previous_);
}
const std::string& Texture::Source::current() {
    return currentSource();
}
std::string Texture::Source::suffix() {
    return currentSource().empty() ? std::string() : " (" + currentSource() + ")";
}

// A size of zero or less gives an empty 0 x 0 texture without pixels, which the factories below
// use as a shell to fill in. Otherwise the pixels start transparent.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), uid_(nextUid()) {
    if (width_ > 0 && height_ > 0)
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows with padding are refused, because pixel access and uploads take every row to be exactly
    // width * 4 bytes.
    if (!surface_ || surface_->pitch != width_ * 4) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
    }
    data_ = surface_ ? static_cast<uint8_t*>(surface_->pixels) : nullptr;
    if (data_) std::memset(data_, 0, byteCount());
}

Texture::~Texture() {
    // An expired owner means the renderer is gone and has freed its textures, so gpu_ would
    // dangle.
    if (gpu_ && !gpuOwner_.expired()) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Makes the pixels if they are missing. With keep they stay and the source is released; without it
// dropPixels() may free them later. False means there is no source or no memory; a failed decode
// still returns true, with transparent pixels.
bool Texture::loadPixels(bool keep) const {
    if (!data_) {
        if (!encoded_ && !pixelSource_ && !remake_) return false;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_ || surface_->pitch != width_ * 4) {
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            Log::error("Texture: no memory for " + std::to_string(width_) + " x " + std::to_string(height_) +
                       (origin_.empty() ? "" : " (" + origin_ + ")"));
            return false;
        }
        data_ = static_cast<uint8_t*>(surface_->pixels);
        // A picture that does not decode (or remake) after all stays transparent.
        if (encoded_ || pixelSource_ ? !decodeEncodedInto(data_, width_ * 4) : !remakeInto(data_)) {
            std::memset(data_, 0, byteCount());
            Log::error("Texture: cannot decode image of " + std::to_string(width_) + " x " +
                       std::to_string(height_) + (origin_.empty() ? "" : " (" + origin_ + ")"));
            // Releases the source that failed, so the same decode is not tried and logged again at
            // each use.
            keep = true;
        }
    }
    if (keep) {
        readable_ = true;
        const_cast<Texture*>(this)->encoded_.reset();
        const_cast<Texture*>(this)->remake_ = nullptr;
        const_cast<Texture*>(this)->pixelSource_ = nullptr;
    }
    return true;
}

// Writes width_ by height_ RGBA pixels to out, which may be the texture's own memory or a locked
// renderer texture. A pixel source goes before encoded bytes.
bool Texture::decodeEncodedInto(uint8_t* out, int pitch) const {
    // Messages during a late decode name the file the picture came from, though the Source of its
    // loading has ended.
    Source named(origin_);
    if (pixelSource_) {
        // A budget without limit: the caller needs the whole picture now, not a slice.
        std::size_t all = SIZE_MAX;
        return pixelSource_->prepare(all) && pixelSource_->write(out, pitch);
    }
    return encodedJpeg_ ? decodeJpegInto(*encoded_, width_, height_, out, pitch)
                        : decodePngInto(*encoded_, width_, height_, out, pitch);
}

// The surface made here is owned and freed on success and failure. One of another size is refused,
// as out holds just width_ by height_ pixels.
bool Texture::remakeInto(uint8_t* out) const {
    SDL_Surface* s = remake_();
    bool ok = s && s->w == width_ && s->h == height_ &&
              SDL_ConvertPixels(width_, height_, s->format->format, s->pixels, s->pitch,
                                SDL_PIXELFORMAT_RGBA32, out, width_ * 4) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

namespace {
// Limits the work of a slow source per gpu() call; until it is set, nothing is cut into slices.
std::size_t decodeBudget = SIZE_MAX;
}

void Texture::setDecodeBudget(std::size_t bytes) {
    decodeBudget = bytes;
}

std::shared_ptr<Texture> Texture::sourced(int width, int height, std::shared_ptr<PixelSource> source) {
    if (width < 1 || height < 1 || !source) return nullptr;
    auto t = std::make_shared<Texture>(0, 0);
    t->width_ = width;
    t->height_ = height;
    t->readable_ = false;
    t->pixelSource_ = std::move(source);
    return t;
}

// Hands the old texture a new source when it has the same size, is opaque and holds no decoded
// pixels. The object and its renderer copy are kept, so everyone sharing it gets the new picture.
std::shared_ptr<Texture> Texture::opaqueSourced(int width, int height, std::shared_ptr<PixelSource> source,
                                                const std::shared_ptr<Texture>& reuse) {
    if (reuse && source && reuse->width_ == width && reuse->height_ == height && !reuse->data_ &&
        reuse->opaque_ && (reuse->encoded_ || reuse->pixelSource_)) {
        reuse->encoded_.reset();
        reuse->pixelSource_ = std::move(source);
        reuse->origin_ = Source::current();
        reuse->apply();
        return reuse;
    }
    auto t = sourced(width, height, std::move(source));
    if (t) t->opaque_ = true;
    return t;
}

// Calls make at once for the size and first pixels, and again after they were dropped. It must
// give the same size each time, or the picture turns transparent.
std::shared_ptr<Texture> Texture::remakeable(std::function<SDL_Surface*()> make) {
    auto t = make ? adopt(make()) : nullptr;
    if (!t) return nullptr;
    t->remake_ = std::move(make);
    t->readable_ = false;
    return t;
}

// The pixels now differ from what the source would give, so they are kept, and their alpha is no
// longer known to be 255.
void Texture::written() {
    loadPixels(true);
    opaque_ = false;
}

void Texture::dropPixels() const {
    // Pixels without a source are the only copy and are never dropped, nor are those marked
    // readable.
    if (!surface_ || readable_ || (!encoded_ && !pixelSource_ && !remake_)) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    data_ = nullptr;
}

// Switching off frees nothing by itself; it lets a later dropPixels() do so, and only if a source
// is left.
void Texture::setReadable(bool on) {
    if (on)
        loadPixels(true);
    else
        readable_ = false;
}

Color Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !loadPixels(true)) return {0, 0, 0, 0};
    // Rows are packed from the top: in a picture 10 wide, (3, 2) is pixel 23 and starts at byte
    // 92.
    const uint8_t* p = &data_[(size_t(y) * width_ + x) * 4];
    return Color::rgba8(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !loadPixels(true)) return;
    uint8_t* p = &data_[(size_t(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    // The opaque mark is only ever taken away here: painting the pixel solid again does not bring
    // it back.
    if (p[3] != 255) opaque_ = false;
}

// The result has w * h entries, row by row; places outside the picture are transparent black, so
// positions in it stay predictable.
std::vector<Color> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    if (w <= 0 || h <= 0) return out;
    out.reserve(size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.push_back(getPixel(x + i, y + j));
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color>& pixels) {
    if (w <= 0 || h <= 0) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            size_t k = size_t(j) * w + i;
            // A list that is too short ends the writing. A place outside the picture still uses up
            // its entry: with x = -1 and w = 2, entry 0 is skipped and entry 1 lands at x = 0.
            if (k >= pixels.size()) return;
            setPixel(x + i, y + j, pixels[k]);
        }
}

void Texture::fill(Color c) {
    if (!loadPixels(true)) return;
    uint8_t v[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    if (v[3] != 255) opaque_ = false;
    for (size_t i = 0; i < byteCount(); i += 4)
        std::memcpy(&data_[i], v, 4);
}

// Works on a converted copy, so the caller still owns the surface passed in, unlike with adopt().
std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    return adopt(rgba);
}

// Takes ownership of the surface, also on failure: it is kept as the texture's pixels or freed
// here.
std::shared_ptr<Texture> Texture::adopt(SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Kept as it is only when it has RGBA bytes in packed rows, owns its memory and needs no
    // locking; any other surface is replaced by a converted copy.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->pitch != surface->w * 4 ||
        (surface->flags & SDL_PREALLOC) || SDL_MUSTLOCK(surface)) {
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!copy || copy->pitch != copy->w * 4) {
            if (copy) SDL_FreeSurface(copy);
            return nullptr;
        }
        surface = copy;
    }
    auto t = std::make_shared<Texture>(0, 0);
    t->surface_ = surface;
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->data_ = static_cast<uint8_t*>(surface->pixels);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return t;
}

namespace {

// These readers do not check bounds; the caller makes sure that the bytes from at on exist.
std::uint32_t be16(const std::vector<uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 8 | b[at + 1];
}
std::uint32_t be32(const std::vector<uint8_t>& b, std::size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}
std::uint32_t le16(const std::vector<uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at + 1]) << 8 | b[at];
}

bool startsWith(const std::vector<uint8_t>& b, std::string_view magic) {
    return b.size() >= magic.size() && std::memcmp(b.data(), magic.data(), magic.size()) == 0;
}

// The first frame header of a JPEG stream: walks the marker segments up to a start-of-frame.
bool jpegSize(const std::vector<uint8_t>& b, std::int64_t& w, std::int64_t& h) {
    // Starts behind the two bytes FF D8 that open the stream.
    std::size_t p = 2;
    while (p + 3 < b.size()) {
        if (b[p] != 0xFF) return false;
        uint8_t m = b[p + 1];
        // Extra FF bytes may pad the space before a marker, so step by one and look again.
        if (m == 0xFF) {
            ++p;
            continue;
        }
        // These markers stand alone, without a length field to skip by.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            p += 2;
            continue;
        }
        // C0 to CF are frame headers except C4, C8 and CC, which carry tables or are reserved.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (p + 8 >= b.size()) return false;
            // Behind the marker (2 bytes) come the length (2) and the sample precision (1), so the
            // height is at p + 5 and the width at p + 7.
            h = be16(b, p + 5);
            w = be16(b, p + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
        // Even a length of 0 moves on by 2, so the walk ends.
        p += 2 + be16(b, p + 2);
    }
    return false;
}

} // namespace

std::optional<Texture::Header> Texture::readHeader(const std::vector<uint8_t>& b) {
    Header hd;
    if (startsWith(b, "\x89PNG\r\n\x1a\n")) {
        if (b.size() < 24) return std::nullopt;
        // The width follows 8 bytes of signature, 4 of length and 4 of type, hence offset 16.
        hd = {"PNG", be32(b, 16), be32(b, 20)};
    } else if (startsWith(b, "\xFF\xD8")) {
        hd.type = "JPG";
        if (!jpegSize(b, hd.width, hd.height)) return std::nullopt;
    } else if (startsWith(b, "GIF8")) {
        if (b.size() < 10) return std::nullopt;
        hd = {"GIF", le16(b, 6), le16(b, 8)};
    } else if (startsWith(b, "BM")) {
        if (b.size() < 26) return std::nullopt;
        auto le32 = [&](std::size_t at) { return std::int32_t(le16(b, at) | le16(b, at + 2) << 16); };
        // A BMP stored from the top down has a negative height. Widening to 64 bits first lets
        // even the lowest 32-bit value have a positive counterpart.
        hd = {"BMP", std::abs(std::int64_t(le32(18))), std::abs(std::int64_t(le32(22)))};
    } else {
        return std::nullopt;
    }
    return hd;
}

// Keeps a copy of the encoded bytes and the size, and decodes later unless the pixels are to be
// readable now. A JPEG has no alpha and counts as opaque from the start.
std::shared_ptr<Texture> Texture::deferred(const std::vector<uint8_t>& bytes, bool jpeg, int w, int h,
                                           bool readable) {
    auto t = std::make_shared<Texture>(0, 0);
    t->width_ = w;
    t->height_ = h;
    t->readable_ = false;
    t->encoded_ = std::make_shared<const std::vector<uint8_t>>(bytes);
    t->encodedJpeg_ = jpeg;
    t->origin_ = Source::current();
    t->opaque_ = jpeg;
    if (!readable) return t;
    // Decoded now: a picture that does not decode is no texture.
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!t->surface_ || t->surface_->pitch != w * 4) return nullptr;
    t->data_ = static_cast<uint8_t*>(t->surface_->pixels);
    if (!t->decodeEncodedInto(t->data_, w * 4)) return nullptr;
    t->readable_ = true;
    t->encoded_.reset();
    return t;
}

std::shared_ptr<Texture> Texture::decodeAt(const std::vector<uint8_t>& bytes, int width, int height,
                                           const std::shared_ptr<Texture>& reuse) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::warning("Texture: no picture can be shown at " + std::to_string(width) + "x" +
                     std::to_string(height) + Source::suffix());
        return nullptr;
    }
    // Only a texture without decoded pixels, showing a JPEG or an opaque source at this very size,
    // is taken over; if the new bytes are no usable JPEG, it stays untouched and a new one is
    // made.
    if (reuse && reuse->width_ == width && reuse->height_ == height && !reuse->data_ &&
        ((reuse->encoded_ && reuse->encodedJpeg_) || (reuse->pixelSource_ && reuse->opaque_))) {
        auto header = readHeader(bytes);
        std::string why;
        if (header && std::strcmp(header->type, "JPG") == 0 && header->width <= kMaxSide &&
            header->height <= kMaxSide && jpegHeaderReads(bytes, why)) {
            reuse->encoded_ = std::make_shared<const std::vector<uint8_t>>(bytes);
            reuse->encodedJpeg_ = true;
            reuse->pixelSource_ = nullptr;
            reuse->origin_ = Source::current();
            reuse->apply();
            return reuse;
        }
    }
    auto whole = decode(bytes);
    if (!whole || (whole->width() == width && whole->height() == height)) return whole;
    // Only JPEGs can do this: the PNG decoder refuses a size other than the file's own.
    if (whole->encodedJpeg_ && !whole->data_) {
        // Nothing decoded yet: the JPEG is decoded at the size asked for.
        whole->width_ = width;
        whole->height_ = height;
        return whole;
    }
    // Other pictures are decoded at their own size and scaled into a new texture, so both are in
    // memory for a moment.
    auto out = std::make_shared<Texture>(width, height);
    if (!out->data_) return nullptr;
    scalePixels(whole->data(), size_t(whole->width()) * 4, whole->width(), whole->height(), out->data_,
                width * 4, width, height);
    out->filter = whole->filter;
    return out;
}

std::shared_ptr<Texture> Texture::decode(const std::vector<uint8_t>& bytes, bool readable) {
    if (bytes.empty()) {
        Log::warning("Texture: no image bytes" + Source::suffix());
        return nullptr;
    }
    // The size is checked before anything is decoded: a header may claim any size.
    auto header = readHeader(bytes);
    if (!header) {
        Log::warning("Texture: not a PNG, JPEG, GIF or BMP picture, or its header is cut short" +
                     Source::suffix());
        return nullptr;
    }
    if (header->width <= 0 || header->height <= 0 || header->width > kMaxSide || header->height > kMaxSide) {
        Log::warning("Texture: picture of " + std::to_string(header->width) + "x" +
                     std::to_string(header->height) + " pixels refused (at most " + std::to_string(kMaxSide) +
                     "x" + std::to_string(kMaxSide) + ")" + Source::suffix());
        return nullptr;
    }
    PngShape png = pngShape(bytes);
    if (png.png && !png.whole) {
        Log::warning("Texture: damaged PNG (its chunks are cut or corrupt)" + Source::suffix());
        return nullptr;
    }
    // A PNG that is wanted readable, or is not plain enough, goes on to SDL_image below.
    if (png.deferrable && !readable) return deferred(bytes, false, png.width, png.height, readable);
    std::string why;
    // A JPEG whose header the engine's decoder cannot read is not refused yet: SDL_image gets its
    // turn.
    if (std::strcmp(header->type, "JPG") == 0 && jpegHeaderReads(bytes, why))
        return deferred(bytes, true, int(header->width), int(header->height), readable);
    if (!sdlImage()) {
        Log::warning(std::string("Texture: cannot decode image: no decoder for ") + header->type +
                     " pictures" + Source::suffix());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close rw, also on failure; the surface has its own pixels and does not
    // need the bytes afterwards.
    SDL_Surface* s = rw ? sdlImage()->loadTyped(rw, 1, header->type) : nullptr;
    if (!s) {
        Log::warning(std::string("Texture: cannot decode image: ") + IMG_GetError() + Source::suffix());
        return nullptr;
    }
    return adopt(s);
}

std::shared_ptr<Texture> Texture::load(const std::string& path, bool readable) {
    auto bytes = Files::readBytes(path);
    if (!bytes) {
        Log::warning("Texture: cannot read " + path);
        return nullptr;
    }
    // Names the file in the warnings of decode() and is stored as the origin of a deferred
    // texture.
    Source named(Files::shown(path));
    auto t = decode(*bytes, readable);
    if (!t) Log::warning("Texture: not an image: " + path);
    return t;
}

// Returns an empty vector on any failure, which savePNG() takes as its sign to give up.
std::vector<uint8_t> Texture::encodePNG() const {
    std::vector<uint8_t> out;
    if (width_ == 0 || height_ == 0 || !sdlImage()) return out;
    SDL_Surface* s = surfaceOf(*this);
    SDL_RWops* rw = SDL_AllocRW();
    if (!s || !rw) {
        if (s) SDL_FreeSurface(s);
        if (rw) SDL_FreeRW(rw);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = VectorWriter::size;
    rw->seek = VectorWriter::seek;
    rw->read = VectorWriter::read;
    rw->write = VectorWriter::write;
    rw->close = VectorWriter::close;
    rw->hidden.unknown.data1 = &out;
    // The 1 closes rw through VectorWriter::close, so it is not freed again here. A failed write
    // may leave part of a file in out, hence the clear.
    if (sdlImage()->savePng(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

bool Texture::savePNG(const std::string& path) const {
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file as it was.
    auto png = encodePNG();
    if (png.empty()) {
        Log::error("Texture: cannot encode PNG for " + path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
        Log::error("Texture: cannot write " + path);
        return false;
    }
    return true;
}

// Returns the renderer's copy, made or brought up to date as needed. nullptr can also mean that a
// slow source is not finished: calling again continues its work.
SDL_Texture* Texture::gpu(SDL_Renderer* renderer, const std::shared_ptr<void>& owner) const {
    if (width_ == 0 || height_ == 0) return nullptr;
    if (gpu_ && gpuOwner_.lock() != owner) {
        // Made for another renderer; that renderer's textures die with it.
        if (!gpuOwner_.expired()) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    // Software textures are streaming, so that copies can be made from their pixels (and a slow source
    // writes its slices straight into them).
    SDL_RendererInfo info{};
    bool software = gpu_ ? gpuStreaming_
                         : SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // A slow source is not drawn until its last slice is done.
    bool slices = !data_ && pixelSource_ && (!gpu_ || gpuVersion_ != version_);
    // Without a streaming texture the slices are prepared in the source's own keeping, and no
    // renderer texture is made until they are done.
    if (slices && !software && !pixelSource_->prepare(decodeBudget)) return nullptr;
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_,
                                 height_);
        if (!gpu_) return nullptr;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuOwner_ = owner;
        gpuVersion_ = 0;
        gpuStreaming_ = software;
        // Set to the filter not wanted, so that the comparison at the end differs and a new
        // texture gets its scale mode.
        gpuFilter_ = filter == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;
        if (slices && software) pixelSource_->restart(); // its rows so far went into another copy
    }
    if (gpuVersion_ != version_) {
        void* px = nullptr;
        int pitch = 0;
        if (!data_ && (encoded_ || pixelSource_) && gpuStreaming_ &&
            SDL_LockTexture(gpu_, nullptr, &px, &pitch) == 0) {
            // Straight from the file into the renderer's copy.
            bool ok = true;
            bool done = pixelSource_
                            ? pixelSource_->prepareInto(static_cast<uint8_t*>(px), pitch, decodeBudget, ok)
                            : (ok = decodeEncodedInto(static_cast<uint8_t*>(px), pitch));
            SDL_UnlockTexture(gpu_);
            // The version is not updated, so the next call comes back here and goes on with the
            // remaining slices.
            if (!done) return nullptr;
            // When decoding into the renderer's copy fails, loadPixels() tries once more in memory
            // and falls back to transparent pixels, which replace whatever was half written.
            if (!ok && loadPixels(true)) SDL_UpdateTexture(gpu_, nullptr, data_, width_ * 4);
        } else {
            // Pixels are made without keeping them, uploaded, then freed again if a source can
            // remake them and nobody asked for them to be readable.
            if (!loadPixels(false)) return nullptr;
            SDL_UpdateTexture(gpu_, nullptr, data_, width_ * 4);
            dropPixels();
        }
        gpuVersion_ = version_;
    }
    if (gpuFilter_ != filter) {
        SDL_SetTextureScaleMode(gpu_,
                                filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        gpuFilter_ = filter;
    }
    return gpu_;
}

} // namespace eng
