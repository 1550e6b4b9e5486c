#include "engine/render/Texture2D.h"

#include <pixman.h>

#include <algorithm>
#include <atomic>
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

std::atomic<uint64_t> lastContentId{0};

// Premultiplies `count` RGBA pixels into a8r8g8b8 words; returns how many have alpha below 255.
// The SSE2 loop computes premultiply()'s exact bytes, four pixels at a time.
std::size_t premultiplyRow(const uint8_t* src, uint32_t* out, std::size_t count) {
    std::size_t translucent = 0, i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i allOnes = _mm_set1_epi32(-1);
    // How many of four pixels are translucent, by the mask of the opaque ones.
    static constexpr uint8_t kTranslucentOf[16] = {4, 3, 3, 2, 3, 2, 2, 1, 3, 2, 2, 1, 2, 1, 1, 0};
    for (; i + 4 <= count; i += 4) {
        const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        // One bit per pixel whose alpha byte is 255 (all others set to 1 first).
        const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_or_si128(rgba, colourBytes), allOnes)));
        translucent += kTranslucentOf[opaque];
        __m128i packed[2];
        for (int half16 = 0; half16 < 2; ++half16) {
            const __m128i c = half16 == 0 ? _mm_unpacklo_epi8(rgba, zero) : _mm_unpackhi_epi8(rgba, zero);
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(c, a), half);
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            t = _mm_or_si128(_mm_andnot_si128(alphaLanes, t), _mm_and_si128(alphaLanes, c));
            // R G B A -> B G R A: the byte order of a little-endian a8r8g8b8 word.
            packed[half16] = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(packed[0], packed[1]));
    }
#endif
    for (; i < count; ++i) {
        const uint8_t* p = src + i * 4;
        out[i] = premultiply(p[0], p[1], p[2], p[3]);
        translucent += p[3] != 0xFF;
    }
    return translucent;
}

std::size_t countTranslucent(const uint32_t* pixels, std::size_t count) {
    std::size_t translucent = 0;
    for (std::size_t i = 0; i < count; ++i) translucent += (pixels[i] >> 24) != 0xFF;
    return translucent;
}

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() {
    if (_contentId) ResampleCache::instance().forgetContent(_contentId);
    if (_backend) pixman_image_unref(static_cast<pixman_image_t*>(_backend));
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->isEmpty()) return false;
    const std::size_t count = static_cast<std::size_t>(image->getWidth()) * image->getHeight();
    std::vector<uint32_t> pixels;
    try {
        pixels.resize(count);
    } catch (const std::bad_alloc&) {
        Log::write("image", "no memory for a texture of " + std::to_string(image->getWidth()) + " x " +
                                std::to_string(image->getHeight()) + "; not made");
        return false;
    }
    const std::size_t translucent = premultiplyRow(image->getData(), pixels.data(), count);
    adoptPixels(image->getWidth(), image->getHeight(), std::move(pixels), translucent);
    return true;
}

bool Texture2D::initWithPremultipliedPixels(int width, int height, std::vector<uint32_t> pixels) {
    if (width <= 0 || height <= 0 || !Image::fitsLimits(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * height)
        return false;
    const std::size_t translucent = countTranslucent(pixels.data(), pixels.size());
    adoptPixels(width, height, std::move(pixels), translucent);
    return true;
}

void Texture2D::adoptPixels(int width, int height, std::vector<uint32_t> pixels, std::size_t translucent) {
    if (_backend) {
        pixman_image_unref(static_cast<pixman_image_t*>(_backend));
        _backend = nullptr;
    }
    newContent();
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _translucent = translucent;
    _opaque = _translucent == 0;
    _spans.assign(2 * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) scanRow(y);
}

bool Texture2D::updateWithImage(const Image* image, int x, int y, int width, int height) {
    if (!image || image->getWidth() != _width || image->getHeight() != _height || _pixels.empty()) return false;
    const int x0 = std::max(x, 0), x1 = std::min(x + width, _width);
    const int y0 = std::max(y, 0), y1 = std::min(y + height, _height);
    if (x0 >= x1 || y0 >= y1) return true;
    const std::size_t run = static_cast<std::size_t>(x1 - x0);
    for (int row = y0; row < y1; ++row) {
        const std::size_t offset = static_cast<std::size_t>(row) * _width + x0;
        _translucent -= countTranslucent(_pixels.data() + offset, run);
        _translucent += premultiplyRow(image->getData() + offset * 4, _pixels.data() + offset, run);
        scanRow(row);
    }
    _opaque = _translucent == 0;
    // The pixman image reads _pixels in place; only the caches keyed on the content must go.
    newContent();
    return true;
}

void Texture2D::newContent() {
    if (_contentId) ResampleCache::instance().forgetContent(_contentId);
    _contentId = ++lastContentId;
}

void Texture2D::scanRow(int y) {
    const uint32_t* row = _pixels.data() + std::size_t(y) * _width;
    int begin = 0, end = _width;
    while (begin < _width && row[begin] == 0) ++begin;
    while (end > begin && row[end - 1] == 0) --end;
    _spans[2 * std::size_t(y)] = begin == end ? 0 : begin;
    _spans[2 * std::size_t(y) + 1] = begin == end ? 0 : end;
}

Image* Texture2D::newImage() const {
    Image* image = Image::create(_width, _height);
    unpremultiplyInto(_pixels.data(), _pixels.size(), image->getData());
    return image;
}

void* Texture2D::getBackendImage() const {
    if (!_backend && !_pixels.empty()) {
        _backend = pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height,
                                            const_cast<uint32_t*>(_pixels.data()), _width * 4);
    }
    return _backend;
}

}  // namespace engine
