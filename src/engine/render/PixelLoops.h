// The compositor's own pixel loops: source-over of a rotated picture, sampled bilinearly, and of
// a picture copied 1:1 at an opacity. Each comes in plain code and in SSE2 and AVX2 versions that
// give the same bytes, only faster; the plain one is the reference the others are tested against.
//
// They run a row at a time: each call does one row's run of frame pixels, so a draw split into
// bands or boxes gives the same pixels as a whole one. Everything else the compositor leaves to
// pixman.
#pragma once

#include <cstdint>

#include "engine/render/RotatedSource.h"

namespace engine {

// Which code runs the loops. Portable leaves the 1:1 copies to pixman.
enum class PixelLoop { Portable, Sse2, Avx2 };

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
};

}  // namespace engine
