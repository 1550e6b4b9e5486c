/*
 * Sets up a picture for sampling through an affine map. One function turns the map into 64-bit
 * steps and a start position; the other records, for each pair of neighbouring rows, the columns
 * where a bilinear sample can meet a non-zero pixel, which touches() then tests.
 */
#include "engine/render/RotatedSource.h"

#include <algorithm>
#include <climits>

#include "engine/render/Texture2D.h"

namespace engine {

RotatedSource RotatedSource::from(const pixman_transform& t, const uint32_t* bits, int w, int h, int stride) {
    RotatedSource r;
    r.bits = bits;
    r.width = w;
    r.height = h;
    r.stride = stride;
    r.ux = t.matrix[0][0];
    r.uy = t.matrix[0][1];
    r.vx = t.matrix[1][0];
    r.vy = t.matrix[1][1];
    // Pixel centres sit at +0.5; bilinear taps start half a picture pixel before the sample.
    r.u0 = (r.ux + r.uy) / 2 + t.matrix[0][2] - 0x8000;
    r.v0 = (r.vx + r.vy) / 2 + t.matrix[1][2] - 0x8000;
    return r;
}

void RotatedSource::reachOf(const Texture2D* texture, int viewX, int viewY, int width, int height,
                            std::vector<int>& reach) {
    reach.assign(2 * std::size_t(height + 1), 0);
    for (int ty = -1; ty < height; ++ty) {
        // These limits stay when both rows are empty in the view, and no tx passes them. Spans [5,
        // 9) and [7, 12) give first 4 and end 12.
        int first = INT32_MAX, end = INT32_MIN;
        for (int row = std::max(ty, 0); row <= std::min(ty + 1, height - 1); ++row) {
            const int begin = std::max(texture->rowBegin(viewY + row) - viewX, 0);
            const int stop = std::min(texture->rowEnd(viewY + row) - viewX, width);
            if (begin >= stop) continue;
            first = std::min(first, begin - 1);  // the right tap reaches it
            end = std::max(end, stop);
        }
        reach[2 * std::size_t(ty + 1)] = first;
        reach[2 * std::size_t(ty + 1) + 1] = end;
    }
}

}  // namespace engine
