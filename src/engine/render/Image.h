// An RGBA picture in memory: 8 bits per channel, straight (not premultiplied) alpha, rows top
// first, 4 bytes per pixel, no row padding. The painting code reads and writes these bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    // The largest picture the engine makes or reads, per side (256 MiB of pixels at most): far
    // above any screen or resource, far below what would exhaust a phone's memory.
    static constexpr int kMaxSide = 8192;
    // Whether w x h is a size the engine makes (0 allowed: an empty image).
    static bool fitsLimits(long long width, long long height) {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide;
    }

    static Image* create();
    // An image of w x h transparent pixels. A size over kMaxSide (or memory that cannot be had)
    // logs one line (tag "image") and gives an empty 0 x 0 image, never null for w, h >= 0.
    static Image* create(int width, int height);
    bool init() { return true; }
    bool init(int width, int height);

    // Loads a PNG by resource name (search paths) or full path; any colour type and bit depth.
    // A missing or invalid file, or one larger than kMaxSide, logs one line (tag "png") naming the
    // file and leaves the image empty (0 x 0); returns false then.
    bool initWithImageFile(const std::string& path);
    bool initWithPngData(const uint8_t* data, std::size_t size, const std::string& nameForLog);
    // The decode of initWithPngData into `rgba` (straight RGBA rows), without a log line: false
    // with `error` set for bytes that are not a whole PNG within kMaxSide. Touches nothing shared,
    // so a worker thread may call it (the picture decoder).
    static bool decodePng(const uint8_t* data, std::size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                          std::string& error);
    // The size a PNG's header gives, without decoding: false when the bytes do not start as a PNG
    // or the size is 0 or over kMaxSide.
    static bool readPngSize(const uint8_t* data, std::size_t size, int& width, int& height);
    // Writes the image as a PNG with alpha to a file system path; false (and a log line) on failure.
    // The file is replaced atomically: a failed write leaves what was there.
    bool saveToFile(const std::string& path) const;
    // The same for w x h straight RGBA pixels given directly, without a log line: "" when written,
    // else why not. Touches nothing shared, so another thread may call it (the photo writer).
    static std::string writePng(const std::string& path, int width, int height, const uint8_t* rgba);
    // The same for w x h premultiplied a8r8g8b8 words (a render texture's pixels, rows top first),
    // made straight-alpha a row at a time as they are encoded: the photo writer reads the
    // capture's own pixels, which it neither changes nor copies.
    static std::string writePremultipliedPng(const std::string& path, int width, int height, const uint32_t* pixels);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    uint8_t* getData() { return _pixels.data(); }
    const uint8_t* getData() const { return _pixels.data(); }
    std::size_t getDataLen() const { return _pixels.size(); }
    // Hands the pixels over and leaves the image empty (0 x 0): a copy that must outlive the
    // frame (the photo writer's) without a second frame-sized buffer.
    std::vector<uint8_t> takeData() {
        _width = _height = 0;
        return std::move(_pixels);
    }
    // The file the image came from, as given (empty when made in memory).
    const std::string& getFilePath() const { return _path; }

private:
    // writePng / writePremultipliedPng: one of rgba and premultiplied given (row: 4 * width bytes
    // for the latter).
    static std::string writeEncoded(const std::string& path, int width, int height, const uint8_t* rgba,
                                    const uint32_t* premultiplied, uint8_t* row);

    int _width = 0, _height = 0;
    std::vector<uint8_t> _pixels;
    std::string _path;
};

}  // namespace engine
