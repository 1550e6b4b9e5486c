/*
 * Turns a texture, or part of one, into a drawable node. Both init variants and both setTexture
 * overloads end in setTextureRect, so the shown rectangle and the content size change together;
 * draw then stretches that rectangle over whatever the content size is at that moment.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    const Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture, rect);
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    init();
    setTexture(file);
    return _texture != nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    init();
    _texture = texture;
    setTextureRect(texture ? rect : Rect());
    return texture != nullptr;
}

void Sprite::setTexture(const std::string& file) {
    // Stored before loading, so getFileName() still tells which picture was asked for when the
    // load fails.
    _fileName = file;
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    _texture = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTexture(Texture2D* texture) {
    _fileName.clear();
    _texture = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    // This replaces any size set earlier, so a caller who wants a stretched picture must set the
    // content size after the texture.
    setContentSize(rect.size);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (!_texture) return;
    const Size& size = getContentSize();
    AffineTransform t = toWindow;
    // Mirroring flips the picture inside its own box; the node's box does not move.
    if (_flippedX || _flippedY) {
        // The translation brings the mirrored picture back into its box: with a width of 100 and
        // _flippedX, x becomes 100 - x, so 0 and 100 swap places.
        const AffineTransform flip{_flippedX ? -1.0f : 1.0f, 0, 0, _flippedY ? -1.0f : 1.0f,
                                   _flippedX ? size.width : 0, _flippedY ? size.height : 0};
        t = toWindow.concat(flip);
    }
    canvas.drawTexture(_texture.get(), _rect, t, size, opacity, getColor(), _blend);
}

}  // namespace engine
