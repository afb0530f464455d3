/*
 * Decodes a JPEG on a detached thread and later hands the pixels to a texture. The handle and the
 * worker share one State, which lives until both let go of it. The worker fills a private buffer
 * without the lock, then publishes pixels, warning and the done flag together under the mutex.
 * Readers get nothing until that flag is set, and it never goes back.
 */
#include "Prefetch.h"
#include "Jpeg.h"
#include "Log.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace eng {
namespace {
std::atomic<int> workers{0};

// Shares ownership of the pixels, so it can outlive the DecodeAhead that made it. Nothing is
// consumed by a write, so restarting has nothing to rewind.
class HeldPixels : public PixelSource {
public:
    HeldPixels(std::shared_ptr<const std::vector<uint8_t>> pixels, int width, int height, std::string warning,
               std::string name)
        : pixels_(std::move(pixels)), width_(width), height_(height), warning_(std::move(warning)),
          name_(std::move(name)) {}
    bool prepare(std::size_t&) override { return true; }
    void restart() override {}
    // Logs the decoder's warning each time, as a decode on the spot would.
    bool write(uint8_t* out, int pitch) override {
        if (!warning_.empty()) {
            Texture::Source named(name_);
            Log::warning(warning_ + Texture::Source::suffix());
        }
        size_t row = size_t(width_) * 4;
        // Packed rows go in one copy. Otherwise each row is placed by pitch: at width 100, row 2
        // is read from byte 800 and, with a pitch of 512, written at byte 1024.
        if (pitch == int(row)) {
            std::memcpy(out, pixels_->data(), row * size_t(height_));
            return true;
        }
        for (int y = 0; y < height_; ++y)
            std::memcpy(out + size_t(y) * size_t(pitch), pixels_->data() + size_t(y) * row, row);
        return true;
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> pixels_;
    int width_, height_;
    std::string warning_, name_;
};
} // namespace

struct DecodeAhead::State {
    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    bool done = false;
    std::shared_ptr<const std::vector<uint8_t>> pixels;
    std::string warning;
};

DecodeAhead::DecodeAhead(std::shared_ptr<State> state, int width, int height)
    : state_(std::move(state)), width_(width), height_(height) {}

DecodeAhead::~DecodeAhead() = default;

std::shared_ptr<DecodeAhead> DecodeAhead::start(std::vector<uint8_t> bytes, int width, int height) {
    auto state = std::make_shared<State>();
    std::shared_ptr<DecodeAhead> handle(new DecodeAhead(state, width, height));
    // Counted before the thread exists, so the worker's own decrement cannot come first.
    ++workers;
    auto work = [state, bytes = std::move(bytes), width, height] {
        std::shared_ptr<std::vector<uint8_t>> pixels;
        std::string warning;
        // A size below 1 skips the decode and still finishes, with null pixels.
        if (width >= 1 && height >= 1) {
            pixels = std::make_shared<std::vector<uint8_t>>(size_t(width) * size_t(height) * 4);
            if (!decodeJpegInto(bytes, width, height, pixels->data(), width * 4, warning)) pixels.reset();
        }
        {
            std::lock_guard lock(state->mutex);
            state->pixels = std::move(pixels);
            state->warning = std::move(warning);
            state->done = true;
        }
        state->finished.notify_all();
        // Comes after the notify, so running() may still count this worker when wait() has
        // returned.
        --workers;
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error&) {
        // No thread to be had: nothing decoded ahead, the picture is decoded when it is wanted.
        --workers;
        std::lock_guard lock(state->mutex);
        // Without this, wait() would block forever, as no worker will set it.
        state->done = true;
    }
    return handle;
}

bool DecodeAhead::done() const {
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

void DecodeAhead::wait() const {
    std::unique_lock lock(state_->mutex);
    // The predicate covers a worker that finished before the wait began, and spurious wakeups.
    state_->finished.wait(lock, [&] { return state_->done; });
}

std::shared_ptr<const std::vector<uint8_t>> DecodeAhead::pixels() const {
    std::lock_guard lock(state_->mutex);
    return state_->done ? state_->pixels : nullptr;
}

std::string DecodeAhead::warning() const {
    std::lock_guard lock(state_->mutex);
    return state_->done ? state_->warning : std::string();
}

std::shared_ptr<PixelSource> DecodeAhead::source(const std::string& name) const {
    auto p = pixels();
    // Two separate locks are enough here: non-null pixels mean done, after which the warning no
    // longer changes.
    return p ? std::make_shared<HeldPixels>(std::move(p), width_, height_, warning(), name) : nullptr;
}

int DecodeAhead::running() {
    return workers;
}

} // namespace eng
