/*
 * Blends source bytes into the canvas by a weight that falls evenly from a rectangle's centre to
 * the brush radius. The pass over the footprint and the single-pixel call share one blend, so a
 * pixel gets the same bytes either way.
 */
#include "painting/DrawCoverManager.h"

#include <cmath>
#include <cstdlib>

int DrawCoverManager::coverDistance(const DrawRect& rect, int x, int y) {
    const long dx = x - rect.centerX, dy = y - rect.centerY;
    if (dx == 0) return static_cast<int>(std::labs(dy));
    if (dy == 0) return static_cast<int>(std::labs(dx));
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void DrawCoverManager::coverPixel(const DrawRect& rect, int x, int y, uint8_t* canvas, const uint8_t* source) const {
    const int r = getRadius();
    // A brush of radius 0 reaches only the centres of its bars, where the source shows fully;
    // dividing by the radius there would give no number at all.
    const float m = r > 0 ? static_cast<float>(r - coverDistance(rect, x, y)) / static_cast<float>(r) : 1.0f;
    for (int i = 0; i < 4; ++i) {
        // With radius 50 and distance 25, m is 0.5, so canvas 100 and source 201 give 150.5,
        // stored as 150.
        const int v = static_cast<int>((1.0f - m) * canvas[i] + m * source[i]);
        canvas[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

void DrawCoverManager::drawCoverData() {
    forEachFootprintPixel([this](const DrawRect& rect, int x, int y, uint8_t* c, const uint8_t* d) {
        coverPixel(rect, x, y, c, d);
    });
}

bool DrawCoverManager::drawCoverImage(const DrawRect& rect, int x, int y) {
    const long offset = pixelOffset(x, y);
    if (offset < 0) return false;
    coverPixel(rect, x, y, getInitImage()->getData() + offset, getDrawImage()->getData() + offset);
    // Image rows count from the top while y counts up: at height 100, y = 100 is row 0.
    const int row = getInitImage()->getHeight() - y;
    markWritten(x, row, x + 1, row + 1);
    return true;
}
