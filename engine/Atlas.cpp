/*
 * Reads the text that describes a picture atlas and turns it into frames that can be found by name
 * and sampled by pixel. AtlasData::parse makes raw entries, build checks them against the texture
 * and numbers those that survive, and find and frame then serve lookups. loadFiles takes a whole
 * atlas, loadPicture makes a one-frame atlas from a single region, and resource keeps whole
 * atlases in a cache shared by the process. Malformed numbers raise AtlasError, which the file
 * loaders log and answer with an empty atlas, not a null pointer.
 */
#include "Atlas.h"
#include "Files.h"
#include "Log.h"
#include "PictureRegion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace eng {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole text must be one number in range: "12a", "+5" and a value too large for int all fail.
bool parseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Carries the source name and current line, so that a bad number is reported with its place in the
// text.
struct LineReader {
    std::string_view source;
    int line = 0;

    [[noreturn]] void fail(char cmd, std::string_view value, const char* what) const {
        throw AtlasError(std::string(source) + ": line " + std::to_string(line) + ": \"" + cmd + "\" " +
                         what + ": '" + std::string(value) + "'");
    }
    int integer(char cmd, std::string_view value) const {
        std::string_view v = value;
        while (!v.empty() && isBlank(v.front()))
            v.remove_prefix(1);
        while (!v.empty() && isBlank(v.back()))
            v.remove_suffix(1);
        int out = 0;
        if (!parseInt(v, out)) fail(cmd, value, "is not a whole number");
        return out;
    }
    // Four numbers, each after exactly one white-space character; more fields are ignored.
    PixelRect rect(char cmd, std::string_view value) const {
        int n[4];
        size_t pos = 0;
        for (int i = 0; i < 4; ++i) {
            // Separates running out of fields from a bad field: "1 2 3" leaves pos at 6 with size
            // 5 and is reported as too short.
            if (pos > value.size()) fail(cmd, value, "needs four whole numbers");
            size_t end = pos;
            while (end < value.size() && !isBlank(value[end]))
                ++end;
            if (end == pos && end >= value.size()) fail(cmd, value, "needs four whole numbers");
            // Two blanks in a row make an empty field, which fails here as not a whole number.
            if (!parseInt(value.substr(pos, end - pos), n[i]))
                fail(cmd, value, "has a value that is not a whole number");
            // Steps over the single separator; after the last field this lands beyond the end,
            // which the check at the top of the loop catches.
            pos = end + 1;
        }
        return {n[0], n[1], n[2], n[3]};
    }
};

} // namespace

// The header runs to the first "~" line, and from there each "~" closes a picture block. A block's
// fields may come in any order because the entry is completed only at its end.
AtlasData AtlasData::parse(std::string_view text, std::string_view sourceName) {
    AtlasData data;
    data.source = std::string(sourceName);
    LineReader reader{sourceName};
    bool inBlock = false;
    bool inHeader = true;
    AtlasEntry entry;
    bool hasTrim = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line counts even without a line break after it.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++reader.line;
        // Removes the carriage return of Windows line endings, which would otherwise become part
        // of picture names.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        char cmd = line[0];
        // Marks a block as open so that text stopping before its "~" can be reported after the
        // loop.
        if (!inHeader && cmd != '~') inBlock = true;
        // Skips the command letter and one separator, which is not checked; a line with nothing
        // after them gives an empty value.
        std::string_view value = line.size() > 2 ? line.substr(2) : std::string_view();
        if (inHeader) {
            if (cmd == 'w')
                data.width = reader.integer(cmd, value);
            else if (cmd == 'h')
                data.height = reader.integer(cmd, value);
            else if (cmd == '~')
                inHeader = false;
            // Header lines with other letters are passed over.
            continue;
        }
        switch (cmd) {
        case 'n':
            entry.name = std::string(value);
            break;
        case 's':
            entry.source = reader.rect(cmd, value);
            break;
        case 'o':
            entry.trim = reader.rect(cmd, value);
            hasTrim = true;
            break;
        case 'r':
            entry.rotated = reader.integer(cmd, value) == 1;
            break;
        case '~':
            // Decided at the end of the block because "r" may follow "s". A rotated picture is
            // stored turned, so a 30 by 50 source gives a default trim of 50 by 30.
            if (!hasTrim)
                entry.trim = entry.rotated ? PixelRect{0, 0, entry.source.h, entry.source.w}
                                           : PixelRect{0, 0, entry.source.w, entry.source.h};
            // This is the line of the closing "~", the one that later warnings about the picture
            // name.
            entry.line = reader.line;
            data.entries.push_back(std::move(entry));
            // The entry has been moved from, so a fresh one is needed; hasTrim goes back too, or
            // the next block would miss its default trim.
            entry = AtlasEntry();
            hasTrim = false;
            inBlock = false;
            break;
        default:
            break;
        }
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        Log::warning(data.source + ": empty atlas data");
    else if (inBlock)
        Log::warning(data.source + ": line " + std::to_string(reader.line) +
                     ": atlas data ends inside a picture block" +
                     (entry.name.empty() ? std::string() : " (\"" + entry.name + "\")") +
                     "; the block is dropped");
    return data;
}

namespace {

// Keeps a stored rectangle inside the texture; false when nothing of it is left to draw.
bool fitRect(const AtlasData& data, const AtlasEntry& e, const PixelRect* image, PixelRect& r) {
    auto where = [&] {
        return data.source + ": line " + std::to_string(e.line) + ": picture \"" + e.name + "\": ";
    };
    auto text = [](const PixelRect& p) {
        return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.w) + " " +
               std::to_string(p.h);
    };
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0) {
        Log::warning(where() + "stored rectangle " + text(r) + " is empty or negative; dropped");
        return false;
    }
    // Without an image only the signs can be checked, and the rectangle is kept as it is.
    if (!image) return true;
    const int tw = image->w, th = image->h;
    if (r.x >= tw || r.y >= th) {
        Log::warning(where() + "stored rectangle " + text(r) + " lies outside the " + std::to_string(tw) +
                     "x" + std::to_string(th) + " image; dropped");
        return false;
    }
    // Compares by subtraction because r.x + r.w could overflow with large values from the text.
    // With a 100 wide image, x 90 and w 20, 20 exceeds 10 and the width becomes 10; x is already
    // below the image width, so at least one pixel remains.
    if (r.w > tw - r.x || r.h > th - r.y) {
        PixelRect clipped{r.x, r.y, std::min(r.w, tw - r.x), std::min(r.h, th - r.y)};
        Log::warning(where() + "stored rectangle " + text(r) + " reaches outside the " + std::to_string(tw) +
                     "x" + std::to_string(th) + " image; clipped to " + text(clipped));
        r = clipped;
    }
    return true;
}

} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::build(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                                std::string_view dataText, std::string_view sourceName) {
    return build(std::move(texture), pixelsPerUnit, AtlasData::parse(dataText, sourceName));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::build(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                                const AtlasData& data) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->texture_ = std::move(texture);
    // A zero, negative or NaN value falls back to 1.
    atlas->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    atlas->frames_.reserve(data.entries.size());
    for (auto& e : data.entries) {
        SpriteFrame f;
        f.source = e.source;
        PixelRect image = atlas->texture_
                              ? PixelRect{0, 0, atlas->texture_->width(), atlas->texture_->height()}
                              : PixelRect{};
        // A dropped entry is skipped before it gets a number, so ids have no gaps and match
        // positions in frames_, which frame relies on.
        if (!fitRect(data, e, atlas->texture_ ? &image : nullptr, f.source)) continue;
        f.name = e.name;
        f.id = int(atlas->frames_.size());
        f.rotated = e.rotated;
        f.trim = e.trim;
        // Halves in whole pixels: a 5 by 7 trim has its anchor at 2, 3.
        f.anchor = {float(e.trim.w / 2), float(e.trim.h / 2)};
        atlas->frames_.push_back(std::move(f));
    }
    // Small atlases are scanned by find instead, so the index is made only above this size.
    if (atlas->frames_.size() > kScanned) {
        // Keyed by the frames' own names: they stay put, the frames being neither added nor moved from now.
        auto byName = std::make_shared<std::unordered_map<std::string_view, int>>();
        byName->reserve(atlas->frames_.size());
        for (auto& f : atlas->frames_)
            byName->try_emplace(f.name, f.id);
        atlas->byName_ = std::move(byName);
    }
    // A size mismatch is only reported; the frames keep the coordinates checked against the real
    // image.
    if (atlas->texture_ && data.width > 0 && data.height > 0 &&
        (data.width != atlas->texture_->width() || data.height != atlas->texture_->height()))
        Log::warning("SpriteAtlas: data text says " + std::to_string(data.width) + "x" +
                     std::to_string(data.height) + " but the image is " +
                     std::to_string(atlas->texture_->width()) + "x" +
                     std::to_string(atlas->texture_->height()));
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::loadFiles(const std::string& imagePath, const std::string& dataPath,
                                                    float pixelsPerUnit) {
    auto text = Files::readText(dataPath);
    if (!text) {
        Log::error("SpriteAtlas: cannot read " + dataPath);
        return std::make_shared<SpriteAtlas>();
    }
    auto texture = Texture::load(imagePath);
    if (!texture) {
        Log::error("SpriteAtlas: cannot read image " + imagePath);
        return std::make_shared<SpriteAtlas>();
    }
    texture->filter = FilterMode::Bilinear;
    try {
        return build(std::move(texture), pixelsPerUnit, *text, dataPath);
    } catch (const AtlasError& e) {
        Log::error(e.what());
        return std::make_shared<SpriteAtlas>();
    }
}

// Makes an atlas whose texture covers just the named picture, optionally reduced. The frame keeps
// its full-size measurements, and texelScale_ bridges the difference when pixels are read.
std::shared_ptr<SpriteAtlas> SpriteAtlas::loadPicture(const std::string& imagePath,
                                                      const std::string& dataPath, float pixelsPerUnit,
                                                      std::string_view name, float scale) {
    auto text = Files::readText(dataPath);
    if (!text) {
        Log::error("SpriteAtlas: cannot read " + dataPath);
        return std::make_shared<SpriteAtlas>();
    }
    AtlasData data;
    try {
        data = AtlasData::parse(*text, dataPath);
    } catch (const AtlasError& e) {
        Log::error(e.what());
        return std::make_shared<SpriteAtlas>();
    }
    auto entry = std::find_if(data.entries.begin(), data.entries.end(),
                              [&](const AtlasEntry& e) { return e.name == name; });
    if (entry == data.entries.end()) {
        Log::error("SpriteAtlas: " + dataPath + " has no picture \"" + std::string(name) + "\"");
        return std::make_shared<SpriteAtlas>();
    }
    auto image = pictureSize(imagePath);
    if (!image) {
        Log::error("SpriteAtlas: cannot read image " + imagePath);
        return std::make_shared<SpriteAtlas>();
    }
    PixelRect region = entry->source;
    if (!fitRect(data, *entry, &*image, region)) return std::make_shared<SpriteAtlas>();
    // A scale that is not finite or not positive counts as 1, and larger ones are capped at 1, so
    // the region is never enlarged.
    float k = std::isfinite(scale) && scale > 0 ? std::min(scale, 1.f) : 1.f;
    // Rounded to the nearest pixel but at least 1: width 101 at 0.5 gives 51, width 3 at 0.1 gives
    // 1.
    int tw = std::max(1, int(std::lround(float(region.w) * k)));
    int th = std::max(1, int(std::lround(float(region.h) * k)));
    auto texture = Texture::sourced(tw, th, std::make_shared<RegionSource>(imagePath, region, tw, th));
    texture->filter = FilterMode::Bilinear;
    AtlasData one;
    one.source = data.source;
    one.entries.push_back(*entry);
    // The new texture begins at the region's corner, so the frame moves to 0, 0; the size is the
    // possibly clipped one.
    one.entries.back().source = {0, 0, region.w, region.h};
    // Built without the texture on purpose: checked against a reduced one, the full-size rectangle
    // would be clipped. The texture is attached afterwards.
    auto atlas = build(nullptr, pixelsPerUnit, one);
    atlas->texture_ = std::move(texture);
    // Kept per axis because rounding differs: 101 by 10 at 0.5 gives 51/101 and 5/10.
    atlas->texelScale_ = {float(tw) / float(region.w), float(th) / float(region.h)};
    return atlas;
}

namespace {
struct Globals {
    std::string platform = "1x";
    std::map<std::string, std::shared_ptr<SpriteAtlas>> cache;
};
Globals& globals() {
    // Created on first use, so static initialisation in other files can call in at any time.
    static Globals g;
    return g;
}
} // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::resource(const std::string& path) {
    auto& g = globals();
    // Any platform other than "2x" uses the plain files. The suffix is part of the cache key, so
    // both variants can be held at once.
    std::string suffix = g.platform == "2x" ? "@2x" : "";
    const std::string& assets = Files::assetsDir().empty() ? std::string("assets") : Files::assetsDir();
    std::string key = assets + "/" + path + suffix;
    if (auto it = g.cache.find(key); it != g.cache.end()) return it->second;
    auto atlas = loadFiles(key + ".png", key + ".txt", g.platform == "2x" ? 2.f : 1.f);
    // A failed load is cached as well, as an empty atlas, so the files are not tried again until
    // the cache is cleared.
    g.cache[key] = atlas;
    return atlas;
}

// Atlases still held elsewhere live on through their shared pointers; the next request for a path
// loads it afresh.
void SpriteAtlas::clearResourceCache() {
    globals().cache.clear();
}
// Affects later calls of resource only; atlases already handed out stay as they are.
void SpriteAtlas::setPlatform(std::string platform) {
    globals().platform = std::move(platform);
}
const std::string& SpriteAtlas::platform() {
    return globals().platform;
}

// Returns -1 for an unknown name, which frame turns into a null pointer.
int SpriteAtlas::find(std::string_view name) const {
    if (!byName_) {
        for (auto& f : frames_)
            if (f.name == name) return f.id;
        return -1;
    }
    auto it = byName_->find(name);
    return it == byName_->end() ? -1 : it->second;
}

const SpriteFrame* SpriteAtlas::frame(int id) const {
    if (id < 0 || id >= int(frames_.size())) return nullptr;
    return &frames_[size_t(id)];
}

// Takes y upwards from the bottom of the picture; a bad id, a missing texture or a point outside
// gives a fully transparent colour.
Color SpriteAtlas::readPixel(int id, int x, int y) const {
    const SpriteFrame* f = frame(id);
    if (!f || !texture_ || x < 0 || y < 0 || x >= f->width() || y >= f->height()) return {0, 0, 0, 0};
    int u = x, v = f->height() - 1 - y; // from the top left of the picture as shown
    // In a rotated picture, moving right as shown goes down the stored image and moving down goes
    // left. With a stored rectangle at 10, 20 of 30 by 50, the top left pixel is read at 39, 20
    // and its right neighbour at 39, 21.
    int tx = f->rotated ? f->source.x + f->source.w - 1 - v : f->source.x + u;
    int ty = f->rotated ? f->source.y + u : f->source.y + v;
    if (texelScale_.x != 1 || texelScale_.y != 1) {
        // Scales the pixel's centre, not its edge: at scale 0.5, texel 3 becomes 3.5 * 0.5 = 1.75
        // and reads texel 1.
        tx = int((float(tx) + 0.5f) * texelScale_.x);
        ty = int((float(ty) + 0.5f) * texelScale_.y);
    }
    return texture_->getPixel(tx, ty);
}

} // namespace eng
