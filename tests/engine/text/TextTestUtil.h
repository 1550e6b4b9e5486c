// Helpers for the text tests: where the ink of a picture is.
#pragma once

#include <algorithm>

#include "engine/render/Image.h"

namespace texttest {

// The box around every pixel with alpha above `threshold`, in image pixels (rows top first).
struct InkBox {
    int minX = 0, minY = 0, maxX = -1, maxY = -1;  // inclusive; maxX < minX when there is no ink
    int pixels = 0;
    bool empty() const { return pixels == 0; }
    int width() const { return empty() ? 0 : maxX - minX + 1; }
    int height() const { return empty() ? 0 : maxY - minY + 1; }
};

inline InkBox inkBox(const engine::Image* image, int threshold = 32) {
    InkBox box;
    box.minX = image->getWidth();
    box.minY = image->getHeight();
    const uint8_t* p = image->getData();
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x, p += 4)
            if (p[3] > threshold) {
                ++box.pixels;
                box.minX = std::min(box.minX, x); box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y); box.maxY = std::max(box.maxY, y);
            }
    return box;
}

}  // namespace texttest
