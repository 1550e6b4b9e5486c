#include "engine/render/Texture2D.h"

#include <pixman.h>

#include <atomic>
#include <new>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/ResampleCache.h"

namespace engine {

namespace {
std::atomic<uint64_t> lastContentId{0};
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
    const uint8_t* src = image->getData();
    for (std::size_t i = 0; i < count; ++i, src += 4) pixels[i] = premultiply(src[0], src[1], src[2], src[3]);
    return initWithPremultipliedPixels(image->getWidth(), image->getHeight(), std::move(pixels));
}

bool Texture2D::initWithPremultipliedPixels(int width, int height, std::vector<uint32_t> pixels) {
    if (width <= 0 || height <= 0 || !Image::fitsLimits(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * height)
        return false;
    if (_backend) {
        pixman_image_unref(static_cast<pixman_image_t*>(_backend));
        _backend = nullptr;
    }
    if (_contentId) ResampleCache::instance().forgetContent(_contentId);
    _contentId = ++lastContentId;
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _opaque = true;
    _spans.assign(2 * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = _pixels.data() + std::size_t(y) * width;
        int begin = 0, end = width;
        while (begin < width && row[begin] == 0) ++begin;
        while (end > begin && row[end - 1] == 0) --end;
        _spans[2 * std::size_t(y)] = begin == end ? 0 : begin;
        _spans[2 * std::size_t(y) + 1] = begin == end ? 0 : end;
        if (_opaque) {
            for (int x = 0; x < width; ++x) {
                if ((row[x] >> 24) != 0xFF) {
                    _opaque = false;
                    break;
                }
            }
        }
    }
    return true;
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
