// Small pictures for the painting tests: made in memory, written as PNG files into a folder of
// the test's own, and read back byte by byte.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/render/Image.h"

namespace painttest {

using Pixel = std::array<uint8_t, 4>;

// A folder of its own for the pictures of one test, removed with it.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/mv-paint-XXXXXX";
        _path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return _path; }
    // Writes the image as `name` inside the folder and gives its full path.
    std::string write(const std::string& name, const engine::Image* image) const {
        const std::string file = _path + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        image->saveToFile(file);
        return file;
    }

private:
    std::string _path;
};

// A w x h picture whose every pixel is `pixel(x, row)` (row from the top; autoreleased).
template <typename F>
engine::Image* makeImage(int w, int h, F pixel) {
    engine::Image* image = engine::Image::create(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const Pixel p = pixel(x, row);
            std::copy(p.begin(), p.end(), image->getData() + (std::size_t(row) * w + x) * 4);
        }
    return image;
}

inline engine::Image* solid(int w, int h, Pixel p) {
    return makeImage(w, h, [p](int, int) { return p; });
}

// Random bytes (alpha too), the same for the same seed.
inline engine::Image* noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    return makeImage(w, h, [&](int, int) {
        return Pixel{uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
    });
}

// The pixel in column x of row `row` counted from the top.
inline Pixel at(const engine::Image* image, int x, int row) {
    const uint8_t* p = image->getData() + (std::size_t(row) * image->getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace painttest
