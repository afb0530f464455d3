#include "Jpeg.h"
#include "Log.h"
#include "PixelScale.h"
#include "Texture.h"

#include <algorithm>
#include <csetjmp>
#include <jpeglib.h>

namespace eng {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
// decoding call. Every frame it jumps over is plain C or holds nothing to destroy.
struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char first[JMSG_LENGTH_MAX] = "";
    int warnings = 0;
};

void onError(j_common_ptr c) {
    auto* e = reinterpret_cast<Errors*>(c->err);
    (*c->err->format_message)(c, e->first);
    std::longjmp(e->jump, 1);
}

void onMessage(j_common_ptr c, int level) {
    if (level >= 0) return; // trace messages
    auto* e = reinterpret_cast<Errors*>(c->err);
    if (e->warnings++ == 0) (*c->err->format_message)(c, e->first);
}

// The decoder as a row source for scaleRows: a ring of row slots, filled in order. Rows are read in pairs
// where the decoder makes them so (its merged upsampler, used when shrinking): asked for one row, it makes
// both and copies the second out of a spare row.
constexpr int kSlots = 4;
struct Rows {
    j_decompress_ptr ci;
    JSAMPARRAY slots; // kSlots rows
};

const uint8_t* nextRows(void* ctx, int y) {
    auto* r = static_cast<Rows*>(ctx);
    while (int(r->ci->output_scanline) <= y) {
        JSAMPROW at[2];
        int want = std::min(int(r->ci->rec_outbuf_height), 2);
        for (int i = 0; i < want; ++i)
            at[i] = r->slots[(r->ci->output_scanline + JDIMENSION(i)) % kSlots];
        if (jpeg_read_scanlines(r->ci, at, JDIMENSION(want)) == 0) return nullptr;
    }
    // The slot of an older row may have been filled again.
    if (y < int(r->ci->output_scanline) - kSlots) return nullptr;
    return r->slots[y % kSlots];
}

// The whole decode, between setjmp and any longjmp: nothing here has a destructor.
void decodeRows(j_decompress_ptr ci, int w, int h, uint8_t* out, int pitch) {
    jpeg_read_header(ci, TRUE);
    ci->out_color_space = JCS_EXT_RGBA;
    // The decoder halves the picture for almost nothing while it stays as big as asked for. Its other scales
    // (M/8) are no shortcut: their transforms have no vector code (7/8 takes the colour planes through a
    // 14 x 14 one), and they cost from as much as decoding the picture whole (3/8) to 3.6 times it (7/8).
    unsigned denom = 1;
    auto halved = [&](JDIMENSION side) { return (side + denom * 2 - 1) / (denom * 2); };
    while (denom < 8 && halved(ci->image_width) >= JDIMENSION(w) && halved(ci->image_height) >= JDIMENSION(h))
        denom *= 2;
    ci->scale_num = 1;
    ci->scale_denom = denom;
    if (JDIMENSION(w) < ci->image_width / denom || JDIMENSION(h) < ci->image_height / denom) {
        // Shrinking smooths away the small differences of the decoder's fast modes.
        ci->dct_method = JDCT_IFAST;
        ci->do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(ci);
    int sw = int(ci->output_width), sh = int(ci->output_height);
    if (sw == w && sh == h) {
        while (ci->output_scanline < ci->output_height) {
            JSAMPROW rowp = out + size_t(ci->output_scanline) * size_t(pitch);
            if (jpeg_read_scanlines(ci, &rowp, 1) != 1) break;
        }
    } else {
        auto common = reinterpret_cast<j_common_ptr>(ci);
        Rows rows{ci, (*ci->mem->alloc_sarray)(common, JPOOL_IMAGE, JDIMENSION(sw) * 4, kSlots)};
        void* scratch = (*ci->mem->alloc_large)(common, JPOOL_IMAGE, scaleScratchBytes(sw, w));
        scaleRows(sw, sh, w, h, nextRows, &rows, out, pitch, scratch);
    }
    // Rows the scaling did not need stay unread; destroying the decoder drops them.
}

// Reads the header; false for a colour space that does not convert to RGBA.
bool readHeader(j_decompress_ptr ci) {
    jpeg_read_header(ci, TRUE);
    return ci->jpeg_color_space != JCS_CMYK && ci->jpeg_color_space != JCS_YCCK;
}

void prepare(jpeg_decompress_struct& ci, Errors& errors, const std::vector<uint8_t>& bytes) {
    ci.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.emit_message = onMessage;
    jpeg_create_decompress(&ci);
    jpeg_mem_src(&ci, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

} // namespace

bool jpegHeaderReads(const std::vector<uint8_t>& bytes, std::string& why) {
    jpeg_decompress_struct ci{};
    Errors errors;
    prepare(ci, errors, bytes);
    if (setjmp(errors.jump) == 0) {
        bool rgb = readHeader(&ci);
        jpeg_destroy_decompress(&ci);
        if (!rgb) why = "a CMYK picture";
        return rgb;
    }
    jpeg_destroy_decompress(&ci);
    why = errors.first;
    return false;
}

bool decodeJpegInto(const std::vector<uint8_t>& bytes, int w, int h, uint8_t* out, int pitch) {
    std::string warning;
    bool ok = decodeJpegInto(bytes, w, h, out, pitch, warning);
    if (!warning.empty()) Log::warning(warning + Texture::Source::suffix());
    return ok;
}

bool decodeJpegInto(const std::vector<uint8_t>& bytes, int w, int h, uint8_t* out, int pitch,
                    std::string& warning) {
    warning.clear();
    if (bytes.empty() || w < 1 || h < 1 || !out) return false;
    jpeg_decompress_struct ci{};
    Errors errors;
    prepare(ci, errors, bytes);
    if (setjmp(errors.jump) == 0) {
        decodeRows(&ci, w, h, out, pitch);
        jpeg_destroy_decompress(&ci);
        if (errors.warnings > 0)
            warning = "Texture: damaged JPEG data (" + std::to_string(errors.warnings) +
                      " warnings): " + errors.first;
        return true;
    }
    jpeg_destroy_decompress(&ci);
    warning = std::string("Texture: cannot decode JPEG: ") + errors.first;
    return false;
}

} // namespace eng
