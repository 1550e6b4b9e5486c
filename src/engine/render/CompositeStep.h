// One composite of a picture draw: the operator, the picture and the frame pixels it may change.
// A draw is one or two steps (an opaque picture's inside copied and its rim blended; a tinted
// picture's hole punched and its colour added), planned by DrawPlan and run by PixmanCanvas,
// whole or band by band.
//
// A step points at what its plan holds (the region, the picture's pixels, the transform, the
// reach of a rotated source): it is valid while the plan and the texture are.
#pragma once

#include <pixman.h>

#include <cstdint>

#include "engine/render/PixelLoops.h"
#include "engine/render/PixmanHandles.h"
#include "engine/render/RotatedSource.h"

namespace engine {

struct CompositeStep {
    pixman_op_t op = PIXMAN_OP_OVER;
    const PixmanRegion* region = nullptr;  // frame pixels the step may change
    uint32_t* bits = nullptr;              // the picture's first pixel, a8r8g8b8
    int width = 0, height = 0, stride = 0;  // stride in bytes
    const pixman_transform* transform = nullptr;  // frame -> picture; null for a whole-pixel copy
    int offsetX = 0, offsetY = 0;                 // picture = frame + offset when not transformed
    bool masked = false, componentAlpha = false;  // a solid mask of colour `mask`, per channel or not
    pixman_color_t mask{};
    bool rotated = false;  // drawn by PixelLoops::overRotated from `rotation` instead of by pixman
    uint8_t opacity = 255;
    RotatedSource rotation;
    // Every sample the step reads is `solidValue` (a picture of one colour, within its edges): the
    // region is filled with it (SRC) or blended with it at `opacity` (OVER) by PixelLoops::overColour,
    // the bytes the filtered picture gives, without filtering or reading it.
    bool solid = false;
    uint32_t solidValue = 0;

    // Points the step at kept samples (ResampleCache::Picture pixels, `width` pixels a row) to be
    // copied 1:1, frame pixel (x, y) taking sample (x + offsetX, y + offsetY).
    void copyFrom(const uint32_t* samples, int samplesWidth, int samplesHeight, int offsetX, int offsetY);

    // Draws the step's pixels within frame rows [y0, y1) onto `target`, an image over `frame`
    // (`frameWidth` pixels a row), with the loops of `loop`.
    void drawRows(pixman_image_t* target, uint32_t* frame, int frameWidth, int y0, int y1, PixelLoop loop) const;
};

}  // namespace engine
