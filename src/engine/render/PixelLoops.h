// The compositor's own pixel loops: source-over of a rotated picture, sampled bilinearly, of an
// upright (scaled) one, and of a picture copied 1:1 at an opacity. Each comes in plain code and in
// SSE2 and AVX2 versions that give the same bytes, only faster; the plain one is the reference the
// others are tested against. The upright loop has no plain version of its own: its reference is
// pixman's scaled bilinear path, whose bytes it gives to the bit.
//
// They run a row at a time: each call does one row's run of frame pixels, so a draw split into
// bands or boxes gives the same pixels as a whole one. Everything else the compositor leaves to
// pixman.
#pragma once

#include <pixman.h>

#include <cstdint>

#include "engine/render/RotatedSource.h"

namespace engine {

// Which code runs the loops. Portable leaves the 1:1 copies and the upright pictures to pixman.
enum class PixelLoop { Portable, Sse2, Avx2 };

// A picture scaled, not turned, sampled as pixman's scaled bilinear path samples it: frame pixel
// (x, y) (rows top first) reads picture position (u0 + ux * x, v0 + vy * y) in 16.16 fixed point,
// minus half a pixel, the position of its top-left tap; taps outside the picture read 0.
struct UprightSource {
    const uint32_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;  // stride in pixels
    int64_t u0 = 0, ux = 0, v0 = 0, vy = 0;

    // Whether `frameToPicture` (pixman's inverse transform of a draw) only scales and moves.
    static bool isUpright(const pixman_transform& frameToPicture);
    // The source of a picture of w x h pixels at `bits` (`stride` pixels a row) drawn through an
    // upright `frameToPicture`.
    static UprightSource from(const pixman_transform& frameToPicture, const uint32_t* bits, int w, int h, int stride);
};

class PixelLoops {
public:
    // ---- choosing -----------------------------------------------------------------------------
    // Whether this build and this processor can run `loop`.
    static bool has(PixelLoop loop);
    // The fastest loop `has` accepts.
    static PixelLoop fastest();

    // ---- the loops ----------------------------------------------------------------------------
    // Source-over of the rotated picture `s` at `opacity` onto frame row `row` (frame y = y),
    // pixels [x0, x1): only where the sample reaches the picture and its rows' spans, the inside by
    // the vector code, the rim plain.
    static void overRotated(const RotatedSource& s, uint8_t opacity, PixelLoop loop, uint32_t* row, int x0, int x1,
                            int y);
    // Source-over of n picture pixels onto n frame pixels, 1:1, at `opacity`: what pixman's OVER
    // (with a solid mask when faded) gives, to the bit.
    static void overCopy(const uint32_t* src, uint32_t* dst, int n, uint8_t opacity, PixelLoop loop);
    // overCopy of n pixels all of the value `colour` onto `under`, written to `dst` (which may be
    // `under`): a picture of one colour, or the grey layer blended as the kept layers beneath it
    // are copied. The colour is faded once, not per pixel, and never read from memory.
    static void overColour(uint32_t colour, const uint32_t* under, uint32_t* dst, int n, uint8_t opacity,
                           PixelLoop loop);
    // Source-over of the upright picture `s` onto the frame (`frameWidth` pixels a row) within
    // each of `count` boxes (frame pixels, rows top first): what pixman's OVER of the picture,
    // filtered bilinearly, gives, to the bit. Each row is sampled once (its texture rows blended
    // down the columns once, then across), then blended by overCopy. Not for Portable.
    static void overUpright(const UprightSource& s, PixelLoop loop, uint32_t* frame, int frameWidth,
                            const pixman_box32_t* boxes, int count);
};

}  // namespace engine
