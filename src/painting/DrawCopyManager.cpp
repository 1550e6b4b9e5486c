/*
 * Copies source pixels onto the canvas wherever the brush footprint lies. Copying a pixel twice
 * changes nothing, so overlapping rectangles can be merged into row runs and moved with few memcpy
 * calls. drawCopyData picks the cheapest way that fits: a sweep for a chain of bars with at most
 * one disc, gathered runs for other shapes, and a copy rectangle by rectangle when a row breaks
 * into too many runs. The first two share the _dirty box, which must be reset before them and is
 * reported once at the end.
 */
#include "painting/DrawCopyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using engine::Image;

// Adds [a, b], both ends included, and keeps the runs sorted with a gap between neighbours. With
// [0, 4] and [10, 12] stored, adding [5, 8] touches the first and gives [0, 8] and [10, 12].
// Returns false, with the stored runs untouched, when the result needs more than kMaxRuns.
bool DrawCopyManager::RowRuns::addSeparate(int a, int b) {
    // Merge every run that overlaps or touches [a, b] into it, then insert it in order.
    int out = 0;
    // One pass of the loop can write two runs before the limit is checked, hence the two spare
    // places.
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

// ---- the pass -------------------------------------------------------------------------------------

void DrawCopyManager::drawCopyData() {
    // Cleared first, so each early return below reports that nothing was written.
    _changed = false;
    Image* canvas = getInitImage();
    const Image* source = getDrawImage();
    if (!canvas || !source || canvas->isEmpty() || source->isEmpty()) return;
    Target t;
    t.canvas = canvas->getData();
    t.source = source->getData();
    t.w = canvas->getWidth();
    t.h = canvas->getHeight();
    // Where a (mismatched) source is shorter than the canvas, pixels stop at its last byte.
    t.limitPixels = static_cast<long>(std::min(canvas->getDataLen(), source->getDataLen()) / 4);

    // Rows 1..h are the picture's (row 0 would lie below it).
    int minY = t.h + 1, maxY = 0;
    for (const DrawRect& rect : _drawRects) {
        // Rectangles wholly left or right of the picture must not widen the row range.
        if (rect.maxX < 0 || rect.minX > t.w - 1) continue;
        const int lo = std::max(rect.minY, 1), hi = std::min(rect.maxY, t.h);
        if (lo > hi) continue;
        minY = std::min(minY, lo);
        maxY = std::max(maxY, hi);
    }
    if (minY > maxY) return;

    // An inverted box: the first copied row sets all four sides, and if no pixel is copied it
    // stays empty and markWritten is skipped.
    _dirtyX0 = t.w, _dirtyX1 = 0, _dirtyY0 = t.h, _dirtyY1 = 0;
    // findBarChain must run first, as it also fills _discs, whose size is tested next.
    if (findBarChain() && _discs.size() <= 1) {
        copyChainAndDisc(t, minY, maxY);
    } else if (!copyGatheredRuns(t, minY, maxY)) {
        // No pixel has been copied yet when gathering fails. The _dirty box is not used on this
        // path, so the method returns without reporting it.
        copyEachRect();
        return;
    }
    if (_dirtyX0 < _dirtyX1) markWritten(_dirtyX0, _dirtyY0, _dirtyX1, _dirtyY1);
}

inline bool DrawCopyManager::addRun(const Target& t, RowRuns& runs, int y, int a, int b) {
    const long rowStart = static_cast<long>(t.h - y) * t.w;
    a = std::max(a, 0);
    // The last column is bounded by the picture and by the bytes present. With w = 10, a row
    // starting at pixel 30 and limitPixels = 35, it is column 4. A row wholly past the limit gets
    // a negative bound and adds nothing, which still counts as success; false means only that the
    // runs overflowed.
    b = static_cast<int>(std::min<long>(std::min(b, t.w - 1), t.limitPixels - 1 - rowStart));
    return a > b || runs.add(a, b);
}

inline void DrawCopyManager::copyRow(const Target& t, int y, const RowRuns& runs) {
    if (runs.count == 0) return;
    const int row = t.h - y;
    for (int k = 0; k < runs.count; ++k) {
        const std::size_t offset = (static_cast<std::size_t>(row) * t.w + runs.x0[k]) * 4;
        std::memcpy(t.canvas + offset, t.source + offset, static_cast<std::size_t>(runs.x1[k] - runs.x0[k] + 1) * 4);
    }
    // The runs are sorted, so the first start and the last end span the row. The right and lower
    // sides of the box are exclusive.
    _dirtyX0 = std::min(_dirtyX0, runs.x0[0]);
    _dirtyX1 = std::max(_dirtyX1, runs.x1[runs.count - 1] + 1);
    _dirtyY0 = std::min(_dirtyY0, row);
    _dirtyY1 = std::max(_dirtyY1, row + 1);
}

// ---- a chain of bars and its discs ----------------------------------------------------------------

bool DrawCopyManager::findBarChain() {
    // Sorts the footprint into bars and discs, then tests whether the bars form a chain: edges
    // that never turn back in x or y, and neighbours that overlap or touch in x. The bars over any
    // row are then consecutive and cover one unbroken span. No bar or a single bar passes as well.
    _bars.clear();
    _discs.clear();
    for (const DrawRect& rect : _drawRects) {
        if (rect.isDisc) _discs.push_back(&rect);
        else _bars.push_back({rect.minX, rect.maxX, rect.minY, rect.maxY});
    }
    const std::size_t n = _bars.size();
    int signX = 0, signY = 0;
    // The first nonzero step fixes the direction and zero steps fit either one: 3, 0, 2 passes,
    // while 3, -1 fails.
    auto sameWay = [](int& sign, int step) {
        if (step == 0) return true;
        const int s = step > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        return sign == s;
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Bar& p = _bars[i];
        const Bar& q = _bars[i + 1];
        // A bar ending at column 9 may be followed by one starting at 10, but a start at 11 would
        // leave column 10 uncovered.
        if (!sameWay(signX, q.minX - p.minX) || !sameWay(signX, q.maxX - p.maxX) || !sameWay(signY, q.minY - p.minY) ||
            !sameWay(signY, q.maxY - p.maxY) || q.minX > p.maxX + 1 || p.minX > q.maxX + 1)
            return false;
    }
    // The sweep needs bars rising in y. Their x direction may still be either way.
    if (signY < 0) std::reverse(_bars.begin(), _bars.end());
    return true;
}

// Sweeps the rows upward, joining the span of the bars over each row with the disc's chord, and
// copies one or two runs. Needs the lists left by a successful findBarChain and at most one disc.
void DrawCopyManager::copyChainAndDisc(const Target& target, int minY, int maxY) {
    // Everything the loop needs in locals: the copies below could otherwise alias any of it.
    const Target t = target;
    const std::vector<int>& chordTable = discChord();
    const int* chord = chordTable.data();
    const long chordRows = static_cast<long>(chordTable.size());
    // Without a disc, an empty rectangle makes the row test below fail for each y.
    const DrawRect disc = _discs.empty() ? DrawRect{0, -1, 0, -1, 0, 0, true} : *_discs[0];
    const Bar* bars = _bars.data();
    const std::size_t n = _bars.size();
    int dirtyX0 = t.w, dirtyX1 = 0, dirtyY0 = t.h, dirtyY1 = 0;
    // Both indices only move forward, so each bar enters and leaves the window at most once.
    std::size_t first = 0, end = 0;  // the bars over row y: [first, end)
    for (int y = minY; y <= maxY; ++y) {
        // The row's columns, cut to the picture (and to the source's bytes).
        const int row = t.h - y;
        const long rowStart = static_cast<long>(row) * t.w;
        const int right = static_cast<int>(std::min<long>(t.w - 1, t.limitPixels - 1 - rowStart));
        // Bars start and end rising, so the ones over y begin where the ends reach y and stop
        // where the starts pass it.
        while (end < n && bars[end].minY <= y) ++end;
        while (first < end && bars[first].maxY < y) ++first;
        int a0 = 0, b0 = -1, a1 = 0, b1 = -1;
        if (first < end) {
            // Edges run one way along the chain, so the extremes lie at the two ends of the
            // window; min and max cover chains going left or right.
            a0 = std::max(std::min(bars[first].minX, bars[end - 1].minX), 0);
            b0 = std::min(std::max(bars[first].maxX, bars[end - 1].maxX), right);
        }
        const long dy = std::labs(static_cast<long>(y) - disc.centerY);
        if (y >= disc.minY && y <= disc.maxY && dy < chordRows) {
            a1 = std::max(std::max(disc.minX, disc.centerX - chord[dy]), 0);
            b1 = std::min(std::min(disc.maxX, disc.centerX + chord[dy]), right);
        }
        // If no bar covers the row, the disc's run moves into the first slot, so below only the
        // second can be empty.
        if (a0 > b0) a0 = a1, b0 = b1, a1 = 0, b1 = -1;
        if (a0 > b0) continue;
        // One run where the two meet, else two.
        if (a1 <= b1 && a1 <= b0 + 1 && b1 + 1 >= a0) {
            a0 = std::min(a0, a1), b0 = std::max(b0, b1);
            a1 = 0, b1 = -1;
        }
        const std::size_t offset0 = static_cast<std::size_t>(rowStart + a0) * 4;
        std::memcpy(t.canvas + offset0, t.source + offset0, static_cast<std::size_t>(b0 - a0 + 1) * 4);
        int lo = a0, hi = b0;
        if (a1 <= b1) {
            const std::size_t offset1 = static_cast<std::size_t>(rowStart + a1) * 4;
            std::memcpy(t.canvas + offset1, t.source + offset1, static_cast<std::size_t>(b1 - a1 + 1) * 4);
            lo = std::min(lo, a1), hi = std::max(hi, b1);
        }
        dirtyX0 = std::min(dirtyX0, lo), dirtyX1 = std::max(dirtyX1, hi + 1);
        dirtyY0 = std::min(dirtyY0, row), dirtyY1 = std::max(dirtyY1, row + 1);
    }
    _dirtyX0 = std::min(_dirtyX0, dirtyX0), _dirtyX1 = std::max(_dirtyX1, dirtyX1);
    _dirtyY0 = std::min(_dirtyY0, dirtyY0), _dirtyY1 = std::max(_dirtyY1, dirtyY1);
}

// ---- any footprint --------------------------------------------------------------------------------

bool DrawCopyManager::copyGatheredRuns(const Target& t, int minY, int maxY) {
    // Collects the runs of all rows before copying any, so a false return leaves the canvas
    // unchanged for copyEachRect.
    _rows.resize(static_cast<std::size_t>(maxY - minY + 1));
    // resize keeps the rows of an earlier pass, so their old runs must be dropped.
    for (RowRuns& row : _rows) row.count = 0;
    const std::vector<int>& chord = discChord();
    for (const DrawRect& rect : _drawRects) {
        const int y0 = std::max(rect.minY, minY), y1 = std::min(rect.maxY, maxY);
        for (int y = y0; y <= y1; ++y) {
            int a = rect.minX, b = rect.maxX;
            if (rect.isDisc && !discRun(rect, chord, y, a, b)) continue;
            if (!addRun(t, _rows[static_cast<std::size_t>(y - minY)], y, a, b)) return false;
        }
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) copyRow(t, minY + static_cast<int>(i), _rows[i]);
    return true;
}

void DrawCopyManager::copyEachRect() {
    forEachFootprintPixel([](const DrawRect&, int, int, uint8_t* c, const uint8_t* d) { std::memcpy(c, d, 4); });
}

// ---- discs ----------------------------------------------------------------------------------------

const std::vector<int>& DrawCopyManager::discChord() {
    // Returns the half width of the disc for each row distance from its centre, rebuilt only when
    // the radius changes. Radius 5 gives 4, 4, 4, 3, 2 for distances 0 to 4.
    const int radius = getRadius();
    if (radius == _chordRadius) return _chord;
    // For each row distance dy, the largest k with k^2 + dy^2 < r^2 (as floats, like the rule).
    _chordRadius = radius;
    _chord.clear();
    const float r = static_cast<float>(radius);
    for (int dy = 0;; ++dy) {
        const float fy = static_cast<float>(dy);
        auto inside = [&](int k) { const float fk = static_cast<float>(k); return fk * fk + fy * fy < r * r; };
        // The table ends at the first row where even the centre column is outside, so its length
        // is also the limit for dy. Radius 0 gives an empty table.
        if (!inside(0)) break;
        // The root is only a first guess, corrected by the same strict test: for radius 5 and dy 0
        // it gives 5, which is not inside, so k drops to 4.
        int k = static_cast<int>(std::sqrt(std::max(0.0f, r * r - fy * fy)));
        while (k > 0 && !inside(k)) --k;
        while (inside(k + 1)) ++k;
        _chord.push_back(k);
    }
    return _chord;
}

// Gives the disc's columns on row y, cut to its rectangle. With radius 5, centre column 20 and a
// row 3 away, that is 17 to 23 before the cut. a and b count only when it returns true.
bool DrawCopyManager::discRun(const DrawRect& disc, const std::vector<int>& chord, int y, int& a, int& b) {
    if (y < disc.minY || y > disc.maxY) return false;
    const long dy = std::labs(static_cast<long>(y) - disc.centerY);
    if (dy >= static_cast<long>(chord.size())) return false;
    const int k = chord[static_cast<std::size_t>(dy)];
    a = std::max(disc.minX, disc.centerX - k);
    b = std::min(disc.maxX, disc.centerX + k);
    return a <= b;
}

// ---- one pixel ------------------------------------------------------------------------------------

bool DrawCopyManager::drawCopyImage(int x, int y) {
    const long offset = pixelOffset(x, y);
    if (offset < 0) return false;
    std::memcpy(getInitImage()->getData() + offset, getDrawImage()->getData() + offset, 4);
    // The stored row is counted from the top, so y = 1 is the last row of the image.
    const int row = getInitImage()->getHeight() - y;
    markWritten(x, row, x + 1, row + 1);
    return true;
}
