/*
 * Sizes a layer to the window by default and draws a colour layer as one rectangle, from the
 * colour kept as node properties.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Canvas.h"

namespace engine {

Layer* Layer::create() { return createAndInit<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAndInit<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the window's size.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    const Color3B& c = getColor();
    // Alpha is 255 because visit has already put the layer's own opacity into the argument;
    // passing it here too would apply it twice.
    canvas.fillRect(toWindow, getContentSize(), {c.r, c.g, c.b, 255}, opacity);
}

}  // namespace engine
