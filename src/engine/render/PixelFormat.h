// Conversions between the images' straight-alpha RGBA bytes and the compositor's premultiplied
// a8r8g8b8 words. Internal to the renderer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

inline uint32_t premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto mul = [a](uint32_t c) { uint32_t t = c * a + 128; return (t + (t >> 8)) >> 8; };
    return (uint32_t(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Writes `count` premultiplied words as straight-alpha RGBA bytes.
inline void unpremultiplyInto(const uint32_t* pixels, std::size_t count, uint8_t* out) {
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        const uint32_t p = pixels[i];
        const uint32_t a = p >> 24;
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else if (a == 255) {
            out[0] = uint8_t(r); out[1] = uint8_t(g); out[2] = uint8_t(b); out[3] = 255;
        } else {
            auto div = [a](uint32_t c) { uint32_t v = (c * 255 + a / 2) / a; return uint8_t(v > 255 ? 255 : v); };
            out[0] = div(r); out[1] = div(g); out[2] = div(b); out[3] = uint8_t(a);
        }
    }
}

}  // namespace engine
