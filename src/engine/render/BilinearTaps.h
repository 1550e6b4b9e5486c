// The four taps of bilinear samples, gathered four pixels at a time (SSE2): the shared first step
// of the compositor's turned-picture loop and the tinted-sprite loop, which then weigh the taps
// each in their own way.
//
// Sample positions are 16.16 texel coordinates, one lane per pixel; a pixel's taps are the texels
// at (floor u, floor v), one to the right, and the two below. Every tap must lie inside the
// picture (or its transparent border): nothing is tested here.
#pragma once

#if defined(__SSE2__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// The lanes start, start + step, start + 2 step, start + 3 step (wrapping in 32 bits between
// steps; exact inside the picture).
inline __m128i fourSteps(int32_t start, uint32_t step) {
    const uint32_t s = uint32_t(start);
    return _mm_setr_epi32(start, int32_t(s + step), int32_t(s + 2u * step), int32_t(s + 3u * step));
}

// The left and right taps of two pixels per register: top01 = [tl0 tl1 tr0 tr1], and the like.
struct FourPixelTaps {
    __m128i top01, top23, bot01, bot23;
};

inline FourPixelTaps gatherTaps(const uint32_t* bits, int stride, __m128i us, __m128i vs) {
    const __m128i highHalf = _mm_set1_epi32(int(0xFFFF0000u));
    const __m128i oneStride = _mm_set1_epi32((stride << 16) | 1);  // (tx, ty) . (1, stride)
    alignas(16) int32_t index[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(index),
                    _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, highHalf)), oneStride));
    const std::size_t below = std::size_t(stride);
    auto pair = [&](int i, std::size_t offset) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + index[i] + offset));
    };
    return {_mm_unpacklo_epi32(pair(0, 0), pair(1, 0)), _mm_unpacklo_epi32(pair(2, 0), pair(3, 0)),
            _mm_unpacklo_epi32(pair(0, below), pair(1, below)), _mm_unpacklo_epi32(pair(2, below), pair(3, below))};
}

}  // namespace engine
#endif
