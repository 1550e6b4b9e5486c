// The drawing surface a node tree is drawn onto: the window's frame, a render texture, a
// screenshot. Nodes call these operations from draw(); the compositor implements them on pixels.
//
// Coordinates: `toWindow` maps a node's content space (y up, origin bottom-left of its content)
// to the canvas's pixel space (y up, origin bottom-left of the canvas).
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/PixelBox.h"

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

    // ---- clipping -----------------------------------------------------------------------------
    // Pixels of the canvas, y up: columns x0 .. x1 − 1, rows y0 .. y1 − 1 (see PixelBox.h).
    using PixelBox = engine::PixelBox;
    // Until the matching popClip, draws change only the pixels whose centres lie in the rectangle
    // (0, 0, size) of content space (for a rotated node, in its window-aligned box) and in every
    // clip pushed before. Drawing with no clip costs nothing extra.
    void pushClip(const AffineTransform& toWindow, const Size& size) {
        PixelBox box = pixelsOf(toWindow, size);
        _clips.push_back(_clips.empty() ? box : box.intersect(_clips.back()));
    }
    // Ends the clip of the matching pushClip / pushClipBox.
    void popClip() {
        assert(!_clips.empty() && "Canvas::popClip without a pushClip: pop only the clips you pushed, once each");
        if (!_clips.empty()) _clips.pop_back();
    }
    // The same for a box of canvas pixels given directly (a damaged part of the frame, a clip
    // recorded earlier), also intersected with the clips pushed before.
    void pushClipBox(const PixelBox& pixels) {
        const PixelBox box = pixels.within(pixelWidth(), pixelHeight());
        _clips.push_back(_clips.empty() ? box : box.intersect(_clips.back()));
    }
    bool hasClip() const { return !_clips.empty(); }
    // The current clip; meaningful while hasClip().
    const PixelBox& clipBox() const { return _clips.back(); }

    // ---- who draws ----------------------------------------------------------------------------
    // The node whose draw() is running, set by the scene graph before each draw. A recording
    // canvas groups the draws by it to find what changed from one frame to the next; drawing
    // canvases ignore it.
    void setDrawer(const void* node) { _drawer = node; }
    const void* getDrawer() const { return _drawer; }

private:
    PixelBox pixelsOf(const AffineTransform& t, const Size& size) const {
        const float xs[4] = {t.tx, t.a * size.width + t.tx, t.c * size.height + t.tx,
                             t.a * size.width + t.c * size.height + t.tx};
        const float ys[4] = {t.ty, t.b * size.width + t.ty, t.d * size.height + t.ty,
                             t.b * size.width + t.d * size.height + t.ty};
        const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
        const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
        return PixelBox::centresWithin(minX, minY, maxX, maxY).within(pixelWidth(), pixelHeight());
    }

    std::vector<PixelBox> _clips;
    const void* _drawer = nullptr;
};

}  // namespace engine
