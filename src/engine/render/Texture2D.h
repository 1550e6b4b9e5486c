// A picture ready for drawing: a copy of an image's pixels in the compositor's format
// (premultiplied, as pixman wants it). Making one is the costly step; the painting code rebuilds
// its texture only every few strokes, and then takes anew only the rectangle it painted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();
    static Texture2D* createWithImage(const Image* image);
    // Copies the image's pixels; false for an empty image.
    bool initWithImage(const Image* image);
    // Takes pixels already premultiplied in the layout of getPremultipliedPixels (a render
    // texture's frame), so they reach the screen without a lossy round trip; false if empty.
    bool initWithPremultipliedPixels(int width, int height, std::vector<uint32_t> pixels);
    // Takes the rectangle [x, x + width) x [y, y + height) (pixels, rows top first) anew from
    // `image`, which must have the texture's size; the rest stays. When the image changed only
    // there, the texture then holds what initWithImage(image) would give, at the cost of the
    // rectangle. Same object, new content id. False (nothing changed) for another size.
    bool updateWithImage(const Image* image, int x, int y, int width, int height);
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    // The name the texture was loaded under (the resolved path), empty for made ones.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Premultiplied pixels in pixman's a8r8g8b8 (native-endian 32-bit ARGB) layout, rows top first.
    const uint32_t* getPremultipliedPixels() const { return _pixels.data(); }
    // True when every pixel has alpha 255: the compositor then copies instead of blending.
    bool isOpaque() const { return _opaque; }
    // Where row y has pixels other than 0 (fully transparent): [begin, end) in pixels, begin == end
    // for an empty row (0 <= y < height). The compositor skips what would only add nothing.
    int rowBegin(int y) const { return _spans[2 * std::size_t(y)]; }
    int rowEnd(int y) const { return _spans[2 * std::size_t(y) + 1]; }
    // A straight-alpha copy of the pixels (autoreleased).
    Image* newImage() const;
    // A number no other texture's pixels share; a new one whenever the pixels are replaced.
    // Caches of resampled pictures key on it.
    uint64_t getContentId() const { return _contentId; }

protected:
    ~Texture2D() override;

private:
    void adoptPixels(int width, int height, std::vector<uint32_t> pixels, std::size_t translucent);
    void newContent();
    // Recomputes rowBegin / rowEnd of row y from the pixels.
    void scanRow(int y);

    int _width = 0, _height = 0;
    std::vector<uint32_t> _pixels;
    std::string _path;
    bool _opaque = false;
    std::size_t _translucent = 0;  // pixels with alpha below 255
    std::vector<int> _spans;  // rowBegin, rowEnd for each row
    uint64_t _contentId = 0;
};

}  // namespace engine
