#pragma once
#include "Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A JPEG decoded at a given size on a worker thread, ahead of being shown. The worker touches only the
// bytes and the pixel buffer it was given: dropping the handle while it runs lets it finish into its own
// buffer, which goes with it.
class DecodeAhead {
public:
    // Starts decoding `bytes` into width x height RGBA8 pixels, rows packed.
    static std::shared_ptr<DecodeAhead> start(std::vector<uint8_t> bytes, int width, int height);
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool done() const;
    void wait() const;
    // Once done: the pixels, nullptr when the stream does not decode.
    std::shared_ptr<const std::vector<uint8_t>> pixels() const;
    // Once done: what the decoder would have logged ("" when nothing), without the picture's name.
    std::string warning() const;
    // The pixels as a texture's source: a copy into the renderer's copy when drawn, which logs the warning
    // with `name`, on the drawing thread. nullptr unless done with pixels.
    std::shared_ptr<PixelSource> source(const std::string& name) const;
    // Workers still running, dropped ones included.
    static int running();

private:
    struct State;
    DecodeAhead(std::shared_ptr<State> state, int width, int height);
    std::shared_ptr<State> state_;
    int width_, height_;
};

} // namespace eng
