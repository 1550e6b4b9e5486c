// A fading ribbon behind a moving point: the trail of a dragged item.
//
// Each frame the streak's position (in its parent's space) is added as a point unless it is closer
// than the minimum segment to the last point. A point fades from 1 to 0 over the fade time and is
// dropped at 0. The ribbon is `stroke` units wide, drawn segment by segment with the texture (or
// plain colour when the texture is missing) at each segment's fade. Points live in the parent's
// coordinates, so moving the streak draws a trail instead of moving the whole ribbon.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class MotionStreak : public Node {
public:
    // `fade` seconds (> 0), `minSeg` and `stroke` in parent units; never null.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& texture);
    bool init(float fade, float minSeg, float stroke, const Color3B& color, const std::string& texture);
    using Node::init;

    std::size_t getPointCount() const { return _points.size(); }
    // Forgets every point.
    void reset() { _points.clear(); }

    const char* getTypeName() const override { return "MotionStreak"; }
    void onEnter() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    struct Point {
        Vec2 at;
        float fade;  // 1 new .. 0 gone
    };
    float _fadeTime = 1, _minSeg = 1, _stroke = 1;
    RefPtr<Texture2D> _texture;
    std::vector<Point> _points;
};

}  // namespace engine
