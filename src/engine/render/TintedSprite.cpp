#include "engine/render/TintedSprite.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/render/BilinearTaps.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

inline unsigned div255(unsigned v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// One pixel in plain integer code; the vector loops below compute the same numbers.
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
// Narrows [x0, x1) to the x with lo <= p + d·x <= hi: for one row, where the vector loops without
// a bordered copy find the taps all inside the picture.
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
#endif

// floor((n0 + step·k) / d) for k = 0, 1, 2 ... (d > 0), stepped without a division: the quotient
// and the remainder each move by their share of `step`, the remainder carried.
class FloorSteps {
public:
    FloorSteps() = default;
    FloorSteps(int64_t n0, int64_t step, int64_t d) : _d(d) {
        split(n0, _q, _r);
        split(step, _dq, _dr);
    }
    int64_t value() const { return _q; }
    void next() {
        _q += _dq;
        _r += _dr;
        if (_r >= _d) _r -= _d, ++_q;
    }

private:
    void split(int64_t n, int64_t& q, int64_t& r) const {
        q = n / _d - (n % _d < 0);
        r = n - q * _d;
    }
    int64_t _d = 1, _q = 0, _r = 0, _dq = 0, _dr = 0;
};

// For p = p0 + py·y on the rows y0, y0 + 1 ... one after the other, the first and one past the
// last x with lo <= p + d·x <= hi: a picture's reach along one axis, with no division per row.
class RowReach {
public:
    RowReach(int64_t p0, int64_t py, int64_t d, int64_t lo, int64_t hi, int y0)
        : _p(p0 + py * y0), _py(py), _lo(lo), _hi(hi), _constant(d == 0) {
        if (_constant) return;
        const int64_t p = _p;
        if (d > 0) {
            _from = FloorSteps(p - lo, py, d);   // from = -floor((p - lo) / d)
            _to = FloorSteps(hi - p, -py, d);    // to = floor((hi - p) / d)
        } else {
            _from = FloorSteps(hi - p, -py, -d);  // from = -floor((hi - p) / -d)
            _to = FloorSteps(p - lo, py, -d);     // to = floor((p - lo) / -d)
        }
    }
    // Narrows [x0, x1) to this row's reach (x1 <= x0: none), then moves to the next row.
    void narrowAndStep(int64_t& x0, int64_t& x1) {
        if (_constant) {
            if (_p < _lo || _p > _hi) x1 = x0;
            _p += _py;
            return;
        }
        x0 = std::max(x0, -_from.value());
        x1 = std::min(x1, _to.value() + 1);
        _from.next();
        _to.next();
    }

private:
    int64_t _p, _py, _lo, _hi;
    bool _constant;
    FloorSteps _from, _to;
};

// Pixels [0, n) of `row`, the first sampled at (u, v), in plain code; taps outside the picture
// read 0, and a pixel whose four taps are 0 is left as it is (it would add nothing).
void runPlain(const TintedSprite& s, uint32_t* row, int n, int64_t u, int64_t v) {
    auto at = [&s](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= s.width || y >= s.height ? 0 : s.bits[std::size_t(y) * s.stride + x];
    };
    for (int i = 0; i < n; ++i, u += s.ux, v += s.vx) {
        const int tx = int(u >> 16), ty = int(v >> 16);
        uint32_t tl, tr, bl, br;
        if (unsigned(tx) < unsigned(s.width - 1) && unsigned(ty) < unsigned(s.height - 1)) {
            const uint32_t* top = s.bits + std::size_t(ty) * s.stride + tx;
            tl = top[0], tr = top[1], bl = top[s.stride], br = top[s.stride + 1];
        } else {
            tl = at(tx, ty), tr = at(tx + 1, ty), bl = at(tx, ty + 1), br = at(tx + 1, ty + 1);
        }
        if ((tl | tr | bl | br) != 0)
            row[i] = blendPixel(tl, tr, bl, br, unsigned(u >> 9) & 127, unsigned(v >> 9) & 127, s.mask, s.additive,
                                row[i]);
    }
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// runPlain for four pixels a step, all four taps of each inside the picture (u, v >= 0). Handles
// the multiple of four at the start of [0, n) and returns how many pixels that is.
// `bits` and `stride` are the picture's, or those of its bordered copy (then the taps may reach
// one pixel past each edge).
template <bool Additive>
int runSse2(const TintedSprite& s, const uint32_t* bits, int stride, uint32_t* row, int n, int32_t u, int32_t v) {
    const uint32_t ux = uint32_t(int32_t(s.ux)), vx = uint32_t(int32_t(s.vx));
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightMask = _mm_set1_epi32(0x7F);
    const __m128i full = _mm_set1_epi32(128), round32 = _mm_set1_epi32(64), round16 = _mm_set1_epi16(64);
    const __m128i mask16 = _mm_setr_epi16(s.mask[0], s.mask[1], s.mask[2], s.mask[3], s.mask[0], s.mask[1], s.mask[2],
                                          s.mask[3]);
    const __m128i max16 = _mm_set1_epi16(255);
    __m128i us = fourSteps(u, ux), vs = fourSteps(v, vx);
    const __m128i du = _mm_set1_epi32(int32_t(4u * ux)), dv = _mm_set1_epi32(int32_t(4u * vx));
    int done = 0;
    for (; done + 4 <= n; done += 4, us = _mm_add_epi32(us, du), vs = _mm_add_epi32(vs, dv)) {
        const auto [top01, top23, bot01, bot23] = gatherTaps(bits, stride, us, vs);
        const __m128i any = _mm_or_si128(_mm_or_si128(top01, top23), _mm_or_si128(bot01, bot23));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;  // nothing to add

        const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 9), weightMask);
        __m128i fy = _mm_and_si128(_mm_srli_epi32(vs, 9), weightMask);
        fy = _mm_or_si128(fy, _mm_slli_epi32(fy, 16));
        const __m128i fy01 = _mm_unpacklo_epi32(fy, fy), fy23 = _mm_unpackhi_epi32(fy, fy);
        // Down the columns: (top * 128 + (bottom - top) * fy + 64) / 128, exact in 16 bits.
        auto column = [&](__m128i top, __m128i bottom, __m128i w) {
            const __m128i sum = _mm_add_epi16(_mm_slli_epi16(top, 7), _mm_mullo_epi16(_mm_sub_epi16(bottom, top), w));
            return _mm_srli_epi16(_mm_add_epi16(sum, round16), 7);
        };
        const __m128i left01 = column(_mm_unpacklo_epi8(top01, zero), _mm_unpacklo_epi8(bot01, zero), fy01);
        const __m128i right01 = column(_mm_unpackhi_epi8(top01, zero), _mm_unpackhi_epi8(bot01, zero), fy01);
        const __m128i left23 = column(_mm_unpacklo_epi8(top23, zero), _mm_unpacklo_epi8(bot23, zero), fy23);
        const __m128i right23 = column(_mm_unpackhi_epi8(top23, zero), _mm_unpackhi_epi8(bot23, zero), fy23);
        // Across: (left * (128 - fx) + right * fx + 64) / 128.
        const __m128i wx = _mm_or_si128(_mm_sub_epi32(full, fx), _mm_slli_epi32(fx, 16));
        auto across = [&](__m128i pairs, __m128i w) {
            return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, w), round32), 7);
        };
        const __m128i sample01 = _mm_packs_epi32(across(_mm_unpacklo_epi16(left01, right01), _mm_shuffle_epi32(wx, 0x00)),
                                                 across(_mm_unpackhi_epi16(left01, right01), _mm_shuffle_epi32(wx, 0x55)));
        const __m128i sample23 = _mm_packs_epi32(across(_mm_unpacklo_epi16(left23, right23), _mm_shuffle_epi32(wx, 0xAA)),
                                                 across(_mm_unpackhi_epi16(left23, right23), _mm_shuffle_epi32(wx, 0xFF)));
        const __m128i src01 = div255x8(_mm_mullo_epi16(sample01, mask16));
        const __m128i src23 = div255x8(_mm_mullo_epi16(sample23, mask16));
        // Added, or source-over (dst * (255 - alpha) / 255 + src); saturated by the pack.
        auto onto = [&](__m128i src, __m128i dst) {
            if (Additive) return _mm_add_epi16(src, dst);
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
            return _mm_add_epi16(src, div255x8(_mm_mullo_epi16(dst, _mm_sub_epi16(max16, alpha))));
        };
        __m128i* out = reinterpret_cast<__m128i*>(row + done);
        const __m128i dst = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_packus_epi16(onto(src01, _mm_unpacklo_epi8(dst, zero)),
                                               onto(src23, _mm_unpackhi_epi8(dst, zero))));
    }
    return done;
}

#if defined(__GNUC__) || defined(__clang__)
#define MV_TINTED_AVX2 1
// The SSE2 steps on eight pixels: each 128-bit half of a register does what the SSE2 loop does
// for four (pixels 0-3 in the low half, 4-7 in the high one), so the bytes are the same.
#define MV_AVX2 __attribute__((target("avx2"), always_inline)) inline
// [taps of a, a + 1 | taps of b, b + 1] of one picture row, 64 bits a pixel.
MV_AVX2 __m256i tapsAvx2(const uint32_t* bits, const int32_t* index, int a, int b, std::size_t offset) {
    auto two = [&](int i) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + index[i] + offset));
        return _mm_castpd_si128(
            _mm_loadh_pd(_mm_castsi128_pd(first), reinterpret_cast<const double*>(bits + index[i + 1] + offset)));
    };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(two(a)), two(b), 1);
}

// (a·(128 - f) + b·f + 64) >> 7, the plain loop's rounded step, for 8-bit a, b and `w` = f << 8
// (f a 7-bit weight): that is a + ((b - a)·f + 64) >> 7, and mulhrs's (x·w + 2^14) >> 15 is
// exactly ((b - a)·f + 64) >> 7.
MV_AVX2 __m256i lerpAvx2(__m256i a, __m256i b, __m256i w) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w));
}

// Moves a pixel's weight (the low word of its 32 bits, pixels 0-3 | 4-7) into every word of half
// of each lane: pixel a (| a + 4) into the low half, b (| b + 4) into the high one.
MV_AVX2 __m256i spread(int a, int b) {
    const char lo = char(4 * a), hi = char(4 * b), lo1 = char(lo + 1), hi1 = char(hi + 1);
    return _mm256_setr_epi8(lo, lo1, lo, lo1, lo, lo1, lo, lo1, hi, hi1, hi, hi1, hi, hi1, hi, hi1, lo, lo1, lo, lo1, lo,
                            lo1, lo, lo1, hi, hi1, hi, hi1, hi, hi1, hi, hi1);
}

// v / 255 rounded (v <= 255 · 255), as div255: ((v + 128) · 257) >> 16 is its sum.
MV_AVX2 __m256i div255Avx2(__m256i v) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(v, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Added, or source-over (dst * (255 - alpha) / 255 + src); saturated by the caller's pack.
template <bool Additive> MV_AVX2 __m256i ontoAvx2(__m256i src, __m256i dst) {
    if (Additive) return _mm256_add_epi16(src, dst);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm256_add_epi16(src, div255Avx2(_mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha))));
}

// Rows y0 .. y1 - 1 (row y at first + (y - y0) · rowStride), of each the pixels of [x0, x1) whose
// taps can reach the picture, eight a step, the last step masked; the taps are read from the
// bordered copy `bits` (`stride` pixels a row). The set-up is made once for all the rows.
template <bool Additive>
__attribute__((target("avx2"))) void rowsAvx2(const TintedSprite& s, const uint32_t* bits, int stride, uint32_t* first,
                                             std::ptrdiff_t rowStride, int x0, int x1, int y0, int y1) {
    const uint32_t ux = uint32_t(int32_t(s.ux)), vx = uint32_t(int32_t(s.vx));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i highHalf = _mm256_set1_epi32(int(0xFFFF0000u)), weightMask = _mm256_set1_epi32(0x7F00);
    const __m256i oneStride = _mm256_set1_epi32((stride << 16) | 1);
    const __m256i mask16 = _mm256_setr_epi16(s.mask[0], s.mask[1], s.mask[2], s.mask[3], s.mask[0], s.mask[1],
                                             s.mask[2], s.mask[3], s.mask[0], s.mask[1], s.mask[2], s.mask[3],
                                             s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
    const __m256i spread0 = spread(0, 0), spread1 = spread(1, 1), spread2 = spread(2, 2), spread3 = spread(3, 3);
    const __m256i spread01 = spread(0, 1), spread23 = spread(2, 3);
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepsU = _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(ux)));
    const __m256i stepsV = _mm256_mullo_epi32(steps, _mm256_set1_epi32(int32_t(vx)));
    const __m256i du = _mm256_set1_epi32(int32_t(8u * ux)), dv = _mm256_set1_epi32(int32_t(8u * vx));
    const std::size_t below = std::size_t(stride);
    const int64_t one = 1 << 16;
    // Samples whose taps all fall outside the picture add nothing.
    RowReach reachU(s.u0, s.uy, s.ux, -one, int64_t(s.width) * one - 1, y0);
    RowReach reachV(s.v0, s.vy, s.vx, -one, int64_t(s.height) * one - 1, y0);
    // The reach of a batch of rows is found first, apart from the pixel loop, which wants its
    // registers for itself.
    constexpr int kBatch = 64;
    int fromOf[kBatch], toOf[kBatch];
    for (int y = y0, batchEnd = y0; y < y1; ++y) {
        if (y == batchEnd) {
            batchEnd = std::min(y1, y + kBatch);
            for (int i = 0; i < batchEnd - y; ++i) {
                int64_t reachFrom = x0, reachTo = x1;
                reachU.narrowAndStep(reachFrom, reachTo);
                reachV.narrowAndStep(reachFrom, reachTo);
                fromOf[i] = int(reachFrom);
                toOf[i] = int(std::max(reachFrom, reachTo));
            }
        }
        const int from = fromOf[(y - y0) % kBatch], to = toOf[(y - y0) % kBatch];
        if (from >= to) continue;
        const int64_t uRow = s.u0 + s.uy * y, vRow = s.v0 + s.vy * y;
        uint32_t* row = first + (y - y0) * rowStride + from;
        const int n = to - from;
        __m256i us = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uRow + s.ux * from)), stepsU);
        __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(int32_t(vRow + s.vx * from)), stepsV);
        int done = 0;
        for (; done < n; done += 8, us = _mm256_add_epi32(us, du), vs = _mm256_add_epi32(vs, dv)) {
            alignas(32) int32_t index[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                               _mm256_madd_epi16(
                                   _mm256_or_si256(_mm256_srli_epi32(us, 16), _mm256_and_si256(vs, highHalf)), oneStride));
            // The last step: the lanes past the row read the first pixel's taps and write nothing.
            const int left = n - done;
            for (int i = left; i < 8; ++i) index[i] = index[0];
            // Pixels 0 1 | 4 5 and 2 3 | 6 7.
            const __m256i top01 = tapsAvx2(bits, index, 0, 4, 0), bottom01 = tapsAvx2(bits, index, 0, 4, below);
            const __m256i top23 = tapsAvx2(bits, index, 2, 6, 0), bottom23 = tapsAvx2(bits, index, 2, 6, below);
            const __m256i any = _mm256_or_si256(_mm256_or_si256(top01, bottom01), _mm256_or_si256(top23, bottom23));
            if (_mm256_testz_si256(any, any)) continue;  // nothing to add

            // The 7-bit weights shifted up by 8, in the low word of each pixel's 32 bits.
            const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(us, 1), weightMask);
            const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(vs, 1), weightMask);
            // Down the columns, one pixel a lane: [left taps, right taps] of pixels 0 | 4, 1 | 5 ...
            const __m256i c0 = lerpAvx2(_mm256_unpacklo_epi8(top01, zero), _mm256_unpacklo_epi8(bottom01, zero),
                                        _mm256_shuffle_epi8(fy, spread0));
            const __m256i c1 = lerpAvx2(_mm256_unpackhi_epi8(top01, zero), _mm256_unpackhi_epi8(bottom01, zero),
                                        _mm256_shuffle_epi8(fy, spread1));
            const __m256i c2 = lerpAvx2(_mm256_unpacklo_epi8(top23, zero), _mm256_unpacklo_epi8(bottom23, zero),
                                        _mm256_shuffle_epi8(fy, spread2));
            const __m256i c3 = lerpAvx2(_mm256_unpackhi_epi8(top23, zero), _mm256_unpackhi_epi8(bottom23, zero),
                                        _mm256_shuffle_epi8(fy, spread3));
            // Across, two pixels a lane: left column to right column.
            const __m256i sample01 = lerpAvx2(_mm256_unpacklo_epi64(c0, c1), _mm256_unpackhi_epi64(c0, c1),
                                              _mm256_shuffle_epi8(fx, spread01));  // 0 1 | 4 5
            const __m256i sample23 = lerpAvx2(_mm256_unpacklo_epi64(c2, c3), _mm256_unpackhi_epi64(c2, c3),
                                              _mm256_shuffle_epi8(fx, spread23));  // 2 3 | 6 7
            const __m256i src01 = div255Avx2(_mm256_mullo_epi16(sample01, mask16));
            const __m256i src23 = div255Avx2(_mm256_mullo_epi16(sample23, mask16));
            int* out = reinterpret_cast<int*>(row + done);
            if (left >= 8) {
                const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                                    _mm256_packus_epi16(ontoAvx2<Additive>(src01, _mm256_unpacklo_epi8(dst, zero)),
                                                        ontoAvx2<Additive>(src23, _mm256_unpackhi_epi8(dst, zero))));
            } else {
                const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(left), steps);
                const __m256i dst = _mm256_maskload_epi32(out, lanes);
                _mm256_maskstore_epi32(out, lanes,
                                       _mm256_packus_epi16(ontoAvx2<Additive>(src01, _mm256_unpacklo_epi8(dst, zero)),
                                                           ontoAvx2<Additive>(src23, _mm256_unpackhi_epi8(dst, zero))));
            }
        }
    }
}
#undef MV_AVX2
#endif
#endif

}  // namespace

void TintedSprite::drawRowPlain(uint32_t* row, int x0, int x1, int y) const {
    if (!bits || width <= 0 || height <= 0 || x0 >= x1) return;
    const int64_t u = u0 + uy * y + ux * x0, v = v0 + vy * y + vx * x0;
    runPlain(*this, row + x0, x1 - x0, u, v);
}

void TintedSprite::drawRow(uint32_t* row, int x0, int x1, int y) const { drawRows(row, 0, x0, x1, y, y + 1); }

void TintedSprite::drawRows(uint32_t* first, std::ptrdiff_t rowStride, int x0, int x1, int y0, int y1) const {
    if (!bits || width <= 0 || height <= 0) return;
#if defined(__SSE2__)
    const bool vectors = loop != PixelLoop::Portable && width < 32767 && height < 32767 && stride < 32767;
#if defined(MV_TINTED_AVX2)
    if (vectors && bordered && loop == PixelLoop::Avx2) {
        (additive ? rowsAvx2<true> : rowsAvx2<false>)(*this, bordered, width + 2, first, rowStride, x0, x1, y0, y1);
        return;
    }
#endif
#endif
    const int64_t one = 1 << 16;
    // Samples whose taps all fall outside the picture add nothing.
    RowReach reachU(u0, uy, ux, -one, int64_t(width) * one - 1, y0);
    RowReach reachV(v0, vy, vx, -one, int64_t(height) * one - 1, y0);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = first + (y - y0) * rowStride;
        const int64_t uRow = u0 + uy * y, vRow = v0 + vy * y;
        int64_t reachFrom = x0, reachTo = x1;
        reachU.narrowAndStep(reachFrom, reachTo);
        reachV.narrowAndStep(reachFrom, reachTo);
        if (reachFrom >= reachTo) continue;
        int from = int(reachFrom);
        const int to = int(reachTo);
        auto at = [&](int x) { return std::make_pair(uRow + ux * x, vRow + vx * x); };
#if defined(__SSE2__)
        if (vectors && bordered) {
            // Every tap from here reads the bordered copy: no pixel needs the edge tests.
            const auto [u, v] = at(from);
            from += (additive ? runSse2<true> : runSse2<false>)(*this, bordered, width + 2, row + from, to - from,
                                                                int32_t(u), int32_t(v));
        } else if (vectors) {
            int in0 = from, in1 = to;  // where all four taps lie inside the picture
            narrow(uRow, ux, 0, int64_t(width - 1) * one - 1, in0, in1);
            narrow(vRow, vx, 0, int64_t(height - 1) * one - 1, in0, in1);
            if (in0 < in1) {
                const auto [u, v] = at(from);
                runPlain(*this, row + from, in0 - from, u, v);
                const auto [ui, vi] = at(in0);
                from = in0 + (additive ? runSse2<true> : runSse2<false>)(*this, bits, stride, row + in0, in1 - in0,
                                                                         int32_t(ui), int32_t(vi));
            }
        }
#endif
        const auto [u, v] = at(from);
        runPlain(*this, row + from, to - from, u, v);
    }
}

}  // namespace engine
