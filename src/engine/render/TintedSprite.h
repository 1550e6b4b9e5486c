// The compositor's loop for small turned pictures with a colour tint: particles (stars, hearts,
// sparkles), each drawn at its own angle, size, colour and fade, most of them added to the frame.
// pixman draws these through its general path (a bilinear fetch and a per-channel mask per
// pixel), which made a burst of a few hundred particles cost several full-window pictures; this
// loop does the same sum in a few integer steps per pixel and skips the picture's empty texels.
//
// The sample is bilinear with 7-bit weights (rows first, then columns, each rounded), taps
// outside the picture count as transparent; the tint multiplies each colour channel and the
// opacity the alpha (c · m / 255, rounded). Additive adds the result to the frame, clamped at
// 255; Normal is premultiplied source-over.
//
// drawRowPlain is that sum, one pixel at a time, over every pixel it is asked for: the reference.
// drawRow gives its bytes, faster: on each row only the pixels whose taps can reach the picture,
// eight (AVX2) or four (SSE2) a step, a step whose taps are all 0 skipped. Its taps come from a
// copy of the picture inside a transparent border (Texture2D::borderedPixels), so no pixel needs
// the picture's edges tested; without one, the part whose taps all lie inside goes by steps and
// the rim plain. A pixel is the same whichever rows or boxes a draw is split into.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/PixelLoops.h"

namespace engine {

struct TintedSprite {
    const uint32_t* bits = nullptr;  // premultiplied a8r8g8b8, the first pixel of the picture
    int width = 0, height = 0, stride = 0;  // stride in pixels
    // Picture position (16.16, minus half a picture pixel) of frame pixel (x, y):
    // u = u0 + ux·x + uy·y, v = v0 + vx·x + vy·y.
    int64_t ux = 0, uy = 0, vx = 0, vy = 0, u0 = 0, v0 = 0;
    uint8_t mask[4] = {255, 255, 255, 255};  // b, g, r, a multipliers (tint times opacity; opacity)
    bool additive = true;
    // The picture inside a border of one transparent pixel (stride width + 2), pointing at its
    // pixel (0, 0), as Texture2D::borderedPixels gives it; null: the edges are tested.
    const uint32_t* bordered = nullptr;
    PixelLoop loop = PixelLoops::fastest();

    // Draws onto frame row `row` (frame y = y, rows top down) the pixels x0 .. x1 - 1.
    void drawRow(uint32_t* row, int x0, int x1, int y) const;
    // drawRow on the frame rows y0 .. y1 - 1, row y at first + (y - y0) · rowStride, the set-up
    // made once for all of them.
    void drawRows(uint32_t* first, std::ptrdiff_t rowStride, int x0, int x1, int y0, int y1) const;
    // The same pixels by the plain sum, one at a time.
    void drawRowPlain(uint32_t* row, int x0, int x1, int y) const;
};

}  // namespace engine
