/*
 * Keeps an offscreen picture in two places: the canvas, which drawing changes at once, and a
 * texture snapshot that the inner sprite shows. Node trees are visited onto the canvas between
 * begin() and end(), and updateSprite() then takes a new snapshot. Image copies and saving read
 * the canvas, so they also see pixels the sprite does not show yet.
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
// Defined here because destroying the unique_ptr needs the full PixmanCanvas type, which the
// header only forward declares.
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) { return createAndInit<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    if (width < 1 || height < 1 || !Node::init()) return false;
    if (!Image::fitsLimits(width, height)) {
        Log::write("image", "render texture of " + std::to_string(width) + " x " + std::to_string(height) +
                                " is over the limit of " + std::to_string(Image::kMaxSide) + " per side; refused");
        return false;
    }
    _canvas = std::make_unique<PixmanCanvas>(width, height);
    _sprite = Sprite::create();
    updateSprite();
    return true;
}

int RenderTexture::getPixelsWide() const { return _canvas->pixelWidth(); }
int RenderTexture::getPixelsHigh() const { return _canvas->pixelHeight(); }

void RenderTexture::begin() {
    assert(!_drawing && "RenderTexture::begin() called twice: call end() first");
    _drawing = true;
}

void RenderTexture::beginWithClear(const Color4B& color) {
    begin();
    // Clears the canvas directly, without a snapshot, since end() takes one anyway.
    _canvas->clear(color);
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    const Node* parent = node->getParent();
    const AffineTransform toWindow = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    // Displayed opacity 0..255 becomes a factor: 51 gives 0.2. A node without a parent starts from
    // identity and 1.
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
    updateSprite();
}

void RenderTexture::clear(const Color4B& color) {
    _canvas->clear(color);
    if (!_drawing) updateSprite();
}

void RenderTexture::updateSprite() {
    // Each update copies the whole frame at 4 bytes a pixel, so 512 x 512 costs 1 MiB.
    auto* texture = new Texture2D();
    texture->initWithPremultipliedPixels(_canvas->pixelWidth(), _canvas->pixelHeight(), _canvas->copyPixels());
    _sprite->setTexture(texture);
    texture->release();
}

Image* RenderTexture::newImage() const { return _canvas->toImage(); }

bool RenderTexture::saveToFile(const std::string& path) const { return newImage()->saveToFile(path); }

void RenderTexture::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    // The sprite is not added as a child, so it has to be visited here.
    _sprite->visit(canvas, toWindow, opacity / 255.0f);
}

}  // namespace engine
