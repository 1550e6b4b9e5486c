#include "engine/render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "engine/base/Log.h"
#include "engine/io/SafeFile.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/ResourcePath.h"

namespace engine {

namespace {

struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->offset + length > reader->size) png_error(png, "truncated data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng reports errors through longjmp; the message is kept for the one log line.
struct ErrorState {
    std::string message;
};

void onPngError(png_structp png, png_const_charp message) {
    static_cast<ErrorState*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "no memory to encode it");
    }
}

void flushMemory(png_structp) {}

// Encodes w x h pixels into `out`: straight RGBA rows (`rgba`), or premultiplied words made
// straight a row at a time into `row` (4 * width bytes), so a frame is encoded without a second
// frame-sized buffer. Fast compression and one cheap filter: a full-window photo is encoded in a
// fraction of the time the default settings take (it is written while the player waits for the
// platform), for a somewhat larger file. Returns false with `error` set. Like decode(), nothing
// with a destructor is made between setjmp and longjmp.
bool encode(int width, int height, const uint8_t* rgba, const uint32_t* premultiplied, uint8_t* row,
            std::vector<uint8_t>& out, ErrorState& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        error.message = "cannot start the encoder";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (error.message.empty()) error.message = "cannot encode it";
        return false;
    }
    png_set_write_fn(png, &out, writeToMemory, flushMemory);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (premultiplied) {
            unpremultiplyInto(premultiplied + std::size_t(y) * std::size_t(width), std::size_t(width), row);
            png_write_row(png, row);
        } else {
            png_write_row(png, rgba + std::size_t(y) * std::size_t(width) * 4);
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Decodes into `pixels` (RGBA 8-bit, straight alpha, rows top first). Returns false with `error` set.
// Kept free of C++ objects with destructors between setjmp and longjmp except those made before.
bool decode(const uint8_t* data, std::size_t size, int& width, int& height, std::vector<uint8_t>& pixels,
            std::vector<png_bytep>& rows, ErrorState& error) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error.message = "not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        error.message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // The header is read before any pixel memory is asked for: a damaged or hostile header
    // claiming 100000 x 100000 is refused here (the message is made before the jump, which
    // skips destructors).
    if (!Image::fitsLimits(w, h)) {
        error.message = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limit of " +
                        std::to_string(Image::kMaxSide) + " x " + std::to_string(Image::kMaxSide);
        png_longjmp(png, 1);
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    // Every colour type and depth is expanded to 8-bit RGBA: palettes and low-depth greys expand,
    // tRNS becomes a real alpha channel, 16-bit channels keep their high byte, grey turns to RGB.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is already there
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 4) png_error(png, "unexpected row layout");

    bool allocated = true;
    try {
        pixels.resize(static_cast<std::size_t>(w) * h * 4);
        rows.resize(h);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

Image* Image::create() { return createAndInit<Image>(); }

Image* Image::create(int width, int height) { return createAndInit<Image>(width, height); }

bool Image::init(int width, int height) {
    if (width < 0 || height < 0) return false;
    _width = _height = 0;
    _pixels.clear();
    if (!fitsLimits(width, height)) {
        Log::write("image", "image of " + std::to_string(width) + " x " + std::to_string(height) +
                                " is over the limit of " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
                                "; empty image used");
        return true;
    }
    try {
        _pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    } catch (const std::bad_alloc&) {
        Log::write("image", "no memory for an image of " + std::to_string(width) + " x " + std::to_string(height) +
                                "; empty image used");
        return true;
    }
    _width = width;
    _height = height;
    return true;
}

bool Image::initWithImageFile(const std::string& path) {
    const std::vector<uint8_t> bytes = readResourceFile(path);
    if (bytes.empty()) {
        _width = _height = 0;
        _pixels.clear();
        Log::write("png", "cannot read picture \"" + path + "\"");
        return false;
    }
    if (!initWithPngData(bytes.data(), bytes.size(), path)) return false;
    _path = path;
    return true;
}

bool Image::decodePng(const uint8_t* data, std::size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) {
    std::vector<png_bytep> rows;
    ErrorState state;
    if (!data || !decode(data, size, width, height, rgba, rows, state)) {
        error = state.message;
        rgba.clear();
        return false;
    }
    return true;
}

bool Image::readPngSize(const uint8_t* data, std::size_t size, int& width, int& height) {
    // The signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    if (!data || size < 24 || png_sig_cmp(data, 0, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto bigEndian = [&](std::size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) | data[at + 3];
    };
    const uint32_t w = bigEndian(16), h = bigEndian(20);
    if (w == 0 || h == 0 || !fitsLimits(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool Image::initWithPngData(const uint8_t* data, std::size_t size, const std::string& nameForLog) {
    std::vector<uint8_t> pixels;
    std::string error;
    int w = 0, h = 0;
    if (!decodePng(data, size, w, h, pixels, error)) {
        _width = _height = 0;
        _pixels.clear();
        Log::write("png", "invalid picture \"" + nameForLog + "\": " + error);
        return false;
    }
    _width = w;
    _height = h;
    _pixels = std::move(pixels);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    std::string why = isEmpty() ? "empty image" : writePng(path, _width, _height, _pixels.data());
    if (why.empty()) return true;
    Log::write("png", "cannot write picture \"" + path + "\": " + why);
    return false;
}

std::string Image::writePremultipliedPng(const std::string& path, int width, int height, const uint32_t* pixels) {
    std::vector<uint8_t> row(std::size_t(width) * 4);
    return writeEncoded(path, width, height, nullptr, pixels, row.data());
}

std::string Image::writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    return writeEncoded(path, width, height, rgba, nullptr, nullptr);
}

std::string Image::writeEncoded(const std::string& path, int width, int height, const uint8_t* rgba,
                                const uint32_t* premultiplied, uint8_t* row) {
    // Encoded in memory first, then written beside the target and renamed over it: a full disk
    // or a failing device leaves the old file (the player's last photo) as it was. A byte a pixel
    // is room for most photos at this compression, so the buffer seldom grows (each growth holds
    // the old and the new at once).
    std::vector<uint8_t> encoded;
    encoded.reserve(std::size_t(width) * std::size_t(height));
    ErrorState error;
    if (!encode(width, height, rgba, premultiplied, row, encoded, error)) return error.message;
    std::string why;
    if (!SafeFile::writeAtomically(path, encoded.data(), encoded.size(), &why)) return why;
    return std::string();
}

}  // namespace engine
