// Textures: the premultiplied words, row spans, opacity and opaque box made from an image, and the
// update of a rectangle in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

// The largest rectangle of opaque pixels, found for pictures that have enough of them and are
// small enough; pixels changed in place forget it.
TEST(Texture2D, FindsTheLargestOpaqueBoxOfAPartlyOpaquePicture) {
    struct Block {
        int x0, y0, x1, y1;
    };
    struct Case {
        std::string what;
        int w, h;
        std::vector<Block> opaque;  // over a picture of alpha 128
        TexelBox expected;
    };
    const Case cases[] = {
        {"one block off centre", 20, 16, {{3, 2, 14, 10}}, {3, 2, 14, 10}},
        {"the taller of two crossing blocks", 12, 12, {{0, 0, 12, 4}, {0, 0, 5, 12}}, {0, 0, 5, 12}},
        {"a block touching the bottom right corner", 10, 10, {{4, 6, 10, 10}}, {4, 6, 10, 10}},
        {"opaque all over: isOpaque says it", 8, 8, {{0, 0, 8, 8}}, {}},
        {"under an eighth opaque", 16, 16, {{0, 0, 5, 6}}, {}},
        {"larger than kOpaqueBoxArea", 257, 256, {{0, 0, 200, 200}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* image = Image::create(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                uint8_t* p = image->getData() + (std::size_t(y) * c.w + x) * 4;
                p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 90, p[3] = 128;
                for (const Block& b : c.opaque)
                    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) p[3] = 255;
            }
        Texture2D* texture = Texture2D::createWithImage(image);
        const TexelBox box = texture->knownOpaqueBox();
        EXPECT_EQ(box.x0, c.expected.x0);
        EXPECT_EQ(box.y0, c.expected.y0);
        EXPECT_EQ(box.x1, c.expected.x1);
        EXPECT_EQ(box.y1, c.expected.y1);
        ASSERT_TRUE(texture->updateWithImage(image, 0, 0, 1, 1));
        EXPECT_TRUE(texture->knownOpaqueBox().empty()) << "changed pixels";
    }
    AutoreleasePool::drain();
}

}  // namespace
