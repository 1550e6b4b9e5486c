// The clear pass: every pixel under the brush moves 40 % of the way toward the source
// (c := 0.6 c + 0.4 d per byte, truncated), once for each footprint rectangle over it, so
// repeated strokes fade the canvas into the source. No screen of the game paints with it.
#pragma once

#include "painting/DrawImageManager.h"

class DrawClearManager : public DrawImageManager {
public:
    // Runs the clear rule over the current footprint; sets the changed flag when it wrote.
    void drawClearData();
    // The clear rule on one pixel of the current canvas; false (nothing written) outside it.
    bool drawClearImage(int x, int y);

protected:
    DrawClearManager() = default;
    ~DrawClearManager() = default;
    static void clearPixel(uint8_t* canvas, const uint8_t* source);
};
