/*
 * Shows a progress value by drawing a slice of a picture. loadTexture sets the picture and the
 * node's size, setPercent keeps the value within 0 to 100, and draw crops the source and the
 * destination by the same fraction, so the picture is revealed rather than squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LoadingBar* LoadingBar::create() { return createAndInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureFile, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(textureFile);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void LoadingBar::loadTexture(const std::string& textureFile) {
    // An empty name removes the picture, and the size drops to zero with it; the percentage is
    // kept for the next one.
    _texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
    setContentSize(_texture ? _texture->getContentSize() : Size());
}

void LoadingBar::setPercent(float percent) {
    _percent = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;  // NaN fails the test and becomes 0
}

void LoadingBar::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (!_texture || _percent <= 0) return;
    const float fraction = _percent / 100.0f;
    const Size& size = getContentSize();
    const float textureWidth = static_cast<float>(_texture->getPixelsWide());
    const float textureHeight = static_cast<float>(_texture->getPixelsHigh());
    const Size dest(size.width * fraction, size.height);
    if (_direction == Direction::LEFT) {
        canvas.drawTexture(_texture.get(), Rect(0, 0, textureWidth * fraction, textureHeight), toWindow, dest,
                           opacity, getColor());
    } else {
        // The slice is moved to the right edge: at 25 percent of a 200-wide bar it starts at 150,
        // and the source starts at the matching three quarters.
        const AffineTransform at = toWindow.concat(AffineTransform::translation(size.width - dest.width, 0));
        canvas.drawTexture(_texture.get(), Rect(textureWidth * (1 - fraction), 0, textureWidth * fraction, textureHeight),
                           at, dest, opacity, getColor());
    }
}

}  // namespace engine
