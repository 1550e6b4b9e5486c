// A picture sampled through an affine frame -> picture map in 16.16 fixed point: what the rotated
// pixel loops (PixelLoops.h) read. The sample of frame pixel (x, y) depends on x and y alone, so
// any split of a draw into bands or rows gives the same pixels.
//
// It does not own the picture: `bits` and `reach` belong to the draw and must outlive it.
#pragma once

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

struct RotatedSource {
    const uint32_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;  // stride in pixels
    int64_t ux = 0, vx = 0, uy = 0, vy = 0;  // picture x, y per frame x step; per frame y step
    int64_t u0 = 0, v0 = 0;                  // picture position (minus half a pixel) of frame (0, 0)

    // The source of a picture of w x h pixels at `bits` (`stride` pixels a row) drawn through
    // `frameToPicture`, pixman's inverse transform of the draw.
    static RotatedSource from(const pixman_transform& frameToPicture, const uint32_t* bits, int w, int h, int stride);

    // The picture's pixel at (x, y); 0 outside it.
    uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : bits[std::size_t(y) * stride + x];
    }

    // Whether a sample with top-left tap (tx, ty), -1 <= ty < height, may touch a pixel other than
    // 0: a cheap test by the spans of its two rows that never loads a pixel (it may say yes for a
    // transparent one). `reach` holds, for ty + 1, the first tx and the end of the rows' union.
    const int* reach = nullptr;
    bool touches(int tx, int ty) const {
        const int* r = reach + 2 * std::size_t(ty + 1);
        return tx >= r[0] && tx < r[1];
    }
    // Fills `reach` (height + 1 pairs) for the view at (viewX, viewY) onto `texture`.
    static void reachOf(const Texture2D* texture, int viewX, int viewY, int width, int height, std::vector<int>& reach);

    // The vector loops find a pixel as tx + ty * stride in 16-bit lanes.
    bool fitsVectorLoops() const { return width < 32768 && height < 32768 && stride < 32768; }
};

}  // namespace engine
