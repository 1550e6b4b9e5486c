// Pictures loaded through the texture cache are decoded on worker threads: what the compositor
// gets must be what a decode at once gives, a broken picture must be logged once and shown as
// nothing, and textures let go of before their decode must leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "RenderTestUtil.h"

using namespace engine;
using rendertest::LogCapture;

namespace {

namespace fs = std::filesystem;

class PendingTextures : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("mv-texture-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::drain();
        fs::remove_all(_dir);
    }
    // A w x h picture written as a PNG: rows of transparent, opaque and translucent pixels, or all
    // opaque; returns its full path.
    std::string writePicture(const std::string& name, int w, int h, bool opaque, unsigned seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
        for (int i = 0; i < w * h; ++i) {
            for (int c = 0; c < 4; ++c) rgba[std::size_t(i) * 4 + c] = uint8_t(random());
            const int row = i / w;
            if (opaque || row % 3 == 1) rgba[std::size_t(i) * 4 + 3] = 255;
            else if (row % 3 == 0) rgba[std::size_t(i) * 4 + 3] = 0;
        }
        const std::string path = (_dir / name).string();
        EXPECT_EQ(Image::writePng(path, w, h, rgba.data()), "");
        return path;
    }
    fs::path _dir;
};

TEST_F(PendingTextures, ThePixelsAreThoseOfThePictureDecodedAtOnce) {
    struct Case {
        const char* name;
        int w, h;
        bool opaque;
    };
    const Case cases[] = {{"mixed.png", 37, 21, false}, {"opaque.png", 64, 9, true}, {"one.png", 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writePicture(c.name, c.w, c.h, c.opaque, unsigned(c.w * c.h));
        Texture2D* texture = TextureCache::getInstance()->addImage(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.w);
        EXPECT_EQ(texture->getPixelsHigh(), c.h);
        Image* image = Image::create();
        ASSERT_TRUE(image->initWithImageFile(path));
        Texture2D* direct = Texture2D::createWithImage(image);
        EXPECT_EQ(texture->isOpaque(), c.opaque);
        EXPECT_EQ(texture->isKnownOpaque(), c.opaque);
        for (int i = 0; i < c.w * c.h; ++i)
            ASSERT_EQ(texture->getPremultipliedPixels()[i], direct->getPremultipliedPixels()[i]) << "pixel " << i;
        for (int y = 0; y < c.h; ++y) {
            EXPECT_EQ(texture->rowBegin(y), direct->rowBegin(y)) << "row " << y;
            EXPECT_EQ(texture->rowEnd(y), direct->rowEnd(y)) << "row " << y;
        }
        // The same name gives the same texture, decoded once.
        EXPECT_EQ(TextureCache::getInstance()->addImage(path), texture);
    }
}

TEST_F(PendingTextures, ABrokenPictureIsLoggedOnceAndShowsNothingAtItsSize) {
    const std::string path = writePicture("broken.png", 40, 30, true, 7);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes.resize(bytes.size() / 2);  // the header stays whole, the pixels are cut
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize().width, 40);
    EXPECT_FALSE(texture->isOpaque());
    for (int i = 0; i < 40 * 30; ++i) ASSERT_EQ(texture->getPremultipliedPixels()[i], 0u) << "pixel " << i;
    EXPECT_EQ(texture->rowBegin(29), texture->rowEnd(29));
    EXPECT_EQ(TextureCache::getInstance()->addImage(path), texture);
    texture->newImage();
    int lines = 0;
    for (const std::string& line : log.lines) lines += line.find("broken.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(PendingTextures, TexturesLetGoOfWhileTheirDecodeRunsLeaveNothingBehind) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i)
        paths.push_back(writePicture("p" + std::to_string(i) + ".png", 300, 200, i % 2 == 0, unsigned(i)));
    for (int round = 0; round < 3; ++round) {
        for (const std::string& path : paths) ASSERT_NE(TextureCache::getInstance()->addImage(path), nullptr);
        // Some are decoding, some still queued: dropped all the same (the sanitizers watch).
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::drain();
    }
    Texture2D* last = TextureCache::getInstance()->addImage(paths.back());
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isOpaque());
}

}  // namespace
