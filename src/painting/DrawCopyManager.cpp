#include "painting/DrawCopyManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using engine::Image;

bool DrawCopyManager::RowRuns::add(int a, int b) {
    // Merge every run that overlaps or touches [a, b] into it, then insert it in order.
    int out = 0;
    int nx0[kMaxRuns + 2], nx1[kMaxRuns + 2];
    bool placed = false;
    for (int i = 0; i < count; ++i) {
        if (x1[i] + 1 < a) {
            nx0[out] = x0[i], nx1[out] = x1[i], ++out;
        } else if (b + 1 < x0[i]) {
            if (!placed) nx0[out] = a, nx1[out] = b, ++out, placed = true;
            nx0[out] = x0[i], nx1[out] = x1[i], ++out;
        } else {
            a = std::min(a, x0[i]);
            b = std::max(b, x1[i]);
        }
        if (out > kMaxRuns) return false;
    }
    if (!placed) nx0[out] = a, nx1[out] = b, ++out;
    if (out > kMaxRuns) return false;
    count = out;
    std::copy(nx0, nx0 + out, x0);
    std::copy(nx1, nx1 + out, x1);
    return true;
}

bool DrawCopyManager::collectRuns() {
    const Image* canvas = getInitImage();
    const int w = canvas->getWidth(), h = canvas->getHeight();
    // Where a (mismatched) source is shorter than the canvas, pixels stop at its last byte.
    const long limitPixels = static_cast<long>(std::min(canvas->getDataLen(), getDrawImage()->getDataLen()) / 4);

    int minY = h + 1, maxY = 0;
    for (const DrawRect& rect : _drawRects) {
        Clip clip;
        if (!clipToCanvas(rect, clip)) continue;
        minY = std::min(minY, clip.minY);
        maxY = std::max(maxY, clip.maxY);
    }
    if (minY > maxY) {
        _rows.clear();
        return true;
    }
    _rowsMinY = minY;
    _rows.assign(static_cast<std::size_t>(maxY - minY + 1), RowRuns());

    const float r = static_cast<float>(getRadius());
    for (const DrawRect& rect : _drawRects) {
        Clip clip;
        if (!clipToCanvas(rect, clip)) continue;
        for (int y = clip.minY; y <= clip.maxY; ++y) {
            int a = clip.minX, b = clip.maxX;
            if (rect.isDisc) {
                // The disc's columns on this row: |x - cx| <= k for the largest k inside the circle.
                const float dy = static_cast<float>(y - rect.centerY);
                auto inside = [&](int k) { const float fk = static_cast<float>(k); return fk * fk + dy * dy < r * r; };
                if (!inside(0)) continue;
                int k = static_cast<int>(std::sqrt(std::max(0.0f, r * r - dy * dy)));
                while (k > 0 && !inside(k)) --k;
                while (inside(k + 1)) ++k;
                a = std::max(a, rect.centerX - k);
                b = std::min(b, rect.centerX + k);
            }
            const long rowStart = static_cast<long>(h - y) * w;
            b = static_cast<int>(std::min<long>(b, limitPixels - 1 - rowStart));
            if (a > b) continue;
            if (!_rows[static_cast<std::size_t>(y - minY)].add(a, b)) return false;
        }
    }
    return true;
}

void DrawCopyManager::copyEachRect() {
    forEachFootprintPixel([](const DrawRect&, int, int, uint8_t* c, const uint8_t* d) { std::memcpy(c, d, 4); });
}

void DrawCopyManager::drawCopyData() {
    _changed = false;
    Image* canvas = getInitImage();
    const Image* source = getDrawImage();
    if (!canvas || !source || canvas->isEmpty() || source->isEmpty()) return;
    if (!collectRuns()) {
        copyEachRect();
        return;
    }
    const int w = canvas->getWidth(), h = canvas->getHeight();
    uint8_t* c = canvas->getData();
    const uint8_t* d = source->getData();
    int dirtyX0 = w, dirtyX1 = 0, dirtyY0 = h, dirtyY1 = 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const RowRuns& runs = _rows[i];
        if (runs.count == 0) continue;
        const int row = h - (_rowsMinY + static_cast<int>(i));
        for (int k = 0; k < runs.count; ++k) {
            const std::size_t offset = (static_cast<std::size_t>(row) * w + runs.x0[k]) * 4;
            std::memcpy(c + offset, d + offset, static_cast<std::size_t>(runs.x1[k] - runs.x0[k] + 1) * 4);
        }
        dirtyX0 = std::min(dirtyX0, runs.x0[0]);
        dirtyX1 = std::max(dirtyX1, runs.x1[runs.count - 1] + 1);
        dirtyY0 = std::min(dirtyY0, row);
        dirtyY1 = std::max(dirtyY1, row + 1);
    }
    if (dirtyX0 < dirtyX1) markWritten(dirtyX0, dirtyY0, dirtyX1, dirtyY1);
}

bool DrawCopyManager::drawCopyImage(int x, int y) {
    const long offset = pixelOffset(x, y);
    if (offset < 0) return false;
    std::memcpy(getInitImage()->getData() + offset, getDrawImage()->getData() + offset, 4);
    const int row = getInitImage()->getHeight() - y;
    markWritten(x, row, x + 1, row + 1);
    return true;
}
