// One finger on the screen. Locations are in window pixels with the origin at the bottom left
// (engine space); the "in view" forms have the origin at the top left, as the platform reports.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Top-left origin, y down.
    Vec2 getLocationInView() const;

    // Moves the touch to a new engine-space location (the dispatcher calls this).
    void moveTo(const Vec2& location);

    bool init(int id, const Vec2& location);

private:
    int _id = 0;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
