// How PixmanCanvas draws one picture: the plan made step by step from the draw's arguments, then
// run as one or two CompositeSteps. Each step of planning is a call that fills in its part and
// says whether there is anything left to draw:
//
//   placeView    which texture pixels, through which map to the frame; the snap of a picture at
//                its natural size to whole pixels; what it reaches and what the clip lets through
//   coverRows    the frame pixels the draw can change, row by row (a pixel copy, a scaled or a
//                rotated picture each have their own rule)
//   invert       the frame -> picture map pixman samples through
//   chooseSteps  the composites: a copy with a blended rim, the rotated loop, a plain blend, or a
//                tint's hole and colour
//   useKeptSamples  copy from ResampleCache what was filtered before, where it has it
//
// A plan lives for one draw on the caller's stack: its steps point into it. Everything outside the
// rows found by coverRows would blend a transparent sample, so no pixel there is touched.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CompositeStep.h"
#include "engine/render/FrameTransform.h"
#include "engine/render/PixelBox.h"
#include "engine/render/PixmanHandles.h"
#include "engine/render/ResampleCache.h"

namespace engine {

class Texture2D;

struct DrawPlan {
    // ---- planning, in this order ----------------------------------------------------------------
    // A plan for drawing `texture` onto `canvas`; `texture` must not be null.
    DrawPlan(const Canvas& canvas, const Texture2D* texture, uint8_t opacity, const Color3B& tint, BlendMode blend);
    DrawPlan(const DrawPlan&) = delete;
    DrawPlan& operator=(const DrawPlan&) = delete;

    // The part `source` (texture pixels) drawn over (0, 0, destSize) of content space through
    // `toWindow`. False: nothing to draw (damaged numbers, squeezed flat, outside the clip).
    bool placeView(const Rect& source, const AffineTransform& toWindow, const Size& destSize);
    // False: no pixel can change (the view is transparent where it lands).
    bool coverRows();
    // False: the map cannot be inverted.
    bool invert();
    // Then, for a picture of one colour (Texture2D::isUniform), the frame pixels whose samples all
    // lie inside it become a fill or a blend of that colour.
    void chooseSteps();
    // Only when the canvas uses the resample cache; `loop` makes a rotated picture's samples.
    void useKeptSamples(PixelLoop loop);

    void drawInsideAsColour(uint32_t colour);

    // ---- the tolerances of placing ---------------------------------------------------------------
    // A picture squeezed to under this many frame pixels along an edge (a particle at the end of
    // its life, a group scaled to 0 with its children still shown) covers nothing, and the inverse
    // scales would not fit an int.
    static constexpr double kSqueezedEdge = 1e-2;
    // Shear below this is float noise of an upright node's transform.
    static constexpr double kUprightShear = 1e-9;
    // A scale this close to 1 is a picture at its natural size: it is snapped to whole pixels and
    // copied, crisp and several times cheaper than filtering it by a fraction of a pixel.
    static constexpr double kNaturalScale = 1e-3;

    // ---- what is drawn --------------------------------------------------------------------------
    const Canvas& canvas;
    const Texture2D* texture;
    uint8_t opacity;
    Color3B tint;
    BlendMode blend;

    // ---- placeView --------------------------------------------------------------------------------
    int texW = 0, texH = 0;                  // the texture's size in pixels
    int sx0 = 0, sy0 = 0, sw = 0, sh = 0;    // the view onto the texture: its first pixel and size
    FrameTransform m;                        // view pixels (y down) -> frame pixels
    // `reach` is what the picture covers on the canvas, `box` the part of it the clip lets through:
    // the kept samples are made for the whole reach, so a clipped picture that scrolls finds them.
    PixelBox reach, box;
    bool pixelExact = false;  // a copy moved by whole pixels
    bool upright = false;     // scaled, not rotated or sheared
    bool tinted = false;      // the tint is not white
    bool copies = false;      // opaque, untinted, unfaded, Normal: replaces what is under it

    // ---- coverRows --------------------------------------------------------------------------------
    PixmanRegion region;            // frame pixels the draw can change
    long area = 0;                  // how many
    int shiftToFrameX = 0, shiftToFrameY = 0;  // a pixel copy's whole-pixel move
    pixman_box32_t inside{0, 0, 0, 0};  // frame pixels whose every sample is within the picture (upright)

    // ---- invert, chooseSteps, useKeptSamples ------------------------------------------------------
    pixman_transform frameToPicture{};  // for every draw but a pixel copy
    CompositeStep steps[2];  // invert sets what they share on the first
    int stepCount = 1;
    PixmanRegion rim;  // the filtered edge of an opaque picture or of one of one colour, drawn apart
    std::shared_ptr<const ResampleCache::Picture> kept;  // held until the draw is done
};

}  // namespace engine
