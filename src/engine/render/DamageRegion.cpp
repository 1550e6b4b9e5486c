#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

using Box = DamageRegion::Box;

long areaOf(const Box& b) { return b.empty() ? 0 : long(b.x1 - b.x0) * long(b.y1 - b.y0); }

Box unite(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool overlaps(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// What joining two boxes draws beyond what the two draw apart: a join is free when the boxes
// overlap or touch along a side, and a few thousand pixels of slack cost less than a second pass
// over the draw list.
long waste(const Box& a, const Box& b) { return areaOf(unite(a, b)) - areaOf(a) - areaOf(b); }
constexpr long kFreeWaste = 32 * 32;

// Covering this share of the frame, the boxes become the whole frame.
constexpr double kWholeShare = 0.6;

}  // namespace

void DamageRegion::reset(int width, int height) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
    _boxes.clear();
}

bool DamageRegion::isWholeFrame() const {
    return _boxes.size() == 1 && _boxes[0].x0 == 0 && _boxes[0].y0 == 0 && _boxes[0].x1 == _width &&
           _boxes[0].y1 == _height;
}

long DamageRegion::area() const {
    long total = 0;
    for (const Box& b : _boxes) total += areaOf(b);
    return total;
}

void DamageRegion::add(const Box& box) {
    const Box clipped{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, _width), std::min(box.y1, _height)};
    if (clipped.empty() || isWholeFrame()) return;
    insert(clipped);
    while (int(_boxes.size()) > kMaxBoxes) {
        std::size_t bi = 0, bj = 1;
        long best = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < _boxes.size(); ++i)
            for (std::size_t j = i + 1; j < _boxes.size(); ++j) {
                const long w = waste(_boxes[i], _boxes[j]);
                if (w < best) best = w, bi = i, bj = j;
            }
        const Box joined = unite(_boxes[bi], _boxes[bj]);
        _boxes.erase(_boxes.begin() + long(bj));
        _boxes.erase(_boxes.begin() + long(bi));
        insert(joined);
    }
    if (double(area()) >= kWholeShare * double(_width) * double(_height)) _boxes.assign(1, {0, 0, _width, _height});
}

void DamageRegion::insert(Box box) {
    // Joining can make the box meet others it did not meet before: repeat until it meets none.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < _boxes.size(); ++i) {
            const Box& other = _boxes[i];
            if (overlaps(other, box) || waste(other, box) <= kFreeWaste) {
                box = unite(other, box);
                _boxes.erase(_boxes.begin() + long(i));
                joined = true;
                break;
            }
        }
    }
    _boxes.push_back(box);
}

}  // namespace engine
