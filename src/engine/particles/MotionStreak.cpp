/*
 * Keeps a list of recent positions, oldest first, and draws a quad between each pair of
 * neighbours. update() ages and drops points before it considers the current position. draw() only
 * reads the list, so the trail ages through update() alone, which onEnter() schedules.
 */
#include "engine/particles/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& texture) {
    auto* streak = new MotionStreak();
    streak->init(fade, minSeg, stroke, color, texture);
    streak->autorelease();
    return streak;
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, const std::string& texture) {
    Node::init();
    // update() divides by the fade time, so zero or less becomes 1 second.
    _fadeTime = fade > 0 ? fade : 1.0f;
    _minSeg = minSeg;
    _stroke = stroke;
    setColor(color);
    _texture = texture.empty() ? nullptr : TextureCache::getInstance()->addImage(texture);
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (Point& p : _points) p.fade -= dt / _fadeTime;
    // With a fade time of 0.5 and steps of 0.1 a point loses 0.2 each time and is gone after five;
    // the small threshold absorbs rounding.
    _points.erase(std::remove_if(_points.begin(), _points.end(), [](const Point& p) { return p.fade <= 1e-6f; }),
                  _points.end());
    const Vec2 at = getPosition();
    // An empty list takes the position at once, so a streak that has rested still has a start for
    // its next segment.
    if (_points.empty() || _points.back().at.distance(at) >= _minSeg) _points.push_back({at, 1.0f});
}

void MotionStreak::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (_points.size() < 2) return;
    // Points are in the parent's space: step back out of this node's own transform.
    const AffineTransform parentToWindow = toWindow.concat(getNodeToParentTransform().inverse());
    const Color3B& color = getColor();
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const Vec2 a = _points[i].at, b = _points[i + 1].at;
        const Vec2 d = b - a;
        const float len = d.length();
        // With a minimum segment of 0, equal points can follow each other, and dividing by their
        // distance would give no direction.
        if (len <= 0) continue;
        // For a = (0,0), b = (10,0) and a stroke of 4, u is (1,0), n is (0,1) and the quad starts
        // at (0,-2), covering y from -2 to 2.
        const Vec2 u = d / len, n(-u.y, u.x);
        // Content x runs along the segment, y across it, centred on the line.
        const AffineTransform segment{u.x, u.y, n.x, n.y, a.x - n.x * _stroke / 2, a.y - n.y * _stroke / 2};
        const float fade = (_points[i].fade + _points[i + 1].fade) / 2;
        const uint8_t alpha = uint8_t(std::lround(std::clamp(fade, 0.0f, 1.0f) * opacity));
        if (alpha == 0) continue;
        const AffineTransform place = parentToWindow.concat(segment);
        if (_texture)
            canvas.drawTexture(_texture.get(), Rect(Vec2(), _texture->getContentSize()), place, Size(len, _stroke),
                               alpha, color);
        else
            canvas.fillRect(place, Size(len, _stroke), Color4B(color.r, color.g, color.b, 255), alpha);
    }
}

}  // namespace engine
