// Pixel kernels of the software renderer: premultiplied 32-bit pixels with
// alpha in the top byte, composited over an opaque target. The span kernels
// use SSE2 (baseline on x86-64) four pixels at a time, without branches, since
// sprite rows alternate between clear, edge and opaque pixels faster than a
// branch predictor can follow; other CPUs get the scalar form.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kes::pixel {

inline constexpr uint32_t kOpaque = 0xFF000000u;

// Multiplies of 0..256 per channel, in the pixel's own channel order (lanes: bits 0, 8, 16, 24).
struct Factors {
    uint16_t c[4] = {256, 256, 256, 256};
    bool Identity() const { return c[0] == 256 && c[1] == 256 && c[2] == 256 && c[3] == 256; }
};

inline uint32_t Scale(uint32_t p, const Factors& f) {
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= ((((p >> (8 * i)) & 0xFFu) * f.c[i]) >> 8) << (8 * i);
    return out;
}

// All four channels times f (0..256).
inline uint32_t ScaleAll(uint32_t p, uint32_t f) {
    uint32_t rb = ((p & 0xFF00FFu) * f >> 8) & 0xFF00FFu;
    uint32_t ag = (((p >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// src over an opaque dst: dst * (255 - a) / 255 + src.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t ia = 255 - (src >> 24);
    uint32_t rb = (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = (dst & 0x00FF00u) * ia + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return (src + rb + g) | kOpaque;
}

// a toward b by w (0..256), all channels.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t ag = (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

#if defined(__SSE2__)
namespace detail {
// Two pixels widened to 16-bit lanes: blends src over dst (both widened), tinting src first.
inline __m128i Over16(__m128i d, __m128i s, __m128i tint, bool tinted) {
    if (tinted) s = _mm_srli_epi16(_mm_mullo_epi16(s, tint), 8);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, ia), _mm_set1_epi16(128));
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    return _mm_add_epi16(x, s);
}

template <bool kTinted>
inline void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const Factors& f) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const __m128i tint = _mm_set_epi16(static_cast<short>(f.c[3]), static_cast<short>(f.c[2]),
                                       static_cast<short>(f.c[1]), static_cast<short>(f.c[0]),
                                       static_cast<short>(f.c[3]), static_cast<short>(f.c[2]),
                                       static_cast<short>(f.c[1]), static_cast<short>(f.c[0]));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = Over16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), tint, kTinted);
        __m128i hi = Over16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), tint, kTinted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
    for (; i < n; ++i) dst[i] = Over(dst[i], kTinted ? Scale(src[i], f) : src[i]);
}
}  // namespace detail
#endif

// The bilinear mix of a 2x2 block: top row (a, b), bottom row (c, d), weights 0..255 toward
// b/d (wx) and c/d (wy).
inline uint32_t Bilinear(const uint32_t* top, const uint32_t* bottom, uint32_t wx, uint32_t wy) {
#if defined(__SSE2__)
    // Each step pairs the two values it mixes in adjacent 16-bit lanes, so one pmaddwd applies
    // both weights: top and bottom first, then left and right.
    const __m128i zero = _mm_setzero_si128();
    __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
    __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
    __m128i tb = _mm_unpacklo_epi8(t, b);
    __m128i wy2 = _mm_set1_epi32(static_cast<int>((256 - wy) | (wy << 16)));
    __m128i left = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(tb, zero), wy2), 8);
    __m128i right = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(tb, zero), wy2), 8);
    __m128i lr = _mm_packs_epi32(left, right);
    lr = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
    __m128i wx2 = _mm_set1_epi32(static_cast<int>((256 - wx) | (wx << 16)));
    __m128i p = _mm_srli_epi32(_mm_madd_epi16(lr, wx2), 8);
    p = _mm_packs_epi32(p, zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p, zero)));
#else
    return Lerp(Lerp(top[0], top[1], wx), Lerp(bottom[0], bottom[1], wx), wy);
#endif
}

// src[0..n) over dst[0..n), src tinted by f first.
inline void BlendSpan(uint32_t* dst, const uint32_t* src, int n, const Factors& f) {
#if defined(__SSE2__)
    if (f.Identity())
        detail::BlendSpan<false>(dst, src, n, f);
    else
        detail::BlendSpan<true>(dst, src, n, f);
#else
    bool identity = f.Identity();
    for (int i = 0; i < n; ++i) dst[i] = Over(dst[i], identity ? src[i] : Scale(src[i], f));
#endif
}

}  // namespace kes::pixel
