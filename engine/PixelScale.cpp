#include "PixelScale.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eng {
namespace {

// Source sample of destination position i out of n over a source of sn: the lower index and the weight
// (0..256) of the next one, pixel centres aligned. The lower index stays below sn - 1 (the last sample
// takes the next one whole), so that a pair of neighbours can always be read.
void samplePoint(int i, int n, int sn, int& at, int& weight) {
    long long pos = (2LL * i + 1) * sn * 256 / (2LL * n) - 128; // in 1/256 of a source pixel
    if (pos < 0) pos = 0;
    at = int(pos >> 8);
    weight = int(pos & 255);
    if (sn == 1) {
        at = 0;
        weight = 0;
    } else if (at >= sn - 1) {
        at = sn - 2;
        weight = 256;
    }
}

// Rows are mixed in quarter steps, by byte averages (which the compiler vectorises to one instruction per
// 16 bytes, a quarter of a weighted sum's cost): at most an eighth of a source row off.
#if defined(__GNUC__) && defined(__x86_64__)
bool hasAvx2();
size_t halfwayAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n);
size_t quarterwayAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n);
#endif
// Byte by byte, so `out` may be a or b itself.
void halfway(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
    size_t i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasAvx2()) i = halfwayAvx2(a, b, out, n);
#endif
    for (; i < n; ++i)
        out[i] = uint8_t((unsigned(a[i]) + b[i] + 1) >> 1);
}
void quarterway(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
    size_t i = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasAvx2()) i = quarterwayAvx2(a, b, out, n);
#endif
    for (; i < n; ++i) {
        unsigned mid = (unsigned(a[i]) + b[i] + 1) >> 1;
        out[i] = uint8_t((a[i] + mid + 1) >> 1);
    }
}
// Row a mixed with row b by w / 256; `mid` (which may be a or b) takes the mix when it is neither row.
const uint8_t* mixRows(const uint8_t* a, const uint8_t* b, unsigned w, uint8_t* mid, size_t n) {
    switch ((w + 32) >> 6) {
    case 0:
        return a;
    case 1:
        quarterway(a, b, mid, n);
        return mid;
    case 2:
        halfway(a, b, mid, n);
        return mid;
    case 3:
        quarterway(b, a, mid, n);
        return mid;
    default:
        return b;
    }
}

struct Scratch {
    int* xs;        // w: the left source pixel's byte offset in its row
    uint16_t* pair; // w * 8: the weights of the left and right pixel, once per channel
    uint8_t* mid;   // sw * 4: the vertically blended row
};

Scratch carve(void* scratch, int w) {
    auto* base = static_cast<uint8_t*>(scratch);
    return {reinterpret_cast<int*>(base), reinterpret_cast<uint16_t*>(base + size_t(w) * sizeof(int)),
            base + size_t(w) * (sizeof(int) + 16)};
}

// One pixel from the left and right source pixels in 16-bit lanes: 255 * 256 + 128 never carries.
inline uint32_t mixPixel(const uint8_t* p, unsigned wx) {
    uint32_t p0, p1;
    std::memcpy(&p0, p, 4);
    std::memcpy(&p1, p + 4, 4);
    uint32_t keep = 256 - wx;
    uint32_t even = ((p0 & 0x00FF00FFu) * keep + (p1 & 0x00FF00FFu) * wx + 0x00800080u) >> 8 & 0x00FF00FFu;
    uint32_t odd =
        ((p0 >> 8 & 0x00FF00FFu) * keep + (p1 >> 8 & 0x00FF00FFu) * wx + 0x00800080u) & 0xFF00FF00u;
    return even | odd;
}

#if defined(__GNUC__) && defined(__x86_64__)
int scaleLineAvx2(const uint8_t* line, const Scratch& s, int w, uint8_t* o);
#endif

void scaleLine(const uint8_t* line, const Scratch& s, int w, uint8_t* o) {
    int x = 0;
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasAvx2()) x = scaleLineAvx2(line, s, w, o);
#endif
#if defined(__SSE2__)
    // Four pixels a step: each reads its pair of source pixels as one 8-byte load.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    auto two = [&](int at) {
        __m128i a =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + s.xs[at])), zero);
        __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + s.xs[at + 1])), zero);
        a = _mm_mullo_epi16(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.pair + size_t(at) * 8)));
        b = _mm_mullo_epi16(b,
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.pair + size_t(at + 1) * 8)));
        __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    for (; x + 4 <= w; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + size_t(x) * 4), _mm_packus_epi16(two(x), two(x + 2)));
#endif
    for (; x < w; ++x) {
        uint32_t v = mixPixel(line + s.xs[x], s.pair[size_t(x) * 8 + 4]);
        std::memcpy(o + size_t(x) * 4, &v, 4);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same mix eight pixels a step, where the processor has AVX2: each 128-bit half takes two pixels' pairs
// of source pixels, as the SSE2 step does.
#define ENG_AVX2 __attribute__((target("avx2")))
ENG_AVX2 inline __m128i pairsOf(const uint8_t* line, const Scratch& s, int a, int b) {
    __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + s.xs[a]));
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(v), reinterpret_cast<const double*>(line + s.xs[b])));
}
// The weights of pixels at and at + 1, each pixel's in its own 128-bit half.
ENG_AVX2 inline __m256i weightsOf(const Scratch& s, int at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.pair + size_t(at) * 8));
}
// Pixels at..at + 3, as 16-bit lanes: at, at + 2 in the low half and at + 1, at + 3 in the high one.
ENG_AVX2 inline __m256i fourPixels(const uint8_t* line, const Scratch& s, int at) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(pairsOf(line, s, at, at + 2)),
                                        pairsOf(line, s, at + 1, at + 3), 1);
    __m256i a = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), weightsOf(s, at));
    __m256i b = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), weightsOf(s, at + 2));
    __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
}
// The pixels done: a multiple of eight.
ENG_AVX2 int scaleLineAvx2(const uint8_t* line, const Scratch& scratch, int w, uint8_t* o) {
    const Scratch s = scratch; // held in registers: the stores below cannot change it
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        // x, x+2, x+4, x+6 | x+1, x+3, x+5, x+7, put in order.
        __m256i packed = _mm256_packus_epi16(fourPixels(line, s, x), fourPixels(line, s, x + 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + size_t(x) * 4),
                            _mm256_permutevar8x32_epi32(packed, order));
    }
    return x;
}
// The row mixes 32 bytes a step, half or a quarter of the way from a to b; the byte average rounds up as the
// plain loops do. The bytes done: a multiple of 32.
ENG_AVX2 inline size_t mixAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n, bool quarter) {
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        __m256i mid = _mm256_avg_epu8(va, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), quarter ? _mm256_avg_epu8(va, mid) : mid);
    }
    return i;
}
ENG_AVX2 size_t halfwayAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
    return mixAvx2(a, b, out, n, false);
}
ENG_AVX2 size_t quarterwayAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t n) {
    return mixAvx2(a, b, out, n, true);
}
#undef ENG_AVX2

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

void prepareColumns(const Scratch& s, int sw, int w) {
    for (int x = 0; x < w; ++x) {
        int wx = 0;
        samplePoint(x, w, sw, s.xs[x], wx);
        s.xs[x] *= 4; // byte offsets
        for (int c = 0; c < 4; ++c) {
            s.pair[size_t(x) * 8 + c] = uint16_t(256 - wx);
            s.pair[size_t(x) * 8 + 4 + c] = uint16_t(wx);
        }
    }
}

// Whether output row y mixes in the source row below its first.
bool mixesNext(int wy) {
    return (wy + 32) >> 6 != 0;
}

// Output row o from source rows a and b (b only read when the row mixes it in): vertical first, over whole
// rows (vectorised), then horizontal on the blended row.
void scaleRow(const Scratch& s, int sw, int w, const uint8_t* a, const uint8_t* b, int wy, uint8_t* o) {
    const uint8_t* line = mixesNext(wy) ? mixRows(a, b, unsigned(wy), s.mid, size_t(sw) * 4) : a;
    if (sw == w)
        std::memcpy(o, line, size_t(w) * 4);
    else if (sw == 1)
        for (int x = 0; x < w; ++x)
            std::memcpy(o + size_t(x) * 4, line, 4);
    else
        scaleLine(line, s, w, o);
}

} // namespace

size_t scaleScratchBytes(int sw, int w) {
    return size_t(w) * (sizeof(int) + 16) + size_t(sw) * 4;
}

void scaleRows(int sw, int sh, int w, int h, ScaleRowFn row, void* ctx, uint8_t* out, int pitch,
               void* scratch) {
    if (sw < 1 || sh < 1 || w < 1 || h < 1) return;
    Scratch s = carve(scratch, w);
    prepareColumns(s, sw, w);
    for (int y = 0; y < h; ++y) {
        int sy = 0, wy = 0;
        samplePoint(y, h, sh, sy, wy);
        const uint8_t* a = row(ctx, sy);
        const uint8_t* b = mixesNext(wy) ? row(ctx, sy + 1) : a;
        if (!a || !b) return;
        scaleRow(s, sw, w, a, b, wy, out + size_t(y) * size_t(pitch));
    }
}

RowScaler::RowScaler(int sw, int sh, int w, int h, uint8_t* out, int pitch)
    : sw_(sw), sh_(sh), w_(w), h_(h), pitch_(pitch), out_(out) {
    if (sw < 1 || sh < 1 || w < 1 || h < 1) {
        next_ = h_ = 0;
        return;
    }
    // Not grown in height, no output row reads a source row after the one that mixes it with the next (the
    // last may take the next whole): the kept row then takes the mix itself.
    size_t bytes = scaleScratchBytes(sw, w) - (h <= sh ? size_t(sw) * 4 : 0);
    scratch_.resize((bytes + sizeof(int) - 1) / sizeof(int) + 1);
    last_.resize(size_t(sw) * 4);
    prepareColumns(carve(scratch_.data(), w), sw, w);
}

void RowScaler::push(const uint8_t* row) {
    if (next_ >= h_ || have_ + 1 >= sh_) return;
    ++have_;
    Scratch s = carve(scratch_.data(), w_);
    if (h_ <= sh_) s.mid = last_.data();
    // Every output row whose source rows are in: its first row is then this one or the one before (kept in
    // last_), and a row that mixes in the next has this one as the next.
    int sy = 0, wy = 0;
    for (; next_ < h_; ++next_) {
        samplePoint(next_, h_, sh_, sy, wy);
        if ((mixesNext(wy) ? sy + 1 : sy) > have_) break;
        scaleRow(s, sw_, w_, sy == have_ ? row : last_.data(), row, wy,
                 out_ + size_t(next_) * size_t(pitch_));
    }
    if (next_ < h_ && sy == have_) std::memcpy(last_.data(), row, size_t(sw_) * 4);
}

void scalePixels(const uint8_t* in, size_t inPitch, int sw, int sh, uint8_t* out, int pitch, int w, int h) {
    if (w == sw && h == sh) {
        for (int y = 0; y < h; ++y)
            std::memcpy(out + size_t(y) * size_t(pitch), in + size_t(y) * inPitch, size_t(w) * 4);
        return;
    }
    struct Rows {
        const uint8_t* base;
        size_t pitch;
        static const uint8_t* row(void* ctx, int y) {
            auto* r = static_cast<Rows*>(ctx);
            return r->base + size_t(y) * r->pitch;
        }
    } rows{in, inPitch};
    std::vector<int> scratch((scaleScratchBytes(sw, w) + sizeof(int) - 1) / sizeof(int) + 1);
    scaleRows(sw, sh, w, h, Rows::row, &rows, out, pitch, scratch.data());
}

} // namespace eng
