// An offscreen picture that node trees are drawn into, shown by an inner sprite.
//
//   rt->begin();            // or beginWithClear(colour)
//   rt->drawNode(face);     // the subtree exactly as it appears on screen
//   rt->end();              // the inner sprite now shows the new pixels
//
// The target is a frame of w x h pixels in window space (one pixel per window unit, y up), so a
// subtree drawn with its on-screen transform lands on the same pixels it covers on screen. A new
// render texture is transparent. The render texture is a node (anchor (0, 0), content size 0 x 0
// until set) that draws its inner sprite at its origin; the sprite is centred there by default
// (anchor (0.5, 0.5)) and its anchor and content size may be changed. Children of the render
// texture are drawn as usual, on top.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class PixmanCanvas;
class Sprite;

class RenderTexture : public Node {
public:
    // A transparent target of w x h pixels (1..Image::kMaxSide); autoreleased. Null for another
    // size (a size over the limit is logged).
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);
    using Node::init;

    // ---- drawing into the target --------------------------------------------------------------
    void begin();
    // begin() after setting every pixel to `color`.
    void beginWithClear(const Color4B& color);
    // Draws `node` and its subtree with its parent's world transform and displayed opacity, as on
    // screen. Only between begin() and end().
    void drawNode(Node* node);
    // Draws `node` with an explicit parent-to-window transform.
    void drawNode(Node* node, const AffineTransform& parentToWindow, float parentOpacity = 1.0f);
    // Updates the inner sprite's texture from the target.
    void end();
    // Sets every pixel to `color` and updates the inner sprite (outside begin/end).
    void clear(const Color4B& color);

    // ---- the picture --------------------------------------------------------------------------
    // The sprite that shows the target, upright. Owned by the render texture.
    Sprite* getSprite() const { return _sprite.get(); }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // A straight-alpha copy of the target, rows top first (autoreleased).
    Image* newImage() const;
    // Writes the target as a PNG with alpha; false (and a log line) on failure.
    bool saveToFile(const std::string& path) const;

    const char* getTypeName() const override { return "RenderTexture"; }
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

    RenderTexture();

protected:
    ~RenderTexture() override;

private:
    // The canvas is there only between begin and end: the picture alone holds the pixels the
    // rest of the time (one frame-sized buffer for a window-sized capture, not two).
    void openCanvas();
    // The canvas's pixels into a new picture for the sprite; the canvas goes.
    void closeCanvas();

    int _width = 0, _height = 0;
    std::unique_ptr<PixmanCanvas> _canvas;  // between begin() and end() only
    RefPtr<Sprite> _sprite;
    bool _drawing = false;
};

}  // namespace engine
