// A picture of the built resource folder as straight RGBA pixels, read the way the game reads it,
// for the tests that look at what the resource build drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

struct ResourcePicture {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool ok() const { return width > 0; }
    // The four bytes of pixel (x, y), rows from the top.
    const uint8_t* pixel(unsigned x, unsigned y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// The picture at `path`; empty (not ok()) when it cannot be read.
inline ResourcePicture readResourcePicture(const std::filesystem::path& path) {
    ResourcePicture picture;
    engine::RefPtr<engine::Image> image(engine::Image::create());
    if (image && image->initWithImageFile(path.string())) {
        picture.width = static_cast<unsigned>(image->getWidth());
        picture.height = static_cast<unsigned>(image->getHeight());
        picture.rgba.assign(image->getData(), image->getData() + image->getDataLen());
    }
    return picture;
}
