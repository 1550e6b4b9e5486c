// The compositor's loop for small turned pictures with a colour tint: particles (stars, hearts,
// sparkles), each drawn at its own angle, size, colour and fade, most of them added to the frame.
// pixman draws these through its general path (a bilinear fetch and a per-channel mask per
// pixel), which made a burst of a few hundred particles cost several full-window pictures; this
// loop does the same sum in a few integer steps per pixel and skips the picture's empty texels.
//
// The sample is bilinear with 7-bit weights (rows first, then columns, each rounded), taps
// outside the picture count as transparent; the tint multiplies each colour channel and the
// opacity the alpha (c · m / 255, rounded). Additive adds the result to the frame, clamped at
// 255; Normal is premultiplied source-over. The vector loop gives the bytes of the plain one, so
// a pixel is the same whichever rows or boxes a draw is split into.
#pragma once

#include <cstdint>

namespace engine {

struct TintedSprite {
    const uint32_t* bits = nullptr;  // premultiplied a8r8g8b8, the first pixel of the picture
    int width = 0, height = 0, stride = 0;  // stride in pixels
    // Picture position (16.16, minus half a picture pixel) of frame pixel (x, y):
    // u = u0 + ux·x + uy·y, v = v0 + vx·x + vy·y.
    int64_t ux = 0, uy = 0, vx = 0, vy = 0, u0 = 0, v0 = 0;
    uint8_t mask[4] = {255, 255, 255, 255};  // b, g, r, a multipliers (tint times opacity; opacity)
    bool additive = true;

    // Draws onto frame row `row` (frame y = y, rows top down) the pixels x0 .. x1 - 1.
    void drawRow(uint32_t* row, int x0, int x1, int y) const;
};

}  // namespace engine
