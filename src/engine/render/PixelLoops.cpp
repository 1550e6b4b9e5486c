#include "engine/render/PixelLoops.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/BilinearTaps.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

// Narrows [x0, x1) to the x with lo <= p + d * x <= hi (exact integer arithmetic).
void limitTo(int64_t p, int64_t d, int64_t lo, int64_t hi, int& x0, int& x1) {
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    int64_t from, to;  // inclusive
    if (d == 0) {
        if (p >= lo && p <= hi) return;
        from = 1, to = 0;
    } else if (d > 0) {
        from = ceilDiv(lo - p, d);
        to = floorDiv(hi - p, d);
    } else {
        from = ceilDiv(hi - p, d);
        to = floorDiv(lo - p, d);
    }
    x0 = int(std::max<int64_t>(x0, from));
    x1 = int(std::min<int64_t>(x1, to + 1));
    if (x1 < x0) x1 = x0;
}

// v / 255 rounded, for v <= 255 * 255 (c * a / 255 with exact results at a = 0 and a = 255).
inline unsigned div255(unsigned v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// One frame pixel of a rotated picture in plain integer code; the vector loops reproduce it bit for
// bit. Bilinear with 7-bit weights fx, fy (0..127): columns first, exact in 16 bits, then rows,
// rounded once. Then the opacity, then premultiplied source-over, clamped at 255 per channel (only
// reached by pictures whose colour exceeds their alpha).
inline uint32_t overPixel(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int fx, int fy, unsigned opacity,
                          uint32_t dst) {
    unsigned src[4];
    for (int c = 0; c < 4; ++c) {
        auto ch = [c](uint32_t p) { return int((p >> (8 * c)) & 0xFF); };
        const int left = (ch(tl) << 7) + (ch(bl) - ch(tl)) * fy, right = (ch(tr) << 7) + (ch(br) - ch(tr)) * fy;
        src[c] = div255(unsigned((left * (128 - fx) + right * fx + (1 << 13)) >> 14) * opacity);
    }
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const unsigned d = div255(((dst >> (8 * c)) & 0xFF) * (255 - src[3]));
        out |= std::min(src[c] + d, 255u) << (8 * c);
    }
    return out;
}

// Pixels [0, n) of `row`, the first sampled at (u, v), in plain code; taps outside the picture read 0.
void overRunPortable(const RotatedSource& s, unsigned opacity, uint32_t* row, int n, int64_t u, int64_t v) {
    for (int i = 0; i < n; ++i, u += s.ux, v += s.vx) {
        const int tx = int(u >> 16), ty = int(v >> 16);
        const int fx = int(u >> 9) & 0x7F, fy = int(v >> 9) & 0x7F;
        if (tx >= 0 && ty >= 0 && tx + 1 < s.width && ty + 1 < s.height) {
            const uint32_t* p = s.bits + std::size_t(ty) * s.stride + tx;
            row[i] = overPixel(p[0], p[1], p[s.stride], p[s.stride + 1], fx, fy, opacity, row[i]);
        } else {
            row[i] = overPixel(s.at(tx, ty), s.at(tx + 1, ty), s.at(tx, ty + 1), s.at(tx + 1, ty + 1), fx, fy,
                               opacity, row[i]);
        }
    }
}

#if defined(__SSE2__)
// c * a / 255 rounded in 16-bit lanes (c, a <= 255), as div255.
inline __m128i div255x8(__m128i ca) {
    ca = _mm_add_epi16(ca, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(ca, _mm_srli_epi16(ca, 8)), 8);
}

// overPixel for four pixels at a time, all four taps inside the picture (u, v >= 0). Handles the
// multiple of four at the start of [0, n) and returns how many pixels that is.
template <bool Faded>
int overRunSse2(const RotatedSource& s, unsigned opacity, uint32_t* row, int n, int32_t u, int32_t v) {
    const int32_t ux = int32_t(s.ux), vx = int32_t(s.vx);
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightMask = _mm_set1_epi32(0x7F);
    const __m128i full = _mm_set1_epi32(128), rounding = _mm_set1_epi32(1 << 13);
    const __m128i opacity16 = _mm_set1_epi16(short(opacity)), max16 = _mm_set1_epi16(255);
    __m128i us = fourSteps(u, uint32_t(ux)), vs = fourSteps(v, uint32_t(vx));
    const __m128i du = _mm_set1_epi32(int32_t(4u * uint32_t(ux))), dv = _mm_set1_epi32(int32_t(4u * uint32_t(vx)));
    int done = 0;
    for (; done + 4 <= n; done += 4, us = _mm_add_epi32(us, du), vs = _mm_add_epi32(vs, dv)) {
        const auto [top01, top23, bot01, bot23] = gatherTaps(s.bits, s.stride, us, vs);

        const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 9), weightMask);
        __m128i fy = _mm_and_si128(_mm_srli_epi32(vs, 9), weightMask);
        fy = _mm_or_si128(fy, _mm_slli_epi32(fy, 16));
        const __m128i fy01 = _mm_unpacklo_epi32(fy, fy), fy23 = _mm_unpackhi_epi32(fy, fy);
        // Down the columns: top * 128 + (bottom - top) * fy, exact in 16 bits.
        auto column = [&](__m128i top, __m128i bottom, __m128i w) {
            return _mm_add_epi16(_mm_slli_epi16(top, 7), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), w));
        };
        const __m128i left01 = column(_mm_unpacklo_epi8(top01, zero), _mm_unpacklo_epi8(bot01, zero), fy01);
        const __m128i right01 = column(_mm_unpackhi_epi8(top01, zero), _mm_unpackhi_epi8(bot01, zero), fy01);
        const __m128i left23 = column(_mm_unpacklo_epi8(top23, zero), _mm_unpacklo_epi8(bot23, zero), fy23);
        const __m128i right23 = column(_mm_unpackhi_epi8(top23, zero), _mm_unpackhi_epi8(bot23, zero), fy23);
        // Across: left * (128 - fx) + right * fx, rounded.
        const __m128i wx = _mm_or_si128(_mm_sub_epi32(full, fx), _mm_slli_epi32(fx, 16));
        auto across = [&](__m128i pairs, __m128i w) {
            return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, w), rounding), 14);
        };
        __m128i src01 = _mm_packs_epi32(across(_mm_unpacklo_epi16(left01, right01), _mm_shuffle_epi32(wx, 0x00)),
                                        across(_mm_unpackhi_epi16(left01, right01), _mm_shuffle_epi32(wx, 0x55)));
        __m128i src23 = _mm_packs_epi32(across(_mm_unpacklo_epi16(left23, right23), _mm_shuffle_epi32(wx, 0xAA)),
                                        across(_mm_unpackhi_epi16(left23, right23), _mm_shuffle_epi32(wx, 0xFF)));
        if (Faded) {
            src01 = div255x8(_mm_mullo_epi16(src01, opacity16));
            src23 = div255x8(_mm_mullo_epi16(src23, opacity16));
        }
        // Source-over: dst * (255 - alpha) / 255 + src, saturated by the pack.
        auto under = [&](__m128i src, __m128i dst) {
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
            return _mm_add_epi16(src, div255x8(_mm_mullo_epi16(dst, _mm_sub_epi16(max16, alpha))));
        };
        __m128i* out = reinterpret_cast<__m128i*>(row + done);
        const __m128i dst = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_packus_epi16(under(src01, _mm_unpacklo_epi8(dst, zero)),
                                               under(src23, _mm_unpackhi_epi8(dst, zero))));
    }
    return done;
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define MV_AVX2_LOOP 1
// The SSE2 loop's steps on eight pixels: each 128-bit half of a register does what the SSE2 loop
// does for four (pixels 0-3 in the low half, 4-7 in the high one), so the bytes are the same.
#define MV_AVX2 __attribute__((target("avx2"), always_inline)) inline
MV_AVX2 __m256i div255x16(__m256i ca) {
    ca = _mm256_add_epi16(ca, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(ca, _mm256_srli_epi16(ca, 8)), 8);
}
MV_AVX2 __m256i underAvx2(__m256i src, __m256i dst) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm256_add_epi16(src, div255x16(_mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
}

// [taps of a, a + 1 | taps of b, b + 1] of one picture row, 64 bits a pixel.
MV_AVX2 __m256i tapsAvx2(const uint32_t* bits, const int32_t* index, int a, int b, std::size_t offset) {
    auto two = [&](int i) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + index[i] + offset));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(bits + index[i + 1] + offset)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(a)), two(b), 1);
}
// One pixel a lane from its top and bottom taps interleaved byte by byte: columns down (top * 128
// + (bottom - top) * fy), then across (left * (128 - fx) + right * fx), rounded once; 32-bit channels.
MV_AVX2 __m256i pixelAvx2(__m256i leftRight, __m256i tapPairs, __m256i wy, __m256i wx) {
    const __m256i columns = _mm256_add_epi16(_mm256_slli_epi16(_mm256_and_si256(tapPairs, _mm256_set1_epi16(0xFF)), 7),
                                             _mm256_maddubs_epi16(tapPairs, wy));
    const __m256i pairs = _mm256_shuffle_epi8(columns, leftRight);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(pairs, wx), _mm256_set1_epi32(1 << 13)), 14);
}

// Eight pixels a step. Each pixel's two taps of a picture row come in one 64-bit load; a tap
// row pair interleaved byte by byte gives, through one multiply-add of (-fy, fy), the column
// step (bottom - top) * fy, exact in 16 bits like the SSE2 loop's.
template <bool Faded>
__attribute__((target("avx2"))) int overRunAvx2(const RotatedSource& s, unsigned opacity, uint32_t* row, int n,
                                                 int32_t u, int32_t v) {
    const uint32_t ux = uint32_t(int32_t(s.ux)), vx = uint32_t(int32_t(s.vx));
    const __m256i zero = _mm256_setzero_si256(), lowByte = _mm256_set1_epi32(0xFF);
    const __m256i highHalf = _mm256_set1_epi32(int(0xFFFF0000u)), weightMask = _mm256_set1_epi32(0x7F);
    const __m256i oneStride = _mm256_set1_epi32((s.stride << 16) | 1);
    const __m256i full = _mm256_set1_epi32(128), opacity16 = _mm256_set1_epi16(short(opacity));
    // [L_b L_g L_r L_a R_b R_g R_r R_a] -> [L_b R_b L_g R_g ...] in 16-bit words, per lane.
    const __m256i leftRight = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3,
                                               10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(ux))));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(vx))));
    const __m256i du = _mm256_set1_epi32(int32_t(8u * ux)), dv = _mm256_set1_epi32(int32_t(8u * vx));
    const std::size_t below = std::size_t(s.stride);
    const uint32_t* bits = s.bits;
    int done = 0;
    for (; done + 8 <= n; done += 8, us = _mm256_add_epi32(us, du), vs = _mm256_add_epi32(vs, dv)) {
        alignas(32) int32_t index[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                           _mm256_madd_epi16(_mm256_or_si256(_mm256_srli_epi32(us, 16), _mm256_and_si256(vs, highHalf)),
                                             oneStride));
        const __m256i top01 = tapsAvx2(bits, index, 0, 4, 0), bottom01 = tapsAvx2(bits, index, 0, 4, below);  // pixels 0 1 | 4 5
        const __m256i top23 = tapsAvx2(bits, index, 2, 6, 0), bottom23 = tapsAvx2(bits, index, 2, 6, below);  // pixels 2 3 | 6 7

        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(us, 9), weightMask);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(vs, 9), weightMask);
        // Bytes (-fy, fy) in every 16-bit word; words (128 - fx, fx) in every 32-bit one.
        __m256i wy = _mm256_or_si256(_mm256_slli_epi32(fy, 8), _mm256_and_si256(_mm256_sub_epi32(zero, fy), lowByte));
        wy = _mm256_or_si256(wy, _mm256_slli_epi32(wy, 16));
        const __m256i wx = _mm256_or_si256(_mm256_sub_epi32(full, fx), _mm256_slli_epi32(fx, 16));
        const __m256i p0 = pixelAvx2(leftRight, _mm256_unpacklo_epi8(top01, bottom01), _mm256_shuffle_epi32(wy, 0x00),
                                 _mm256_shuffle_epi32(wx, 0x00));
        const __m256i p1 = pixelAvx2(leftRight, _mm256_unpackhi_epi8(top01, bottom01), _mm256_shuffle_epi32(wy, 0x55),
                                 _mm256_shuffle_epi32(wx, 0x55));
        const __m256i p2 = pixelAvx2(leftRight, _mm256_unpacklo_epi8(top23, bottom23), _mm256_shuffle_epi32(wy, 0xAA),
                                 _mm256_shuffle_epi32(wx, 0xAA));
        const __m256i p3 = pixelAvx2(leftRight, _mm256_unpackhi_epi8(top23, bottom23), _mm256_shuffle_epi32(wy, 0xFF),
                                 _mm256_shuffle_epi32(wx, 0xFF));
        __m256i src01 = _mm256_packs_epi32(p0, p1), src23 = _mm256_packs_epi32(p2, p3);  // 0 1 | 4 5 and 2 3 | 6 7
        if (Faded) {
            src01 = div255x16(_mm256_mullo_epi16(src01, opacity16));
            src23 = div255x16(_mm256_mullo_epi16(src23, opacity16));
        }
        __m256i* out = reinterpret_cast<__m256i*>(row + done);
        const __m256i dst = _mm256_loadu_si256(out);
        _mm256_storeu_si256(out, _mm256_packus_epi16(underAvx2(src01, _mm256_unpacklo_epi8(dst, zero)),
                                                     underAvx2(src23, _mm256_unpackhi_epi8(dst, zero))));
    }
    return done;
}
#undef MV_AVX2
#endif
#endif

}  // namespace

// The inside of the picture by the vector loop, the rim plain.
void PixelLoops::overRotated(const RotatedSource& s, uint8_t opacity, PixelLoop loop, uint32_t* row, int x0, int x1,
                             int y) {
    const int64_t uRow = s.u0 + s.uy * y, vRow = s.v0 + s.vy * y, one = 1 << 16;
    limitTo(uRow, s.ux, -one, int64_t(s.width) * one - 1, x0, x1);
    limitTo(vRow, s.vx, -one, int64_t(s.height) * one - 1, x0, x1);
    auto touches = [&](int x) { return s.touches(int((uRow + s.ux * x) >> 16), int((vRow + s.vx * x) >> 16)); };
    while (x0 < x1 && !touches(x0)) ++x0;
    while (x1 > x0 && !touches(x1 - 1)) --x1;
    if (x0 >= x1) return;
    int in0 = x0, in1 = x1;  // where all four taps lie inside the picture
    limitTo(uRow, s.ux, 0, int64_t(s.width - 1) * one - 1, in0, in1);
    limitTo(vRow, s.vx, 0, int64_t(s.height - 1) * one - 1, in0, in1);
    int done = 0;
#if defined(__SSE2__)
    if (loop != PixelLoop::Portable && in0 < in1 && s.fitsVectorLoops()) {
        overRunPortable(s, opacity, row + x0, in0 - x0, uRow + s.ux * x0, vRow + s.vx * x0);
        auto at = [&](int x) { return std::make_pair(int32_t(uRow + s.ux * x), int32_t(vRow + s.vx * x)); };
#if defined(MV_AVX2_LOOP)
        if (loop == PixelLoop::Avx2) {
            const auto [u, v] = at(in0);
            done = (opacity == 255 ? overRunAvx2<false> : overRunAvx2<true>)(s, opacity, row + in0, in1 - in0, u, v);
        }
#endif
        const auto [u, v] = at(in0 + done);
        done += (opacity == 255 ? overRunSse2<false> : overRunSse2<true>)(s, opacity, row + in0 + done,
                                                                           in1 - in0 - done, u, v);
        x0 = in0 + done;
    }
#else
    (void)loop;
    (void)done;
#endif
    overRunPortable(s, opacity, row + x0, x1 - x0, uRow + s.ux * x0, vRow + s.vx * x0);
}

namespace {

// Source-over of n picture pixels onto n frame pixels, 1:1, at an opacity: what pixman's OVER
// (with a solid mask when faded) gives, to the bit: the source times opacity / 255 rounded, then
// frame * (255 - alpha) / 255 rounded, summed and clamped at 255. A pixel alone, in plain code.
// The premultiplied pixel `s` at `opacity`: each channel times it, divided by 255 rounded.
inline uint32_t fadePixel(uint32_t s, unsigned opacity) {
    if (opacity == 255) return s;
    uint32_t faded = 0;
    for (int c = 0; c < 4; ++c) faded |= div255(((s >> (8 * c)) & 0xFF) * opacity) << (8 * c);
    return faded;
}

// The source `s`, already faded, over the frame pixel `d`: the frame channels times 255 - alpha,
// divided by 255 rounded, plus the source's, clamped.
inline uint32_t overFadedPixel(uint32_t s, uint32_t d) {
    const unsigned keep = 255 - (s >> 24);
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= std::min(((s >> (8 * c)) & 0xFF) + div255(((d >> (8 * c)) & 0xFF) * keep), 255u) << (8 * c);
    return out;
}

inline uint32_t overCopyPixel(uint32_t s, uint32_t d, unsigned opacity) {
    return overFadedPixel(fadePixel(s, opacity), d);
}

#if defined(__SSE2__)
// overCopyPixel on four pixels at a time; returns how many it did (a multiple of four).
template <bool Faded>
int overCopySse2(const uint32_t* src, uint32_t* dst, int n, unsigned opacity) {
    const __m128i zero = _mm_setzero_si128(), max16 = _mm_set1_epi16(255), opacity16 = _mm_set1_epi16(short(opacity));
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    auto under = [&](__m128i s, __m128i d) {
        if (Faded) s = div255x8(_mm_mullo_epi16(s, opacity16));
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(max16, alpha))));
    };
    int done = 0;
    for (; done + 4 <= n; done += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + done));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // nothing to add
        __m128i* out = reinterpret_cast<__m128i*>(dst + done);
        if (!Faded && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(out, s);  // opaque: the source replaces the frame
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_packus_epi16(under(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               under(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
    return done;
}
#endif

#if defined(MV_AVX2_LOOP)
template <bool Faded>
__attribute__((target("avx2"))) int overCopyAvx2(const uint32_t* src, uint32_t* dst, int n, unsigned opacity) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opacity16 = _mm256_set1_epi16(short(opacity)), alphaBits = _mm256_set1_epi32(int(0xFF000000u));
    int done = 0;
    for (; done + 8 <= n; done += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + done));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + done);
        if (!Faded && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBits), alphaBits)) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        if (Faded) {
            sl = div255x16(_mm256_mullo_epi16(sl, opacity16));
            sh = div255x16(_mm256_mullo_epi16(sh, opacity16));
        }
        _mm256_storeu_si256(out, _mm256_packus_epi16(underAvx2(sl, _mm256_unpacklo_epi8(d, zero)),
                                                     underAvx2(sh, _mm256_unpackhi_epi8(d, zero))));
    }
    return done;
}
#endif

#if defined(__SSE2__)
// overFadedPixel of one source on four pixels at a time; returns how many it did (a multiple of
// four).
int overColourSse2(uint32_t s, const uint32_t* under, uint32_t* dst, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero);
    const __m128i keep16 = _mm_set1_epi16(short(255 - (s >> 24)));
    int done = 0;
    for (; done + 4 <= n; done += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + done));
        const __m128i lo = _mm_add_epi16(s16, div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16)));
        const __m128i hi = _mm_add_epi16(s16, div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + done), _mm_packus_epi16(lo, hi));
    }
    return done;
}
#endif

#if defined(MV_AVX2_LOOP)
__attribute__((target("avx2"))) int overColourAvx2(uint32_t s, const uint32_t* under, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(s)), zero);
    const __m256i keep16 = _mm256_set1_epi16(short(255 - (s >> 24)));
    int done = 0;
    for (; done + 8 <= n; done += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + done));
        const __m256i lo = _mm256_add_epi16(s16, div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep16)));
        const __m256i hi = _mm256_add_epi16(s16, div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep16)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + done), _mm256_packus_epi16(lo, hi));
    }
    return done;
}
#endif

}  // namespace

void PixelLoops::overColour(uint32_t colour, const uint32_t* under, uint32_t* dst, int n, uint8_t opacity,
                            PixelLoop loop) {
    const uint32_t s = fadePixel(colour, opacity);  // faded once, as overCopyPixel fades each
    int done = 0;
    if (s == 0) {
        // Nothing to add: the pixels stay as they are.
        if (dst != under) std::copy_n(under, n, dst);
        return;
    }
#if defined(MV_AVX2_LOOP)
    if (loop == PixelLoop::Avx2) done = overColourAvx2(s, under, dst, n);
#endif
#if defined(__SSE2__)
    if (loop != PixelLoop::Portable) done += overColourSse2(s, under + done, dst + done, n - done);
#endif
    (void)loop;
    for (int i = done; i < n; ++i) dst[i] = overFadedPixel(s, under[i]);
}

void PixelLoops::overCopy(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity, PixelLoop loop) {
    int done = 0;
#if defined(MV_AVX2_LOOP)
    if (loop == PixelLoop::Avx2)
        done = (opacity == 255 ? overCopyAvx2<false> : overCopyAvx2<true>)(src, dst, n, opacity);
#endif
#if defined(__SSE2__)
    if (loop != PixelLoop::Portable)
        done += (opacity == 255 ? overCopySse2<false> : overCopySse2<true>)(src + done, dst + done, n - done, opacity);
#endif
    (void)loop;
    for (int i = done; i < n; ++i) dst[i] = overCopyPixel(src[i], dst[i], opacity);
}

bool UprightSource::isUpright(const pixman_transform& t) {
    return t.matrix[0][1] == 0 && t.matrix[1][0] == 0 && t.matrix[2][0] == 0 && t.matrix[2][1] == 0 &&
           t.matrix[2][2] == pixman_fixed_1 && t.matrix[0][0] != 0 && t.matrix[1][1] != 0;
}

UprightSource UprightSource::from(const pixman_transform& t, const uint32_t* bits, int w, int h, int stride) {
    UprightSource s;
    s.bits = bits;
    s.width = w;
    s.height = h;
    s.stride = stride;
    // pixman maps the centre of frame pixel (0, 0) and steps by the matrix from there; its
    // rounding of the centre is exact for every other pixel, as a whole pixel is a whole number
    // of steps.
    pixman_vector centre{{pixman_fixed_1 / 2, pixman_fixed_1 / 2, pixman_fixed_1}};
    pixman_transform_point_3d(&t, &centre);
    s.u0 = int64_t(centre.vector[0]) - pixman_fixed_1 / 2;
    s.v0 = int64_t(centre.vector[1]) - pixman_fixed_1 / 2;
    s.ux = t.matrix[0][0];
    s.vy = t.matrix[1][1];
    return s;
}

namespace {

// One sample across: the column values left and right (4 channels each, 16 bits, blended down the
// column with 128ths) weighted 128 - fx and fx, truncated as pixman's scaled path does.
inline uint32_t acrossPixel(const int16_t* left, int fx) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= uint32_t((left[c] * (128 - fx) + left[c + 4] * fx) >> 14) << (8 * c);
    return out;
}

#if defined(MV_AVX2_LOOP)
// Pixels a (low lane) and b (high lane) across, as acrossPixel, in 32-bit channels.
__attribute__((target("avx2"), always_inline)) inline __m256i acrossTwoAvx2(const int16_t* columns,
                                                                           const int32_t* columnOf,
                                                                           const int32_t* weights, int a, int b) {
    // [L_b L_g L_r L_a R_b R_g R_r R_a] -> [L_b R_b L_g R_g ...] in 16-bit words, per lane.
    const __m256i leftRight = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3,
                                               10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * columnOf[a]));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * columnOf[b]));
    const __m256i pairs = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(pa), pb, 1), leftRight);
    const __m256i w =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * a))),
                                _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 4 * b)), 1);
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, w), 14);
}

// acrossPixel for eight pixels a step; `weights` holds, per pixel, its (128 - fx, fx) four times.
// Returns how many pixels it did (a multiple of eight).
__attribute__((target("avx2"))) int acrossAvx2(const int16_t* columns, const int32_t* columnOf,
                                                const int32_t* weights, uint32_t* out, int n) {
    int done = 0;
    for (; done + 8 <= n; done += 8) {
        const int i = done;
        // Lanes [0 | 4], [1 | 5], [2 | 6], [3 | 7] -> words [0 1 | 4 5], [2 3 | 6 7] -> bytes [0 1 2 3 | 4 5 6 7].
        const __m256i p01 = _mm256_packs_epi32(acrossTwoAvx2(columns, columnOf, weights, i, i + 4),
                                               acrossTwoAvx2(columns, columnOf, weights, i + 1, i + 5));
        const __m256i p23 = _mm256_packs_epi32(acrossTwoAvx2(columns, columnOf, weights, i + 2, i + 6),
                                               acrossTwoAvx2(columns, columnOf, weights, i + 3, i + 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(p01, p23));
    }
    return done;
}
#endif

}  // namespace

void PixelLoops::overUpright(const UprightSource& s, PixelLoop loop, uint32_t* frame, int frameWidth,
                             const pixman_box32_t* boxes, int count) {
    if (count <= 0) return;
    // For each frame column of the boxes' extent: its left tap's column (+1, so that column -1 is
    // entry 0) and its weights; per row the picture's columns blended down once (0 outside it).
    static thread_local std::vector<int32_t> columnOf, weights;
    static thread_local std::vector<int16_t> columns;
    static thread_local std::vector<uint32_t> samples;
    const int64_t one = 1 << 16;
    int left = boxes[0].x1, right = boxes[0].x2;
    for (int b = 1; b < count; ++b) {
        left = std::min(left, int(boxes[b].x1));
        right = std::max(right, int(boxes[b].x2));
    }
    // Only frame columns whose left tap lies in [-1, width - 1] can read a pixel of the picture.
    limitTo(s.u0, s.ux, -one, int64_t(s.width) * one - 1, left, right);
    const int span = right - left;
    if (span <= 0) return;
    columnOf.resize(std::size_t(span));
    weights.resize(4 * std::size_t(span));
    samples.resize(std::size_t(span));
    for (int i = 0; i < span; ++i) {
        const int64_t u = s.u0 + s.ux * (left + i);
        const uint32_t fx = uint32_t(u >> 9) & 0x7F;
        columnOf[std::size_t(i)] = int32_t((u >> 16) + 1);
        std::fill_n(weights.begin() + 4 * std::ptrdiff_t(i), 4, int32_t((128 - fx) | (fx << 16)));
    }
    columns.assign(4 * (std::size_t(s.width) + 2), 0);  // entries 0 and width + 1 stay 0
    static const uint32_t kNone[1] = {0};
    for (int b = 0; b < count; ++b) {
        const int x0 = std::max(int(boxes[b].x1), left), x1 = std::min(int(boxes[b].x2), right), n = x1 - x0;
        if (n <= 0) continue;
        const int32_t* column = columnOf.data() + (x0 - left);
        const int32_t* weight = weights.data() + 4 * std::ptrdiff_t(x0 - left);
        // The entries read are [first, last]; columns run one way, so the ends hold them.
        const int first = std::min(column[0], column[n - 1]), last = std::max(column[0], column[n - 1]) + 1;
        const int c0 = std::max(first - 1, 0), c1 = std::min(last - 1, s.width - 1) + 1;  // picture columns blended
        for (int y = boxes[b].y1; y < boxes[b].y2; ++y) {
            const int64_t v = s.v0 + s.vy * y;
            const int ty = int(v >> 16), fy = int(v >> 9) & 0x7F;
            if (ty < -1 || ty >= s.height) continue;  // every tap is 0: nothing changes
            const bool hasTop = ty >= 0, hasBottom = ty + 1 < s.height;
            const uint32_t* top = hasTop ? s.bits + std::size_t(ty) * s.stride : kNone;
            const uint32_t* bottom = hasBottom ? s.bits + std::size_t(ty + 1) * s.stride : kNone;
            int16_t* down = columns.data() + 4;  // entry c + 1 is picture column c
            int c = c0;
#if defined(__SSE2__)
            if (hasTop && hasBottom) {
                const __m128i zero = _mm_setzero_si128(), fy16 = _mm_set1_epi16(short(fy));
                for (; c + 2 <= c1; c += 2) {
                    const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + c)), zero);
                    const __m128i d =
                        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + c)), zero);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(down + 4 * c),
                                     _mm_add_epi16(_mm_slli_epi16(t, 7), _mm_mullo_epi16(_mm_sub_epi16(d, t), fy16)));
                }
            }
#endif
            for (; c < c1; ++c) {
                const uint32_t t = hasTop ? top[c] : 0, d = hasBottom ? bottom[c] : 0;
                for (int k = 0; k < 4; ++k) {
                    const int tk = int((t >> (8 * k)) & 0xFF), dk = int((d >> (8 * k)) & 0xFF);
                    down[4 * c + k] = int16_t((tk << 7) + (dk - tk) * fy);
                }
            }
            const int16_t* col = columns.data();
            int i = 0;
#if defined(MV_AVX2_LOOP)
            if (loop == PixelLoop::Avx2) i = acrossAvx2(col, column, weight, samples.data(), n);
#endif
#if defined(__SSE2__)
            for (; i + 4 <= n; i += 4) {
                auto across = [&](int k) {
                    const __m128i lr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + 4 * column[i + k]));
                    const __m128i pairs = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
                    return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(weight[4 * (i + k)])), 14);
                };
                const __m128i p01 = _mm_packs_epi32(across(0), across(1)), p23 = _mm_packs_epi32(across(2), across(3));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(samples.data() + i), _mm_packus_epi16(p01, p23));
            }
#endif
            for (; i < n; ++i) samples[std::size_t(i)] = acrossPixel(col + 4 * column[i], int(weight[4 * i] >> 16));
            overCopy(samples.data(), frame + std::size_t(y) * frameWidth + x0, n, 255, loop);
        }
    }
}

bool PixelLoops::has(PixelLoop loop) {
    switch (loop) {
        case PixelLoop::Portable: return true;
#if defined(__SSE2__)
        case PixelLoop::Sse2: return true;
#endif
#if defined(MV_AVX2_LOOP)
        case PixelLoop::Avx2: return __builtin_cpu_supports("avx2");
#endif
        default: return false;
    }
}

PixelLoop PixelLoops::fastest() {
    if (has(PixelLoop::Avx2)) return PixelLoop::Avx2;
    return has(PixelLoop::Sse2) ? PixelLoop::Sse2 : PixelLoop::Portable;
}

}  // namespace engine
