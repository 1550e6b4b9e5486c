// Textures: the premultiplied words, row spans and opacity made from an image, and the update of
// a rectangle in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Random bytes in runs of 16 pixels: transparent ones (with colour), opaque ones, any, and a mix
// of the three, as the game's pictures have them.
Image* randomImage(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Image* image = Image::create(w, h);
    uint8_t* p = image->getData();
    for (int i = 0; i < w * h; ++i, p += 4) {
        for (int c = 0; c < 4; ++c) p[c] = uint8_t(random());
        const int run = (i / 16) % 4;
        if (run == 0 || (run == 3 && i % 3 == 0)) p[3] = 0;
        if (run == 1 || (run == 3 && i % 3 == 1)) p[3] = 255;
    }
    return image;
}

TEST(Texture2D, PixelsAreThePremultipliedBytesOfTheImageAtAnyWidth) {
    for (int w : {1, 3, 4, 5, 17, 64, 301}) {
        SCOPED_TRACE("width " + std::to_string(w));
        Image* image = randomImage(w, 5, unsigned(w));
        Texture2D* texture = Texture2D::createWithImage(image);
        const uint8_t* p = image->getData();
        for (int i = 0; i < w * 5; ++i, p += 4)
            ASSERT_EQ(texture->getPremultipliedPixels()[i], premultiply(p[0], p[1], p[2], p[3])) << "pixel " << i;
        // Each row's span runs from its first to its last pixel that is not fully transparent.
        for (int y = 0; y < 5; ++y) {
            const uint8_t* row = image->getData() + std::size_t(y) * w * 4;
            int begin = 0, end = w;
            while (begin < w && row[begin * 4 + 3] == 0) ++begin;
            while (end > begin && row[(end - 1) * 4 + 3] == 0) --end;
            EXPECT_EQ(texture->rowBegin(y), begin == end ? 0 : begin) << "row " << y;
            EXPECT_EQ(texture->rowEnd(y), begin == end ? 0 : end) << "row " << y;
        }
    }
    AutoreleasePool::drain();
}

TEST(Texture2D, UpdatingARectangleGivesWhatANewTextureWouldShow) {
    const int w = 37, h = 21;
    Image* image = randomImage(w, h, 1);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    struct Case {
        int x, y, width, height;
        uint8_t alpha;  // what the rectangle is filled with
    };
    // Make it opaque, make one pixel translucent again, clear rows whole, reach past the edges.
    const Case cases[] = {{0, 0, w, h, 255}, {5, 7, 1, 1, 128}, {0, 3, w, 2, 0}, {30, 15, 20, 20, 255}, {-4, -4, 9, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        for (int y = std::max(c.y, 0); y < std::min(c.y + c.height, h); ++y)
            for (int x = std::max(c.x, 0); x < std::min(c.x + c.width, w); ++x) {
                uint8_t* p = image->getData() + (std::size_t(y) * w + x) * 4;
                p[0] = c.alpha ? uint8_t(x * 5) : 0, p[1] = c.alpha ? uint8_t(y * 9) : 0, p[2] = 0, p[3] = c.alpha;
            }
        const uint64_t before = texture->getContentId();
        ASSERT_TRUE(texture->updateWithImage(image, c.x, c.y, c.width, c.height));
        EXPECT_NE(texture->getContentId(), before);
        Texture2D* fresh = Texture2D::createWithImage(image);
        ASSERT_EQ(0, std::memcmp(texture->getPremultipliedPixels(), fresh->getPremultipliedPixels(), std::size_t(w) * h * 4));
        EXPECT_EQ(texture->isOpaque(), fresh->isOpaque());
        for (int y = 0; y < h; ++y) {
            EXPECT_EQ(texture->rowBegin(y), fresh->rowBegin(y)) << "row " << y;
            EXPECT_EQ(texture->rowEnd(y), fresh->rowEnd(y)) << "row " << y;
        }
    }
    EXPECT_FALSE(texture->updateWithImage(Image::create(w + 1, h), 0, 0, 1, 1)) << "another size is refused";
    texture->release();
    AutoreleasePool::drain();
}

}  // namespace
