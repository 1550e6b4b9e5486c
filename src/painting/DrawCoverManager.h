// The cover pass: a soft brush. Each pixel takes the source by the weight
// m = (Radius - e) / Radius, e its whole distance from the rectangle's centre, so the source
// shows fully at the centre and fades into the canvas at the brush's edge
// (c := (1 - m) c + m d per byte, truncated; a rectangle wider than the brush, which no paint
// step makes, is held to 0..255). Overlapping rectangles apply it again. No screen
// of the game paints with it.
#pragma once

#include "painting/DrawClearManager.h"

class DrawCoverManager : public DrawClearManager {
public:
    // Runs the cover rule over the current footprint; sets the changed flag when it wrote.
    void drawCoverData();
    // The cover rule on one pixel, weighted by its distance from `rect`'s centre; false
    // (nothing written) outside the canvas.
    bool drawCoverImage(const DrawRect& rect, int x, int y);
    // The whole distance e of (x, y) from the centre: exact along the centre's row and column,
    // else the square root truncated.
    static int coverDistance(const DrawRect& rect, int x, int y);

protected:
    DrawCoverManager() = default;
    ~DrawCoverManager() = default;
    void coverPixel(const DrawRect& rect, int x, int y, uint8_t* canvas, const uint8_t* source) const;
};
