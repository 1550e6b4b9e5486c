#include "engine/render/TintedSprite.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

inline unsigned div255(unsigned v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// One pixel in plain integer code; the vector version below computes the same numbers.
inline uint32_t blendPixel(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, unsigned fx, unsigned fy,
                           const uint8_t* mask, bool additive, uint32_t dst) {
    unsigned src[4];
    for (int c = 0; c < 4; ++c) {
        auto ch = [c](uint32_t p) { return (p >> (8 * c)) & 0xFF; };
        const unsigned left = (ch(tl) * (128 - fy) + ch(bl) * fy + 64) >> 7;
        const unsigned right = (ch(tr) * (128 - fy) + ch(br) * fy + 64) >> 7;
        src[c] = div255(((left * (128 - fx) + right * fx + 64) >> 7) * mask[c]);
    }
    const unsigned keep = additive ? 255 : 255 - src[3];
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const unsigned d = (dst >> (8 * c)) & 0xFF;
        out |= std::min(255u, src[c] + (additive ? d : div255(d * keep))) << (8 * c);
    }
    return out;
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two neighbouring frame pixels at once (the same numbers as two calls above): `a*` and `b*` are
// the top-left taps of the two samples; `dst` points at the two frame pixels.
inline void blendPairSse2(const uint32_t* a, const uint32_t* b, int stride, unsigned fxA, unsigned fyA, unsigned fxB,
                          unsigned fyB, __m128i mask, bool additive, uint32_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    auto load = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const __m128i top = _mm_unpacklo_epi64(load(a), load(b)), bottom = _mm_unpacklo_epi64(load(a + stride), load(b + stride));
    const __m128i wyA = _mm_set1_epi16(short(fyA)), wyB = _mm_set1_epi16(short(fyB));
    const __m128i k128 = _mm_set1_epi16(128), k64 = _mm_set1_epi16(64);
    auto rows = [&](__m128i t, __m128i btm, __m128i wy) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t, _mm_sub_epi16(k128, wy)), _mm_mullo_epi16(btm, wy)), k64), 7);
    };
    const __m128i rowsA = rows(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), wyA);
    const __m128i rowsB = rows(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), wyB);
    const short lA = short(128 - fxA), rA = short(fxA), lB = short(128 - fxB), rB = short(fxB);
    const __m128i colsA = _mm_mullo_epi16(rowsA, _mm_set_epi16(rA, rA, rA, rA, lA, lA, lA, lA));
    const __m128i colsB = _mm_mullo_epi16(rowsB, _mm_set_epi16(rB, rB, rB, rB, lB, lB, lB, lB));
    const __m128i sample = _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(colsA, colsB), _mm_unpackhi_epi64(colsA, colsB)), k64), 7);
    const __m128i src = div255x8(_mm_mullo_epi16(sample, mask));
    __m128i* out = reinterpret_cast<__m128i*>(dst);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(out), zero);
    __m128i sum;
    if (additive) {
        sum = _mm_add_epi16(d, src);
    } else {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        sum = _mm_add_epi16(src, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    }
    _mm_storel_epi64(out, _mm_packus_epi16(sum, zero));
}
#endif

// Narrows [x0, x1) to the x with lo <= p + d·x <= hi.
void narrow(int64_t p, int64_t d, int64_t lo, int64_t hi, int& x0, int& x1) {
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    int64_t from, to;
    if (d == 0) {
        if (p >= lo && p <= hi) return;
        from = 1, to = 0;
    } else if (d > 0) {
        from = -floorDiv(p - lo, d);
        to = floorDiv(hi - p, d);
    } else {
        from = -floorDiv(hi - p, -d);
        to = floorDiv(p - lo, -d);
    }
    x0 = int(std::max<int64_t>(x0, from));
    x1 = int(std::min<int64_t>(x1, to + 1));
    if (x1 < x0) x1 = x0;
}

}  // namespace

void TintedSprite::drawRow(uint32_t* row, int x0, int x1, int y) const {
    if (!bits || width <= 0 || height <= 0) return;
    const int64_t uRow = u0 + uy * y, vRow = v0 + vy * y, one = 1 << 16;
    // Samples whose taps all fall outside the picture add nothing.
    narrow(uRow, ux, -one, int64_t(width) * one - 1, x0, x1);
    narrow(vRow, vx, -one, int64_t(height) * one - 1, x0, x1);
#if defined(__SSE2__)
    const __m128i mask16 = _mm_set_epi16(0, 0, 0, 0, mask[3], mask[2], mask[1], mask[0]);
#endif
    auto inside = [this](int tx, int ty) { return unsigned(tx) < unsigned(width - 1) && unsigned(ty) < unsigned(height - 1); };
    auto at = [this](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : bits[std::size_t(y) * stride + x];
    };
    int64_t u = uRow + ux * x0, v = vRow + vx * x0;
#if defined(__SSE2__)
    const __m128i mask2 = _mm_unpacklo_epi64(mask16, mask16);
#endif
    for (int x = x0; x < x1;) {
        const int tx = int(u >> 16), ty = int(v >> 16);
        const unsigned fx = unsigned(u >> 9) & 127, fy = unsigned(v >> 9) & 127;
#if defined(__SSE2__)
        // Two pixels at once while both samples lie inside the picture.
        const int64_t u1 = u + ux, v1 = v + vx;
        if (x + 1 < x1 && inside(tx, ty) && inside(int(u1 >> 16), int(v1 >> 16))) {
            const uint32_t* a = bits + std::size_t(ty) * stride + tx;
            const uint32_t* b = bits + std::size_t(v1 >> 16) * stride + (u1 >> 16);
            if ((a[0] | a[1] | a[stride] | a[stride + 1] | b[0] | b[1] | b[stride] | b[stride + 1]) != 0)
                blendPairSse2(a, b, stride, fx, fy, unsigned(u1 >> 9) & 127, unsigned(v1 >> 9) & 127, mask2, additive,
                              row + x);
            x += 2, u += 2 * ux, v += 2 * vx;
            continue;
        }
#endif
        uint32_t tl, tr, bl, br;
        if (inside(tx, ty)) {
            const uint32_t* top = bits + std::size_t(ty) * stride + tx;
            tl = top[0], tr = top[1], bl = top[stride], br = top[stride + 1];
        } else {
            tl = at(tx, ty), tr = at(tx + 1, ty), bl = at(tx, ty + 1), br = at(tx + 1, ty + 1);
        }
        if ((tl | tr | bl | br) != 0) row[x] = blendPixel(tl, tr, bl, br, fx, fy, mask, additive, row[x]);
        ++x, u += ux, v += vx;
    }
}

}  // namespace engine
