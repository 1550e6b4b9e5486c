/*
 * Evaluates a curve through a list of points and puts the node on it. pointAt maps t to a segment
 * and blends the four points around it; update adds origin() to the result. Both classes share
 * that path: CardinalSplineBy supplies as origin the position it captured in startWithTarget.
 */
#include "engine/actions/CardinalSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

CardinalSplineTo* CardinalSplineTo::create(double duration, const std::vector<Vec2>& points, float tension) {
    return createAndInit<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(double duration, const std::vector<Vec2>& points, float tension) {
    if (points.empty()) return false;
    _points = points;
    _tension = tension;
    return initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

Vec2 CardinalSplineTo::pointAt(float t) const {
    const int n = static_cast<int>(_points.size());
    if (n == 1) return _points[0];
    t = std::clamp(t, 0.0f, 1.0f);
    int p;
    float u;
    if (t >= 1.0f) {
        p = n - 2;
        u = 1.0f;
    } else {
        // The n − 1 segments share t evenly: with 5 points, t = 0.625 gives scaled = 2.5, so p = 2
        // and u = 0.5, between points 2 and 3.
        const float scaled = t * static_cast<float>(n - 1);
        p = static_cast<int>(std::floor(scaled));
        u = scaled - static_cast<float>(p);
    }
    // Clamping repeats the first or last point where a segment at the end of the curve has no
    // outer neighbour.
    auto at = [&](int i) { return _points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    const Vec2 p0 = at(p - 1), p1 = at(p), p2 = at(p + 1), p3 = at(p + 2);
    const float s = (1 - _tension) / 2;
    const float u2 = u * u, u3 = u2 * u;
    // The weights add up to 1. At u = 0 only b2 is left and at u = 1 only b3, so the curve passes
    // through the points themselves; tension 1 makes s zero and the segments straight.
    const float b1 = s * (-u3 + 2 * u2 - u);
    const float b2 = s * (-u3 + u2) + (2 * u3 - 3 * u2 + 1);
    const float b3 = s * (u3 - 2 * u2 + u) + (-2 * u3 + 3 * u2);
    const float b4 = s * (u3 - u2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

void CardinalSplineTo::update(float t) {
    if (_target) _target->setPosition(origin() + pointAt(t));
}

CardinalSplineBy* CardinalSplineBy::create(double duration, const std::vector<Vec2>& points, float tension) {
    auto* action = new CardinalSplineBy();
    if (!action->init(duration, points, tension)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    _start = target->getPosition();
}

}  // namespace engine
