// The drawing surface a node tree is drawn onto: the window's frame, a render texture, a
// screenshot. Nodes call these operations from draw(); the compositor implements them on pixels.
//
// Coordinates: `toWindow` maps a node's content space (y up, origin bottom-left of its content)
// to the canvas's pixel space (y up, origin bottom-left of the canvas).
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

enum class BlendMode {
    Normal,    // source-over with straight alpha (770 / 771 in particle files)
    Additive,  // source added to the destination (770 / 1)
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Size of the canvas in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    // Fills the rectangle (0, 0, size) of content space with `color`, its alpha times opacity/255.
    virtual void fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                          uint8_t opacity) = 0;

    // Draws the part `source` (texture pixels, origin top-left, y down) of `texture` so that it
    // covers the rectangle (0, 0, destSize) of content space; `tint` multiplies the colour.
    virtual void drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                             const Size& destSize, uint8_t opacity, const Color3B& tint,
                             BlendMode blend = BlendMode::Normal) = 0;
};

}  // namespace engine
