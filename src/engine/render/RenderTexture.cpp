/*
 * Holds a picture as a texture on an inner sprite and, to change it, draws into a temporary canvas
 * that is then copied into a new texture. begin() or beginWithClear() opens the canvas, drawNode()
 * lets a node tree paint on it, and end() turns its pixels into the sprite's next texture. While
 * _drawing is set, reads and clears go to the canvas; otherwise the sprite's texture is the
 * picture.
 */
#include "engine/render/RenderTexture.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) { return createAndInit<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    if (width < 1 || height < 1 || !Node::init()) return false;
    if (!Image::fitsLimits(width, height)) {
        Log::write("image", "render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                                " is over the limit of " + std::to_string(Image::kMaxSide) + " per side; refused");
        return false;
    }
    _width = width;
    _height = height;
    _sprite = Sprite::create();
    // The sprite keeps its own reference to the texture, so the one from new is released here and
    // the sprite alone decides how long it lives.
    auto* texture = new Texture2D();
    texture->initWithPremultipliedPixels(width, height, std::vector<uint32_t>(std::size_t(width) * height, 0));
    _sprite->setTexture(texture);
    texture->release();
    return true;
}

void RenderTexture::begin() {
    assert(!_drawing && "RenderTexture::begin() called twice: call end() first");
    openCanvas();
    // Drawing continues on the last picture; both sides hold premultiplied words of the same size,
    // so nothing is converted or rounded.
    _canvas->setPixels(_sprite->getTexture()->getPremultipliedPixels());
    _drawing = true;
}

void RenderTexture::beginWithClear(const Color4B& color) {
    assert(!_drawing && "RenderTexture::begin() called twice: call end() first");
    openCanvas();
    _canvas->clear(color);
    _drawing = true;
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    const Node* parent = node->getParent();
    // The parent's values are passed because visit() starts at the node itself; a node without a
    // parent gets the identity and full opacity. A displayed opacity of 51 becomes 0.2.
    const AffineTransform toWindow = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    const float opacity = parent ? parent->getDisplayedOpacity() / 255.0f : 1.0f;
    drawNode(node, toWindow, opacity);
}

void RenderTexture::drawNode(Node* node, const AffineTransform& parentToWindow, float parentOpacity) {
    assert(_drawing && "RenderTexture::drawNode() outside begin()/end()");
    if (node) node->visit(*_canvas, parentToWindow, parentOpacity);
}

void RenderTexture::end() {
    assert(_drawing && "RenderTexture::end() without begin()");
    _drawing = false;
    closeCanvas();
}

void RenderTexture::clear(const Color4B& color) {
    // Between begin() and end() only the canvas is cleared, and the sprite shows it after end().
    if (_drawing) {
        _canvas->clear(color);
        return;
    }
    openCanvas();
    _canvas->clear(color);
    closeCanvas();
}

void RenderTexture::openCanvas() {
    // Every pixel is set right after (from the picture, or cleared).
    _canvas = std::make_unique<PixmanCanvas>(_width, _height, PixmanCanvas::Start::Unset);
}

void RenderTexture::closeCanvas() {
    // The picture before goes first where nothing else holds it (a photo being written does), so
    // the new one can take its memory.
    _sprite->setTexture(nullptr);
    // The pixels are copied out before the canvas goes, since they live in its memory.
    auto* texture = new Texture2D();
    texture->initWithPremultipliedPixels(_width, _height, _canvas->copyPixels());
    _canvas.reset();
    _sprite->setTexture(texture);
    texture->release();
}

Image* RenderTexture::newImage() const { return _drawing ? _canvas->toImage() : _sprite->getTexture()->newImage(); }

bool RenderTexture::saveToFile(const std::string& path) const { return newImage()->saveToFile(path); }

void RenderTexture::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    _sprite->visit(canvas, toWindow, opacity / 255.0f);
}

}  // namespace engine
