// The map from a draw's own space (content space, or the pixels of a view onto a texture) to
// frame pixels, rows top first, as the compositor rasterises in it.
//
// It is kept in doubles: frame positions up to a few thousand pixels lose visible precision in
// float once composed and inverted. It also answers the two questions every draw asks first:
// are the numbers sane (withinRange), and which pixels can the drawn rectangle touch (touched).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/base/Geometry.h"
#include "engine/render/PixelBox.h"

namespace engine {

// x' = a·x + c·y + tx ; y' = b·x + d·y + ty.
struct FrameTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Content space (y up) of a node drawn through `toWindow` onto a canvas `frameHeight` pixels
    // high, to frame pixels (y down, origin top-left).
    static FrameTransform fromContent(const AffineTransform& toWindow, int frameHeight) {
        return {toWindow.a, -toWindow.b, toWindow.c, -toWindow.d, toWindow.tx, frameHeight - toWindow.ty};
    }

    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    // outer ∘ this: this map first, then `outer`.
    FrameTransform then(const FrameTransform& outer) const {
        return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
                outer.b * c + outer.d * d, outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }

    // A position or a scale within this of a whole number is that number: float noise of
    // composing a node's transforms, far below anything that shows.
    static constexpr double kWholeSlack = 1e-6;
    static bool isWhole(double v) { return std::fabs(v - std::round(v)) < kWholeSlack; }

    // Positions further than this from the frame come from damaged data: far beyond any frame,
    // far inside an int.
    static constexpr double kFarFromFrame = 1e7;
    // Frame pixels per unit of the drawn rectangle below which a side shows nothing at all.
    static constexpr double kNoVisibleScale = 1e-4;

    // Whether a draw of the rectangle (0, 0, w, h) through this map has numbers the rasteriser
    // can take. Scales of 1e30 or 1e-30 and positions a billion pixels away come from damaged
    // data; such a draw covers nothing worth drawing, and turning its doubles into ints (floor,
    // lround) would be undefined behaviour. The caller skips it whole.
    bool withinRange(double w, double h) const {
        for (const double v : {a, b, c, d, tx, ty, w, h})
            if (!std::isfinite(v)) return false;
        for (const double x : {0.0, w})
            for (const double y : {0.0, h}) {
                double fx, fy;
                apply(x, y, fx, fy);
                if (std::fabs(fx) > kFarFromFrame || std::fabs(fy) > kFarFromFrame) return false;
            }
        return std::hypot(a, b) >= kNoVisibleScale && std::hypot(c, d) >= kNoVisibleScale;
    }

    // The pixels of a canvas `frameHeight` high that the rectangle (0, 0, w, h) touches, wherever
    // they are (not clamped to the canvas).
    PixelBox touched(double w, double h, int frameHeight) const {
        double xs[4], ys[4];
        apply(0, 0, xs[0], ys[0]);
        apply(w, 0, xs[1], ys[1]);
        apply(0, h, xs[2], ys[2]);
        apply(w, h, xs[3], ys[3]);
        const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
        const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
        return PixelBox::touchedBy(minX, minY, maxX, maxY, frameHeight);
    }
};

}  // namespace engine
