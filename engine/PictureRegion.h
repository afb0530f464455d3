#pragma once
#include "Atlas.h"
#include "PixelScale.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Width and height of the picture file at `path`, from its header; nullopt when it is no readable
// PNG, JPEG, GIF or BMP.
std::optional<PixelRect> pictureSize(const std::string& path);

// Decodes the part `region` (inside the picture) of the picture file at `path` into w x h RGBA8 rows
// `pitch` bytes apart, scaled smoothly when w x h is not the region's size. A plain 8-bit PNG is read a
// few kilobytes at a time and only the region's rows are kept, so a small part of a big atlas costs
// little memory; other pictures are decoded whole first. false (logged) when it cannot be done.
bool decodeRegionInto(const std::string& path, PixelRect region, int w, int h, uint8_t* out, int pitch);

// The same as a texture's source, read a slice at a time so that a big atlas never holds up a frame;
// only the region's rows, scaled to the drawn size as they come, are kept while reading: straight in the
// renderer's copy when it takes them so (prepareInto), else in a copy at the drawn size.
struct PngJob;
class RegionSource : public PixelSource {
public:
    RegionSource(std::string path, PixelRect region, int w, int h);
    ~RegionSource() override;
    bool prepare(std::size_t& budget) override;
    bool write(uint8_t* out, int pitch) override;
    bool prepareInto(uint8_t* out, int pitch, std::size_t& budget, bool& ok) override;
    void restart() override;

private:
    enum class State { Idle, Reading, Ready, Failed };
    // Works on, the rows going to `out` (pitch bytes apart); false while more is left.
    bool read(uint8_t* out, int pitch, std::size_t& budget);
    std::string path_;
    PixelRect region_;
    int w_, h_;
    State state_ = State::Idle;
    bool into_ = false; // the rows read so far went to prepareInto's pixels, not out_
    std::unique_ptr<PngJob> job_;
    std::unique_ptr<RowScaler> scaler_; // the region's rows to the drawn size, as they are read
    std::vector<uint8_t> out_;          // at the drawn size, for prepare
};

} // namespace eng
