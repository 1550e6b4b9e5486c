// A picture ready for drawing: a copy of an image's pixels in the compositor's format
// (premultiplied, as pixman wants it). Making one is the costly step; the painting code rebuilds
// its texture only every few strokes, and then takes anew only the rectangle it painted.
//
// A texture loaded from a file may be pending: its size is known (from the file's header) and its
// pixels are being decoded on a worker (PictureDecoder). Anything that reads the pixels (the
// pixels, spans, opacity, newImage, updateWithImage) first takes the decoded picture, waiting for
// it if need be, so what is drawn never depends on the workers' speed. Only isKnownOpaque,
// knownOpaqueBox, the size and the content id answer without waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PictureDecoder.h"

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
    // A pending texture of width x height whose pixels `job` decodes. If the decode fails, the
    // first use logs one line (tag "png", naming `nameForLog`) and the texture stays transparent.
    bool initPending(int width, int height, std::shared_ptr<PictureDecoder::Job> job, std::string nameForLog);
    // Premultiplies w x h straight RGBA pixels into `out` (pixels, spans, translucent count): the
    // work of initWithImage, touching nothing shared. False when the memory cannot be had.
    static bool premultiplyPicture(const uint8_t* rgba, int width, int height, PremultipliedPicture& out);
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
    const uint32_t* getPremultipliedPixels() const {
        ready();
        return _pixels.data();
    }
    // True when every pixel has alpha 255: the compositor then copies instead of blending.
    bool isOpaque() const {
        ready();
        return _opaque;
    }
    // isOpaque without waiting: false while the pixels are still pending. The display list asks it
    // of every picture it records, among them a new screen's under the loading curtain.
    bool isKnownOpaque() const { return _ready.load(std::memory_order_acquire) && _opaque; }
    // The largest rectangle of pixels with alpha 255 in a picture that has a few, for pictures of
    // up to kOpaqueBoxArea pixels that are not opaque all over (a round or rounded button): a
    // picture drawn there replaces what is under it, so the compositor need not draw that first.
    // Found when the picture is made from an image (on the decoder's worker for a file); empty
    // for larger pictures, for pixels given or changed since (a render texture, the painting),
    // and, like isKnownOpaque, while the pixels are pending.
    TexelBox knownOpaqueBox() const { return _ready.load(std::memory_order_acquire) ? _opaqueBox : TexelBox{}; }
    static constexpr long kOpaqueBoxArea = 256 * 256;
    // Whether the pixels are still to be taken from the decoder.
    bool isPending() const { return !_ready.load(std::memory_order_acquire); }
    // Whether the pixels can be had without decoding or waiting: ready, or decoded by a worker and
    // not yet taken. Never waits.
    bool isDecoded() const;
    // Where row y has pixels other than 0 (fully transparent): [begin, end) in pixels, begin == end
    // for an empty row (0 <= y < height). The compositor skips what would only add nothing.
    int rowBegin(int y) const {
        ready();
        return _spans[2 * std::size_t(y)];
    }
    int rowEnd(int y) const {
        ready();
        return _spans[2 * std::size_t(y) + 1];
    }
    // The pixels inside a border of one transparent pixel all round ((width + 2) x (height + 2),
    // stride width + 2), for loops that read a sample's four taps without testing the picture's
    // edges (the tinted sprites): points at pixel (0, 0). Made on first use and kept while the
    // pixels stay the same; null for pictures of more than kBorderedArea pixels.
    const uint32_t* borderedPixels() const;
    static constexpr long kBorderedArea = 256 * 256;
    // Whether every pixel holds the same premultiplied value (a dimming layer's picture of one
    // colour, scaled over the window), and which: the compositor then draws it as that colour
    // where every sample lies inside it, the bytes its filter would give. Found by one pass over
    // the pixels (stopping at the first that differs) once per content, then kept.
    bool isUniform(uint32_t& value) const;
    // A straight-alpha copy of the pixels (autoreleased).
    Image* newImage() const;
    // A number no other texture's pixels share; a new one whenever the pixels are replaced.
    // Caches of resampled pictures key on it.
    uint64_t getContentId() const { return _contentId; }

protected:
    ~Texture2D() override;

private:
    // Takes the decoded picture of a pending texture (once, whichever thread asks first).
    void ready() const {
        if (!_ready.load(std::memory_order_acquire)) const_cast<Texture2D*>(this)->takePending();
    }
    void takePending();
    void adoptPixels(int width, int height, std::vector<uint32_t> pixels, std::size_t translucent);
    void newContent();
    // Recomputes rowBegin / rowEnd of row y from the pixels.
    void scanRow(int y);

    int _width = 0, _height = 0;
    std::vector<uint32_t> _pixels;
    std::string _path;
    bool _opaque = false;
    std::size_t _translucent = 0;  // pixels with alpha below 255
    TexelBox _opaqueBox;
    std::vector<int> _spans;  // rowBegin, rowEnd for each row
    uint64_t _contentId = 0;
    std::atomic<bool> _ready{true};
    mutable std::mutex _borderedMutex;
    mutable std::vector<uint32_t> _bordered;
    mutable uint64_t _borderedContent = 0;  // the content id _bordered was made from
    mutable std::mutex _uniformMutex;
    mutable uint64_t _uniformContent = 0;  // the content id _uniform was found for
    mutable bool _uniform = false;
    mutable uint32_t _uniformValue = 0;
    std::shared_ptr<PictureDecoder::Job> _pending;  // while pending
    std::string _pendingName;
};

}  // namespace engine
