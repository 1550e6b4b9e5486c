/*
 * Tracks a touch's start, previous and current locations; moveTo advances the last two.
 */
#include "engine/input/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) { return createAndInit<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
    _id = id;
    _location = _previous = _start = location;
    return true;
}

Vec2 Touch::getLocationInView() const {
    return {_location.x, Director::getInstance()->getWinSize().height - _location.y};
}

// The old location must be saved first, or getDelta() would be zero after each move.
void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace engine
