#pragma once
#include "Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

enum class FilterMode { Point, Bilinear };

// What decodes a texture's pixels from elsewhere, in slices when that is slow.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // Works on while `budget` (bytes of decoded rows) lasts, taking from it what it uses; false while
    // more is left.
    virtual bool prepare(std::size_t& budget) = 0;
    // Once prepared: writes the RGBA8 rows `pitch` bytes apart and lets go of what prepare held, so that a
    // later prepare starts over. false when the pixels cannot be had.
    virtual bool write(uint8_t* out, int pitch) = 0;
    // The same two steps with the rows written straight into `out` as they come, so that nothing else holds
    // them: each call is given the same pixels, holding what the calls before wrote, and works on while
    // `budget` lasts; true once done, with `ok` false when the pixels cannot be had.
    virtual bool prepareInto(uint8_t* out, int pitch, std::size_t& budget, bool& ok) {
        if (!prepare(budget)) return false;
        ok = write(out, pitch);
        return true;
    }
    // Lets go of what the calls so far held: the next one starts over.
    virtual void restart() = 0;
};

// RGBA8 pixels; the GPU copy is made (or refreshed after apply()) when drawn. Pixel rows are stored as in
// the image file: row 0 is the top row.
//
// CPU pixels are kept only for readable textures: those made by size (run-time textures), those asked
// for with setReadable(true) and any texture written to or read from. A decoded PNG or JPEG picture nobody
// reads holds its file bytes and is decoded straight into the renderer's copy when first drawn; reading it
// later decodes it again and keeps the pixels from then on.
class Texture {
public:
    Texture(int width, int height); // transparent black
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    // Unique for the run; with version() it names the pixels' current content.
    uint64_t uid() const { return uid_; }
    uint64_t version() const { return version_; }
    int height() const { return height_; }

    // x to the right, y down from the top row. Outside the texture: transparent black.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Block read and write, row by row from (x, y); the parts outside the texture are transparent / skipped.
    std::vector<Color> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<Color>& pixels);
    void fill(Color c);
    // Raw RGBA bytes, width * 4 a row, top row first; call apply() after writing.
    const uint8_t* data() const {
        loadPixels(true);
        return data_;
    }
    uint8_t* data() {
        written();
        return data_;
    }
    // The CPU pixels when held, without decoding; nullptr otherwise.
    const uint8_t* cpuPixels() const { return data_; }
    bool readable() const { return readable_; }
    // Holds the CPU pixels from now on (true), or lets a decoded picture drop them once drawn (false).
    void setReadable(bool on);
    size_t byteCount() const { return size_t(width_) * height_ * 4; }
    // Every pixel is fully opaque (a JPEG picture, until written to): drawn without blending.
    bool opaque() const { return opaque_; }

    // Marks the GPU copy out of date after pixel writes.
    void apply() { ++version_; }
    FilterMode filter = FilterMode::Bilinear;

    // PNG, JPEG, GIF or BMP bytes; nullptr (and a log line) when the bytes are not a readable image or a
    // PNG's chunks are cut or corrupt. Pictures wider or taller than kMaxSide are refused (logged) from
    // their header, before decoding. A plain 8-bit PNG is checked by its chunks and decoded when first
    // needed, unless `readable`.
    static std::shared_ptr<Texture> decode(const std::vector<uint8_t>& bytes, bool readable = false);

    // While one lives, the pictures decoded (now or, for those decoded when first drawn, later) are named
    // by it in the decoder's log lines.
    class Source {
    public:
        explicit Source(std::string name);
        ~Source();
        Source(const Source&) = delete;
        Source& operator=(const Source&) = delete;
        static const std::string& current();
        // " (NAME)" for the current source; empty when there is none.
        static std::string suffix();

    private:
        std::string previous_;
    };
    // The picture at width x height, scaled smoothly: a JPEG as it is decoded (when first drawn), others
    // once decoded. nullptr as for decode, or for a size outside 1..kMaxSide.
    //
    // A JPEG given `reuse`, a JPEG picture of that size that nothing has read or written, goes into it in
    // place of its picture: the renderer's copy is kept and the new picture decoded straight into it when
    // next drawn. Everyone holding `reuse` shows the new picture from then on.
    static std::shared_ptr<Texture> decodeAt(const std::vector<uint8_t>& bytes, int width, int height,
                                             const std::shared_ptr<Texture>& reuse = nullptr);
    static constexpr int kMaxSide = 8192;
    struct Header {
        const char* type = ""; // as SDL_image names it
        std::int64_t width = 0, height = 0;
    };
    // Format and size from the first bytes; nullopt for another format or a header cut short.
    static std::optional<Header> readHeader(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Texture> load(const std::string& path, bool readable = false);
    // A copy of an SDL surface of any format.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // Takes the surface over (freeing it), without a copy when it is already RGBA8.
    static std::shared_ptr<Texture> adopt(SDL_Surface* surface);
    // Pixels `make` can render again at will (text): held only until first drawn, made again when read.
    // nullptr when `make` gives no surface.
    static std::shared_ptr<Texture> remakeable(std::function<SDL_Surface*()> make);
    // Pixels of a known size that `source` decodes when they are wanted: nothing is held until first
    // drawn, when they go straight into the renderer's copy; reading them decodes again and keeps them.
    // A slow source is worked on a slice a frame (see setDecodeBudget) and drawn once it is done.
    // nullptr for an empty size.
    static std::shared_ptr<Texture> sourced(int width, int height, std::shared_ptr<PixelSource> source);
    // The same for an opaque picture (drawn without blending). Given `reuse`, an opaque picture of that size
    // that nothing has read or written, the source goes into it in place of its picture, as decodeAt does.
    static std::shared_ptr<Texture> opaqueSourced(int width, int height, std::shared_ptr<PixelSource> source,
                                                  const std::shared_ptr<Texture>& reuse = nullptr);
    // Bytes of rows that slow sources may decode until the next call; the renderer sets it each frame.
    static void setDecodeBudget(std::size_t bytes);
    std::vector<uint8_t> encodePNG() const;
    bool savePNG(const std::string& path) const;

    // Whether a renderer holds a copy (the picture has been drawn).
    bool onRenderer() const { return gpu_ != nullptr; }
    // Pixels still coming from a slow source: a frame showing it is not finished.
    bool decoding() const { return !data_ && pixelSource_ && (!gpu_ || gpuVersion_ != version_); }
    // The GPU copy for a renderer; `owner` expires when the renderer is destroyed.
    SDL_Texture* gpu(SDL_Renderer* renderer, const std::shared_ptr<void>& owner) const;

private:
    // Decodes the file bytes into CPU pixels when there are none; `keep` makes the texture readable.
    bool loadPixels(bool keep) const;
    void written();
    void dropPixels() const;
    bool remakeInto(uint8_t* out) const;
    bool decodeEncodedInto(uint8_t* out, int pitch) const;
    // A picture kept as its file bytes, decoded when its pixels are wanted.
    static std::shared_ptr<Texture> deferred(const std::vector<uint8_t>& bytes, bool jpeg, int w, int h,
                                             bool readable);

    // The flags sit together, after the sizes, so that no padding comes between the members.
    int width_, height_;
    mutable FilterMode gpuFilter_ = FilterMode::Bilinear;
    mutable bool readable_ = true;
    bool encodedJpeg_ = false; // else a PNG at its own size
    bool opaque_ = false;
    mutable bool gpuStreaming_ = false;
    uint64_t uid_;
    mutable SDL_Surface* surface_ = nullptr; // owns the pixels: RGBA8, rows packed
    mutable uint8_t* data_ = nullptr;
    std::shared_ptr<const std::vector<uint8_t>> encoded_; // the file, while the pixels can be dropped
    std::string origin_;                                  // the file it came from, for log lines
    std::function<SDL_Surface*()> remake_;                // or what renders them again
    std::shared_ptr<PixelSource> pixelSource_;            // or what decodes them from elsewhere
    uint64_t version_ = 1;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable std::weak_ptr<void> gpuOwner_;
    mutable uint64_t gpuVersion_ = 0;
};

} // namespace eng
