// Owning handles for the compositor's pixman objects, so that every image is released and every
// region finished on every path out of a draw.
//
// - PixmanImage: an image (over pixels the caller keeps, a solid fill ...), unreferenced when
//   the handle goes; null is allowed and means no image.
// - frameRect / pixmanColor: a PixelBox and a colour in pixman's terms.
// - PixmanRegion: a region of frame pixels (rows top first), initialised empty or from boxes and
//   finished when it goes. It is neither copied nor moved: a copy would free its rectangles
//   twice, and draw steps hold pointers to the regions of their plan.
#pragma once

#include <pixman.h>

#include <memory>

#include "engine/render/PixelBox.h"

namespace engine {

struct PixmanImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageUnref>;

// An a8r8g8b8 image over `bits` (w x h pixels, `stride` bytes a row), which the caller keeps alive
// longer than the image.
inline PixmanImage pixmanImageOver(uint32_t* bits, int w, int h, int stride) {
    return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, stride));
}

// The pixels of `box` (canvas rows, y up) as pixman's rectangle of frame rows on a canvas
// `frameHeight` pixels high.
inline pixman_box32_t frameRect(const PixelBox& box, int frameHeight) {
    return {box.x0, box.topRow(frameHeight), box.x1, box.bottomRow(frameHeight)};
}

// A pixman colour (16 bits a channel) of 8-bit channels.
inline pixman_color_t pixmanColor(unsigned r, unsigned g, unsigned b, unsigned a) {
    return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
}

class PixmanRegion {
public:
    PixmanRegion() { pixman_region32_init(&_region); }
    // The frame rectangle from (x, y) (top-left) of w x h pixels; empty when either side is 0.
    PixmanRegion(int x, int y, unsigned w, unsigned h) { pixman_region32_init_rect(&_region, x, y, w, h); }
    // The union of `count` boxes.
    PixmanRegion(const pixman_box32_t* boxes, int count) { pixman_region32_init_rects(&_region, boxes, count); }
    ~PixmanRegion() { pixman_region32_fini(&_region); }
    PixmanRegion(const PixmanRegion&) = delete;
    PixmanRegion& operator=(const PixmanRegion&) = delete;

    // Becomes the union of `count` boxes.
    void reset(const pixman_box32_t* boxes, int count) {
        pixman_region32_fini(&_region);
        pixman_region32_init_rects(&_region, boxes, count);
    }

    pixman_region32_t* get() { return &_region; }
    const pixman_region32_t* get() const { return &_region; }
    // Its rectangles, rows top first, valid until the region changes; `count` gets how many.
    const pixman_box32_t* rectangles(int& count) const {
        return pixman_region32_rectangles(const_cast<pixman_region32_t*>(&_region), &count);
    }
    const pixman_box32_t* extents() const { return pixman_region32_extents(const_cast<pixman_region32_t*>(&_region)); }
    bool notEmpty() const { return pixman_region32_not_empty(const_cast<pixman_region32_t*>(&_region)); }
    // Pixels covered.
    long area() const {
        int count = 0;
        const pixman_box32_t* boxes = rectangles(count);
        long sum = 0;
        for (int i = 0; i < count; ++i) sum += long(boxes[i].x2 - boxes[i].x1) * (boxes[i].y2 - boxes[i].y1);
        return sum;
    }

    // Becomes its bounding box when that adds at most as many pixels as the region has (a draw's
    // region holds a box per row; the rows of a round or turned picture differ). See
    // CompositeStep::drawRows for why a draw may do this.
    void toExtentsIfDense() {
        if (pixman_region32_n_rects(&_region) <= 1) return;
        const pixman_box32_t e = *extents();
        if (long(e.x2 - e.x1) * (e.y2 - e.y1) > 2 * area()) return;
        pixman_region32_reset(&_region, &e);
    }

private:
    pixman_region32_t _region;
};

}  // namespace engine
