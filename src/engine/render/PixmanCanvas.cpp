#include "engine/render/PixmanCanvas.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/ResampleCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TintedSprite.h"

namespace engine {

namespace {

// x' = a·x + c·y + tx ; y' = b·x + d·y + ty, in doubles: frame positions up to a few thousand
// pixels lose visible precision in float once composed and inverted.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    Affine then(const Affine& outer) const {  // outer ∘ this
        return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
                outer.b * c + outer.d * d, outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
};

// Content space (y up) to frame pixels (y down, origin top-left).
Affine contentToFrame(const AffineTransform& t, int frameHeight) {
    return {t.a, -t.b, t.c, -t.d, t.tx, frameHeight - t.ty};
}

bool isInteger(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

// Whether a draw of the rectangle (0, 0, w, h) through `m` has numbers the rasterising below can
// take. Scales of 1e30 or 1e-30 and positions a billion pixels away come from damaged data; such
// a draw covers nothing worth drawing, and turning its doubles into ints (floor, lround) would be
// undefined behaviour. It is skipped whole.
bool withinRange(const Affine& m, double w, double h) {
    constexpr double kFar = 1e7;       // frame pixels: far beyond any frame, far inside an int
    constexpr double kTiny = 1e-4;     // frame pixels per source unit: below it nothing shows
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, w, h})
        if (!std::isfinite(v)) return false;
    for (const double x : {0.0, w})
        for (const double y : {0.0, h}) {
            double fx, fy;
            m.apply(x, y, fx, fy);
            if (std::fabs(fx) > kFar || std::fabs(fy) > kFar) return false;
        }
    return std::hypot(m.a, m.b) >= kTiny && std::hypot(m.c, m.d) >= kTiny;
}

pixman_color_t toPixmanColor(unsigned r, unsigned g, unsigned b, unsigned a) {
    return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
}

struct Box {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The frame pixels touched by the transformed rectangle (0, 0, w, h), wherever they are.
Box extentOf(const Affine& m, double w, double h) {
    double xs[4], ys[4];
    m.apply(0, 0, xs[0], ys[0]);
    m.apply(w, 0, xs[1], ys[1]);
    m.apply(0, h, xs[2], ys[2]);
    m.apply(w, h, xs[3], ys[3]);
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    auto frame = [](double v) { return int(std::clamp(v, -1e8, 1e8)); };
    return {frame(std::floor(minX + 1e-6)), frame(std::floor(minY + 1e-6)), frame(std::ceil(maxX - 1e-6)),
            frame(std::ceil(maxY - 1e-6))};
}

// The part of a frame box inside the canvas's clip, if any.
Box clippedTo(const Canvas& canvas, const Box& box) {
    if (!canvas.hasClip()) return box;
    // The clip counts rows from the bottom; the frame from the top.
    const Canvas::PixelBox& clip = canvas.clipBox();
    const int h = canvas.pixelHeight();
    return {std::max(box.x0, clip.x0), std::max(box.y0, h - clip.y1), std::min(box.x1, clip.x1),
            std::min(box.y1, h - clip.y0)};
}

// The same, clipped to the frame.
Box boundsOf(const Affine& m, double w, double h, int frameW, int frameH) {
    Box box = extentOf(m, w, h);
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, frameW);
    box.y1 = std::min(box.y1, frameH);
    return box;
}

// Draws covering fewer frame pixels than this stay on the calling thread: waking the workers
// costs more than they would save.
constexpr long kBandedArea = 40000;

// Frame rows as runs of pixel rectangles, one per row at most, merged while rows repeat.
class RowRects {
public:
    void reset(const Box& clip) {
        _clip = clip;
        _boxes.clear();
    }
    void add(int y, int x0, int x1) {
        x0 = std::max(x0, _clip.x0);
        x1 = std::min(x1, _clip.x1);
        if (x0 >= x1 || y < _clip.y0 || y >= _clip.y1) return;
        if (!_boxes.empty()) {
            pixman_box32_t& last = _boxes.back();
            if (last.y2 == y && last.x1 == x0 && last.x2 == x1) {
                last.y2 = y + 1;
                return;
            }
        }
        _boxes.push_back({x0, y, x1, y + 1});
    }
    void into(pixman_region32_t* region) const {
        pixman_region32_init_rects(region, _boxes.data(), int(_boxes.size()));
    }

private:
    Box _clip{0, 0, 0, 0};
    std::vector<pixman_box32_t> _boxes;
};

long areaOf(const pixman_region32_t* region) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(region), &count);
    long area = 0;
    for (int i = 0; i < count; ++i) area += long(boxes[i].x2 - boxes[i].x1) * (boxes[i].y2 - boxes[i].y1);
    return area;
}

// The x extent, in frame pixels, of the convex quad `px, py` within the rows [ya, yb].
bool quadSpan(const double* px, const double* py, double ya, double yb, double& xMin, double& xMax) {
    xMin = 1e300;
    xMax = -1e300;
    for (int i = 0; i < 4; ++i) {
        double x0 = px[i], y0 = py[i], x1 = px[(i + 1) % 4], y1 = py[(i + 1) % 4];
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        if (y1 < ya || y0 > yb) continue;
        auto xAt = [&](double y) { return y1 == y0 ? x0 : x0 + (x1 - x0) * (y - y0) / (y1 - y0); };
        const double a = xAt(std::max(y0, ya)), b = xAt(std::min(y1, yb));
        xMin = std::min({xMin, a, b});
        xMax = std::max({xMax, a, b});
    }
    return xMin <= xMax;
}

// A picture sampled through an affine frame -> picture map in 16.16 fixed point. The sample of
// frame pixel (x, y) depends on x and y alone, so any split of a draw gives the same pixels.
struct RotatedSource {
    const uint32_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;  // stride in pixels
    int64_t ux = 0, vx = 0, uy = 0, vy = 0;  // picture x, y per frame x step; per frame y step
    int64_t u0 = 0, v0 = 0;                  // picture position (minus half a pixel) of frame (0, 0)

    static RotatedSource from(const pixman_transform& t, const uint32_t* bits, int w, int h, int stride) {
        RotatedSource r;
        r.bits = bits;
        r.width = w;
        r.height = h;
        r.stride = stride;
        r.ux = t.matrix[0][0];
        r.uy = t.matrix[0][1];
        r.vx = t.matrix[1][0];
        r.vy = t.matrix[1][1];
        // Pixel centres sit at +0.5; bilinear taps start half a picture pixel before the sample.
        r.u0 = (r.ux + r.uy) / 2 + t.matrix[0][2] - 0x8000;
        r.v0 = (r.vx + r.vy) / 2 + t.matrix[1][2] - 0x8000;
        return r;
    }
    uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : bits[std::size_t(y) * stride + x];
    }
    // Whether a sample with top-left tap (tx, ty), -1 <= ty < height, may touch a pixel other than
    // 0: a cheap test by the spans of its two rows that never loads a pixel (it may say yes for a
    // transparent one). `reach` holds, for ty + 1, the first tx and the end of the rows' union.
    const int* reach = nullptr;
    bool touches(int tx, int ty) const {
        const int* r = reach + 2 * std::size_t(ty + 1);
        return tx >= r[0] && tx < r[1];
    }
    // Fills `reach` (height + 1 pairs) for the view at (viewX, viewY) onto `texture`.
    static void reachOf(const Texture2D* texture, int viewX, int viewY, int width, int height, std::vector<int>& reach) {
        reach.assign(2 * std::size_t(height + 1), 0);
        for (int ty = -1; ty < height; ++ty) {
            int first = INT32_MAX, end = INT32_MIN;
            for (int row = std::max(ty, 0); row <= std::min(ty + 1, height - 1); ++row) {
                const int begin = std::max(texture->rowBegin(viewY + row) - viewX, 0);
                const int stop = std::min(texture->rowEnd(viewY + row) - viewX, width);
                if (begin >= stop) continue;
                first = std::min(first, begin - 1);  // the right tap reaches it
                end = std::max(end, stop);
            }
            reach[2 * std::size_t(ty + 1)] = first;
            reach[2 * std::size_t(ty + 1) + 1] = end;
        }
    }
    // The vector loops find a pixel as tx + ty * stride in 16-bit lanes.
    bool fitsVectorLoops() const { return width < 32768 && height < 32768 && stride < 32768; }
};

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
    const __m128i highHalf = _mm_set1_epi32(int(0xFFFF0000u)), weightMask = _mm_set1_epi32(0x7F);
    const __m128i oneStride = _mm_set1_epi32((s.stride << 16) | 1);  // (tx, ty) . (1, stride)
    const __m128i full = _mm_set1_epi32(128), rounding = _mm_set1_epi32(1 << 13);
    const __m128i opacity16 = _mm_set1_epi16(short(opacity)), max16 = _mm_set1_epi16(255);
    // Positions wrap in 32 bits between steps; inside the picture they are exact.
    __m128i us = _mm_setr_epi32(u, int32_t(uint32_t(u) + uint32_t(ux)), int32_t(uint32_t(u) + 2u * uint32_t(ux)),
                        int32_t(uint32_t(u) + 3u * uint32_t(ux)));
    __m128i vs = _mm_setr_epi32(v, int32_t(uint32_t(v) + uint32_t(vx)), int32_t(uint32_t(v) + 2u * uint32_t(vx)),
                                int32_t(uint32_t(v) + 3u * uint32_t(vx)));
    const __m128i du = _mm_set1_epi32(int32_t(4u * uint32_t(ux))), dv = _mm_set1_epi32(int32_t(4u * uint32_t(vx)));
    const uint32_t* bits = s.bits;
    const std::size_t below = std::size_t(s.stride);
    int done = 0;
    for (; done + 4 <= n; done += 4, us = _mm_add_epi32(us, du), vs = _mm_add_epi32(vs, dv)) {
        alignas(16) int32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index),
                        _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, highHalf)), oneStride));
        auto pair = [&](int i, std::size_t offset) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bits + index[i] + offset));
        };
        // [tl0 tl1 tr0 tr1] and the like: the left and right taps of two pixels.
        const __m128i top01 = _mm_unpacklo_epi32(pair(0, 0), pair(1, 0));
        const __m128i top23 = _mm_unpacklo_epi32(pair(2, 0), pair(3, 0));
        const __m128i bot01 = _mm_unpacklo_epi32(pair(0, below), pair(1, below));
        const __m128i bot23 = _mm_unpacklo_epi32(pair(2, below), pair(3, below));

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

// Source-over of a rotated picture onto frame row `row` (frame y = y), pixels [x0, x1): only where
// the sample reaches the picture and the rows' spans; the inside by the vector loop, the rim plain.
void overRotated(const RotatedSource& s, uint8_t opacity, PixmanCanvas::PixelLoop loop, uint32_t* row, int x0,
                 int x1, int y) {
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
    if (loop != PixmanCanvas::PixelLoop::Portable && in0 < in1 && s.fitsVectorLoops()) {
        overRunPortable(s, opacity, row + x0, in0 - x0, uRow + s.ux * x0, vRow + s.vx * x0);
        auto at = [&](int x) { return std::make_pair(int32_t(uRow + s.ux * x), int32_t(vRow + s.vx * x)); };
#if defined(MV_AVX2_LOOP)
        if (loop == PixmanCanvas::PixelLoop::Avx2) {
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

// Source-over of n picture pixels onto n frame pixels, 1:1, at an opacity: what pixman's OVER
// (with a solid mask when faded) gives, to the bit: the source times opacity / 255 rounded, then
// frame * (255 - alpha) / 255 rounded, summed and clamped at 255. A pixel alone, in plain code.
inline uint32_t overCopyPixel(uint32_t s, uint32_t d, unsigned opacity) {
    if (opacity != 255) {
        uint32_t faded = 0;
        for (int c = 0; c < 4; ++c) faded |= div255(((s >> (8 * c)) & 0xFF) * opacity) << (8 * c);
        s = faded;
    }
    const unsigned keep = 255 - (s >> 24);
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= std::min(((s >> (8 * c)) & 0xFF) + div255(((d >> (8 * c)) & 0xFF) * keep), 255u) << (8 * c);
    return out;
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

// overCopyPixel over [0, n) by the fastest code `loop` allows.
void overCopy(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity, PixmanCanvas::PixelLoop loop) {
    int done = 0;
#if defined(MV_AVX2_LOOP)
    if (loop == PixmanCanvas::PixelLoop::Avx2)
        done = (opacity == 255 ? overCopyAvx2<false> : overCopyAvx2<true>)(src, dst, n, opacity);
#endif
#if defined(__SSE2__)
    if (loop != PixmanCanvas::PixelLoop::Portable)
        done += (opacity == 255 ? overCopySse2<false> : overCopySse2<true>)(src + done, dst + done, n - done, opacity);
#endif
    (void)loop;
    for (int i = done; i < n; ++i) dst[i] = overCopyPixel(src[i], dst[i], opacity);
}

// The samples of a scaled, upright draw of the view (sx0, sy0, w, h) onto `texture` (first pixel
// `bits`, `stride` bytes a row) through `t`, from the cache or made now if worth it; null to draw
// directly. Frame pixel (x, y) finds its sample at (x + shiftX, y + shiftY) of the picture's
// sample positions. `box` is what the draw reaches in the frame, `whole` the picture's extent
// beyond it too.
std::shared_ptr<const ResampleCache::Picture> resampledPicture(const Texture2D* texture, int sx0, int sy0, int w, int h,
                                                               uint32_t* bits, int stride, const pixman_transform& t,
                                                               const Box& box, const Box& whole, int& shiftXOut,
                                                               int& shiftYOut) {
    // Frame pixel x samples the picture at scale * x + translation (+ a constant of the scale):
    // writing translation = scale * shift + phase, it takes sample column x + shift of the
    // samples spaced `scale` apart from `phase`. Same key, same columns, same bytes.
    const int64_t sx = t.matrix[0][0], sy = t.matrix[1][1];
    if (t.matrix[0][1] != 0 || t.matrix[1][0] != 0 || sx == 0 || sy == 0 || t.matrix[2][0] != 0 ||
        t.matrix[2][1] != 0 || t.matrix[2][2] != pixman_fixed_1)
        return nullptr;
    auto split = [](int64_t translation, int64_t scale, int32_t& phase, int64_t& shift) {
        const int64_t step = scale < 0 ? -scale : scale;
        const int64_t rest = ((translation % step) + step) % step;
        phase = int32_t(rest);
        shift = (translation - rest) / scale;
        return shift > -(1 << 28) && shift < (1 << 28);
    };
    ResampleCache::Key key;
    key.content = texture->getContentId();
    key.sourceX = sx0;
    key.sourceY = sy0;
    key.sourceW = w;
    key.sourceH = h;
    key.scaleX = int32_t(sx);
    key.scaleY = int32_t(sy);
    int64_t shiftX, shiftY;
    if (!split(t.matrix[0][2], sx, key.phaseX, shiftX) || !split(t.matrix[1][2], sy, key.phaseY, shiftY)) return nullptr;
    const int shiftX32 = int(shiftX), shiftY32 = int(shiftY);
    shiftXOut = shiftX32;
    shiftYOut = shiftY32;
    bool worthMaking = false;
    ResampleCache& cache = ResampleCache::instance();
    auto found = cache.find(key, box.x0 + shiftX32, box.y0 + shiftY32, box.x1 + shiftX32, box.y1 + shiftY32,
                            worthMaking);
    if (found || !worthMaking) return found;
    // The samples of every frame pixel the picture reaches, made by the same filter with the same
    // transform as a direct draw: beyond the frame too where that is not too much, so a picture
    // scrolled by whole pixels still finds its samples.
    auto bytes = [](const Box& b) { return std::size_t(b.x1 - b.x0) * std::size_t(b.y1 - b.y0) * 4; };
    const Box& make = bytes(whole) <= cache.getBudget() / 4 ? whole : box;
    if (bytes(make) > cache.getBudget() / 2) return nullptr;
    auto made = std::make_shared<ResampleCache::Picture>();
    made->x0 = make.x0 + shiftX32;
    made->y0 = make.y0 + shiftY32;
    made->width = make.x1 - make.x0;
    made->height = make.y1 - make.y0;
    made->pixels.assign(std::size_t(made->width) * made->height, 0);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, stride);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, made->width, made->height, made->pixels.data(), made->width * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, make.x0, make.y0, 0, 0, 0, 0, made->width, made->height);
    pixman_image_unref(dst);
    pixman_image_unref(src);
    cache.store(key, made);
    return made;
}


// The samples of a rotated draw, from the cache or made now if worth it (the draw was asked for
// before with the very same transform); null to draw directly. The picture covers `box` in frame
// pixels and holds what the rotated loop would blend at opacity 255: the bilinear sample itself.
std::shared_ptr<const ResampleCache::Picture> rotatedPicture(const Texture2D* texture, int sx0, int sy0,
                                                             const pixman_transform& t, const RotatedSource& source,
                                                             PixmanCanvas::PixelLoop loop, const Box& box) {
    ResampleCache::Key key;
    key.content = texture->getContentId();
    key.sourceX = sx0;
    key.sourceY = sy0;
    key.sourceW = source.width;
    key.sourceH = source.height;
    key.rotated = true;
    key.scaleX = t.matrix[0][0];
    key.shearX = t.matrix[0][1];
    key.shearY = t.matrix[1][0];
    key.scaleY = t.matrix[1][1];
    key.phaseX = t.matrix[0][2];
    key.phaseY = t.matrix[1][2];
    bool worthMaking = false;
    ResampleCache& cache = ResampleCache::instance();
    auto found = cache.find(key, box.x0, box.y0, box.x1, box.y1, worthMaking);
    if (found || !worthMaking) return found;
    auto made = std::make_shared<ResampleCache::Picture>();
    made->x0 = box.x0;
    made->y0 = box.y0;
    made->width = box.x1 - box.x0;
    made->height = box.y1 - box.y0;
    if (std::size_t(made->width) * std::size_t(made->height) * 4 > cache.getBudget() / 2) return nullptr;
    made->pixels.assign(std::size_t(made->width) * made->height, 0);
    // The same sampling moved to the box's origin: over transparent pixels it leaves the sample.
    RotatedSource moved = source;
    moved.u0 += source.ux * box.x0 + source.uy * box.y0;
    moved.v0 += source.vx * box.x0 + source.vy * box.y0;
    for (int y = 0; y < made->height; ++y)
        overRotated(moved, 255, loop, made->pixels.data() + std::size_t(y) * made->width, 0, made->width, y);
    cache.store(key, made);
    return made;
}

// A turned, tinted picture (a particle) drawn onto the rows of `box` of a frame of `frameWidth`
// pixels by TintedSprite's loop, which finds on each row where the picture reaches. Particles
// are small: drawn on the calling thread.
void drawTintedSprite(uint32_t* frame, int frameWidth, const Texture2D* texture, int sx0, int sy0, int sw, int sh,
                      const Affine& m, const Box& box, uint8_t opacity, const Color3B& tint, BlendMode blend) {
    pixman_f_transform forward, inverse;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = m.a; forward.m[0][1] = m.c; forward.m[0][2] = m.tx;
    forward.m[1][0] = m.b; forward.m[1][1] = m.d; forward.m[1][2] = m.ty;
    if (!pixman_f_transform_invert(&inverse, &forward)) return;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    const int texW = texture->getPixelsWide();
    const uint32_t* bits = texture->getPremultipliedPixels() + std::size_t(sy0) * texW + sx0;
    const RotatedSource sampling = RotatedSource::from(fixed, bits, sw, sh, texW);
    TintedSprite sprite;
    sprite.bits = bits;
    sprite.width = sw;
    sprite.height = sh;
    sprite.stride = texW;
    sprite.ux = sampling.ux, sprite.uy = sampling.uy, sprite.vx = sampling.vx, sprite.vy = sampling.vy;
    sprite.u0 = sampling.u0, sprite.v0 = sampling.v0;
    sprite.mask[0] = uint8_t((tint.b * opacity + 127) / 255);
    sprite.mask[1] = uint8_t((tint.g * opacity + 127) / 255);
    sprite.mask[2] = uint8_t((tint.r * opacity + 127) / 255);
    sprite.mask[3] = opacity;
    sprite.additive = blend == BlendMode::Additive;
    for (int y = box.y0; y < box.y1; ++y) sprite.drawRow(frame + std::size_t(y) * frameWidth, box.x0, box.x1, y);
}

}  // namespace

// One composite of a draw: the operator, the picture and the frame pixels it may change.
struct PixmanCanvas::Step {
    pixman_op_t op = PIXMAN_OP_OVER;
    pixman_region32_t* region = nullptr;
    uint32_t* bits = nullptr;  // the picture's first pixel, a8r8g8b8
    int width = 0, height = 0, stride = 0;
    const pixman_transform* transform = nullptr;  // frame -> picture; null for a whole-pixel copy
    int offsetX = 0, offsetY = 0;                 // picture = frame + offset when not transformed
    bool masked = false, componentAlpha = false;
    pixman_color_t mask{};
    bool rotated = false;  // drawn by overRotated instead of pixman
    uint8_t opacity = 255;
    RotatedSource rotation;
};

// Worker threads for bands 1..n-1; band 0 is drawn by the caller.
struct PixmanCanvas::Workers {
    explicit Workers(int count) {
        for (int i = 1; i < count; ++i) threads.emplace_back([this, i] { loop(i); });
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    void run(const std::function<void(int)>& fn) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = &fn;
            pending = int(threads.size());
            ++generation;
        }
        wake.notify_all();
        fn(0);
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return pending == 0; });
        job = nullptr;
    }
    void loop(int band) {
        unsigned seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || generation != seen; });
            if (stop) return;
            seen = generation;
            const std::function<void(int)>* fn = job;
            lock.unlock();
            (*fn)(band);
            lock.lock();
            if (--pending == 0) done.notify_one();
        }
    }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, done;
    const std::function<void(int)>* job = nullptr;
    unsigned generation = 0;
    int pending = 0;
    bool stop = false;
};

PixmanCanvas::PixmanCanvas(int width, int height)
    : _width(std::clamp(width, 1, Image::kMaxSide)), _height(std::clamp(height, 1, Image::kMaxSide)),
      _pixels(static_cast<std::size_t>(_width) * _height, 0) {
    _target = pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height, _pixels.data(), _width * 4);
}

PixmanCanvas::~PixmanCanvas() {
    _workers.reset();
    for (void* band : _bands) pixman_image_unref(static_cast<pixman_image_t*>(band));
    pixman_image_unref(static_cast<pixman_image_t*>(_target));
}

bool PixmanCanvas::hasPixelLoop(PixelLoop loop) {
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

PixmanCanvas::PixelLoop PixmanCanvas::fastestPixelLoop() {
    if (hasPixelLoop(PixelLoop::Avx2)) return PixelLoop::Avx2;
    return hasPixelLoop(PixelLoop::Sse2) ? PixelLoop::Sse2 : PixelLoop::Portable;
}

void PixmanCanvas::setPixelLoop(PixelLoop loop) {
    assert(hasPixelLoop(loop) && "setPixelLoop wants a loop hasPixelLoop accepts");
    _loop = hasPixelLoop(loop) ? loop : PixelLoop::Portable;
}

void PixmanCanvas::setBandThreads(int count) {
    assert(count >= 1 && count <= 16 && "setBandThreads wants 1..16 threads");
    count = std::clamp(count, 1, 16);
    if (count == _bandCount) return;
    _workers.reset();
    for (void* band : _bands) pixman_image_unref(static_cast<pixman_image_t*>(band));
    _bands.clear();
    _bandCount = count;
    if (count == 1) return;
    // Every band sees the whole frame, so a picture's pixels map to the same frame positions in
    // every band; the band's own rows come from its clip.
    for (int i = 0; i < count; ++i)
        _bands.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height, _pixels.data(), _width * 4));
    _workers = std::make_unique<Workers>(count);
}

void PixmanCanvas::run(const Step* steps, int count, long area) {
    const int bands = area >= kBandedArea ? _bandCount : 1;
    // The bands share the rows the draw changes, not the frame's: a picture a fifth of the frame
    // high still keeps every thread busy.
    int top = _height, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t* e = pixman_region32_extents(steps[i].region);
        if (e->y1 < e->y2) {
            top = std::min(top, int(e->y1));
            bottom = std::max(bottom, int(e->y2));
        }
    }
    if (top >= bottom) return;
    auto drawBand = [&](int band) {
        auto* target = static_cast<pixman_image_t*>(bands == 1 ? _target : _bands[std::size_t(band)]);
        const int y0 = top + (bottom - top) * band / bands, y1 = top + (bottom - top) * (band + 1) / bands;
        for (int i = 0; i < count; ++i) {
            const Step& step = steps[i];
            pixman_region32_t clip;
            pixman_region32_init_rect(&clip, 0, y0, unsigned(_width), unsigned(y1 - y0));
            pixman_region32_intersect(&clip, &clip, step.region);
            if (step.rotated) {
                int n = 0;
                const pixman_box32_t* boxes = pixman_region32_rectangles(&clip, &n);
                for (int b = 0; b < n; ++b)
                    for (int y = boxes[b].y1; y < boxes[b].y2; ++y)
                        overRotated(step.rotation, step.opacity, _loop, _pixels.data() + std::size_t(y) * _width, boxes[b].x1,
                                    boxes[b].x2, y);
            } else if (step.op == PIXMAN_OP_OVER && !step.transform && !step.componentAlpha &&
                       _loop != PixelLoop::Portable) {
                // 1:1 source-over (pictures at their natural size, kept samples): pixman's bytes,
                // eight pixels at a time where the processor can.
                const uint8_t opacity = step.masked ? uint8_t(step.mask.alpha >> 8) : 255;
                const std::size_t pictureStride = std::size_t(step.stride) / 4;
                int n = 0;
                const pixman_box32_t* boxes = pixman_region32_rectangles(&clip, &n);
                for (int b = 0; b < n; ++b) {
                    const int x0 = std::max(boxes[b].x1, -step.offsetX);
                    const int x1 = std::min(boxes[b].x2, step.width - step.offsetX);
                    const int yFrom = std::max(boxes[b].y1, -step.offsetY);
                    const int yTo = std::min(boxes[b].y2, step.height - step.offsetY);
                    for (int y = yFrom; x0 < x1 && y < yTo; ++y)
                        overCopy(step.bits + std::size_t(y + step.offsetY) * pictureStride + (x0 + step.offsetX),
                                 _pixels.data() + std::size_t(y) * _width + x0, x1 - x0, opacity, _loop);
                }
            } else if (pixman_region32_not_empty(&clip)) {
                const pixman_box32_t* e = pixman_region32_extents(&clip);
                pixman_image_set_clip_region32(target, &clip);
                pixman_image_t* src =
                    pixman_image_create_bits(PIXMAN_a8r8g8b8, step.width, step.height, step.bits, step.stride);
                pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
                int srcX = e->x1 + step.offsetX, srcY = e->y1 + step.offsetY;
                if (step.transform) {
                    pixman_image_set_transform(src, step.transform);
                    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
                    srcX = e->x1;
                    srcY = e->y1;
                } else {
                    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
                }
                pixman_image_t* mask = step.masked ? pixman_image_create_solid_fill(&step.mask) : nullptr;
                if (mask && step.componentAlpha) pixman_image_set_component_alpha(mask, true);
                pixman_image_composite32(step.op, src, mask, target, srcX, srcY, 0, 0, e->x1, e->y1,
                                         e->x2 - e->x1, e->y2 - e->y1);
                if (mask) pixman_image_unref(mask);
                pixman_image_unref(src);
            }
            pixman_region32_fini(&clip);
        }
        pixman_image_set_clip_region32(target, nullptr);
    };
    if (bands == 1) {
        drawBand(0);
    } else {
        const std::function<void(int)> fn = drawBand;
        _workers->run(fn);
    }
}

void PixmanCanvas::clear(const Color4B& color) {
    std::fill(_pixels.begin(), _pixels.end(), premultiply(color.r, color.g, color.b, color.a));
}

void PixmanCanvas::fillBox(const PixelBox& box, const Color4B& color) {
    const int x0 = std::max(box.x0, 0), x1 = std::min(box.x1, _width);
    const int top = std::max(_height - box.y1, 0), bottom = std::min(_height - box.y0, _height);
    if (x0 >= x1) return;
    const uint32_t value = premultiply(color.r, color.g, color.b, color.a);
    for (int y = top; y < bottom; ++y)
        std::fill_n(_pixels.begin() + std::ptrdiff_t(y) * _width + x0, x1 - x0, value);
}

void PixmanCanvas::copyBox(const PixmanCanvas& from, const PixelBox& box) {
    if (from._width != _width || from._height != _height) return;
    const int x0 = std::max(box.x0, 0), x1 = std::min(box.x1, _width);
    const int top = std::max(_height - box.y1, 0), bottom = std::min(_height - box.y0, _height);
    if (x0 >= x1) return;
    for (int y = top; y < bottom; ++y) {
        const std::ptrdiff_t at = std::ptrdiff_t(y) * _width + x0;
        std::copy_n(from._pixels.begin() + at, x1 - x0, _pixels.begin() + at);
    }
}

Image* PixmanCanvas::toImage() const {
    Image* image = Image::create(_width, _height);
    unpremultiplyInto(_pixels.data(), _pixels.size(), image->getData());
    return image;
}

void PixmanCanvas::fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                            uint8_t opacity) {
    const unsigned alpha = (unsigned(color.a) * opacity + 127) / 255;
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    auto* target = static_cast<pixman_image_t*>(_target);
    const Affine m = contentToFrame(toWindow, _height);
    if (!withinRange(m, size.width, size.height)) return;
    const Box box = clippedTo(*this, boundsOf(m, size.width, size.height, _width, _height));
    if (box.empty()) return;
    const uint32_t premul = premultiply(color.r, color.g, color.b, uint8_t(alpha));
    pixman_color_t fill = toPixmanColor((premul >> 16) & 0xFF, (premul >> 8) & 0xFF, premul & 0xFF, alpha);

    double x0, y0, x1, y1;
    m.apply(0, 0, x0, y0);
    m.apply(size.width, size.height, x1, y1);
    const bool axisAligned = m.b == 0 && m.c == 0;
    if (axisAligned && isInteger(x0) && isInteger(y0) && isInteger(x1) && isInteger(y1)) {
        pixman_box32_t rect{box.x0, box.y0, box.x1, box.y1};
        pixman_image_fill_boxes(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target, &fill, 1, &rect);
        return;
    }
    // Any other placement: two antialiased triangles rasterised into one coverage mask.
    double px[4], py[4];
    m.apply(0, 0, px[0], py[0]);
    m.apply(size.width, 0, px[1], py[1]);
    m.apply(size.width, size.height, px[2], py[2]);
    m.apply(0, size.height, px[3], py[3]);
    auto fx = [](double v) { return pixman_double_to_fixed(v); };
    pixman_triangle_t tris[2] = {
        {{fx(px[0]), fx(py[0])}, {fx(px[1]), fx(py[1])}, {fx(px[2]), fx(py[2])}},
        {{fx(px[0]), fx(py[0])}, {fx(px[2]), fx(py[2])}, {fx(px[3]), fx(py[3])}},
    };
    pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
    if (hasClip()) {
        pixman_region32_t clip;
        pixman_region32_init_rect(&clip, box.x0, box.y0, unsigned(box.x1 - box.x0), unsigned(box.y1 - box.y0));
        pixman_image_set_clip_region32(target, &clip);
        pixman_region32_fini(&clip);
    }
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, target, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    if (hasClip()) pixman_image_set_clip_region32(target, nullptr);
    pixman_image_unref(solid);
}

void PixmanCanvas::drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                               const Size& destSize, uint8_t opacity, const Color3B& tint, BlendMode blend) {
    if (!texture || opacity == 0 || !(destSize.width > 0) || !(destSize.height > 0)) return;
    if (!std::isfinite(source.getMinX()) || !std::isfinite(source.getMinY()) || !std::isfinite(source.getMaxX()) ||
        !std::isfinite(source.getMaxY()) || !std::isfinite(destSize.width) || !std::isfinite(destSize.height))
        return;
    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    // Texture rectangles are whole pixels; a view onto that part keeps neighbours from bleeding in.
    auto pixel = [](double v, int size) { return int(std::lround(std::clamp(v, 0.0, double(size)))); };
    const int sx0 = pixel(source.getMinX(), texW), sy0 = pixel(source.getMinY(), texH);
    const int sx1 = pixel(source.getMaxX(), texW), sy1 = pixel(source.getMaxY(), texH);
    const int sw = sx1 - sx0, sh = sy1 - sy0;
    if (sw <= 0 || sh <= 0) return;

    // Texture pixels (y down) -> content space (y up, covering destSize) -> frame pixels.
    const Affine texToContent{destSize.width / sw, 0, 0, -double(destSize.height) / sh, 0, destSize.height};
    Affine m = texToContent.then(contentToFrame(toWindow, _height));
    // A picture squeezed to under a hundredth of a pixel along an edge (a particle at the end of its
    // life, a group scaled to 0 with its children still shown) covers nothing, and the inverse
    // scales below would not fit an int.
    if (std::hypot(m.a, m.b) * sw < 1e-2 || std::hypot(m.c, m.d) * sh < 1e-2) return;
    // At its natural size and upright, a picture is placed on the nearest whole pixel and copied:
    // crisp, and several times cheaper than filtering it by a fraction of a pixel.
    const bool upright = std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9;
    if (!withinRange(m, sw, sh)) return;
    if (upright && std::fabs(m.a - 1) < 1e-3 && std::fabs(m.d - 1) < 1e-3) {
        m = {1, 0, 0, 1, std::floor(m.tx + 0.5), std::floor(m.ty + 0.5)};
    }
    // `reach` is what the picture covers in the frame, `box` the part of it the clip lets through:
    // the kept samples are made for the whole reach, so a clipped picture that scrolls finds them.
    const Box reach = boundsOf(m, sw, sh, _width, _height);
    const Box box = clippedTo(*this, reach);
    if (box.empty()) return;

    // Where each row of the view onto the texture has pixels other than 0, in view pixels.
    auto span = [&](int row, int& begin, int& end) {
        begin = std::max(texture->rowBegin(sy0 + row) - sx0, 0);
        end = std::min(texture->rowEnd(sy0 + row) - sx0, sw);
        return begin < end;
    };

    const bool pixelExact = std::fabs(m.a - 1) < 1e-6 && std::fabs(m.d - 1) < 1e-6 && std::fabs(m.b) < 1e-6 &&
                            std::fabs(m.c) < 1e-6 && isInteger(m.tx) && isInteger(m.ty);
    const bool scaleOnly = upright;
    const bool tinted = tint != Color3B::white();
    const bool copies = texture->isOpaque() && !tinted && opacity == 255 && blend == BlendMode::Normal;
    if (tinted && !scaleOnly) {
        drawTintedSprite(_pixels.data(), _width, texture, sx0, sy0, sw, sh, m, box, opacity, tint, blend);
        return;
    }

    // The frame pixels the draw can change: those whose sample touches a non-zero texture pixel
    // (with a pixel to spare where filtering and fixed point make the edge fuzzy). Everything
    // outside would blend a transparent sample: no change, so no work.
    static thread_local RowRects rows;
    rows.reset(box);
    Box inside{0, 0, 0, 0};  // where every sample is within the picture (scaled draws)
    const int tx = int(std::lround(m.tx)), ty = int(std::lround(m.ty));
    if (pixelExact) {
        int begin, end;
        for (int y = box.y0; y < box.y1; ++y)
            if (span(y - ty, begin, end)) rows.add(y, begin + tx, end + tx);
    } else if (scaleOnly) {
        for (int y = box.y0; y < box.y1; ++y) {
            const int r = int(std::floor((y + 0.5 - m.ty) / m.d - 0.5));
            int lo = sw, hi = 0, begin, end;
            for (int row = std::max(r - 1, 0); row <= std::min(r + 2, sh - 1); ++row)
                if (span(row, begin, end)) {
                    lo = std::min(lo, begin);
                    hi = std::max(hi, end);
                }
            if (lo >= hi) continue;
            const double e0 = m.a * (lo - 0.5) + m.tx, e1 = m.a * (hi + 0.5) + m.tx;
            rows.add(y, int(std::floor(std::min(e0, e1) - 0.5)) - 1, int(std::ceil(std::max(e0, e1) - 0.5)) + 2);
        }
        auto interior = [](double a, double t, int n, int& first, int& end) {
            const double e0 = a * 0.5 + t, e1 = a * (n - 0.5) + t;
            first = int(std::ceil(std::min(e0, e1) - 0.5)) + 1;
            end = int(std::floor(std::max(e0, e1) - 0.5));
        };
        interior(m.a, m.tx, sw, inside.x0, inside.x1);
        interior(m.d, m.ty, sh, inside.y0, inside.y1);
    } else {
        // Rotated or sheared: the quad of the non-zero part, grown by the filter's reach.
        int lo = sw, hi = 0, top = sh, bottom = -1, begin, end;
        for (int row = 0; row < sh; ++row)
            if (span(row, begin, end)) {
                lo = std::min(lo, begin);
                hi = std::max(hi, end);
                top = std::min(top, row);
                bottom = row;
            }
        if (bottom < 0) return;
        const double qx[4] = {lo - 1.5, hi + 1.5, hi + 1.5, lo - 1.5};
        const double qy[4] = {top - 1.5, top - 1.5, bottom + 2.5, bottom + 2.5};
        double px[4], py[4];
        for (int i = 0; i < 4; ++i) m.apply(qx[i], qy[i], px[i], py[i]);
        double xMin, xMax;
        for (int y = box.y0; y < box.y1; ++y)
            if (quadSpan(px, py, y, y + 1, xMin, xMax))
                rows.add(y, int(std::floor(xMin - 0.5)) - 1, int(std::ceil(xMax - 0.5)) + 2);
    }
    pixman_region32_t region;
    rows.into(&region);
    const long area = areaOf(&region);
    if (area == 0) {
        pixman_region32_fini(&region);
        return;
    }

    Step base;
    base.bits = const_cast<uint32_t*>(texture->getPremultipliedPixels()) + std::size_t(sy0) * texW + sx0;
    base.width = sw;
    base.height = sh;
    base.stride = texW * 4;
    pixman_transform fixed;
    if (pixelExact) {
        base.offsetX = -tx;
        base.offsetY = -ty;
    } else {
        // pixman maps frame pixel centres back into the picture: it wants the inverse.
        pixman_f_transform forward, inverse;
        pixman_f_transform_init_identity(&forward);
        forward.m[0][0] = m.a; forward.m[0][1] = m.c; forward.m[0][2] = m.tx;
        forward.m[1][0] = m.b; forward.m[1][1] = m.d; forward.m[1][2] = m.ty;
        if (!pixman_f_transform_invert(&inverse, &forward)) {
            pixman_region32_fini(&region);
            return;
        }
        pixman_transform_from_pixman_f_transform(&fixed, &inverse);
        base.transform = &fixed;
    }

    Step steps[2] = {base, base};
    int count = 1;
    pixman_region32_t rim;
    pixman_region32_init(&rim);
    if (copies) {
        // An opaque picture replaces what is under it: copied outright where every sample is
        // inside it; only the filtered rim, which fades into nothing, is blended.
        steps[0].op = PIXMAN_OP_SRC;
        steps[0].region = &region;
        if (!pixelExact) {
            pixman_region32_t in;
            pixman_region32_init_rect(&in, inside.x0, inside.y0, unsigned(std::max(inside.x1 - inside.x0, 0)),
                                      unsigned(std::max(inside.y1 - inside.y0, 0)));
            pixman_region32_subtract(&rim, &region, &in);
            pixman_region32_intersect(&region, &region, &in);
            pixman_region32_fini(&in);
            steps[1].op = PIXMAN_OP_OVER;
            steps[1].region = &rim;
            count = 2;
        }
    } else if (!tinted && !scaleOnly && blend == BlendMode::Normal) {
        steps[0].region = &region;
        steps[0].rotated = true;
        steps[0].opacity = opacity;
        static thread_local std::vector<int> reach;
        RotatedSource::reachOf(texture, sx0, sy0, sw, sh, reach);
        steps[0].rotation = RotatedSource::from(fixed, base.bits, sw, sh, texW);
        steps[0].rotation.reach = reach.data();
    } else if (!tinted) {
        steps[0].op = blend == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        steps[0].region = &region;
        steps[0].masked = opacity < 255;
        steps[0].mask = toPixmanColor(0, 0, 0, opacity);
    } else {
        // A tint multiplies each channel. Source-over with a per-channel mask would also scale the
        // coverage by the tint, so Normal is done as "punch the hole, then add the tinted colour".
        Step* add = steps;
        if (blend == BlendMode::Normal) {
            steps[0].op = PIXMAN_OP_OUT_REVERSE;
            steps[0].region = &region;
            steps[0].masked = true;
            steps[0].mask = toPixmanColor(0, 0, 0, opacity);
            add = &steps[1];
            count = 2;
        }
        add->op = PIXMAN_OP_ADD;
        add->region = &region;
        add->masked = true;
        add->componentAlpha = true;
        add->mask = toPixmanColor((tint.r * opacity + 127) / 255, (tint.g * opacity + 127) / 255,
                                  (tint.b * opacity + 127) / 255, opacity);
    }
    std::shared_ptr<const ResampleCache::Picture> resampled;  // kept until the draw is done
    int shiftX = 0, shiftY = 0;
    if (scaleOnly && !pixelExact && _resampleCache) {
        resampled = resampledPicture(texture, sx0, sy0, sw, sh, base.bits, base.stride, fixed, reach,
                                     extentOf(m, sw, sh), shiftX, shiftY);
        if (resampled) {
            for (int i = 0; i < count; ++i) {
                steps[i].bits = const_cast<uint32_t*>(resampled->pixels.data());
                steps[i].width = resampled->width;
                steps[i].height = resampled->height;
                steps[i].stride = resampled->width * 4;
                steps[i].transform = nullptr;
                steps[i].offsetX = shiftX - resampled->x0;
                steps[i].offsetY = shiftY - resampled->y0;
            }
        }
    } else if (steps[0].rotated && _resampleCache) {
        // Blending the kept sample with the opacity is what the rotated loop does per pixel.
        resampled = rotatedPicture(texture, sx0, sy0, fixed, steps[0].rotation, _loop, reach);
        if (resampled) {
            Step& step = steps[0];
            step.rotated = false;
            step.op = PIXMAN_OP_OVER;
            step.bits = const_cast<uint32_t*>(resampled->pixels.data());
            step.width = resampled->width;
            step.height = resampled->height;
            step.stride = resampled->width * 4;
            step.transform = nullptr;
            step.offsetX = -resampled->x0;
            step.offsetY = -resampled->y0;
            step.masked = opacity < 255;
            step.mask = toPixmanColor(0, 0, 0, opacity);
        }
    }
    run(steps, count, area);
    pixman_region32_fini(&rim);
    pixman_region32_fini(&region);
}

}  // namespace engine
