/*
 * Blends canvas pixels toward the source, over the whole brush footprint or at a single point.
 */
#include "painting/DrawClearManager.h"

namespace {
uint8_t truncByte(float value) {
    const int v = static_cast<int>(value);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

void DrawClearManager::clearPixel(uint8_t* canvas, const uint8_t* source) {
    // Alpha is blended like the colours. Canvas 101 and source 200 give 60.6 + 80 = 140.6, stored
    // as 140.
    for (int i = 0; i < 4; ++i) canvas[i] = truncByte(0.6f * canvas[i] + 0.4f * source[i]);
}

void DrawClearManager::drawClearData() {
    forEachFootprintPixel([](const DrawRect&, int, int, uint8_t* c, const uint8_t* d) { clearPixel(c, d); });
}

bool DrawClearManager::drawClearImage(int x, int y) {
    const long offset = pixelOffset(x, y);
    if (offset < 0) return false;
    clearPixel(getInitImage()->getData() + offset, getDrawImage()->getData() + offset);
    // y counts up from the bottom, while rows are stored from the top.
    const int row = getInitImage()->getHeight() - y;
    markWritten(x, row, x + 1, row + 1);
    return true;
}
