// A box of canvas pixels, and the two rules that turn a shape's float edges into one.
//
// Rows count from the bottom of the canvas (y up, as content space and Canvas): the box holds
// columns x0 .. x1 − 1 and rows y0 .. y1 − 1. The frame buffer stores rows top first; its row of
// canvas row y is height − 1 − y, and touchedBy / topRow / bottomRow are where the box flips.
//
// Two questions have two answers, and each keeps the slack that gives the frames their bytes:
// - which pixels a clip lets through: those whose centre (i + 0.5) lies in [lo, hi)
//   (centresWithin, kCentreSlack);
// - which pixels a picture or a fill can touch: every pixel the edges reach into
//   (touchedBy, kTouchSlack).
// A box of either kind is clamped to ±kFarPixel, so no double outside an int is ever cast.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // The edges of a clip come from float transforms and mostly sit on whole or half pixels; the
    // slack keeps an edge a rounding error past such a place on the side it was meant for.
    static constexpr double kCentreSlack = 1e-4;
    // Pictures and fills are placed in doubles; an edge within a millionth of a pixel of a pixel
    // boundary does not reach into the next pixel. Widening it to kCentreSlack moves the edge of
    // some draws by a pixel and changes frames.
    static constexpr double kTouchSlack = 1e-6;
    // Far beyond any canvas (sides are at most Image::kMaxSide), far inside an int.
    static constexpr double kFarPixel = 1e8;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
    // The pixels in both boxes (empty when they do not meet).
    PixelBox intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The part inside a canvas of w x h pixels.
    PixelBox within(int w, int h) const {
        return {std::clamp(x0, 0, w), std::clamp(y0, 0, h), std::clamp(x1, 0, w), std::clamp(y1, 0, h)};
    }

    // The pixels whose centres lie in [minX, maxX) x [minY, maxY) (y up); NaN edges count as far.
    static PixelBox centresWithin(double minX, double minY, double maxX, double maxY) {
        auto first = [](double lo) {
            double v = std::ceil(lo - 0.5 - kCentreSlack);
            if (!(v > -kFarPixel)) v = -kFarPixel;  // also a NaN
            return int(std::min(v, kFarPixel));
        };
        return {first(minX), first(minY), first(maxX), first(maxY)};
    }

    // The pixels a shape whose edges span [minX, maxX) x [minTop, maxTop) in frame rows (counted
    // from the top) reaches into, as a box of a canvas `height` pixels high. Rounded in frame rows,
    // where the compositor places pictures, then flipped exactly in ints.
    static PixelBox touchedBy(double minX, double minTop, double maxX, double maxTop, int height) {
        auto far = [](double v) { return int(std::clamp(v, -kFarPixel, kFarPixel)); };
        const int top = far(std::floor(minTop + kTouchSlack)), bottom = far(std::ceil(maxTop - kTouchSlack));
        return {far(std::floor(minX + kTouchSlack)), height - bottom, far(std::ceil(maxX - kTouchSlack)), height - top};
    }
    // The first and the end row of the box counted from the top of a canvas `height` pixels high,
    // as the frame buffer and pixman count them.
    int topRow(int height) const { return height - y1; }
    int bottomRow(int height) const { return height - y0; }
};

}  // namespace engine
