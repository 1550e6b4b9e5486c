// A window-sized node positioned by its lower-left corner, the usual container of a screen.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }
};

// A layer filled with one colour (the grey layer behind popups, for example).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    const char* getTypeName() const override { return "LayerColor"; }
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

    using Layer::init;
};

}  // namespace engine
