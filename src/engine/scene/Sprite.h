// A node that shows a picture: a texture, or a rectangle of one, stretched over its content size.
//
// Made from a file (through the texture cache), from a texture, or empty. A picture that cannot
// be loaded is logged once by the cache and leaves an empty sprite of size 0 x 0 that draws
// nothing, so a missing resource never stops the game. Anchor (0.5, 0.5) by default; setting a
// texture or a texture rectangle sets the content size to the rectangle's size.
#pragma once

#include <string>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    // ---- creation (all autoreleased; none returns null) ----------------------------------------
    static Sprite* create();
    // `file`: a resource name, kept as given for getFileName().
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in texture pixels, origin top-left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // ---- picture ------------------------------------------------------------------------------
    // Loads `file` through the texture cache; a missing file empties the sprite (size 0 x 0).
    void setTexture(const std::string& file);
    // The whole texture; null empties the sprite. The sprite keeps a reference.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // Which part of the texture is shown (texture pixels, origin top-left); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    // The picture's name as the game gave it, "" when made from a texture.
    const std::string& getFileName() const { return _fileName; }

    // ---- appearance ---------------------------------------------------------------------------
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    const char* getTypeName() const override { return "Sprite"; }
    // Draws the texture rectangle over the content size, tinted by getColor().
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    std::string _fileName;
    bool _flippedX = false, _flippedY = false;
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
