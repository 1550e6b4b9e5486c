// The CPU compositor: a Canvas on a frame buffer of premultiplied a8r8g8b8 pixels, drawn with
// pixman. The window's frame, render textures and screenshots all go through it, so every picture
// is the same on every machine.
//
// Pictures are filtered bilinearly where they are scaled or rotated; a picture moved by whole
// pixels at its natural size is copied pixel for pixel. Colour tints multiply; Normal blending is
// source-over, Additive adds the (premultiplied) source to the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

class Image;

class PixmanCanvas : public Canvas {
public:
    // A frame of w x h transparent pixels (w, h >= 1).
    PixmanCanvas(int width, int height);
    ~PixmanCanvas() override;
    PixmanCanvas(const PixmanCanvas&) = delete;
    PixmanCanvas& operator=(const PixmanCanvas&) = delete;

    // ---- Canvas -------------------------------------------------------------------------------
    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    void fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                  uint8_t opacity) override;
    void drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                     const Size& destSize, uint8_t opacity, const Color3B& tint,
                     BlendMode blend = BlendMode::Normal) override;

    // ---- the frame ----------------------------------------------------------------------------
    // Sets every pixel to `color` (straight alpha).
    void clear(const Color4B& color);
    // Premultiplied a8r8g8b8 words, rows top first; valid while the canvas lives.
    const uint32_t* getPixels() const { return _pixels.data(); }
    std::vector<uint32_t> copyPixels() const { return _pixels; }
    // A straight-alpha RGBA copy, rows top first (autoreleased).
    Image* toImage() const;

private:
    int _width, _height;
    std::vector<uint32_t> _pixels;
    void* _target;  // pixman_image_t over _pixels
};

}  // namespace engine
