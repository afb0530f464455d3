#include "PictureRegion.h"
#include "Files.h"
#include "Log.h"
#include "PixelScale.h"
#include "Texture.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace eng {

// What a streamed PNG read holds; freed by its owner whatever way the read ends.
struct PngJob {
    int file = -1;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PixelRect region;
    RowScaler* scaler = nullptr; // takes the region's part of each row, in libpng's own row buffer
    int rowBytes = 0, next = 0;
    char why[160] = "";
    ~PngJob() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file >= 0) ::close(file);
    }
};

namespace {

// A regular file no bigger than the reader takes, opened for reading (read unbuffered, straight into the
// reader's own buffer); -1 otherwise (logged).
int openRegular(const std::string& path) {
    std::error_code ec;
    auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(st)) {
        Log::warning("Picture: cannot read " + path);
        return -1;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > Files::kMaxReadBytes) {
        Log::warning("Picture: " + path + " is too big to read");
        return -1;
    }
    int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0) Log::warning("Picture: cannot open " + path);
    return f;
}

// Up to n bytes, fewer only at the file's end or on an error.
size_t readUpTo(int file, void* data, size_t n) {
    size_t have = 0;
    while (have < n) {
        ssize_t got = ::read(file, static_cast<char*>(data) + have, n - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += size_t(got);
    }
    return have;
}

bool inside(PixelRect r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x <= width - r.w && r.y <= height - r.h;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->why, sizeof job->why, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep data, size_t n) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (readUpTo(job->file, data, n) != n) png_error(png, "the file ends early");
}

// The last step of libpng's work on each row, called with the row in its own buffer: the region's part
// goes to the scaler, so the row is never copied whole.
void takeRow(png_structp png, png_row_infop, png_bytep row) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->scaler && job->next >= job->region.y) job->scaler->push(row + size_t(job->region.x) * 4);
}

enum class PngRead { Done, Later, Failed, NotPlain };

// Opens the streamed read, between setjmp and any longjmp: nothing here has a destructor.
PngRead beginPng(PngJob& job, PixelRect region) {
    if (setjmp(png_jmpbuf(job.png))) return PngRead::Failed;
    png_set_read_fn(job.png, &job, readPngBytes);
    png_set_sig_bytes(job.png, 8);
    png_set_compression_buffer_size(job.png, 2048); // the compressed data is read this much at a time
    // Chunks of no use here are skipped unread: libpng would take a buffer of the size they claim, however
    // short the file is.
    static const char skipped[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf\0pCAL\0sCAL";
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(skipped),
                                int(sizeof skipped / 5));
#ifdef PNG_IGNORE_ADLER32
    png_set_option(job.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON); // the chunk CRCs still guard the data
#endif
    png_read_info(job.png, job.info);
    int width = int(png_get_image_width(job.png, job.info));
    int height = int(png_get_image_height(job.png, job.info));
    int colour = png_get_color_type(job.png, job.info);
    // The same pictures the whole-atlas reader decodes itself: 8 bits, colour, no colour-space chunks.
    if (png_get_bit_depth(job.png, job.info) != 8 ||
        (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_PALETTE && colour != PNG_COLOR_TYPE_RGBA) ||
        png_get_interlace_type(job.png, job.info) != PNG_INTERLACE_NONE ||
        png_get_valid(job.png, job.info, PNG_INFO_iCCP) ||
        (!png_get_valid(job.png, job.info, PNG_INFO_sRGB) &&
         png_get_valid(job.png, job.info, PNG_INFO_gAMA | PNG_INFO_cHRM))) // sRGB implies both
        return PngRead::NotPlain;
    if (!inside(region, width, height)) {
        std::snprintf(job.why, sizeof job.why, "the part asked for lies outside the %dx%d picture", width,
                      height);
        return PngRead::Failed;
    }
    bool alpha = colour == PNG_COLOR_TYPE_RGBA || png_get_valid(job.png, job.info, PNG_INFO_tRNS);
    png_set_expand(job.png);
    if (!alpha) png_set_filler(job.png, 0xFF, PNG_FILLER_AFTER);
    png_set_read_user_transform_fn(job.png, takeRow);
    png_read_update_info(job.png, job.info);
    job.rowBytes = int(png_get_rowbytes(job.png, job.info));
    if (job.rowBytes != width * 4) return PngRead::NotPlain;
    job.region = region;
    return PngRead::Later;
}

// Reads rows down to the region's last while `budget` lasts, handing its part of each to `scaler` (takeRow);
// the rows below the region are never read. Between setjmp and any longjmp nothing has a destructor.
PngRead readPngRows(PngJob& job, RowScaler& scaler, std::size_t& budget) {
    if (setjmp(png_jmpbuf(job.png))) return PngRead::Failed;
    const int end = job.region.y + job.region.h;
    job.scaler = &scaler;
    while (job.next < end) {
        png_read_row(job.png, nullptr, nullptr);
        ++job.next;
        budget -= std::min(budget, std::size_t(job.rowBytes));
        if (budget == 0 && job.next < end) return PngRead::Later;
    }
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
    size_t stride = size_t(picture->width()) * 4;
    scalePixels(picture->data() + size_t(region.y) * stride + size_t(region.x) * 4, stride, region.w,
                region.h, out, pitch, w, h);
    return true;
}

} // namespace

std::optional<PixelRect> pictureSize(const std::string& path) {
    int f = openRegular(path);
    if (f < 0) return std::nullopt;
    // A PNG's size is in its first bytes; a JPEG's frame header may come later.
    std::vector<uint8_t> head(512);
    head.resize(readUpTo(f, head.data(), head.size()));
    auto header = Texture::readHeader(head);
    if (!header && head.size() == 512) {
        head.resize(64 * 1024);
        head.resize(512 + readUpTo(f, head.data() + 512, head.size() - 512));
        header = Texture::readHeader(head);
    }
    ::close(f);
    if (!header && head.size() == 64 * 1024) {
        if (auto bytes = Files::readBytes(path)) header = Texture::readHeader(*bytes);
    }
    if (!header || header->width <= 0 || header->height <= 0 || header->width > Texture::kMaxSide ||
        header->height > Texture::kMaxSide) {
        Log::warning("Picture: " + path + " is no picture that can be shown");
        return std::nullopt;
    }
    return PixelRect{0, 0, int(header->width), int(header->height)};
}

RegionSource::RegionSource(std::string path, PixelRect region, int w, int h)
    : path_(std::move(path)), region_(region), w_(w), h_(h) {}

RegionSource::~RegionSource() = default;

bool RegionSource::prepare(std::size_t& budget) {
    if (into_) restart(); // what was read went elsewhere
    if (state_ == State::Idle && budget > 0 && w_ >= 1 && h_ >= 1)
        out_.assign(size_t(w_) * size_t(h_) * 4, 0);
    bool done = read(out_.data(), w_ * 4, budget);
    if (done && state_ == State::Failed) std::vector<uint8_t>().swap(out_);
    return done;
}

bool RegionSource::prepareInto(uint8_t* out, int pitch, std::size_t& budget, bool& ok) {
    if (state_ != State::Idle && !into_) {
        // Already read into out_ by prepare: hand that over.
        if (state_ == State::Reading && !read(out_.data(), w_ * 4, budget)) return false;
        ok = write(out, pitch);
        return true;
    }
    if (!out || pitch < w_ * 4) {
        restart();
        ok = false;
        return true;
    }
    into_ = true;
    if (!read(out, pitch, budget)) return false;
    ok = state_ == State::Ready;
    restart();
    return true;
}

bool RegionSource::read(uint8_t* out, int pitch, std::size_t& budget) {
    if (state_ == State::Ready || state_ == State::Failed) return true;
    if (budget == 0) return false;
    auto fail = [&](const std::string& why) {
        if (!why.empty()) Log::warning("Picture: cannot decode " + path_ + ": " + why);
        job_.reset();
        scaler_.reset();
        state_ = State::Failed;
        return true;
    };
    if (state_ == State::Idle) {
        if (w_ < 1 || h_ < 1 || region_.w < 1 || region_.h < 1) return fail("nothing asked for");
        job_ = std::make_unique<PngJob>();
        job_->file = openRegular(path_);
        if (job_->file < 0) return fail("");
        static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        uint8_t head[8];
        PngRead begun = PngRead::NotPlain;
        if (readUpTo(job_->file, head, 8) == 8 && std::memcmp(head, sig, 8) == 0) {
            job_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job_.get(), onPngError, onPngWarning);
            job_->info = job_->png ? png_create_info_struct(job_->png) : nullptr;
            if (!job_->info) return fail("no memory");
            begun = beginPng(*job_, region_);
        }
        if (begun == PngRead::Failed) return fail(job_->why);
        if (begun == PngRead::NotPlain) {
            job_.reset();
            if (!decodeWholeThenCut(path_, region_, w_, h_, out, pitch)) return fail("");
            state_ = State::Ready;
            return true;
        }
        scaler_ = std::make_unique<RowScaler>(region_.w, region_.h, w_, h_, out, pitch);
        state_ = State::Reading;
    }
    scaler_->retarget(out, pitch);
    PngRead r = readPngRows(*job_, *scaler_, budget);
    if (r == PngRead::Failed) return fail(job_->why);
    if (r == PngRead::Later) return false;
    job_.reset();
    scaler_.reset();
    state_ = State::Ready;
    return true;
}

bool RegionSource::write(uint8_t* out, int pitch) {
    bool ok = state_ == State::Ready && !into_ && out && pitch >= w_ * 4 && !out_.empty();
    if (ok)
        for (int y = 0; y < h_; ++y)
            std::memcpy(out + size_t(y) * size_t(pitch), out_.data() + size_t(y) * size_t(w_) * 4,
                        size_t(w_) * 4);
    restart();
    return ok;
}

void RegionSource::restart() {
    job_.reset();
    scaler_.reset();
    std::vector<uint8_t>().swap(out_); // its memory too, not just its size
    state_ = State::Idle;
    into_ = false;
}

bool decodeRegionInto(const std::string& path, PixelRect region, int w, int h, uint8_t* out, int pitch) {
    RegionSource source(path, region, w, h);
    std::size_t all = SIZE_MAX;
    return source.prepare(all) && source.write(out, pitch);
}

} // namespace eng
