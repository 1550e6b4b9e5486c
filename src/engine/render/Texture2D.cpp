/*
 * Turns straight RGBA pixels into premultiplied words and gathers, in the same pass over each row,
 * the facts that let drawing skip work: the translucent count and the span of non-zero pixels.
 * Pixels arrive from an image, ready-made, or from a decoder job that the first reader takes
 * through ready(). Pixels, spans, count and opaque box describe one content and have to change
 * together. Replacing or updating them gives a new content id, which the bordered copy, the
 * uniform test and ResampleCache use to tell old results from current ones.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/ResampleCache.h"

namespace engine {

namespace {

// Ids are taken by pre-increment, so the first is 1 and 0 is left to mean that a texture has had
// no content yet.
std::atomic<uint64_t> lastContentId{0};

// How many of four pixels are translucent, by the mask (one bit each) of the opaque ones.
[[maybe_unused]] constexpr uint8_t kTranslucentOf[16] = {4, 3, 3, 2, 3, 2, 2, 1, 3, 2, 2, 1, 2, 1, 1, 0};

// What premultiplyRow found in its pixels: how many have alpha below 255, and where the ones
// that are not fully transparent (the words that are not 0) begin and end, [begin, end).
struct RowFacts {
    std::size_t translucent = 0;
    int begin = 0, end = 0;
};

// Premultiplies `count` RGBA pixels into a8r8g8b8 words, premultiply()'s exact bytes. With
// `outIsZero` (a fresh buffer) fully transparent pixels, whose word is 0, are not written.
RowFacts premultiplyRow(const uint8_t* src, uint32_t* out, int count, bool outIsZero) {
    RowFacts facts;
    // In the four-pixel path these mark whole groups, so they may take in transparent pixels at
    // either edge until the end of the function narrows them.
    int first = -1, last = -1;  // the first and last pixel of a group with some alpha
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // Selects the alpha lane of each of two unpacked pixels, so that alpha can be kept as it was
    // instead of being multiplied by itself.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i allOnes = _mm_set1_epi32(-1);
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Four pixels at `at`.
    auto group = [&](int at) {
        const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + std::size_t(at) * 4));
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(rgba, alphaBytes), zero)));
        // Returning before first and last are touched keeps a transparent group at either end of
        // the row out of the span. Its colour bytes are ignored, as premultiplying by alpha 0
        // gives 0.
        if (clear == 0xF) {
            facts.translucent += 4;
            if (!outIsZero) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), zero);
            return;
        }
        if (first < 0) first = at;
        last = at + 3;
        // One bit per pixel whose alpha byte is 255 (all others set to 1 first).
        const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_or_si128(rgba, colourBytes), allOnes)));
        facts.translucent += kTranslucentOf[opaque];
        if (opaque == 0xF) {
            // Four opaque pixels only change their byte order.
            const __m128i swapped = _mm_or_si128(
                _mm_and_si128(rgba, greenAlpha),
                _mm_or_si128(_mm_and_si128(_mm_srli_epi32(rgba, 16), lowByte), _mm_slli_epi32(_mm_and_si128(rgba, lowByte), 16)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), swapped);
            return;
        }
        __m128i packed[2];
        for (int half16 = 0; half16 < 2; ++half16) {
            const __m128i c = half16 == 0 ? _mm_unpacklo_epi8(rgba, zero) : _mm_unpackhi_epi8(rgba, zero);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            // Divides c * a by 255 with rounding, without a division: add 128, add the high byte,
            // shift by 8. For 200 at alpha 128, 25600 becomes 25728, then 25828, and gives 100.
            // The largest case, 255 * 255, reaches 65407 and still fits an unsigned 16-bit lane,
            // which is why the shifts are logical ones.
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, a), half);
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            t = _mm_or_si128(_mm_andnot_si128(alphaLanes, t), _mm_and_si128(alphaLanes, c));
            // R G B A -> B G R A: the byte order of a little-endian a8r8g8b8 word.
            packed[half16] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(packed[0], packed[1]));
    };
    // Sixteen transparent pixels (the most of a makeup canvas) at once: all 0, whatever their colour.
    for (; i + 16 <= count; i += 16) {
        const __m128i* p = reinterpret_cast<const __m128i*>(src + std::size_t(i) * 4);
        // An alpha byte of the combined words is 0 only if it is 0 in all four vectors, so one
        // comparison answers for sixteen pixels.
        const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                         _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alphaBytes), zero)) == 0xFFFF) {
            facts.translucent += 16;
            if (!outIsZero)
                for (int k = 0; k < 16; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + k), zero);
            continue;
        }
        // Groups run left to right, so first keeps the earliest one with some alpha and last ends
        // on the latest.
        for (int k = 0; k < 16; k += 4) group(i + k);
    }
    for (; i + 4 <= count; i += 4) group(i);
#endif
    // Takes the pixels left over after the groups of four, or the whole row without SSE2. It
    // writes transparent pixels too, whatever outIsZero says.
    for (; i < count; ++i) {
        const uint8_t* p = src + std::size_t(i) * 4;
        out[i] = premultiply(p[0], p[1], p[2], p[3]);
        facts.translucent += p[3] != 0xFF;
        if (p[3] != 0) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // A word is 0 exactly when its alpha is: narrow the groups down to those pixels.
    if (first >= 0) {
        while (src[std::size_t(first) * 4 + 3] == 0) ++first;
        while (src[std::size_t(last) * 4 + 3] == 0) --last;
        // Both searches end inside the row, because first and last are set only where at least one
        // pixel has alpha above 0. A row without such a pixel keeps the empty span [0, 0).
        facts.begin = first;
        facts.end = last + 1;
    }
    return facts;
}

// Looks at alpha alone, so it can count words that are already premultiplied, including those
// updateWithImage is about to overwrite.
std::size_t countTranslucent(const uint32_t* pixels, std::size_t count) {
    std::size_t translucent = 0, i = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), alpha);
        translucent += kTranslucentOf[_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, alpha)))];
    }
#endif
    for (; i < count; ++i) translucent += (pixels[i] >> 24) != 0xFF;
    return translucent;
}

// The first pixel of [0, count) that is not 0, or count.
int firstNonZero(const uint32_t* row, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Skips blocks of eight zero words and stops at the first block with anything in it; the
    // single steps below then find the exact pixel.
    for (; i + 8 <= count; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) != 0xFFFF) break;
    }
#endif
    while (i < count && row[i] == 0) ++i;
    return i;
}

// One past the last pixel of [begin, count) that is not 0, or begin.
int lastNonZero(const uint32_t* row, int begin, int count) {
    int end = count;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Works backwards and never reads before begin. A remainder shorter than eight pixels is left
    // to the single steps.
    for (; end - 8 >= begin; end -= 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end - 8));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + end - 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) != 0xFFFF) break;
    }
#endif
    while (end > begin && row[end - 1] == 0) --end;
    return end;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    // Resampled copies are keyed on the content id, so they are dropped with the texture. An
    // object that never got pixels has id 0 and leaves the cache alone.
    if (_contentId) ResampleCache::instance().forgetContent(_contentId);
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        // On failure the new object's reference is given up here; on success it goes to
        // autorelease, so a caller that keeps the texture must hold a reference of its own.
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

namespace {

// The largest rectangle of alpha-255 pixels (rows top first), by the tallest column of such
// pixels ending at each row and a stack of the columns still growing: one pass over the pixels.
// Pictures where fewer than an eighth of the pixels are opaque are not searched.
TexelBox largestOpaqueBox(const uint32_t* pixels, int w, int h, std::size_t translucent) {
    const std::size_t count = std::size_t(w) * std::size_t(h);
    // A fully opaque picture needs no box, since the opaque flag covers it. For the eighth: of
    // 10000 pixels, 1250 opaque ones are enough for a search and 1249 are not.
    if (translucent == 0 || long(count) > Texture2D::kOpaqueBoxArea || 8 * (count - translucent) < count) return {};
    std::vector<int> height(std::size_t(w) + 1, 0);  // the last one stays 0 and empties the stack
    std::vector<int> stack;
    stack.reserve(std::size_t(w) + 1);
    TexelBox best;
    long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) height[std::size_t(x)] = (row[x] >> 24) == 0xFF ? height[std::size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            // A column at least as tall as the one at x cannot grow past x, so its widest
            // rectangle is settled now. Heights 2, 3, 3, 1 at row y settle the second 3 at x = 3
            // with left = 1: area 6, box {1, y - 2, 3, y + 1}.
            while (!stack.empty() && height[std::size_t(stack.back())] >= height[std::size_t(x)]) {
                const int tall = height[std::size_t(stack.back())];
                stack.pop_back();
                // The columns between the entry below and the popped one were removed for being at
                // least as tall as it, so the rectangle reaches back over them. This is also how
                // the last of several equal columns gets their full width.
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (long(tall) * (x - left) > bestArea) {
                    bestArea = long(tall) * (x - left);
                    best = {left, y + 1 - tall, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace

bool Texture2D::premultiplyPicture(const uint8_t* rgba, int w, int h, PremultipliedPicture& out) {
    std::vector<uint32_t> pixels;
    std::vector<int> spans;
    try {
        pixels.resize(static_cast<std::size_t>(w) * h);
        spans.resize(2 * std::size_t(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::size_t translucent = 0;
    for (int y = 0; y < h; ++y) {
        const std::size_t offset = std::size_t(y) * w;
        // resize() has zeroed the buffer, so the row may leave transparent pixels unwritten.
        const RowFacts row = premultiplyRow(rgba + offset * 4, pixels.data() + offset, w, true);
        translucent += row.translucent;
        spans[2 * std::size_t(y)] = row.begin;
        spans[2 * std::size_t(y) + 1] = row.end;
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(pixels);
    out.spans = std::move(spans);
    out.translucent = translucent;
    out.opaqueBox = largestOpaqueBox(out.pixels.data(), w, h, translucent);
    return true;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty() || !Image::fitsLimits(image->getWidth(), image->getHeight())) return false;
    const int w = image->getWidth(), h = image->getHeight();
    PremultipliedPicture picture;
    if (!premultiplyPicture(image->getData(), w, h, picture)) {
        Log::write("image", "no memory for a texture of " + std::to_string(w) + " x " + std::to_string(h) + "; not made");
        return false;
    }
    // This has to come before the two assignments below: adoptPixels empties the opaque box and
    // leaves the spans to its caller.
    adoptPixels(w, h, std::move(picture.pixels), picture.translucent);
    _spans = std::move(picture.spans);
    _opaqueBox = picture.opaqueBox;
    return true;
}

bool Texture2D::initPending(int width, int height, std::shared_ptr<PictureDecoder::Job> job, std::string nameForLog) {
    if (width <= 0 || height <= 0 || !Image::fitsLimits(width, height) || !job) return false;
    // The id is given now and takePending does not change it, so an id read while the pixels are
    // pending stays the right one afterwards.
    newContent();
    _width = width;
    _height = height;
    _pending = std::move(job);
    _pendingName = std::move(nameForLog);
    _ready.store(false, std::memory_order_release);
    return true;
}

bool Texture2D::isDecoded() const {
    if (_ready.load(std::memory_order_acquire)) return true;
    std::shared_ptr<PictureDecoder::Job> job = _pending;
    // takePending lets go of the job once it has the picture, so a missing job means there is
    // nothing left to decode.
    return !job || job->isDone();
}

void Texture2D::takePending() {
    // Textures are drawn on the main thread; the lock only keeps a second caller from taking twice.
    static std::mutex taking;
    std::lock_guard<std::mutex> lock(taking);
    // A caller that waited for the lock finds the flag set and leaves. Going on would use
    // _pending, which the first caller has reset.
    if (_ready.load(std::memory_order_acquire)) return;
    PremultipliedPicture picture = _pending->take();
    _pending.reset();
    const std::size_t count = std::size_t(_width) * _height;
    // Rows and spans are indexed by the size given to initPending, so a picture of any other size
    // is refused like a failed decode.
    if (!picture.error.empty() || picture.width != _width || picture.height != _height) {
        Log::write("png", "invalid picture \"" + _pendingName + "\": " +
                              (picture.error.empty() ? std::string("its size differs from its header") : picture.error));
        // Shown as nothing, at the size the sprites were laid out with.
        picture.pixels.assign(count, 0);
        picture.spans.assign(2 * std::size_t(_height), 0);
        picture.translucent = count;
        picture.opaqueBox = {};
    }
    _pixels = std::move(picture.pixels);
    _spans = std::move(picture.spans);
    _translucent = picture.translucent;
    _opaque = _translucent == 0;
    _opaqueBox = picture.opaqueBox;
    // Set last, with release order: a thread that reads true with acquire order also sees the
    // pixels, spans and opacity stored above.
    _ready.store(true, std::memory_order_release);
}

bool Texture2D::initWithPremultipliedPixels(int width, int height, std::vector<uint32_t> pixels) {
    if (width <= 0 || height <= 0 || !Image::fitsLimits(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * height)
        return false;
    // Counted before the vector is moved away. Ready-made pixels bring no row facts, so the spans
    // are found by scanning each row below.
    const std::size_t translucent = countTranslucent(pixels.data(), pixels.size());
    adoptPixels(width, height, std::move(pixels), translucent);
    _spans.assign(2 * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) scanRow(y);
    return true;
}

void Texture2D::adoptPixels(int width, int height, std::vector<uint32_t> pixels, std::size_t translucent) {
    // Drops a decode still pending, so that its picture cannot later replace the pixels given
    // here.
    _pending.reset();
    _ready.store(true, std::memory_order_release);
    newContent();
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _translucent = translucent;
    _opaque = _translucent == 0;
    _opaqueBox = {};
}

bool Texture2D::updateWithImage(const Image* image, int x, int y, int width, int height) {
    // Takes a pending picture first; otherwise the decoded pixels would arrive later and overwrite
    // the rectangle.
    ready();
    if (!image || image->getWidth() != _width || image->getHeight() != _height || _pixels.empty()) return false;
    const int x0 = std::max(x, 0), x1 = std::min(x + width, _width);
    const int y0 = std::max(y, 0), y1 = std::min(y + height, _height);
    // A rectangle wholly outside the picture counts as success, and the content id stays since no
    // pixel changed.
    if (x0 >= x1 || y0 >= y1) return true;
    const std::size_t run = static_cast<std::size_t>(x1 - x0);
    for (int row = y0; row < y1; ++row) {
        const std::size_t offset = static_cast<std::size_t>(row) * _width + x0;
        // The old pixels must be counted before they are overwritten. With 20 translucent in the
        // picture and a run going from 4 to 1, the total moves to 16 and then 17.
        _translucent -= countTranslucent(_pixels.data() + offset, run);
        const RowFacts facts = premultiplyRow(image->getData() + offset * 4, _pixels.data() + offset, x1 - x0, false);
        _translucent += facts.translucent;
        // The facts cover just the run, so they serve as the row's span when the run is the whole
        // row. Otherwise pixels beside it matter too and the row is scanned again.
        if (x0 == 0 && x1 == _width) {
            _spans[2 * std::size_t(row)] = facts.begin;
            _spans[2 * std::size_t(row) + 1] = facts.end;
        } else {
            scanRow(row);
        }
    }
    _opaque = _translucent == 0;
    _opaqueBox = {};  // finding it again would cost every stroke of the painting
    // The pixels changed in place; the caches keyed on the content must go.
    newContent();
    return true;
}

void Texture2D::newContent() {
    // Entries under the old id are dropped before the id is replaced, as nothing could name them
    // afterwards.
    if (_contentId) ResampleCache::instance().forgetContent(_contentId);
    _contentId = ++lastContentId;
}

void Texture2D::scanRow(int y) {
    const uint32_t* row = _pixels.data() + std::size_t(y) * _width;
    const int begin = firstNonZero(row, _width);
    const int end = lastNonZero(row, begin, _width);
    // In an empty row both searches return the width; it is stored as [0, 0), the form
    // premultiplyRow gives. Words 0, 0, 5, 0, 7, 0 give [2, 5).
    _spans[2 * std::size_t(y)] = begin == end ? 0 : begin;
    _spans[2 * std::size_t(y) + 1] = begin == end ? 0 : end;
}

const uint32_t* Texture2D::borderedPixels() const {
    ready();
    if (long(_width) * _height > kBorderedArea || _pixels.empty()) return nullptr;
    std::lock_guard<std::mutex> lock(_borderedMutex);
    const std::size_t stride = std::size_t(_width) + 2;
    if (_borderedContent != _contentId || _bordered.empty()) {
        // Zeroing the whole buffer makes the border; each row is then copied one row down and one
        // column in.
        _bordered.assign(stride * (std::size_t(_height) + 2), 0u);
        for (int y = 0; y < _height; ++y)
            std::copy_n(_pixels.data() + std::size_t(y) * _width, _width, _bordered.data() + (y + 1) * stride + 1);
        _borderedContent = _contentId;
    }
    // With width 4 the stride is 6 and pixel (0, 0) lies at index 7, so (-1, -1) is index 0, still
    // inside the buffer.
    return _bordered.data() + stride + 1;
}

bool Texture2D::isUniform(uint32_t& value) const {
    ready();
    if (_pixels.empty()) return false;
    std::lock_guard<std::mutex> lock(_uniformMutex);
    // The answer is kept whether it is yes or no, so a picture of many colours is not searched
    // again until its content changes.
    if (_uniformContent != _contentId) {
        const uint32_t first = _pixels.front();
        _uniform = std::all_of(_pixels.begin(), _pixels.end(), [first](uint32_t p) { return p == first; });
        _uniformValue = first;
        _uniformContent = _contentId;
    }
    // For a picture that is not uniform this is just its first pixel, so the value means something
    // only when the result is true.
    value = _uniformValue;
    return _uniform;
}

Image* Texture2D::newImage() const {
    ready();
    Image* image = Image::create(_width, _height);
    // Where alpha is 0 an image's colour was already lost in premultiplying, so the copy cannot
    // bring it back.
    unpremultiplyInto(_pixels.data(), _pixels.size(), image->getData());
    return image;
}

}  // namespace engine
