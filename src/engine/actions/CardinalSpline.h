// Moves a node along a cardinal spline through a list of points, equal time per segment.
// Tension 0 is the Catmull-Rom curve. CardinalSplineTo uses absolute points (the node is at the
// first point on its first update); CardinalSplineBy adds the points to the start position.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(double duration, const std::vector<Vec2>& points, float tension);
    bool init(double duration, const std::vector<Vec2>& points, float tension);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The curve point at t (0..1) without moving anything.
    Vec2 pointAt(float t) const;
    const std::vector<Vec2>& getPoints() const { return _points; }

protected:
    virtual Vec2 origin() const { return {}; }
    std::vector<Vec2> _points;
    float _tension = 0;
};

class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(double duration, const std::vector<Vec2>& points, float tension);
    void startWithTarget(Node* target) override;

protected:
    Vec2 origin() const override { return _start; }

private:
    Vec2 _start;
};

}  // namespace engine
