// Helpers for the renderer's tests: made pictures, pixel reads with y up, and log capture.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

// A w x h picture of one colour (autoreleased).
inline engine::Image* solidImage(int w, int h, engine::Color4B c) {
    engine::Image* image = engine::Image::create(w, h);
    uint8_t* p = image->getData();
    for (int i = 0; i < w * h; ++i, p += 4) {
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
    return image;
}

inline engine::Texture2D* solidTexture(int w, int h, engine::Color4B c) {
    return engine::Texture2D::createWithImage(solidImage(w, h, c));
}

// The pixel in column x of row y counted from the bottom (canvas coordinates).
// An opaque picture with a different colour in every pixel, so any misplaced sample shows.
inline engine::Texture2D* opaqueTexture(int w, int h) {
    engine::Image* image = engine::Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * w + x) * 4;
            p[0] = uint8_t(x * 7); p[1] = uint8_t(y * 5); p[2] = uint8_t(x ^ y); p[3] = 255;
        }
    return engine::Texture2D::createWithImage(image);
}

inline engine::Color4B pixelUp(const engine::Image* image, int x, int y) {
    const uint8_t* p = image->getData() + (std::size_t(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        _old = engine::Log::setSink([this](const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    ~LogCapture() { engine::Log::setSink(_old); }
    std::vector<std::string> lines;

private:
    engine::Log::Sink _old;
};

}  // namespace rendertest

inline std::ostream& operator<<(std::ostream& os, const engine::Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
