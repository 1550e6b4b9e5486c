// A progress bar: a picture of which only the filled part shows, from the left (or the right) edge
// up to `percent` of its width. The logo screen's 7 s bar and the scene files' "jindu" bars.
//
// The content size is the picture's size. A missing picture (logged by the texture cache) leaves
// a 0 x 0 bar that draws nothing. Anchor (0.5, 0.5) by default.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class LoadingBar : public Node {
public:
    enum class Direction {
        LEFT,   // fills from the left edge
        RIGHT,  // fills from the right edge
    };

    // ---- creation (autoreleased; never null) --------------------------------------------------
    static LoadingBar* create();
    // `textureFile`: resource name of the picture; `percent` 0..100 (clamped).
    static LoadingBar* create(const std::string& textureFile, float percent = 0);
    bool init() override;

    // ---- picture and progress -----------------------------------------------------------------
    // Replaces the picture; the content size becomes its size.
    void loadTexture(const std::string& textureFile);
    Texture2D* getTexture() const { return _texture.get(); }
    // 0..100; values outside (and NaN, as 0) are clamped.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    const char* getTypeName() const override { return "LoadingBar"; }
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    RefPtr<Texture2D> _texture;
    float _percent = 0;
    Direction _direction = Direction::LEFT;
};

}  // namespace engine
