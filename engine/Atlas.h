#pragma once
#include "Math.h"
#include "Texture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Bad atlas data text: names the source, the line and what was wrong.
class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pixel rectangle; y counts down from the top row of the image.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// One picture as the data text gives it.
struct AtlasEntry {
    std::string name;
    PixelRect source; // "s": where the picture is stored in the image
    PixelRect trim;   // "o": where the stored part sits (x, y) in the whole picture (w, h)
    bool rotated = false;
    int line = 0; // of the block's "~", for messages
    bool operator==(const AtlasEntry& o) const {
        return name == o.name && source == o.source && trim == o.trim && rotated == o.rotated;
    }
};

// The atlas data text: a header ("w", "h") up to the first "~", then one block per picture ended by "~".
struct AtlasData {
    int width = 0, height = 0;
    std::vector<AtlasEntry> entries;
    std::string source; // the name messages give

    // Throws AtlasError on a bad number or a short "s"/"o" line. An empty text, and a last block not
    // ended by "~" (dropped), are logged.
    static AtlasData parse(std::string_view text, std::string_view sourceName = "atlas data");
};

// A picture of a sprite atlas, in the atlas texture's pixels.
struct SpriteFrame {
    std::string name;
    int id = -1;
    PixelRect source; // stored rectangle in the texture (rotated pictures are stored turned clockwise)
    bool rotated = false;
    PixelRect trim; // x, y: offset of the stored part inside the whole picture (from its top left); w, h:
                    // whole size
    Vec2 anchor; // in whole pixels from the top left of the whole picture: half of trim w and h, rounded down
    int width() const { return rotated ? source.h : source.w; } // stored part as shown
    int height() const { return rotated ? source.w : source.h; }
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(const SpriteAtlas&) = delete; // its name index points into its own frames
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    // Builds from a texture, pixels per world unit and the data text; throws AtlasError on bad text.
    // A stored rectangle that is empty or negative is dropped, one that reaches outside the texture is
    // clipped to it; both are logged with the data's name, line and picture.
    static std::shared_ptr<SpriteAtlas> build(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                              std::string_view dataText,
                                              std::string_view sourceName = "atlas data");
    static std::shared_ptr<SpriteAtlas> build(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                              const AtlasData& data);
    // Reads an image file and a data file; a missing or bad file gives an atlas without pictures (logged).
    static std::shared_ptr<SpriteAtlas> loadFiles(const std::string& imagePath, const std::string& dataPath,
                                                  float pixelsPerUnit);
    // One picture of an atlas on its own, for a small view of a big atlas: the data text is read now,
    // and only that picture's pixels are decoded from the image, when first drawn, at `scale` (0..1] of
    // their stored size. Names, sizes and anchor are those of the whole atlas. An atlas without
    // pictures when a file is missing or bad or has no such picture (logged).
    static std::shared_ptr<SpriteAtlas> loadPicture(const std::string& imagePath, const std::string& dataPath,
                                                    float pixelsPerUnit, std::string_view name,
                                                    float scale = 1);
    // An atlas resource under Files::assetsDir() ("assets" when unset), "Atlases/ui" -> Atlases/ui.png and
    // Atlases/ui.txt (on "2x": ui@2x.png, ui@2x.txt at 2 pixels per unit). Cached by path; never null.
    static std::shared_ptr<SpriteAtlas> resource(const std::string& path);
    static void clearResourceCache();

    // The resolution platform: "1x" (default) or "2x".
    static void setPlatform(std::string platform);
    static const std::string& platform();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float pixelsPerUnit() const { return ppu_; }
    // Texture pixels per picture pixel, across and down: below 1 when the pictures are kept smaller.
    Vec2 texelScale() const { return texelScale_; }
    int frameCount() const { return int(frames_.size()); }
    // Id of the first picture with that name, or -1.
    int find(std::string_view name) const;
    const SpriteFrame* frame(int id) const;
    const SpriteFrame* frame(std::string_view name) const { return frame(find(name)); }
    const std::vector<SpriteFrame>& frames() const { return frames_; }

    // A pixel of a picture, x to the right and y up from the lower left of its stored part.
    Color readPixel(int id, int x, int y) const;

private:
    std::shared_ptr<Texture> texture_;
    float ppu_ = 1;
    Vec2 texelScale_{1, 1};
    std::vector<SpriteFrame> frames_;
    // Ids by name, for atlases of more than kScanned pictures; fewer are searched in order.
    static constexpr size_t kScanned = 8;
    std::shared_ptr<const std::unordered_map<std::string_view, int>> byName_;
};

} // namespace eng
