#include "engine/render/CompositeStep.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void CompositeStep::copyFrom(const uint32_t* samples, int samplesWidth, int samplesHeight, int x, int y) {
    bits = const_cast<uint32_t*>(samples);
    width = samplesWidth;
    height = samplesHeight;
    stride = samplesWidth * 4;
    transform = nullptr;
    offsetX = x;
    offsetY = y;
}

void CompositeStep::drawRows(pixman_image_t* target, uint32_t* frame, int frameWidth, int y0, int y1,
                             PixelLoop loop) const {
    PixmanRegion clip(0, y0, unsigned(frameWidth), unsigned(y1 - y0));
    pixman_region32_intersect(clip.get(), clip.get(), region->get());
    if (solid) {
        int n = 0;
        const pixman_box32_t* boxes = clip.rectangles(n);
        for (int b = 0; b < n; ++b)
            for (int y = boxes[b].y1; y < boxes[b].y2; ++y) {
                uint32_t* row = frame + std::size_t(y) * frameWidth + boxes[b].x1;
                if (op == PIXMAN_OP_SRC) std::fill_n(row, boxes[b].x2 - boxes[b].x1, solidValue);
                else PixelLoops::overColour(solidValue, row, row, boxes[b].x2 - boxes[b].x1, opacity, loop);
            }
    } else if (rotated) {
        int n = 0;
        const pixman_box32_t* boxes = clip.rectangles(n);
        for (int b = 0; b < n; ++b)
            for (int y = boxes[b].y1; y < boxes[b].y2; ++y)
                PixelLoops::overRotated(rotation, opacity, loop, frame + std::size_t(y) * frameWidth, boxes[b].x1,
                                        boxes[b].x2, y);
    } else if (op == PIXMAN_OP_OVER && !transform && !componentAlpha && loop != PixelLoop::Portable) {
        // 1:1 source-over (pictures at their natural size, kept samples): pixman's bytes, eight
        // pixels at a time where the processor can.
        const uint8_t fade = masked ? uint8_t(mask.alpha >> 8) : 255;
        const std::size_t pictureStride = std::size_t(stride) / 4;
        int n = 0;
        const pixman_box32_t* boxes = clip.rectangles(n);
        for (int b = 0; b < n; ++b) {
            const int x0 = std::max(boxes[b].x1, -offsetX);
            const int x1 = std::min(boxes[b].x2, width - offsetX);
            const int yFrom = std::max(boxes[b].y1, -offsetY);
            const int yTo = std::min(boxes[b].y2, height - offsetY);
            for (int y = yFrom; x0 < x1 && y < yTo; ++y)
                PixelLoops::overCopy(bits + std::size_t(y + offsetY) * pictureStride + (x0 + offsetX),
                                     frame + std::size_t(y) * frameWidth + x0, x1 - x0, fade, loop);
        }
    } else if (op == PIXMAN_OP_OVER && transform && !masked && !componentAlpha && loop != PixelLoop::Portable &&
               UprightSource::isUpright(*transform)) {
        // A scaled picture (a pulsing button): pixman's bytes, each row sampled once.
        int n = 0;
        const pixman_box32_t* boxes = clip.rectangles(n);
        PixelLoops::overUpright(UprightSource::from(*transform, bits, width, height, stride / 4), loop, frame,
                                frameWidth, boxes, n);
    } else if (clip.notEmpty()) {
        // pixman composites a clip box by box, and its general path (additive, tinted and masked
        // pictures) clears a 24 KiB scanline buffer for every box, far more than a row costs.
        // Outside the rows the draw's samples are transparent, which leaves a pixel as it is under
        // every operator but SRC, so one box gives the same bytes. Kept as it is where the box would
        // add much (the thin rim of an opaque picture).
        if (op != PIXMAN_OP_SRC) clip.toExtentsIfDense();
        const pixman_box32_t* e = clip.extents();
        pixman_image_set_clip_region32(target, clip.get());
        const PixmanImage src = pixmanImageOver(bits, width, height, stride);
        pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_NONE);
        int srcX = e->x1 + offsetX, srcY = e->y1 + offsetY;
        if (transform) {
            pixman_image_set_transform(src.get(), transform);
            pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
            srcX = e->x1;
            srcY = e->y1;
        } else {
            pixman_image_set_filter(src.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        }
        const PixmanImage solid(masked ? pixman_image_create_solid_fill(&mask) : nullptr);
        if (solid && componentAlpha) pixman_image_set_component_alpha(solid.get(), true);
        pixman_image_composite32(op, src.get(), solid.get(), target, srcX, srcY, 0, 0, e->x1, e->y1, e->x2 - e->x1,
                                 e->y2 - e->y1);
        pixman_image_set_clip_region32(target, nullptr);
    }
}

}  // namespace engine
