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
    // Pixels of the canvas, y up: columns x0 .. x1 − 1, rows y0 .. y1 − 1.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // Until the matching popClip, draws change only the pixels whose centres lie in the rectangle
    // (0, 0, size) of content space (for a rotated node, in its window-aligned box) and in every
    // clip pushed before. Drawing with no clip costs nothing extra.
    void pushClip(const AffineTransform& toWindow, const Size& size) {
        PixelBox box = pixelsOf(toWindow, size);
        if (!_clips.empty()) {
            const PixelBox& outer = _clips.back();
            box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
                   std::min(box.y1, outer.y1)};
        }
        _clips.push_back(box);
    }
    // Ends the clip of the matching pushClip / pushClipBox.
    void popClip() {
        assert(!_clips.empty() && "Canvas::popClip without a pushClip: pop only the clips you pushed, once each");
        if (!_clips.empty()) _clips.pop_back();
    }
    // The same for a box of canvas pixels given directly (a damaged part of the frame, a clip
    // recorded earlier), also intersected with the clips pushed before.
    void pushClipBox(const PixelBox& pixels) {
        PixelBox box{std::clamp(pixels.x0, 0, pixelWidth()), std::clamp(pixels.y0, 0, pixelHeight()),
                     std::clamp(pixels.x1, 0, pixelWidth()), std::clamp(pixels.y1, 0, pixelHeight())};
        if (!_clips.empty()) {
            const PixelBox& outer = _clips.back();
            box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
                   std::min(box.y1, outer.y1)};
        }
        _clips.push_back(box);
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
        // A pixel belongs when its centre (i + 0.5) lies in [lo, hi); the slack absorbs the float
        // noise of edges that sit on whole or half pixels.
        auto first = [](float lo) {
            double v = std::ceil(double(lo) - 0.5 - 1e-4);
            if (!(v > -1e8)) v = -1e8;  // also a NaN
            return int(std::min(v, 1e8));
        };
        const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
        const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
        auto bounded = [](int v, int hi) { return std::clamp(v, 0, hi); };
        return {bounded(first(minX), pixelWidth()), bounded(first(minY), pixelHeight()),
                bounded(first(maxX), pixelWidth()), bounded(first(maxY), pixelHeight())};
    }

    std::vector<PixelBox> _clips;
    const void* _drawer = nullptr;
};

}  // namespace engine
