// The compositor's glue to ResampleCache: the kept samples of a scaled or rotated picture, found
// in the cache or made now when the same draw was asked for before (ResampleCache.h says when).
// A kept picture holds exactly the samples a direct draw would compute, so copying it 1:1 gives
// the frame the same bytes.
//
// Boxes are frame pixels, rows top first, as pixman and the cache count them.
#pragma once

#include <pixman.h>

#include <memory>

#include "engine/render/PixelLoops.h"
#include "engine/render/ResampleCache.h"
#include "engine/render/RotatedSource.h"

namespace engine {

class Texture2D;

class KeptSamples {
public:
    // The samples of a scaled, upright draw of the view (sx0, sy0, w, h) onto `texture` (first
    // pixel `bits`, `stride` bytes a row) through `t` (frame -> picture); null to draw directly.
    // Frame pixel (x, y) finds its sample at (x + shiftX, y + shiftY) of the picture's sample
    // positions. `box` is what the draw reaches in the frame, `whole` the picture's extent beyond
    // it too. The returned picture stays valid as long as it is held.
    static std::shared_ptr<const ResampleCache::Picture> upright(const Texture2D* texture, int sx0, int sy0, int w,
                                                                 int h, uint32_t* bits, int stride,
                                                                 const pixman_transform& t, const pixman_box32_t& box,
                                                                 const pixman_box32_t& whole, int& shiftX, int& shiftY);

    // The samples of a rotated draw of the view at (sx0, sy0) sampled as `source` through `t`;
    // null to draw directly. The picture covers `box` and holds what the rotated loop would blend
    // at opacity 255: the bilinear sample itself.
    static std::shared_ptr<const ResampleCache::Picture> rotated(const Texture2D* texture, int sx0, int sy0,
                                                                 const pixman_transform& t,
                                                                 const RotatedSource& source, PixelLoop loop,
                                                                 const pixman_box32_t& box);
};

}  // namespace engine
