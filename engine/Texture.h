#pragma once
#include "Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

enum class FilterMode { Point, Bilinear };

// RGBA8 pixels kept on the CPU; the GPU copy is made (or refreshed after apply()) when drawn.
// Pixel rows are stored as in the image file: row 0 is the top row.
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
    const uint8_t* data() const { return data_; }
    uint8_t* data() { return data_; }
    size_t byteCount() const { return size_t(width_) * height_ * 4; }

    // Marks the GPU copy out of date after pixel writes.
    void apply() { ++version_; }
    FilterMode filter = FilterMode::Bilinear;

    // PNG or JPEG bytes; nullptr (and a log line) when the bytes are not a readable image.
    // PNG, JPEG, GIF or BMP bytes; pictures wider or taller than kMaxSide are refused (logged) from
    // their header, before decoding.
    static std::shared_ptr<Texture> decode(const std::vector<uint8_t>& bytes);
    static constexpr int kMaxSide = 8192;
    struct Header {
        const char* type = ""; // as SDL_image names it
        std::int64_t width = 0, height = 0;
    };
    // Format and size from the first bytes; nullopt for another format or a header cut short.
    static std::optional<Header> readHeader(const std::vector<uint8_t>& bytes);
    static std::shared_ptr<Texture> load(const std::string& path);
    // A copy of an SDL surface of any format.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // Takes the surface over (freeing it), without a copy when it is already RGBA8.
    static std::shared_ptr<Texture> adopt(SDL_Surface* surface);
    std::vector<uint8_t> encodePNG() const;
    bool savePNG(const std::string& path) const;

    // The GPU copy for a renderer; `owner` expires when the renderer is destroyed.
    SDL_Texture* gpu(SDL_Renderer* renderer, const std::shared_ptr<void>& owner) const;

private:
    int width_, height_;
    uint64_t uid_;
    SDL_Surface* surface_ = nullptr; // owns the pixels: RGBA8, rows packed
    uint8_t* data_ = nullptr;
    uint64_t version_ = 1;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable std::weak_ptr<void> gpuOwner_;
    mutable uint64_t gpuVersion_ = 0;
    mutable FilterMode gpuFilter_ = FilterMode::Bilinear;
};

} // namespace eng
